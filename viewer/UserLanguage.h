// Which of its two languages the program speaks, from the names of the
// user's locale as a POSIX system gives them.
#pragma once

#include "Language.h"

// The first set, non-empty one of LC_ALL, LC_MESSAGES and LANG (any may be
// null), as POSIX orders them for messages, names the language: Portuguese
// for "pt" with any region, codeset or modifier ("pt_BR.UTF-8",
// "pt_PT@euro"), English for anything else. LANGUAGE, GNU's list of
// translations, is not asked: Wine does not ask it either.
Language LanguageOfLocaleNames(const char* lcAll, const char* lcMessages, const char* lang);
