/*
 * Joins the operations' keys and the viewer's own into one table, built on the first call and kept
 * until the program ends. FindKey searches it and returns a pointer into it, while KeyList walks
 * it twice, to measure and then to write. A key added to either source table thus reaches both.
 */
#include "Keys.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "Glut.h"
#include "ImageOperations.h"
#include "ScreenWindow.h"
#include "Window.h"

namespace {

// Escape ends the program with status 0, the pictures unreleased.
void Quit()
{
    std::exit(0);
}

// Down sets the size of windows created later; the open one keeps its own.
void SizeLaterWindows()
{
    glutInitWindowSize(kLaterWindowWidth, kLaterWindowHeight);
}

// The viewer's own keys, listed after the operations' (ImageOperations.cpp).
const KeyBinding kViewerKeys[] = {
    {KeyBinding::Special, GLUT_KEY_UP, "Up arrow", FullScreen, {"full screen", "tela cheia"}, "Seta para cima"},
    {KeyBinding::Special, GLUT_KEY_DOWN, "Down arrow", SizeLaterWindows,
     {"sets the size of windows opened later to 700 x 500",
      "define o tamanho das janelas abertas depois para 700 x 500"},
     "Seta para baixo"},
    {KeyBinding::Character, kEscapeKey, "Escape", Quit, {"quits", "encerra o programa"}, "Esc"},
};

} // namespace

const std::vector<KeyBinding>& AllKeys()
{
    static const std::vector<KeyBinding> table = [] {
        std::vector<KeyBinding> keys;
        // Through unsigned char, a key past ASCII gets 128 to 255, not a negative code.
        for (const OperationKey& key : OperationKeys())
            keys.push_back({KeyBinding::Character, static_cast<unsigned char>(key.key), std::string(1, key.key),
                            key.operation, {key.help, key.portugueseHelp}});
        // FindKey returns the first match, so an operation on character 27 would hide Escape.
        keys.insert(keys.end(), std::begin(kViewerKeys), std::end(kViewerKeys));
        return keys;
    }();
    return table;
}

const KeyBinding* FindKey(KeyBinding::Kind kind, int code)
{
    for (const KeyBinding& key : AllKeys()) {
        // Both must match: GLUT_KEY_UP is 101, which is also the character 'e'.
        if (key.kind == kind && key.code == code)
            return &key;
    }
    return nullptr;
}

std::string KeyList(Language language)
{
    size_t width = 0;
    for (const KeyBinding& key : AllKeys())
        width = std::max(width, key.NameIn(language).size());
    std::string list;
    for (const KeyBinding& key : AllKeys()) {
        const std::string name = key.NameIn(language);
        // In Portuguese the width is 15 ("Seta para baixo"), so "Esc" gets 12 spaces of padding.
        list += "  " + name + std::string(width - name.size(), ' ') + "  " + key.help.In(language) + "\n";
    }
    return list;
}
