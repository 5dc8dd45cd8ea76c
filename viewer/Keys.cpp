#include "Keys.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <GL/freeglut.h>

#include "FullScreen.h"
#include "ImageOperations.h"
#include "Window.h"

namespace {

constexpr int kEscape = 27;

void Quit() { std::exit(0); }

// Only the size of windows created later; the open one keeps its own.
void SizeLaterWindows() { glutInitWindowSize(kLaterWindowWidth, kLaterWindowHeight); }
static_assert(kLaterWindowWidth == 700 && kLaterWindowHeight == 500, "Down's line of help below gives the size");

// A new operation: its function in ImageOperations.cpp, its row here, and
// its line in the README's table of keys.
const KeyBinding kKeys[] = {
    {KeyBinding::Character, '2', "2", ConvertBlackAndWhite,
     "the working picture becomes the picture in black and white"},
    {KeyBinding::Special, GLUT_KEY_UP, "Up arrow", FullScreen, "full screen"},
    {KeyBinding::Special, GLUT_KEY_DOWN, "Down arrow", SizeLaterWindows,
     "sets the size of windows opened later to 700 x 500"},
    {KeyBinding::Character, kEscape, "Escape", Quit, "quits"},
};

} // namespace

const KeyBinding* FindKey(KeyBinding::Kind kind, int code)
{
    for (const KeyBinding& key : kKeys) {
        if (key.kind == kind && key.code == code)
            return &key;
    }
    return nullptr;
}

std::string KeyList()
{
    size_t width = 0;
    for (const KeyBinding& key : kKeys)
        width = std::max(width, std::strlen(key.name));
    std::string list;
    for (const KeyBinding& key : kKeys)
        list += "  " + std::string(key.name) + std::string(width - std::strlen(key.name), ' ') + "  " + key.help + "\n";
    return list;
}
