// The viewer's keys: each with what it does and its line of help. keyboard
// and arrow_keys dispatch through the table, and --help prints it. The
// operations' keys come first, from their own table (ImageOperations.cpp),
// then the viewer's: Up, Down and Escape.
#pragma once

#include <string>
#include <vector>

#include "Language.h"

struct KeyBinding {
    enum Kind { Character, Special };
    Kind kind;        // a character key, or one of GLUT's special keys (GLUT_KEY_...)
    int code;         // the character, or the GLUT_KEY_ code
    std::string name; // as --help shows it, and the README's table
    void (*action)(); // the window is redrawn after it
    Words help;
    Words names = {}; // in each language, where they differ from name
    std::string NameIn(Language language) const { return names.in[0] ? names.In(language) : name; }
};

// The character Escape sends.
constexpr int kEscapeKey = 27;

// The whole table, in the order --help lists it.
const std::vector<KeyBinding>& AllKeys();

// The table that these rows of operations' keys make, theirs first, then
// the viewer's own: AllKeys for kOperationKeys; the keys' tests give rows
// of their own.
struct OperationKeyTable;
std::vector<KeyBinding> KeysOf(const OperationKeyTable& operations);

// The binding of a key, or null when it has none.
const KeyBinding* FindKey(KeyBinding::Kind kind, int code);

// One line a key, its name and then its help, for --help and the Windows
// zip's README.txt; in UTF-8.
std::string KeyList(Language language = Language::English);
