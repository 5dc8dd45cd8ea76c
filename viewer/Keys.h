// The viewer's keys: each with what it does and its line of help. keyboard
// and arrow_keys dispatch through the table, and --help prints it, so a new
// operation gets its key by one row in Keys.cpp.
#pragma once

#include <string>

struct KeyBinding {
    enum Kind { Character, Special };
    Kind kind;            // a character key, or one of GLUT's special keys (GLUT_KEY_...)
    int code;             // the character, or the GLUT_KEY_ code
    const char* name;     // as --help shows it
    void (*action)();     // the window is redrawn after it
    const char* help;
};

// The character Escape sends.
constexpr int kEscapeKey = 27;

// The whole table, in the order --help lists it.
struct KeyTable {
    const KeyBinding* first;
    const KeyBinding* last;
    const KeyBinding* begin() const { return first; }
    const KeyBinding* end() const { return last; }
};
KeyTable AllKeys();

// The binding of a key, or null when it has none.
const KeyBinding* FindKey(KeyBinding::Kind kind, int code);

// One line a key, its name and then its help, for --help and the Windows
// zip's README.txt.
std::string KeyList();
