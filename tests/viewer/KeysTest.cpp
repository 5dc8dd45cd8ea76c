// The table of keys, checked where a slip in a new row would otherwise pass
// without a word: a key named for another, a key bound twice.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Glut.h"
#include "ImageOperations.h"
#include "Keys.h"
#include "Sentences.h"
#include "TempFile.h"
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

// A table of keys as the checks below read it: the bindings, the rows of
// kOperationKeys first, and the line each of those rows starts on in its
// file, where that could be read.
struct Table {
    std::vector<KeyBinding> keys;
    size_t operations;
    std::vector<int> lines;
};

const char* const kOperationsFile = "operations/ImageOperations.cpp";

// The line, from 1, on which each row of kOperationKeys opens its brace in
// the file's text; none where the table is not found or its braces do not
// close, and the checks then name the file alone. Comments and literals are
// passed over, whatever braces they hold.
std::vector<int> RowLines(const std::string& text)
{
    size_t at = text.find("kOperationKeys[]");
    at = at == std::string::npos ? at : text.find('{', at);
    if (at == std::string::npos)
        return {};
    int line = 1 + int(std::count(text.begin(), text.begin() + long(at), '\n'));
    int depth = 0;
    std::vector<int> lines;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (c == '/' && next == '/') {
            at = text.find('\n', at) - 1; // the newline is counted below
        } else if (c == '/' && next == '*') {
            const size_t close = text.find("*/", at + 2);
            if (close == std::string::npos)
                return {};
            line += int(std::count(text.begin() + long(at), text.begin() + long(close), '\n'));
            at = close + 1;
        } else if (c == '"' || c == '\'') {
            for (++at; at < text.size() && text[at] != c && text[at] != '\n'; ++at)
                at += text[at] == '\\';
        } else if (c == '\n') {
            ++line;
        } else if (c == '{' && ++depth == 2) {
            lines.push_back(line);
        } else if (c == '}' && --depth == 0) {
            return lines;
        }
    }
    return {};
}

