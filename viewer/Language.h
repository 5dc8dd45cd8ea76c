// The languages the program speaks: Brazilian Portuguese where the user's
// language is Portuguese, English elsewhere. Words are UTF-8; the viewer
// writes them in the console's own character set.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

enum class Language { English, Portuguese };
constexpr size_t kLanguages = 2;

// One line or phrase in every language, in Language's order. Where one is
// missing (a student's own key's Portuguese, say), the English stands for
// it.
struct Words {
    const char* in[kLanguages];
    constexpr const char* In(Language language) const
    {
        const char* text = in[size_t(language)];
        return text ? text : in[size_t(Language::English)];
    }
};

// The first set, non-empty one of LC_ALL, LC_MESSAGES and LANG (any may be
// null), as POSIX orders them for messages, names the language: Portuguese
// for "pt" with any region, codeset or modifier ("pt_BR.UTF-8",
// "pt_PT@euro"), English for anything else. LANGUAGE, GNU's list of
// translations, is not asked: Wine does not ask it either.
inline Language LanguageOfLocaleNames(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* name : {lcAll, lcMessages, lang}) {
        if (!name || !*name)
            continue;
        const bool portuguese = std::strncmp(name, "pt", 2) == 0 && std::strchr("_.@", name[2]) != nullptr;
        return portuguese ? Language::Portuguese : Language::English;
    }
    return Language::English;
}

// The name of the locale that gives the characters, as the environment
// gives it: the first set one of LC_ALL, LC_CTYPE and LANG.
inline const char* LocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* name = std::getenv(variable);
        if (name && *name)
            return name;
    }
    return "";
}

// Whether a locale's name says UTF-8, as "pt_BR.UTF-8" and "en_US.utf8" do,
// for a locale that is not installed: minimal systems and containers often
// set one, and their terminals are UTF-8 all the same.
inline bool LocaleNameSaysUtf8(const char* locale)
{
    const char* dot = std::strchr(locale, '.');
    if (!dot)
        return false; // C, POSIX, or a language alone
    std::string codeset(dot + 1, std::strcspn(dot + 1, "@"));
    for (char& c : codeset)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return codeset == "utf-8" || codeset == "utf8";
}

// A format of a table of Words, its %d and %s filled in with the values, in
// order (numbers, and C strings).
template <typename... Values>
std::string Fill(const char* format, Values... values)
{
    // A sentence without values holds no % (none of the tables' does).
    if constexpr (sizeof...(Values) == 0) {
        return format;
    } else {
        const int length = std::snprintf(nullptr, 0, format, values...);
        std::string text(size_t(length > 0 ? length : 0), '\0');
        std::snprintf(text.data(), text.size() + 1, format, values...);
        return text;
    }
}

// A sentence in that language, filled in.
template <typename... Values>
std::string Fill(const Words& sentence, Language language, Values... values)
{
    return Fill(sentence.In(language), values...);
}
