// The table of keys, checked where a slip in a new row would otherwise pass
// without a word: a key named for another, a key bound twice.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Glut.h"
#include "ImageOperations.h"
#include "Keys.h"
#include "TestSentences.h"
#include "Window.h"

namespace {

bool IsPrintable(int code) { return code > ' ' && code < 0x7F; }

TEST(Keys, APrintableKeyIsNamedByItsCharacter)
{
    for (const KeyBinding& key : AllKeys()) {
        if (key.kind == KeyBinding::Character && IsPrintable(key.code)) {
            EXPECT_EQ(key.name, std::string(1, char(key.code))) << "the row of '" << char(key.code) << "'";
        }
    }
    const KeyBinding* escape = FindKey(KeyBinding::Character, kEscapeKey);
    ASSERT_NE(escape, nullptr);
    EXPECT_EQ(escape->name, "Escape");
}

const char* const kOperationsTable = "kOperationKeys (viewer/operations/ImageOperations.cpp)";

// A key's row in kOperationKeys, from 0, or -1 for one of the viewer's own.
long OperationRow(const KeyBinding& key)
{
    const long index = long(&key - &AllKeys()[0]);
    return index < OperationKeys().end() - OperationKeys().begin() ? index : -1;
}

// Where a key's row is, in the words of a message to the student.
std::string RowOf(const KeyBinding& key)
{
    if (const long row = OperationRow(key); row >= 0)
        return Say(test_sentences::kRowOf, int(row + 1), kOperationsTable);
    return Say(test_sentences::kViewersOwnKey, key.NameIn(fixtures::TestLanguage()).c_str());
}

// A row of kOperationKeys whose character no key types, which
// EveryOperationsKeyIsTypedAndFree names; the other tests pass over it, so
// that the one message says what is wrong.
bool Refused(const KeyBinding& key)
{
    return OperationRow(key) >= 0 && (key.code < ' ' || key.code >= 0x7F);
}

TEST(Keys, NoKeyIsBoundTwice)
{
    const std::vector<KeyBinding>& keys = AllKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        for (size_t j = i + 1; j < keys.size(); ++j) {
            if (keys[i].kind == keys[j].kind && keys[i].code == keys[j].code && !Refused(keys[i]) &&
                !Refused(keys[j]))
                ADD_FAILURE() << Say(test_sentences::kKeyBoundTwice, keys[i].name.c_str(), RowOf(keys[i]).c_str(),
                                     RowOf(keys[j]).c_str());
        }
    }
}

// An operation's key is one that the keyboard types as a character and the
// viewer leaves free: not Escape, which quits, nor another control
// character, nor a byte over 127 (which is a letter in one character set
// and another elsewhere).
TEST(Keys, EveryOperationsKeyIsTypedAndFree)
{
    const size_t operations = size_t(OperationKeys().end() - OperationKeys().begin());
    for (size_t row = 0; row < operations; ++row) {
        const unsigned char key = static_cast<unsigned char>(OperationKeys().begin()[row].key);
        if (key < ' ' || key >= 0x7F)
            ADD_FAILURE() << Say(test_sentences::kKeyNotTyped, int(row + 1), kOperationsTable, int(key),
                                 key == kEscapeKey ? Say(test_sentences::kEscapeQuits).c_str() : "");
    }
}

// GLUT's special keys share their numbers with characters: Up is 101, 'e';
// Down is 103, 'g'. Each key is found by its own kind, whatever the other
// kind binds to the same number.
TEST(Keys, FindKeyTellsCharactersFromSpecialKeys)
{
    const KeyBinding* up = FindKey(KeyBinding::Special, GLUT_KEY_UP);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->name, "Up arrow");
    const KeyBinding* two = FindKey(KeyBinding::Character, '2');
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->action, ConvertBlackAndWhite);
    for (const KeyBinding& key : AllKeys()) {
        const KeyBinding* found = FindKey(key.kind, key.code);
        ASSERT_NE(found, nullptr) << key.name;
        EXPECT_EQ(found->kind, key.kind) << key.name;
        const KeyBinding::Kind other = key.kind == KeyBinding::Character ? KeyBinding::Special : KeyBinding::Character;
        const KeyBinding* sharing = FindKey(other, key.code);
        if (sharing) {
            EXPECT_EQ(sharing->kind, other) << key.name << " was found as " << sharing->name;
        }
    }
}

// Down's line of help gives the size it sets.
TEST(Keys, DownsHelpGivesTheSizeItSets)
{
    const KeyBinding* down = FindKey(KeyBinding::Special, GLUT_KEY_DOWN);
    ASSERT_NE(down, nullptr);
    const std::string size = std::to_string(kLaterWindowWidth) + " x " + std::to_string(kLaterWindowHeight);
    for (const Language language : {Language::English, Language::Portuguese})
        EXPECT_NE(std::string(down->help.In(language)).find(size), std::string::npos) << down->help.In(language);
}