std::string FileText(const char* path)
{
    std::ifstream in(fixtures::FileSystemPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The project's own table, its rows' lines read from the operations' file.
const Table& Shipped()
{
    static const Table table = [] {
        const size_t operations = size_t(OperationKeys().end() - OperationKeys().begin());
        std::vector<int> lines = RowLines(FileText(QUORVEL_OPERATIONS));
        if (lines.size() != operations)
            lines.clear();
        return Table{AllKeys(), operations, lines};
    }();
    return table;
}

// Where a row of kOperationKeys is written, as compilers and editors give
// a place, its file and line:
// "kOperationKeys (operations/ImageOperations.cpp:71)".
std::string TablePlace(const Table& table, size_t row)
{
    const std::string line = row < table.lines.size() ? ":" + std::to_string(table.lines[row]) : "";
    return std::string("kOperationKeys (") + kOperationsFile + line + ")";
}

// Where a key's row is, in the words of a message to the student.
std::string RowOf(const Table& table, size_t index, Language language)
{
    const KeyBinding& key = table.keys[index];
    if (index < table.operations)
        return Fill(test_sentences::kRowOf, language, int(index + 1), TablePlace(table, index).c_str());
    return Fill(test_sentences::kViewersOwnKey, language, key.NameIn(language).c_str());
}

// A row of kOperationKeys whose character no key types, which
// KeysNotTyped names; the other checks pass over it, so that the one
// message says what is wrong.
bool Refused(const Table& table, size_t index)
{
    const int code = table.keys[index].code;
    return index < table.operations && (code < ' ' || code >= 0x7F);
}

// Each key bound twice, with the places of both its rows.
std::vector<std::string> KeysBoundTwice(const Table& table, Language language)
{
    std::vector<std::string> found;
    const std::vector<KeyBinding>& keys = table.keys;
    for (size_t i = 0; i < keys.size(); ++i) {
        for (size_t j = i + 1; j < keys.size(); ++j) {
            if (keys[i].kind == keys[j].kind && keys[i].code == keys[j].code && !Refused(table, i) &&
                !Refused(table, j))
                found.push_back(Fill(test_sentences::kKeyBoundTwice, language, keys[i].name.c_str(),
                                     RowOf(table, i, language).c_str(), RowOf(table, j, language).c_str()));
        }
    }
    return found;
}

// An operation's key is one that the keyboard types as a character and the
// viewer leaves free: not Escape, which quits, nor another control
// character, nor a byte over 127 (which is a letter in one character set
// and another elsewhere). Each row that binds another, by its place.
std::vector<std::string> KeysNotTyped(const Table& table, Language language)
{
    std::vector<std::string> found;
    for (size_t row = 0; row < table.operations; ++row) {
        const int key = table.keys[row].code;
        if (Refused(table, row))
            found.push_back(Fill(test_sentences::kKeyNotTyped, language, int(row + 1), TablePlace(table, row).c_str(),
                                 key, key == kEscapeKey ? Fill(test_sentences::kEscapeQuits, language).c_str() : ""));
    }
    return found;
}

void ExpectNone(const std::vector<std::string>& refusals)
{
    for (const std::string& refusal : refusals)
        ADD_FAILURE() << refusal;
}

TEST(Keys, NoKeyIsBoundTwice) { ExpectNone(KeysBoundTwice(Shipped(), fixtures::TestLanguage())); }

TEST(Keys, EveryOperationsKeyIsTypedAndFree) { ExpectNone(KeysNotTyped(Shipped(), fixtures::TestLanguage())); }

void Nothing() {}

// Rows that a student might write, in a table of the test's own: Escape, a
// control character, a byte over 127, a key twice and a key that takes the
// viewer's own Escape; 'e', which shares its number with Up, is free. Each
// refusal names its row by number, file and line.
TEST(Keys, EachSlipInARowIsRefusedByItsPlace)
{
    const OperationKey rows[] = {
        {'\x1B', Nothing, "escape"},
        {'\x01', Nothing, "control A"},
        {char(0xE9), Nothing, "e acute"},
        {'4', Nothing, "four"},
        {'e', Nothing, "e"},
        {'4', Nothing, "four again"},
    };
    const Table table{KeysOf({std::begin(rows), std::end(rows)}), std::size(rows), {71, 72, 73, 75, 76, 78}};
    // The messages are the tests' own rows, filled in with the values that
    // each refusal must name: a wrong row, line, character or key fails,
    // a sentence reworded in its row does not.
    const Language english = Language::English;
    const auto place = [](const std::string& line) {
        return "kOperationKeys (operations/ImageOperations.cpp" + line + ")";
    };
    const auto row = [&](int number, const std::string& line) {
        return Fill(test_sentences::kRowOf, english, number, place(line).c_str());
    };
    const auto notTyped = [&](int number, const std::string& line, int character, const char* note) {
        return Fill(test_sentences::kKeyNotTyped, english, number, place(line).c_str(), character, note);
    };
    const auto twiceBy = [&](const char* key, const std::string& first, const std::string& second) {
        return Fill(test_sentences::kKeyBoundTwice, english, key, first.c_str(), second.c_str());
    };
    EXPECT_EQ(KeysNotTyped(table, english), (std::vector<std::string>{
                                                notTyped(1, ":71", 27, test_sentences::kEscapeQuits.In(english)),
                                                notTyped(2, ":72", 1, ""),
                                                notTyped(3, ":73", 233, ""),
                                            }));
    EXPECT_EQ(KeysBoundTwice(table, english), (std::vector<std::string>{twiceBy("4", row(4, ":75"), row(6, ":78"))}));
    // Where the rows' lines are not known, the file alone.
    const OperationKey twice[] = {{'2', Nothing, "two"}, {'2', Nothing, "two again"}};
    EXPECT_EQ(KeysBoundTwice({KeysOf({std::begin(twice), std::end(twice)}), 2, {}}, english),
              (std::vector<std::string>{twiceBy("2", row(1, ""), row(2, ""))}));
}

// The rows' lines as a student may write them: on one line or two, after
// comments and literals that hold braces.
TEST(Keys, TheRowsAreFoundOnTheirLines)
{
    const struct {
        const char* text;
        std::vector<int> lines;
    } cases[] = {
        {"// {'1', Old, \"x\"}\nconst OperationKey kOperationKeys[] = {\n    {'2', A, \"a\",\n     \"b\"},\n"
         "    {'{', B, \"} {\"}, // }\n    /* {\n */ {'3', C, \"c\"},\n};\n",
         {3, 5, 7}},
        {"const OperationKey kOperationKeys[] = {{'2', A, \"a\"}, {'\\'', B, \"b\"}};\n", {1, 1}},
        {"const OperationKey kOperationKeys[] = {\n    {'2', A, \"a\"},\n", {}},
        {"const OperationKey kOtherKeys[] = {{'2', A, \"a\"}};\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowLines(c.text), c.lines) << c.text;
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
    const Language pt = Language::Portuguese;
    const struct {
        KeyBinding::Kind kind;
        int code;
        const char* name;
        const char* help;
    } keys[] = {
        // The student's operation, whose words are in its own table.
        {KeyBinding::Character, '2', "2", "a imagem de trabalho passa a ser a imagem em preto e branco"},
        // The viewer's keys, by their rows, each of which has Portuguese
        // words of its own (below): a key given another's row fails.
        {KeyBinding::Special, GLUT_KEY_UP, sentences::kUpName.In(pt), sentences::kUpHelp.In(pt)},
        {KeyBinding::Special, GLUT_KEY_DOWN, sentences::kDownName.In(pt), sentences::kDownHelp.In(pt)},
        {KeyBinding::Character, kEscapeKey, sentences::kEscapeName.In(pt), sentences::kEscapeHelp.In(pt)},
    };
    for (const auto& k : keys) {
        const KeyBinding* key = FindKey(k.kind, k.code);
        ASSERT_NE(key, nullptr) << k.name;
        EXPECT_EQ(key->NameIn(Language::Portuguese), k.name);
        EXPECT_STREQ(key->help.In(Language::Portuguese), k.help);
    }
    for (const Words* row : {&sentences::kUpName, &sentences::kUpHelp, &sentences::kDownName, &sentences::kDownHelp,
                             &sentences::kEscapeName, &sentences::kEscapeHelp})
        EXPECT_STRNE(row->In(pt), row->In(Language::English));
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
        EXPECT_EQ(line,
                  "  " + key.name + std::string(longest - key.name.size() + 2, ' ') + key.help.In(Language::English));
        at = end + 1;
    }
    EXPECT_EQ(lines, size_t(AllKeys().end() - AllKeys().begin()));
}

// The READMEs' tables of keys: the English one, and its Portuguese twin's,
// which a Portuguese-speaking student keeps instead. Each key is named in
// its table's language.
struct ReadmeTable {
    const char* name; // in the project
    const char* heading;
    Language language;
};
const ReadmeTable kReadmeTables[] = {
    {"README.md", "## Keys", Language::English},
    {"docs/pt-BR/README.md", "## Teclas", Language::Portuguese},
};
const char* const kReadmePaths[] = {QUORVEL_README, QUORVEL_README_PT};

// The key a row of a table names, as Markdown shows its first cell: the
// cell ends at the first | that no backslash escapes (a table writes \| for
// one, in a code span too), and a code span's backticks are taken off,
// however many open it, with the one space inside each end that lets a
// span hold a backtick: `` ` ``.
std::string ReadmeKey(const std::string& line)
{
    std::string cell;
    for (size_t at = 1; at < line.size() && line[at] != '|'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size() && line[at + 1] == '|')
            ++at;
        cell += line[at];
    }
    cell.erase(0, cell.find_first_not_of(' '));
    cell.erase(cell.find_last_not_of(' ') + 1);
    const size_t ticks = cell.find_first_not_of('`');
    if (ticks != 0 && ticks != std::string::npos && cell.size() > 2 * ticks &&
        cell.compare(cell.size() - ticks, ticks, std::string(ticks, '`')) == 0) {
        cell = cell.substr(ticks, cell.size() - 2 * ticks);
        if (cell.size() > 2 && cell.front() == ' ' && cell.back() == ' ')
            cell = cell.substr(1, cell.size() - 2);
    }
    return cell;
}

// The key of each row of the table under the heading, its header row's
// first; the row of dashes under the header ("| --- |" as well as
// "|---|") is none, though a key's row may name "-".
std::vector<std::string> ReadmeKeys(const std::string& text, const char* heading)
{
    std::istringstream in(text);
    std::vector<std::string> keys;
    bool inKeys = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0)
            inKeys = line == heading;
        else if (inKeys && line.rfind("| ", 0) == 0 && line.find_first_not_of("|-: ") != std::string::npos)
            keys.push_back(ReadmeKey(line));
    }
    return keys;
}

