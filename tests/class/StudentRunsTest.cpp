// A made class built and run end to end: each student's program built
// against the sanitizer build's picture library, its keys run on two small
// pictures, and the marks and details read back.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BmpWriter.h"
#include "ClassPaths.h"
#include "ImageClass.h"
#include "Runs.h"
#include "StudentBuild.h"
#include "TempFile.h"

namespace {

using namespace classtool;

// A student's ImageOperations.cpp: BODY is line 16, run on every pixel
// with its colour in r, g and b.
constexpr const char* kTemplate = R"(#include "ImageOperations.h"
#include <cstdio>
#include <vector>
ImageClass* Image;
ImageClass* NovaImagem;
namespace {
void Secret() {}
} // namespace
void Brighten()
{
    std::vector<int> row(Image->SizeX());
    for (int y = 0; y < Image->SizeY(); ++y)
        for (int x = 0; x < Image->SizeX(); ++x) {
            unsigned char r, g, b;
            Image->ReadPixel(x, y, r, g, b);
            BODY
        }
}
void Nothing() {}
EXTRA
const OperationKey kOperationKeys[] = {
    {'2', Brighten, "brightens", "clareia"},
    {'3', Nothing, "nothing\tat all"},
    {'4', Secret, "secret"},
};
OperationKeyTable OperationKeys() { return {kOperationKeys, kOperationKeys + 3}; }
)";

struct MadeStudent {
    const char* folder;
    const char* body;
    const char* extra;
    const char* otherFile = nullptr; // a second file's name, brackets and a semicolon in it
    const char* otherText = nullptr;
};

// The test picks students by their place here, so students[3] is 04-never; a new one goes at the
// end or the indices below shift.
const MadeStudent kClass[] = {
    {"01-right", "NovaImagem->DrawPixel(x, y, Clamp(r + 100), Clamp(g + 100), Clamp(b + 100)); row[x] = r;", ""},
    {"02-wraps", "NovaImagem->DrawPixel(x, y, r + 100, g, b);", ""},
    {"03-past", "row[x + 1] += r; NovaImagem->DrawPixel(x, y, r, g, b);", ""},
    {"04-never", "for (volatile int spin = 1; spin;) {}", ""},
    {"05-broken", "NovaImagem->DrawPixel(x, y, rr, g, b);", ""},
    {"06-main", "NovaImagem->DrawPixel(x, y, r, g, b);", "int main() { return 0; }"},
    {"07-odd", "unsigned char Half(unsigned char); NovaImagem->DrawPixel(x, y, Half(r), g, b);", "", "my [half];.cpp",
     "unsigned char Half(unsigned char v) { return v + 100; }\n"},
    {"08-static", "NovaImagem->DrawPixel(x, y, r, g, b);",
     "int* Nowhere() { return nullptr; }\nvolatile int start = *Nowhere();"},
    {"09-header", "NovaImagem->DrawPixel(x, y, Darker(r), g, b);",
     "unsigned char Darker(unsigned char v) { return v / 2; }", "ImageOperations.h",
     "unsigned char Darker(unsigned char v);\n"},
    {"10-chatty",
     "for (int i = 0; i < 150000; ++i) std::printf(\"chatter\\n\"), std::fprintf(stderr, \"chatter\\n\");"
     " if (Image->SizeX() > 1) row[x + 1] += r;",
     ""},
    {"11-prints", "for (;;) std::printf(\"%d %d\\n\", x, y);", ""},
    {"12-greedy", "static std::vector<char> hoard(size_t(100) << 20, 1); NovaImagem->DrawPixel(x, y, r, g, hoard[0]);",
     ""},
};

// Replaces the first occurrence, and what must be in text: if find gave npos, replace would throw
// std::out_of_range.
std::string Replaced(std::string text, const std::string& what, const std::string& by)
{
    text.replace(text.find(what), what.size(), by);
    return text;
}

