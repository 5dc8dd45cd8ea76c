#include "Keys.h"

#include <algorithm>
#include <cstring>

#include <GL/freeglut.h>

#include "FullScreen.h"
#include "ImageOperations.h"
#include "Viewer.h"

namespace {

// A new operation: its function in ImageOperations.cpp, its row here, and
// its line in the README's table of keys.
const KeyBinding kKeys[] = {
    {KeyBinding::Character, '2', "2", ConvertBlackAndWhite,
     "the working picture becomes the picture in black and white"},
    {KeyBinding::Special, GLUT_KEY_UP, "Up arrow", FullScreen, "full screen"},
    {KeyBinding::Special, GLUT_KEY_DOWN, "Down arrow", SizeLaterWindows,
     "sets the size of windows opened later to 700 x 500"},
    {KeyBinding::Character, kEscapeKey, "Escape", Quit, "quits"},
};

} // namespace

KeyTable AllKeys()
{
    return {std::begin(kKeys), std::end(kKeys)};
}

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