// A key's row as the student adds it, in Markdown that shows its name.
std::string ReadmeRow(const KeyBinding& key, Language language)
{
    const bool printable = key.kind == KeyBinding::Character && IsPrintable(key.code);
    const std::string name = key.NameIn(language);
    const std::string shown = name == "|" ? "`\\|`" : name == "`" ? "`` ` ``" : "`" + name + "`";
    return "| " + (printable ? shown : name) + " | " + key.help.In(language) + " |";
}

// Every key has its row in one of the READMEs' tables at least, and no row
// names a key the viewer does not have: each a message, given the keys of
// each table of kReadmeTables, its header row's first. A key with no row
// is asked for in the README numbered asked.
std::vector<std::string> ReadmeRefusals(const Table& table, std::vector<std::vector<std::string>> rows, size_t asked,
                                        Language language)
{
    for (std::vector<std::string>& keys : rows)
        keys.erase(keys.begin());
    std::vector<std::string> found;
    std::set<std::string> matched;
    for (size_t index = 0; index < table.keys.size(); ++index) {
        const KeyBinding& key = table.keys[index];
        // A key bound twice has one row; KeysBoundTwice names the two.
        if (Refused(table, index) || !matched.insert(key.name).second)
            continue;
        bool listed = false;
        for (size_t t = 0; t < rows.size(); ++t) {
            const auto row = std::find(rows[t].begin(), rows[t].end(), key.NameIn(kReadmeTables[t].language));
            if (row != rows[t].end()) {
                rows[t].erase(row);
                listed = true;
            }
        }
        const ReadmeTable& readme = kReadmeTables[asked];
        if (!listed)
            found.push_back(Fill(test_sentences::kReadmeLacksTheKey, language, readme.name,
                                 key.NameIn(readme.language).c_str(), ReadmeRow(key, readme.language).c_str()));
    }
    for (size_t t = 0; t < rows.size(); ++t) {
        for (const std::string& stale : rows[t])
            found.push_back(Fill(test_sentences::kReadmeHasAStaleKey, language, kReadmeTables[t].name, stale.c_str()));
    }
    return found;
}