// The project's own keys speak both languages; a student's new key may have
// one help, shown in both.
TEST(Keys, TheProjectsKeysHaveTheirPortuguese)
{
    const struct {
        KeyBinding::Kind kind;
        int code;
        const char* name;
        const char* help;
    } keys[] = {
        {KeyBinding::Character, '2', "2", "a imagem de trabalho passa a ser a imagem em preto e branco"},
        {KeyBinding::Special, GLUT_KEY_UP, "Seta para cima", "tela cheia"},
        {KeyBinding::Special, GLUT_KEY_DOWN, "Seta para baixo", "define o tamanho das janelas abertas depois para 700 x 500"},
        {KeyBinding::Character, kEscapeKey, "Esc", "encerra o programa"},
    };
    for (const auto& k : keys) {
        const KeyBinding* key = FindKey(k.kind, k.code);
        ASSERT_NE(key, nullptr) << k.name;
        EXPECT_EQ(key->NameIn(Language::Portuguese), k.name);
        EXPECT_STREQ(key->help.In(Language::Portuguese), k.help);
    }
    const Words studentsHelp = {"the student's words", nullptr};
    EXPECT_STREQ(studentsHelp.In(Language::Portuguese), "the student's words");
}

// Each key's help starts in one column, two spaces past the longest name.
TEST(Keys, TheListAlignsTheHelp)
{
    size_t longest = 0;
    for (const KeyBinding& key : AllKeys())
        longest = std::max(longest, key.name.size());
    const std::string list = KeyList();
    size_t lines = 0;
    for (size_t at = 0; at < list.size(); ++lines) {
        const size_t end = list.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = list.substr(at, end - at);
        const KeyBinding& key = AllKeys().begin()[lines];
        EXPECT_EQ(line, "  " + key.name + std::string(longest - key.name.size() + 2, ' ') + key.help.In(Language::English));
        at = end + 1;
    }
    EXPECT_EQ(lines, size_t(AllKeys().end() - AllKeys().begin()));
}

// The READMEs' tables of keys: the English one, and its Portuguese twin's,
// which a Portuguese-speaking student keeps instead. Each key is named in
// its table's language.
struct ReadmeTable {
    const char* path;
    const char* name; // in the project
    const char* heading;
    Language language;
};
const ReadmeTable kReadmeTables[] = {
    {QUORVEL_README, "README.md", "## Keys", Language::English},
    {QUORVEL_README_PT, "docs/pt-BR/README.md", "## Teclas", Language::Portuguese},
};

// The first cell of each row of a table, without its backticks.
std::vector<std::string> ReadmeKeys(const ReadmeTable& table)
{
    std::ifstream in(std::filesystem::u8path(table.path)); // the wide functions on Windows
    std::vector<std::string> cells;
    bool inKeys = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0)
            inKeys = line == table.heading;
        else if (inKeys && line.rfind("| ", 0) == 0) {
            std::string cell = line.substr(2, line.find(" |", 1) - 2);
            cell.erase(std::remove(cell.begin(), cell.end(), '`'), cell.end());
            cells.push_back(cell);
        }
    }
    return cells;
}

std::string ReadmeRow(const KeyBinding& key, Language language)
{
    const bool printable = key.kind == KeyBinding::Character && IsPrintable(key.code);
    const std::string name = key.NameIn(language);
    return "| " + (printable ? "`" + name + "`" : name) + " | " + key.help.In(language) + " |";
}

// Every key has its row in one of the READMEs' tables at least, and no row
// names a key the viewer does not have; each table's header row is its own.
// A key with no row is asked for in the README of the language the tests
// speak.
TEST(Keys, TheReadmesListEveryKey)
{
    std::vector<std::vector<std::string>> rows;
    for (const ReadmeTable& table : kReadmeTables) {
        rows.push_back(ReadmeKeys(table));
        ASSERT_FALSE(rows.back().empty()) << table.path << " has no table under \"" << table.heading << "\"";
        rows.back().erase(rows.back().begin());
    }
    const ReadmeTable& asked = kReadmeTables[fixtures::TestLanguage() == Language::Portuguese ? 1 : 0];
    std::set<std::string> matched;
    for (const KeyBinding& key : AllKeys()) {
        // A key bound twice has one row; NoKeyIsBoundTwice names the two.
        if (Refused(key) || !matched.insert(key.name).second)
            continue;
        bool listed = false;
        for (size_t t = 0; t < rows.size(); ++t) {
            const auto row = std::find(rows[t].begin(), rows[t].end(), key.NameIn(kReadmeTables[t].language));
            if (row != rows[t].end()) {
                rows[t].erase(row);
                listed = true;
            }
        }
        if (!listed)
            ADD_FAILURE() << Say(test_sentences::kReadmeLacksTheKey, asked.name,
                                 key.NameIn(asked.language).c_str(), ReadmeRow(key, asked.language).c_str());
    }
    for (size_t t = 0; t < rows.size(); ++t) {
        for (const std::string& stale : rows[t])
            ADD_FAILURE() << Say(test_sentences::kReadmeHasAStaleKey, kReadmeTables[t].name,
                                 stale.c_str());
    }
}

} // namespace
