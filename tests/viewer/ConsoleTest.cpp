#include <clocale>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "System.h"
#include "TempFile.h"
#include "TestSentences.h"
#include "TestSystem.h"

namespace {

// A Windows console is given characters, whatever its code page: the
// messages' "ã" (the byte 0xE3, which code page 850, Western Europe's
// default, shows as "Ò"), and names in any script, letters that ISO 8859-1
// lacks (Š, €) among them. The code page itself is left as it was.
TEST(Console, AWindowsConsoleShowsLettersOfEveryScript)
{
    constexpr unsigned kWesternEurope = 850;
    if (!fixtures::UseNewConsole(kWesternEurope))
        GTEST_SKIP() << Say(test_sentences::kSkipNoCodePages);
    PrepareConsole();
    WriteMessage("Imagem n\xE3o encontrada.\n");
    EXPECT_TRUE(WriteText(stdout, "quorvel: \xC5\xA0\xE2\x82\xAC \xCE\xA9mega \xCE\xA6\xCF\x89\xCF\x84\xCE\xBF.bmp\n"));
    EXPECT_EQ(fixtures::ConsoleScreen(),
              "Imagem n\xC3\xA3o encontrada.\n"
              "quorvel: \xC5\xA0\xE2\x82\xAC \xCE\xA9mega \xCE\xA6\xCF\x89\xCF\x84\xCE\xBF.bmp\n\n");
    EXPECT_EQ(fixtures::ConsoleCodePage(), kWesternEurope);
}

// This file sees the viewer's Say as well as the tests' one: the tests'
// sentences, such as the skips' reasons above, are said in the tests'
// language all the same, here while the viewer's is made the other one.
TEST(Console, TheTestsSentencesAreSaidInTheTestsLanguage)
{
    const bool english = fixtures::TestLanguage() == Language::English;
    const char* given = std::getenv("LC_ALL");
    const std::string saved = given ? given : "";
    // LC_ALL comes first; a name that says UTF-8 counts where it is not
    // installed.
    fixtures::SetEnvironment("LC_ALL", english ? "pt_BR.UTF-8" : "C");
    PrepareConsole();
    const Language viewers = UserLanguage();
    const std::string said = Say(test_sentences::kATest);
    fixtures::SetEnvironment("LC_ALL", given ? saved.c_str() : nullptr);
    PrepareConsole();
    if (viewers == fixtures::TestLanguage())
        GTEST_SKIP() << Say(test_sentences::kSkipViewersLanguageIsWindows);
    EXPECT_EQ(said, english ? "a test" : "um teste");
}

// The user's locale chooses the words and how names are written, and is
// read without leaving the program in it. A language counts only where its
// letters can be shown: in a locale that is installed with a codeset that
// has them, or whose name says UTF-8 where it is not installed. The
// codeset's name comes first from LC_ALL, as the locale's own does.
TEST(Console, TheLocaleChoosesTheWordsAndHowTheyAreWritten)
{
    if (fixtures::NamesAreUtf16())
        GTEST_SKIP() << Say(test_sentences::kSkipWindowsConsoleWords);
    // Locales made in a folder of the test's own are glibc's: its localedef
    // and LOCPATH. macOS has a localedef too, which reads source files and
    // whose libc ignores LOCPATH; it has no --version, glibc's names itself.
    if (std::system("localedef --version 2>/dev/null | grep -Eq 'GLIBC|GNU libc'") != 0)
        GTEST_SKIP() << Say(test_sentences::kSkipNoLocaledef);
    const fixtures::TempFolder locales("locales");
    const std::string folder = "'" + locales.Path() + "'";
    // The second character set is ISO 8859-1 under the name macOS and the
    // BSDs give it: glibc's own table, renamed.
    const std::string renamed = "gzip -dc /usr/share/i18n/charmaps/ISO-8859-1.gz | "
                                "sed 's/^<code_set_name> .*/<code_set_name> ISO8859-1/' >" +
                                folder + "/ISO8859-1";
    ASSERT_EQ(std::system(renamed.c_str()), 0) << renamed;
    for (const std::string& make :
         {"localedef -i pt_BR -f ISO-8859-15 " + folder + "/pt_BR.ISO-8859-15 2>&1",
          "localedef -i pt_BR -f " + folder + "/ISO8859-1 " + folder + "/pt_BR.ISO8859-1 2>&1"}) {
        // 1, for warnings, leaves a locale all the same.
        const int made = std::system(make.c_str());
        ASSERT_TRUE(made == 0 || made == 256) << make << " (the locales package) gave " << made;
    }
    const struct {
        const char* what;
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        Language language;
        bool utf8;
    } cases[] = {
        {"an ISO 8859-15 locale", "pt_BR.ISO-8859-15", nullptr, nullptr, Language::Portuguese, false},
        {"an ISO 8859-1 locale, as macOS spells it", "pt_BR.ISO8859-1", nullptr, nullptr, Language::Portuguese, false},
        {"a Portuguese name, not installed, without a codeset", nullptr, nullptr, "pt_BR", Language::English, false},
        {"a Portuguese UTF-8 name, not installed", nullptr, nullptr, "pt_BR.UTF-8", Language::Portuguese, true},
        {"LC_ALL's codeset over LC_CTYPE's, neither installed", "xx_YY.UTF-8", "xx_YY", nullptr, Language::English,
         true},
        {"C.UTF-8", "C.UTF-8", nullptr, "pt_BR.UTF-8", Language::English, true},
    };
    fixtures::SetEnvironment("LOCPATH", locales.Path().c_str());
    fixtures::SetEnvironment("LC_MESSAGES", nullptr);
    for (const auto& c : cases) {
        fixtures::SetEnvironment("LC_ALL", c.lcAll);
        fixtures::SetEnvironment("LC_CTYPE", c.lcCtype);
        fixtures::SetEnvironment("LANG", c.lang);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
        PrepareConsole();
        EXPECT_EQ(UserLanguage(), c.language) << c.what;
        EXPECT_EQ(NamesAreUtf8(), c.utf8) << c.what;
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C") << c.what;
    }
    for (const char* variable : {"LOCPATH", "LC_ALL", "LC_CTYPE", "LANG"})
        fixtures::SetEnvironment(variable, nullptr);
}

} // namespace
