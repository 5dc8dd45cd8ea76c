#include <gtest/gtest.h>

#include "Language.h"

namespace {

// POSIX's order for messages: LC_ALL, then LC_MESSAGES, then LANG; an empty
// one counts as unset; "pt" with any region, codeset or modifier.
TEST(UserLanguage, TheLocalesNamesChooseIt)
{
    constexpr Language en = Language::English, pt = Language::Portuguese;
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language language;
    } cases[] = {
        {nullptr, nullptr, nullptr, en},
        {"", "", "", en},
        {nullptr, nullptr, "pt_BR.UTF-8", pt},
        {nullptr, "pt_PT@euro", "en_US.UTF-8", pt},
        {"C.UTF-8", "pt_BR.UTF-8", "pt_BR.UTF-8", en}, // LC_ALL over the others
        {"pt", "en_US", nullptr, pt},
        {"", "", "pt_BR.ISO-8859-1", pt}, // empty ones skipped
        {"", "en_GB.UTF-8", "pt_BR", en},
        {nullptr, nullptr, "pt.UTF-8", pt},
        {nullptr, nullptr, "pt_BR.utf8@modifier", pt},
        {nullptr, nullptr, "pt@modifier", pt},
        {nullptr, nullptr, "ptx_XX", en}, // another language's code
        {nullptr, nullptr, "C", en},
        {nullptr, nullptr, "POSIX", en},
        {nullptr, nullptr, "es_AR.UTF-8", en},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageOfLocaleNames(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "(unset)") << " " << (c.lcMessages ? c.lcMessages : "(unset)") << " "
            << (c.lang ? c.lang : "(unset)");
    }
}

} // namespace
