/*
 * Gives each mark its fixed word and finds the mark again from the word, both by walking one
 * table. MarkToken and MarkFromToken undo each other as long as each mark has one row and no word
 * is used twice. The words also end up in the kept results, so changing one makes older files
 * unreadable.
 */
#include "ClassModel.h"

#include <iterator>

namespace classtool {

namespace {

struct MarkWord {
    Mark mark;
    const char* token;
};

// The CSV's words, which a spreadsheet's formulas may test: they stay.
constexpr MarkWord kMarkWords[] = {
    {Mark::Same, "same"},
    {Mark::Differs, "differs"},
    {Mark::Ran, "ran"},
    {Mark::ChangedNothing, "changed-nothing"},
    {Mark::Wrapped, "wrapped"},
    {Mark::Crashed, "crashed"},
    {Mark::TooSlow, "too-slow"},
    {Mark::TooMuchMemory, "too-much-memory"},
    {Mark::NoSuchKey, "no-such-key"},
    {Mark::DidNotCompile, "did-not-compile"},
    {Mark::NoOperations, "no-operations"},
};

} // namespace

const char* MarkToken(Mark mark)
{
    for (const MarkWord& word : kMarkWords) {
        if (word.mark == mark)
            return word.token;
    }
    // Reached only by a mark without a row in the table.
    return "";
}

// The word must match exactly, capitals included. The mark is left as it was where none does.
bool MarkFromToken(const std::string& token, Mark& mark)
{
    for (const MarkWord& word : kMarkWords) {
        if (token == word.token) {
            mark = word.mark;
            return true;
        }
    }
    return false;
}

} // namespace classtool
