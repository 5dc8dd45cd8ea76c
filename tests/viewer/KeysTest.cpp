// The table of keys, checked where a slip in a new row would otherwise pass
// without a word: a key named for another, a key bound twice.
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "ImageOperations.h"
#include "Keys.h"
#include "Window.h"

namespace {

bool IsPrintable(int code) { return code > ' ' && code < 0x7F; }

TEST(Keys, APrintableKeyIsNamedByItsCharacter)
{
    for (const KeyBinding& key : AllKeys()) {
        if (key.kind == KeyBinding::Character && IsPrintable(key.code)) {
            EXPECT_EQ(std::string(key.name), std::string(1, char(key.code))) << "the row of '" << char(key.code) << "'";
        }
    }
    const KeyBinding* escape = FindKey(KeyBinding::Character, kEscapeKey);
    ASSERT_NE(escape, nullptr);
    EXPECT_STREQ(escape->name, "Escape");
}

TEST(Keys, NoKeyIsBoundTwice)
{
    std::set<std::pair<int, int>> seen;
    for (const KeyBinding& key : AllKeys())
        EXPECT_TRUE(seen.insert({key.kind, key.code}).second) << key.name << " has a second row";
}

// GLUT's special keys share their numbers with characters: Up is 101, 'e';
// Down is 103, 'g'.
TEST(Keys, FindKeyTellsCharactersFromSpecialKeys)
{
    const KeyBinding* up = FindKey(KeyBinding::Special, GLUT_KEY_UP);
    ASSERT_NE(up, nullptr);
    EXPECT_STREQ(up->name, "Up arrow");
    EXPECT_EQ(FindKey(KeyBinding::Character, GLUT_KEY_UP), nullptr);
    EXPECT_EQ(FindKey(KeyBinding::Character, GLUT_KEY_DOWN), nullptr);
    const KeyBinding* two = FindKey(KeyBinding::Character, '2');
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->action, ConvertBlackAndWhite);
    EXPECT_EQ(FindKey(KeyBinding::Special, '2'), nullptr);
}

// Down's line of help gives the size it sets.
TEST(Keys, DownsHelpGivesTheSizeItSets)
{
    const KeyBinding* down = FindKey(KeyBinding::Special, GLUT_KEY_DOWN);
    ASSERT_NE(down, nullptr);
    const std::string size = std::to_string(kLaterWindowWidth) + " x " + std::to_string(kLaterWindowHeight);
    EXPECT_NE(std::string(down->help).find(size), std::string::npos) << down->help;
}

// Each key's help starts in one column, two spaces past the longest name.
TEST(Keys, TheListAlignsTheHelp)
{
    size_t longest = 0;
    for (const KeyBinding& key : AllKeys())
        longest = std::max(longest, std::string(key.name).size());
    const std::string list = KeyList();
    size_t lines = 0;
    for (size_t at = 0; at < list.size(); ++lines) {
        const size_t end = list.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = list.substr(at, end - at);
        const KeyBinding& key = AllKeys().begin()[lines];
        EXPECT_EQ(line, "  " + std::string(key.name) + std::string(longest - std::string(key.name).size() + 2, ' ') +
                            key.help);
        at = end + 1;
    }
    EXPECT_EQ(lines, size_t(AllKeys().end() - AllKeys().begin()));
}

} // namespace