// A 3 x 2 picture, black but for (200, 10, 0) at (2, 0), and one pixel.
void WritePicture(const fs::path& path, int width, int height)
{
    bmpwriter::Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    // PackRows counts rows from the bottom, so the coloured pixel is at the right of the bottom
    // row as the picture is seen. The picture one pixel wide has no x of 2 and is all black, which
    // lets the tests tell faults that depend on colour from those that do not.
    bmp.pixels = bmpwriter::PackRows(width, height, 24, [](int x, int y) {
        return x == 2 && y == 0 ? uint32_t(200) << 16 | uint32_t(10) << 8 : 0u;
    });
    const bmpwriter::Bytes bytes = bmpwriter::Build(bmp);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// Keys each run by its keys and picture, as in "23 on a.bmp". The pointers lead into student.runs,
// so they hold until that student is run again or moved. Looking up a cell that was not run with
// [] adds a null pointer, hence the count() check before the first lookups.
std::map<std::string, const KeyRun*> RunsByCell(const Student& student)
{
    std::map<std::string, const KeyRun*> cells;
    for (const KeyRun& run : student.runs)
        cells[run.keys + " on " + run.picture] = &run;
    return cells;
}

TEST(StudentRuns, AMadeClassGetsItsMarksAndDetails)
{
    if (!kSanitized)
        GTEST_SKIP() << "the students' programs link the picture library as the sanitizer build makes it: "
                        "this is not that build (cmake --preset asan)";
    fixtures::TempFolder temp("class-runs");
    const fs::path out = temp.Path();
    std::vector<Student> students;
    // Each student is laid out on disk as gathering would leave them, with the sources in
    // students/<folder>/operations, and described by a Student that lists the files to build.
    for (const MadeStudent& made : kClass) {
        Student student;
        student.name = student.folder = made.folder;
        student.operations = out / "students" / made.folder / "operations";
        fs::create_directories(student.operations);
        std::ofstream(student.operations / "ImageOperations.cpp")
            << Replaced(Replaced(kTemplate, "BODY", made.body), "EXTRA", made.extra);
        student.files = {"ImageOperations.cpp"};
        if (made.otherFile && std::string(made.otherFile) == "ImageOperations.h") {
            // Their own copy of the header, with a declaration of their own:
            // their program gets a main compiled with it.
            std::ifstream header(fs::path(kProjectSource) / "operations" / "ImageOperations.h");
            std::ofstream(student.operations / made.otherFile) << header.rdbuf() << made.otherText;
            student.files.push_back(made.otherFile);
        } else if (made.otherFile) {
            std::ofstream(student.operations / made.otherFile) << made.otherText;
            student.files.push_back(made.otherFile);
        }
        students.push_back(student);
    }
    // Two hand in tests too: one passes, one fails, and one runs the
    // operation that wraps.
    const std::string tests = "#include <gtest/gtest.h>\n"
                              "#include \"ImageOperations.h\"\n"
                              "TEST(Made, Passes) { EXPECT_EQ(Clamp(300), 255); }\n"
                              "TEST(Made, Fails) { EXPECT_EQ(Clamp(-1), 1); }\n"
                              "TEST(Made, Brightens) {\n"
                              "    ImageClass a(3, 1), b(3, 1); // white\n"
                              "    Image = &a, NovaImagem = &b;\n"
                              "    OperationKeys().begin()->operation();\n"
                              "}\n";
    // The other students keep an empty testsFile, as those who hand in no tests do. The third test
    // calls the first row's operation, Brighten, on white pixels, so it passes with the student
    // who clamps and stops the program of the one who wraps.
    for (Student* student : {&students[0], &students[1]}) {
        student->testsFile = student->operations.parent_path() / "tests" / "ImageOperationsTest.cpp";
        fs::create_directories(student->testsFile.parent_path());
        std::ofstream(student->testsFile) << tests;
    }
    // The order counts: a.bmp is run first, so 04-never spends its time there and one.bmp is the
    // one not run again.
    std::vector<Picture> pictures(2);
    pictures[0].name = "a.bmp";
    pictures[1].name = "one.bmp";
    for (Picture& picture : pictures)
        picture.path = out / picture.name;
    WritePicture(pictures[0].path, 3, 2);
    WritePicture(pictures[1].path, 1, 1);

    const BuildSetup build{Tools{kCMake}, kProjectSource, out / "build", 300};
    // These point into students, which must not grow from here on.
    std::vector<const Student*> all;
    for (const Student& student : students)
        all.push_back(&student);
    std::string error;
    // The whole class is configured once, ahead of the builds, so a failure here leaves nothing to
    // build and ends the test.
    ASSERT_TRUE(ConfigureClass(build, all, error)) << error;
    // Long enough for any right run on a loaded machine; 04-never's first
    // run costs it once. A run of these takes some 11 MB.
    const RunSetup runs{out / "build", 5, 32};
    // A student whose build fails keeps the reason in compileError and gets no runs, and the loop
    // goes on to the next. Of the two sequences, 23 presses two keys the table has, while 29 ends
    // in one it lacks.
    for (Student& student : students) {
        BuildStudent(build, student);
        if (student.compileError.empty())
            RunStudent(runs, pictures, {"23", "29"}, student);
    }

    const Student& right = students[0];
    ASSERT_EQ(right.compileError, "");
    ASSERT_EQ(right.rows.size(), 3u);
    // Secret is in an unnamed namespace, so its row has no operation name and is known by its help
    // alone. The tab in the second help must come through the tab-separated listing, and a missing
    // Portuguese help reads as empty.
    const std::vector<std::vector<std::string>> rows = {
        {"2", "Brighten", "brightens", "clareia"}, {"3", "Nothing", "nothing\tat all", ""}, {"4", "", "secret", ""}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(right.rows[i].keys, rows[i][0]);
        EXPECT_EQ(right.rows[i].operation, rows[i][1]);
        EXPECT_EQ(right.rows[i].help, rows[i][2]);
        EXPECT_EQ(right.rows[i].portugueseHelp, rows[i][3]);
    }
    // Three keys and two sequences on two pictures.
    EXPECT_EQ(right.runs.size(), 10u);
    auto cells = RunsByCell(right);
    // In 23 the second key changes nothing, but the picture still differs from the one given, so
    // the sequence counts as Ran.
    for (const char* cell : {"2 on a.bmp", "2 on one.bmp", "23 on a.bmp"}) {
        ASSERT_TRUE(cells.count(cell)) << cell;
        EXPECT_EQ(cells[cell]->mark, Mark::Ran) << cell << ": " << cells[cell]->detail;
    }
    for (const char* cell : {"3 on a.bmp", "4 on one.bmp"})
        EXPECT_EQ(cells[cell]->mark, Mark::ChangedNothing) << cell << ": " << cells[cell]->detail;
    EXPECT_EQ(cells["29 on a.bmp"]->mark, Mark::NoSuchKey);
    EXPECT_EQ(cells["29 on a.bmp"]->detail, "the table has no row for the key 9");
    ImageClass result;
    ASSERT_TRUE(result.Load(cells["2 on a.bmp"]->result.string().c_str()));
    ASSERT_EQ(result.SizeX(), 3);
    unsigned char r, g, b;
    result.ReadPixel(2, 0, r, g, b);
    // From (200, 10, 0): 200 + 100 = 300 is clamped to 255, 10 + 100 is 110 and 0 + 100 is 100.
    // The black pixel read next becomes 100 in all three.
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({255, 110, 100}));
    result.ReadPixel(0, 1, r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({100, 100, 100}));
    result.Delete();

    EXPECT_TRUE(right.tests.handedIn);
    EXPECT_TRUE(right.tests.built) << right.tests.detail;
    EXPECT_EQ(right.tests.passed, 2);
    EXPECT_EQ(right.tests.failed, 1);
    EXPECT_EQ(right.tests.failures, std::vector<std::string>({"Made.Fails"}));
    EXPECT_EQ(right.tests.detail, "ImageOperationsTest.cpp:4: Expected equality of these values:");

    // White gives 255 + 100 = 355, which is 99 modulo 256, and the sanitizer stops the program in
    // the third test. That test never reports a result, yet it must be counted and named among the
    // failures, and the detail tells of the stop rather than of the earlier failed check.
    const TestsOutcome& stopped = students[1].tests;
    EXPECT_TRUE(stopped.built) << stopped.detail;
    EXPECT_EQ(stopped.passed, 1);
    EXPECT_EQ(stopped.failed, 2);
    EXPECT_EQ(stopped.failures, std::vector<std::string>({"Made.Fails", "Made.Brightens"}));
    EXPECT_EQ(stopped.detail,
              "Made.Brightens stopped the tests: ImageOperations.cpp:16: 355 (int) became 99 (unsigned char)");

    cells = RunsByCell(students[1]);
    // 200 + 100 = 300, and 300 - 256 = 44. The black picture gives 100, which fits, so the same
    // code is marked Ran there.
    EXPECT_EQ(cells["2 on a.bmp"]->mark, Mark::Wrapped);
    EXPECT_EQ(cells["2 on a.bmp"]->detail, "ImageOperations.cpp:16: 300 (int) became 44 (unsigned char)");
    EXPECT_EQ(cells["2 on one.bmp"]->mark, Mark::Ran) << cells["2 on one.bmp"]->detail;

    cells = RunsByCell(students[2]);
    // The row has SizeX() ints, so at the last x row[x + 1] is one past its end, even in a picture
    // one pixel wide. The += reads before it writes, hence a READ of 4 bytes.
    for (const char* cell : {"2 on a.bmp", "2 on one.bmp"}) {
        EXPECT_EQ(cells[cell]->mark, Mark::Crashed);
        EXPECT_EQ(cells[cell]->detail,
                  "AddressSanitizer: heap-buffer-overflow (READ of size 4), at ImageOperations.cpp:16");
    }

    cells = RunsByCell(students[3]);
    EXPECT_EQ(cells["2 on a.bmp"]->mark, Mark::TooSlow);
    EXPECT_EQ(cells["2 on a.bmp"]->detail, "stopped after 5 s");
    // The second picture gets the same mark without being run, and its detail names the picture
    // that took too long. Key 3 is judged apart, so one endless operation does not cost the
    // student the others.
    EXPECT_EQ(cells["2 on one.bmp"]->mark, Mark::TooSlow);
    EXPECT_EQ(cells["2 on one.bmp"]->detail, "not run again: it took longer than 5 s on a.bmp");
    EXPECT_EQ(cells["3 on one.bmp"]->mark, Mark::ChangedNothing);

    EXPECT_EQ(students[4].compileError, "ImageOperations.cpp:16: error: use of undeclared identifier 'rr'");
    EXPECT_EQ(students[5].compileError, "the operations define main, as a program does: the class tool gives them "
                                        "a main of its own, so take main out of them");
    // RunStudent is not called for a student with a compileError.
    EXPECT_TRUE(students[5].runs.empty());

    // The space, brackets and semicolon in the second file's name must survive the build and the
    // report. Half returns 200 + 100 as an unsigned char, so the wrap is placed in that file and
    // not in the operations file that calls it.
    cells = RunsByCell(students[6]);
    EXPECT_EQ(students[6].compileError, "");
    EXPECT_EQ(cells["2 on a.bmp"]->mark, Mark::Wrapped);
    EXPECT_EQ(cells["2 on a.bmp"]->detail, "my [half];.cpp:1: 300 (int) became 44 (unsigned char)");

    // It compiles, but the initializer of start reads through a null pointer before main begins,
    // so no row is ever listed. That too is told in compileError, which keeps the student from
    // being run.
    EXPECT_EQ(students[7].compileError, "the program stopped before listing its keys: runtime error: load of null "
                                        "pointer of type 'int', at ImageOperations.cpp:21");
    EXPECT_TRUE(students[7].rows.empty());

    // Its output and errors go past what is read from their starts.
    cells = RunsByCell(students[9]);
    // Each pixel writes 150000 lines of 8 bytes, 1.2 MB, to each stream. The overflow comes at the
    // third pixel, after 3.6 MB on each, and its report must still be found behind all that. On
    // one.bmp the SizeX() test skips the bad read and nothing is drawn.
    EXPECT_EQ(cells["2 on a.bmp"]->mark, Mark::Crashed);
    EXPECT_EQ(cells["2 on a.bmp"]->detail,
              "AddressSanitizer: heap-buffer-overflow (READ of size 4), at ImageOperations.cpp:16");
    EXPECT_EQ(cells["2 on one.bmp"]->mark, Mark::ChangedNothing) << cells["2 on one.bmp"]->detail;

    cells = RunsByCell(students[10]);
    // The loop has no end, but the size limit stops it before the 5 seconds do, so the mark is
    // Crashed and not TooSlow. The file kept of its output must stay within the limit as well.
    EXPECT_EQ(cells["2 on a.bmp"]->mark, Mark::Crashed);
    EXPECT_EQ(cells["2 on a.bmp"]->detail, "wrote more than 32 MB of output and was stopped");
    EXPECT_LE(fs::file_size(out / "students" / "11-prints" / "runs" / "0-0.txt"), uintmax_t(32) << 20);

    EXPECT_EQ(students[8].compileError, "");
    EXPECT_EQ(students[8].rows.size(), 3u);
    // Darker halves 200 to 100, so a.bmp is changed. The map is a temporary, but the run it points
    // to belongs to the student.
    EXPECT_EQ(RunsByCell(students[8])["2 on a.bmp"]->mark, Mark::Ran);
    // A second build after only their header changed compiles again.
    std::ofstream(students[8].operations / "ImageOperations.h", std::ios::app) << "#error changed\n";
    // This overwrites the student's compileError, so it must come after the checks of the first
    // build. The message has to name the header and carry the #error text; its line number is left
    // open, as it depends on the length of the project's header.
    BuildStudent(build, students[8]);
    EXPECT_EQ(students[8].compileError.rfind("ImageOperations.h:", 0), 0u) << students[8].compileError;
    EXPECT_NE(students[8].compileError.find(": error: changed"), std::string::npos) << students[8].compileError;

    cells = RunsByCell(students[11]);
    EXPECT_EQ(cells["2 on one.bmp"]->mark, Mark::TooMuchMemory);
    // 100 << 20 is 104857600 bytes, 0x6400000 in hex, asked for in one piece and well past the 32
    // MB a run may use.
    EXPECT_EQ(cells["2 on one.bmp"]->detail,
              "used more than 32 MB: AddressSanitizer: requested allocation size 0x6400000");
}

} // namespace