TEST(Keys, TheReadmesListEveryKey)
{
    std::vector<std::vector<std::string>> rows;
    for (size_t t = 0; t < std::size(kReadmeTables); ++t) {
        rows.push_back(ReadmeKeys(FileText(kReadmePaths[t]), kReadmeTables[t].heading));
        ASSERT_FALSE(rows.back().empty())
            << kReadmePaths[t] << " has no table under \"" << kReadmeTables[t].heading << "\"";
    }
    const Language language = fixtures::TestLanguage();
    ExpectNone(ReadmeRefusals(Shipped(), rows, language == Language::Portuguese ? 1 : 0, language));
}

// A row's first cell as Markdown shows it, and every sign's row as the
// check asks for it read back as that sign: | and ` among them.
TEST(Keys, AReadmesRowIsReadAsMarkdownShowsIt)
{
    const struct {
        const char* line;
        const char* key;
    } cases[] = {
        {"| `3` | the negative |", "3"},
        {"| `\\|` | a bar |", "|"},
        {"| `` ` `` | a backtick |", "`"},
        {"| ``+`` | plus |", "+"},
        {"| Up arrow | full screen |", "Up arrow"},
        {"| `a|b` | cut |", "`a"},
        {"| Tecla | O que faz |", "Tecla"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadmeKey(c.line), c.key) << c.line;
    for (char sign = '!'; sign < 0x7F; ++sign) {
        const OperationKey row[] = {{sign, Nothing, "help"}};
        const KeyBinding key = KeysOf({std::begin(row), std::end(row)})[0];
        EXPECT_EQ(ReadmeKey(ReadmeRow(key, Language::English)), std::string(1, sign))
            << ReadmeRow(key, Language::English);
    }
}

// The READMEs' refusals, on a table and READMEs of the test's own: a key
// with no row is asked for with the line to add, a row of no key is named.
TEST(Keys, AReadmesMissingAndStaleRowsAreNamed)
{
    const OperationKey rows[] = {
        {'|', Nothing, "bar"}, {'`', Nothing, "backtick"}, {'-', Nothing, "minus"}, {'3', Nothing, "three"}};
    const Table table{KeysOf({std::begin(rows), std::end(rows)}), std::size(rows), {}};
    const std::string english =
        "## Keys\n\n| Key | What it does |\n| --- | --- |\n| `\\|` | bar |\n"
        "| `` ` `` | backtick |\n| `-` | minus |\n| Up arrow | up |\n| Down arrow | down |\n| Escape | quits |\n\n"
        "## Other\n\n| `7` | a row of another table |\n";
    const std::string portuguese = "## Teclas\n\n| Tecla | O que faz |\n| --- | --- |\n| `9` | nove |\n";
    EXPECT_EQ(ReadmeRefusals(table, {ReadmeKeys(english, "## Keys"), ReadmeKeys(portuguese, "## Teclas")}, 0,
                             Language::English),
              (std::vector<std::string>{
                  "README.md's table of keys has no row for 3; add this line to it, with the words of your "
                  "choice:\n| `3` | three |",
                  "docs/pt-BR/README.md's table of keys has a row for 9, a key the viewer does not have; take the row "
                  "out, or give the key its row in kOperationKeys (operations/ImageOperations.cpp)",
              }));
}

} // namespace
