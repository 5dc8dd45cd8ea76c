// What the class tool knows of a class: its students (and the reference, a
// student like the others), each student's keys, and the outcome of every
// key on every picture. The modules fill it in turn: Submissions (what was
// handed in), StudentBuild and Runs (what it does), Compare (beside the
// reference), then ClassPage, ClassCsv and ContactSheet (what it shows).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace classtool {

namespace fs = std::filesystem;

// A cell's outcome. Its word in the CSV and the page's CSS class is
// MarkToken's, the same in every language.
enum class Mark {
    Same,           // within the stated tolerance of the reference's result
    Differs,        // differs from the reference's result: share and largest difference
    Ran,            // ran, with no reference result to compare with
    ChangedNothing, // the working picture is as it was before the key
    Wrapped,        // a colour cut to 8 bits: the line and the value
    Crashed,        // a signal or a sanitizer's report: its first line, file and line
    TooSlow,        // stopped at the time bound
    TooMuchMemory,  // stopped at the memory bound
    NoSuchKey,      // the student's table has no row for it
    DidNotCompile,  // the compiler's first error, file and line
    NoOperations,   // nothing to build was handed in: the student's problem says what
};
const char* MarkToken(Mark mark);
// The mark of a token MarkToken gives; false for another word.
bool MarkFromToken(const std::string& token, Mark& mark);

// A row of a student's table, as their program lists it.
struct KeyRow {
    std::string keys;           // "2", or a sequence the teacher named: "t + +"
    std::string operation;      // the function's name where known: "ConvertToGrayScale"
    std::string help;           // the row's help
    std::string portugueseHelp; // its fourth text, or empty
};

// One key (or sequence) on one picture.
struct KeyRun {
    std::string keys;
    std::string picture; // the picture's file name
    Mark mark = Mark::Ran;
    std::string detail;        // what the mark says more: an error line, a value, a file and line
    double seconds = 0;        // the operation's own time
    fs::path result;           // the working picture afterwards (BMP), where there is one
    double differingShare = 0; // of the pixels, against the reference (0..1)
    int largestDifference = 0; // of any colour component, against the reference
    bool compared = false;     // the two above hold: both results were read and compared
};

// The student's own tests file, built and run where it was handed in.
struct TestsOutcome {
    bool handedIn = false;
    bool built = false;
    int passed = 0;
    int failed = 0;
    std::vector<std::string> failures; // the failed tests' names
    std::string detail;                // the first error, or the first failure's line
};

struct Student {
    std::string name;               // as given: any script, never markup nor a path
    std::string id;                 // the course platform's id, where the entry gave one
    std::string folder;             // its folder under the class's output: "03-maria-souza"
    fs::path operations;            // the copied operations' folder
    std::vector<std::string> files; // its .cpp and .h files, by name
    fs::path testsFile;             // the copied tests file, or empty
    std::string problem;            // why nothing was built: no operations file, ...
    std::string compileError;       // the compiler's first error, where the build failed
    std::vector<KeyRow> rows;       // the table's rows, in its order
    std::vector<KeyRun> runs;
    TestsOutcome tests;
};

// A picture every student's keys run on.
struct Picture {
    std::string name; // the file's name, shown
    fs::path path;
    int width = 0;
    int height = 0;
    std::string refusal; // the reader's reason, for a picture it refused (then unused)
};

// A column of the class page: a key of the reference's (or a sequence the
// teacher named), then every other key some student has.
struct Column {
    std::string keys;
    std::string operation; // the reference's function's name, for matching by name
    bool fromReference = false;
};

struct ClassRun {
    std::vector<Student> students;
    bool hasReference = false;
    Student reference;
    std::vector<Picture> pictures; // the usable ones first, then the refused
    std::vector<Column> columns;
    std::vector<std::string> sequences; // the teacher's KEYS, each a column
    int tolerance = 0;                  // the largest component difference still "same"
    double secondsBound = 0;            // per run
    int megabytesBound = 0;             // per run
};

} // namespace classtool
