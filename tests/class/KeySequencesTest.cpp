/*
 * Turns typed text into key sequences and back into words for display. Commas part the sequences
 * and spaces part the keys, so a comma or a space that is itself a key has to be written by name.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KeySequences.h"

namespace {

using classtool::ParseKeySequences;
using classtool::ShownSequence;

struct SequencesCase {
    const char* text;
    std::vector<std::string> sequences;
};

TEST(KeySequences, SequencesAreApartByCommasAndKeysBySpacesOrByName)
{
    // In the last case the empty piece between the two commas gives no sequence, and "4 comma
    // space" becomes the three characters 4, comma and space.
    const SequencesCase cases[] = {
        {"", {}},
        {"t + +", {"t++"}},
        {"t + +, t -", {"t++", "t-"}},
        {"t plus plus,t minus", {"t++", "t-"}},
        {" 3 ,, 4 comma space ", {"3", "4, "}},
    };
    for (const SequencesCase& c : cases) {
        std::vector<std::string> sequences;
        std::string bad;
        EXPECT_TRUE(ParseKeySequences(c.text, sequences, bad)) << c.text;
        EXPECT_EQ(sequences, c.sequences) << c.text;
    }
}

TEST(KeySequences, AWordThatIsNoKeyIsNamed)
{
    std::vector<std::string> sequences;
    std::string bad;
    EXPECT_FALSE(ParseKeySequences("t +, tt", sequences, bad));
    EXPECT_EQ(bad, "tt");
    // One letter in two bytes of UTF-8: it is refused, and named whole, not by its first byte.
    EXPECT_FALSE(ParseKeySequences("\xC3\xA7", sequences, bad));
    EXPECT_EQ(bad, "\xC3\xA7");
}

TEST(KeySequences, AColumnShowsTheKeysApartAndNamesASpaceAndAComma)
{
    EXPECT_EQ(ShownSequence("t++"), "t + +");
    EXPECT_EQ(ShownSequence(", 2"), "comma space 2");
}

} // namespace
