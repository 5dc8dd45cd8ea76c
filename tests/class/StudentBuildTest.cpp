/*
 * Feeds hand-written listings to ReadRows and checks both halves of its answer: the rows it
 * gathers and whether it could read the whole listing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StudentBuild.h"

namespace {

using classtool::KeyRow;
using classtool::ReadRows;

// What the student's program prints for --list, read back: its escapes
// undone, the student's own output before a row let be.
TEST(StudentBuild, TheListedRowsAreReadWithTheirEscapes)
{
    // In the second line the row starts right after "loaded!", with no newline between, and its
    // key is an escaped tab; its empty fields must stay empty fields.
    const std::string listing = "row\t2\tBrighten\tbrightens\tclareia\n"
                                "loaded!row\t\\t\t\tone\\ttab and \\\\ one backslash\t\n"
                                "row\t\\x01\tControl\tline\\nbreak\t\\xc3\\xa9\n";
    std::vector<KeyRow> rows;
    EXPECT_TRUE(ReadRows(listing, rows));
    const std::vector<std::vector<std::string>> expected = {{"2", "Brighten", "brightens", "clareia"},
                                                            {"\t", "", "one\ttab and \\ one backslash", ""},
                                                            {"\x01", "Control", "line\nbreak", "\xc3\xa9"}};
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].keys, expected[i][0]);
        EXPECT_EQ(rows[i].operation, expected[i][1]);
        EXPECT_EQ(rows[i].help, expected[i][2]);
        EXPECT_EQ(rows[i].portugueseHelp, expected[i][3]);
    }
}

TEST(StudentBuild, ARowThatIsNoneIsLeftOutAndSaidSo)
{
    // One row short of its help fields, one with two characters for a key, one with a bad hex
    // escape. The good row after each must still be read, though the result is false.
    for (const char* listing : {"row\t2\tBrighten\n", "row\t23\tBoth\ta\tb\n", "row\t\\xZZ\tX\ta\tb\n"}) {
        std::vector<KeyRow> rows;
        EXPECT_FALSE(ReadRows(std::string(listing) + "row\t3\tNothing\tn\t\n", rows)) << listing;
        ASSERT_EQ(rows.size(), 1u) << listing;
        EXPECT_EQ(rows[0].keys, "3");
    }
}

} // namespace
