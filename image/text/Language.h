// The languages the program speaks: Brazilian Portuguese where the user's
// language is Portuguese, English elsewhere. Words are UTF-8; the viewer
// writes them in the console's own character set.
#pragma once

#include <cstddef>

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
