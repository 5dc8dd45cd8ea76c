// What the tests say to the one who runs them, in each language the viewer
// speaks: why a test is skipped, and the slips a student's operation, key
// or test makes, in a table of the viewer's own form (TestSentences.tsv,
// as viewer/Sentences.tsv). Checks of the values themselves stay in
// GoogleTest's words. The shell tests speak through scripts/say.sh, which
// reads that table too. A sentence with %s or %d is a format (Fill).
#pragma once

#include <string>

#include "Language.h"
#include "TestSystem.h"

namespace test_sentences {

// The tests' sentences are a kind of Words of their own, so that Say below
// takes them exactly and wins over the viewer's Say (System.h), which takes
// any Words and speaks the user's language as PrepareConsole last found it.
struct Words : ::Words {};

// The rows, made from their table (TestSentences.tsv) by the configure.
#include "TestSentenceRows.h"

} // namespace test_sentences

// A sentence of the table in the language the tests speak, filled in.
template <typename... Values>
std::string Say(const test_sentences::Words& sentence, Values... values)
{
    return Fill(sentence, fixtures::TestLanguage(), values...);
}
