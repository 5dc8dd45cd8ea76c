#include "Keys.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "Glut.h"
#include "ImageOperations.h"
#include "Sentences.h"
#include "Window.h"
#include "WindowSystem.h"

namespace {

// Escape ends the program with status 0, the pictures unreleased.
void Quit() { std::exit(0); }

// Down sets the size of windows created later; the open one keeps its own.
void SizeLaterWindows() { glutInitWindowSize(kLaterWindowWidth, kLaterWindowHeight); }

// The viewer's own keys, listed after the operations' (ImageOperations.cpp).
const KeyBinding kViewerKeys[] = {
    {KeyBinding::Special, GLUT_KEY_UP, sentences::kUpName.In(Language::English), FullScreen, sentences::kUpHelp,
     sentences::kUpName},
    {KeyBinding::Special, GLUT_KEY_DOWN, sentences::kDownName.In(Language::English), SizeLaterWindows,
     sentences::kDownHelp, sentences::kDownName},
    {KeyBinding::Character, kEscapeKey, sentences::kEscapeName.In(Language::English), Quit, sentences::kEscapeHelp,
     sentences::kEscapeName},
};

// An operation's key by its character; one that no key types, or that
// would reach a terminal as a command, by its number (the keys' test
// refuses it, naming the row).
std::string CharacterKeyName(unsigned char character)
{
    if (character == ' ')
        return "space";
    if (character > ' ' && character < 0x7F)
        return std::string(1, char(character));
    return "character " + std::to_string(character);
}

} // namespace

std::vector<KeyBinding> KeysOf(const OperationKeyTable& operations)
{
    std::vector<KeyBinding> keys;
    for (const OperationKey& key : operations) {
        const unsigned char character = static_cast<unsigned char>(key.key);
        keys.push_back({KeyBinding::Character,
                        character,
                        CharacterKeyName(character),
                        key.operation,
                        {key.help, key.portugueseHelp}});
    }
    keys.insert(keys.end(), std::begin(kViewerKeys), std::end(kViewerKeys));
    return keys;
}

const std::vector<KeyBinding>& AllKeys()
{
    static const std::vector<KeyBinding> table = KeysOf(OperationKeys());
    return table;
}

const KeyBinding* FindKey(KeyBinding::Kind kind, int code)
{
    // The viewer's own keys first, so that a row of kOperationKeys that
    // takes Escape leaves it quitting; the keys' test names that row.
    const std::vector<KeyBinding>& keys = AllKeys();
    const auto own = keys.end() - std::size(kViewerKeys);
    const auto bound = [&](const KeyBinding& key) { return key.kind == kind && key.code == code; };
    if (const auto found = std::find_if(own, keys.end(), bound); found != keys.end())
        return &*found;
    const auto found = std::find_if(keys.begin(), own, bound);
    return found != own ? &*found : nullptr;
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
