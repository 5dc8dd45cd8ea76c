/*
 * Builds small class runs by hand, with result files of a few pixels, and checks how a student's
 * results are set beside the reference's. The tests fill in rows and runs, call ChooseColumns to
 * lay out the columns, and those that judge results then call CompareWithReference, which changes
 * marks and differences in the run itself. RunFor afterwards finds the run that belongs to a
 * column, be it by key or by operation name.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Compare.h"
#include "ResultBmp.h"
#include "TempFile.h"

namespace {

using namespace classtool;
using fixtures::WriteResultBmp;

constexpr uint32_t kGrey = 0x646464; // 100, 100, 100

// The picture is fixed to p.bmp, the one picture MadeClass has, so runs of student and reference
// meet on it. An empty result stands for a run that left no file.
KeyRun MadeRun(const std::string& keys, Mark mark, const std::string& result)
{
    KeyRun run;
    run.keys = keys;
    run.picture = "p.bmp";
    run.mark = mark;
    run.result = result;
    return run;
}

// A class of one student beside a reference whose key 2 made a 4 x 2
// grey picture.
struct MadeClass {
    fixtures::TempFolder folder{"compare"};
    ClassRun run;

    // Both reference runs share one grey file, so a student's grey result matches key 2 and key 3
    // alike. The student starts with no rows or runs; each test adds its own.
    MadeClass()
    {
        run.hasReference = true;
        run.tolerance = 2;
        run.pictures = {Picture{"p.bmp", "p.bmp", 4, 2, ""}};
        WriteResultBmp(Path("reference.bmp"), 4, 2, [](int, int) { return kGrey; });
        run.reference.rows = {KeyRow{"2", "ConvertToGrayScale", "grey", ""}, KeyRow{"3", "Negative", "", ""}};
        run.reference.runs = {MadeRun("2", Mark::Ran, Path("reference.bmp")),
                              MadeRun("3", Mark::Ran, Path("reference.bmp"))};
        run.students.resize(1);
    }
    std::string Path(const std::string& name) const { return folder.Path() + "/" + name; }
    // Refers into the students vector, so it holds only while that vector is not resized.
    Student& One() { return run.students[0]; }
};

// A student's result given as a colour for each x and y, the mark it has before the comparison,
// and what the comparison must leave: the mark, the share of pixels beyond the tolerance and the
// largest difference in one component.
struct ResultCase {
    const char* what;
    std::function<uint32_t(int, int)> rgbAt;
    Mark studentMark;
    Mark mark;
    double share;
    int largest;
};

TEST(Compare, AResultWithinTheToleranceIsTheSameAndOneBeyondItDiffersByHowMuch)
{
    // The first case sits right on the tolerance: 0x666462 is 102, 100, 98 and 0x626466 is 98,
    // 100, 102, at most 2 from grey's 100, so the share is 0 though the largest difference is
    // still told as 2. In the last case white against grey is 255 - 100 = 155 in every pixel, a
    // share of 1.
    const ResultCase cases[] = {
        {"every component within 2", [](int x, int) { return x % 2 ? 0x666462u : 0x626466u; }, Mark::Ran, Mark::Same, 0,
         2},
        // Two pixels of eight: one by 3 in blue, one by 40 in red.
        {"two pixels beyond",
         [](int x, int y) { return x == 0 && y == 0   ? 0x646467u
                                   : x == 3 && y == 1 ? 0x8c6464u
                                                      : kGrey; }, Mark::Ran,
         Mark::Differs, 0.25, 40},
        {"nothing done where the reference did the same", [](int, int) { return kGrey; }, Mark::ChangedNothing,
         Mark::Same, 0, 0},
        // The reference's key changed the picture; the student's did not.
        {"nothing done", [](int, int) { return 0xffffffu; }, Mark::ChangedNothing, Mark::ChangedNothing, 1, 155},
    };
    for (const ResultCase& c : cases) {
        // Made anew for each case, since the comparison writes into the run and the next line may
        // change the reference's mark.
        MadeClass made;
        // Picks out the case where neither program changed the picture. Only then does
        // ChangedNothing on the student's side become Same.
        if (c.studentMark == Mark::ChangedNothing && c.mark == Mark::Same)
            made.run.reference.runs[0].mark = Mark::ChangedNothing;
        WriteResultBmp(made.Path("student.bmp"), 4, 2, c.rgbAt);
        made.One().rows = {KeyRow{"2", "ConvertToGrayScale", "", ""}, KeyRow{"3", "Negative", "", ""}};
        // Key 3 crashed and has no result file, though the reference has one for it. It must keep
        // its mark and stay uncompared.
        made.One().runs = {MadeRun("2", c.studentMark, made.Path("student.bmp")), MadeRun("3", Mark::Crashed, "")};
        ChooseColumns(made.run);
        CompareWithReference(made.run);
        const KeyRun& two = made.One().runs[0];
        EXPECT_EQ(two.mark, c.mark) << c.what;
        EXPECT_TRUE(two.compared) << c.what;
        EXPECT_DOUBLE_EQ(two.differingShare, c.share) << c.what;
        EXPECT_EQ(two.largestDifference, c.largest) << c.what;
        EXPECT_EQ(made.One().runs[1].mark, Mark::Crashed) << c.what;
        EXPECT_FALSE(made.One().runs[1].compared) << c.what;
    }
}

TEST(Compare, AResultOfAnotherSizeDiffersEverywhere)
{
    MadeClass made;
    // 2 x 4 has the same eight pixels in the same grey as the reference's 4 x 2, so a comparison
    // by pixel count or colour alone would find them equal.
    WriteResultBmp(made.Path("student.bmp"), 2, 4, [](int, int) { return kGrey; });
    made.One().rows = {KeyRow{"2", "", "", ""}};
    made.One().runs = {MadeRun("2", Mark::Ran, made.Path("student.bmp"))};
    ChooseColumns(made.run);
    CompareWithReference(made.run);
    EXPECT_EQ(made.One().runs[0].mark, Mark::Differs);
    EXPECT_EQ(made.One().runs[0].differingShare, 1);
    EXPECT_EQ(made.One().runs[0].detail, "2 x 4 \xe2\x89\xa0 4 x 2");
}

TEST(Compare, TheReferencesOperationBoundToAnotherKeyIsMatchedByItsName)
{
    MadeClass made;
    WriteResultBmp(made.Path("student.bmp"), 4, 2, [](int, int) { return kGrey; });
    // The student has the reference's key 2 operation on key 5, under the same operation name,
    // while key 3 agrees in both key and name.
    made.One().rows = {KeyRow{"5", "ConvertToGrayScale", "", ""}, KeyRow{"3", "Negative", "", ""}};
    made.One().runs = {MadeRun("5", Mark::Ran, made.Path("student.bmp")),
                       MadeRun("3", Mark::Ran, made.Path("student.bmp"))};
    ChooseColumns(made.run);
    ASSERT_EQ(made.run.columns.size(), 2u); // no column of its own for key 5
    CompareWithReference(made.run);
    bool byName = false;
    const KeyRun* grey = RunFor(made.run, made.One(), made.run.columns[0], "p.bmp", &byName);
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(byName);
    EXPECT_EQ(grey->keys, "5");
    EXPECT_EQ(grey->mark, Mark::Same);
    // byName is still true from the call before, so this also shows that RunFor sets it back to
    // false when the key itself matches.
    const KeyRun* negative = RunFor(made.run, made.One(), made.run.columns[1], "p.bmp", &byName);
    ASSERT_NE(negative, nullptr);
    EXPECT_FALSE(byName);
    EXPECT_EQ(negative->keys, "3");
}

TEST(Compare, AReferenceKeyTheStudentLacksIsNoSuchKey)
{
    MadeClass made;
    WriteResultBmp(made.Path("student.bmp"), 4, 2, [](int, int) { return kGrey; });
    made.One().rows = {KeyRow{"2", "ConvertToGrayScale", "", ""}};
    made.One().runs = {MadeRun("2", Mark::Ran, made.Path("student.bmp"))};
    ChooseColumns(made.run);
    CompareWithReference(made.run);
    // The second column is the reference's key 3, which the student has no row for. The answer is
    // a run marked NoSuchKey with no result, not a null pointer.
    const KeyRun* missing = RunFor(made.run, made.One(), made.run.columns[1], "p.bmp");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->keys, "3");
    EXPECT_EQ(missing->mark, Mark::NoSuchKey);
    EXPECT_TRUE(missing->result.empty());
    // One run was put in above; the second is the one made for the absent key.
    EXPECT_EQ(made.One().runs.size(), 2u);
}

TEST(Compare, ColumnsAreTheReferencesKeysThenTheSequencesThenTheOthersInKeyOrder)
{
    // The reference's 2 and 1 keep their own order. Of the sequences only t++ is new, as 2 already
    // has a column. The students' remaining keys are z and a, sorted to a, z, with z once though
    // both students have it.
    ClassRun run;
    run.hasReference = true;
    run.reference.rows = {KeyRow{"2", "", "", ""}, KeyRow{"1", "", "", ""}};
    run.sequences = {"t++", "2"};
    run.students.resize(2);
    run.students[0].rows = {KeyRow{"z", "", "", ""}, KeyRow{"1", "", "", ""}};
    run.students[1].rows = {KeyRow{"a", "", "", ""}, KeyRow{"z", "", "", ""}};
    ChooseColumns(run);
    std::vector<std::string> keys;
    for (const Column& column : run.columns)
        keys.push_back(column.keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"2", "1", "t++", "a", "z"}));
    EXPECT_TRUE(run.columns[0].fromReference);
    EXPECT_FALSE(run.columns[3].fromReference);
}

} // namespace
