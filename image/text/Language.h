// The two languages the program speaks: Brazilian Portuguese where the
// user's language is Portuguese, English elsewhere. Words are UTF-8; the
// viewer writes them in the console's own character set.
#pragma once

enum class Language { English, Portuguese };

// One line or phrase in both languages. Where the Portuguese is missing (a
// student's own key, say), the English stands for both.
struct Words {
    const char* english;
    const char* portuguese;
    const char* In(Language language) const
    {
        return language == Language::Portuguese && portuguese ? portuguese : english;
    }
};
