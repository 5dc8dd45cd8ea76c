/*
 * Maps the first non-empty locale name to a language, ignoring those after it.
 */
#include "UserLanguage.h"

#include <cstring>
#include <initializer_list>

Language LanguageOfLocaleNames(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* name : {lcAll, lcMessages, lang}) {
        if (!name || !*name)
            continue;
        // strchr also matches the terminating null, so bare "pt" passes while "ptx" fails.
        const bool portuguese = std::strncmp(name, "pt", 2) == 0 && std::strchr("_.@", name[2]) != nullptr;
        return portuguese ? Language::Portuguese : Language::English;
    }
    return Language::English;
}
