#include "KeySequences.h"

#include <cstring>

namespace classtool {

namespace {

struct KeyName {
    const char* name;
    char key;
};

// The names of the keys that a comma list or a shell would take apart, and
// of the signs, as X spells them.
constexpr KeyName kKeyNames[] = {
    {"space", ' '},        {"comma", ','},      {"plus", '+'},       {"minus", '-'},      {"period", '.'},
    {"slash", '/'},        {"backslash", '\\'}, {"asterisk", '*'},   {"equal", '='},      {"less", '<'},
    {"greater", '>'},      {"semicolon", ';'},  {"colon", ':'},      {"underscore", '_'}, {"bracketleft", '['},
    {"bracketright", ']'}, {"parenleft", '('},  {"parenright", ')'}, {"numbersign", '#'}, {"apostrophe", '\''},
    {"quotedbl", '"'},     {"exclam", '!'},     {"question", '?'},   {"at", '@'},         {"dollar", '$'},
    {"percent", '%'},      {"ampersand", '&'},  {"bar", '|'},        {"asciitilde", '~'}, {"grave", '`'},
    {"asciicircum", '^'},  {"braceleft", '{'},  {"braceright", '}'},
};

bool KeyOf(const std::string& word, char& key)
{
    // One printable ASCII character is that key: what a student's table holds.
    if (word.size() == 1 && word[0] > ' ' && word[0] < 0x7F) {
        key = word[0];
        return true;
    }
    for (const KeyName& name : kKeyNames) {
        if (word == name.name) {
            key = name.key;
            return true;
        }
    }
    return false;
}

} // namespace

bool ParseKeySequences(const std::string& text, std::vector<std::string>& sequences, std::string& bad)
{
    sequences.clear();
    std::string sequence;
    std::string word;
    const auto endWord = [&]() {
        if (word.empty())
            return true;
        char key = 0;
        if (!KeyOf(word, key)) {
            bad = word;
            return false;
        }
        sequence += key;
        word.clear();
        return true;
    };
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ',';
        if (c == ' ' || c == '\t' || c == ',') {
            if (!endWord())
                return false;
            if (c == ',' && !sequence.empty()) {
                sequences.push_back(sequence);
                sequence.clear();
            }
        } else {
            word += c;
        }
    }
    return true;
}

std::string ShownSequence(const std::string& keys)
{
    std::string shown;
    for (const char key : keys) {
        if (!shown.empty())
            shown += ' ';
        const char* name = nullptr;
        // The keys a list of them would not show plainly go by their names.
        if (key == ' ' || key == ',')
            name = key == ' ' ? "space" : "comma";
        shown += name ? std::string(name) : std::string(1, key);
    }
    return shown;
}

} // namespace classtool
