/*
 * Keeps what a student's build and runs found as one tab-separated text file, and reads it back
 * while nothing it came from has changed. Fingerprint boils the settings and the files' names and
 * bytes down to 16 hex digits. SaveResults writes them in the first line, ahead of the results.
 * LoadResults compares that line before it looks at anything else. The two must agree on each
 * line's leading word and number of fields, so a change to one needs the same change in the other
 * and a new kFormat.
 */
#include "ClassCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "FieldLine.h"
#include "FileText.h"

namespace classtool {

namespace {

// Bumped where the kept fields change, so that an older file is not read.
constexpr const char* kFormat = "quorvel-class results 2";

// FNV-1a, 64 bits: to tell a changed file, not to resist a forger.
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// Carries the hash on from where the last call left it, so the order of the calls counts as much
// as the bytes. Each byte is mixed in by exclusive or before the multiplication, as FNV-1a has it.
void Mix(uint64_t& hash, const std::string& bytes)
{
    for (const char c : bytes) {
        hash ^= uint8_t(c);
        hash *= kFnvPrime;
    }
    // The length too, so that "ab" + "c" is not "a" + "bc".
    for (size_t length = bytes.size(), i = 0; i < sizeof(length); ++i, length >>= 8) {
        // The low byte of the length goes first: for "ab" that is 2, then zeros up to the width of
        // size_t.
        hash ^= uint8_t(length);
        hash *= kFnvPrime;
    }
}

// Tabs stand between the fields and one newline ends the record, which is the unit LoadResults
// reads with getline.
std::string Join(const std::vector<std::string>& fields)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i)
        line += (i ? "\t" : "") + EscapedField(fields[i]);
    return line + "\n";
}

// Seventeen significant digits are enough for strtod to give back the very same double.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

} // namespace

std::string Fingerprint(const std::vector<fs::path>& files, const std::string& settings)
{
    uint64_t hash = kFnvOffset;
    Mix(hash, kFormat);
    Mix(hash, settings);
    // Only the last part of the path is mixed in, so the same files in another folder give the
    // same fingerprint, while a renamed file gives another.
    for (const fs::path& file : files) {
        Mix(hash, file.filename().string());
        Mix(hash, FileText(file));
    }
    // Sixteen hex digits, padded with zeros, and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::vector<fs::path> StudentFiles(const Student& student)
{
    std::vector<fs::path> files;
    for (const std::string& name : student.files)
        files.push_back(student.operations / name);
    // Sorted because Fingerprint depends on the order. The tests file is added afterwards and so
    // stays last.
    std::sort(files.begin(), files.end());
    if (!student.testsFile.empty())
        files.push_back(student.testsFile);
    return files;
}

bool SaveResults(const Student& student, const fs::path& file, const std::string& fingerprint)
{
    std::ostringstream out;
    out << Join({kFormat, fingerprint});
    out << Join({"compile", student.compileError});
    for (const KeyRow& row : student.rows)
        out << Join({"row", row.keys, row.operation, row.help, row.portugueseHelp});
    // The comparison with the reference is not kept: the share, the largest difference and the
    // compared flag are worked out anew after loading.
    for (const KeyRun& run : student.runs) {
        out << Join(
            {"run", run.keys, run.picture, MarkToken(run.mark), run.detail, Number(run.seconds), run.result.string()});
    }
    const TestsOutcome& tests = student.tests;
    out << Join({"tests", tests.handedIn ? "1" : "0", tests.built ? "1" : "0", std::to_string(tests.passed),
                 std::to_string(tests.failed), tests.detail});
    for (const std::string& failure : tests.failures)
        out << Join({"failure", failure});
    const fs::path written = file.string() + ".new";
    {
        std::ofstream stream(written, std::ios::binary);
        stream << out.str();
        // The flush brings out a failed write before the rename, and the block closes the stream
        // first.
        if (!stream.flush())
            return false;
    }
    // Whole or not at all: a run stopped midway leaves the last good file.
    std::error_code error;
    fs::rename(written, file, error);
    return !error;
}

bool LoadResults(Student& student, const fs::path& file, const std::string& fingerprint)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || LineFields(line) != std::vector<std::string>{kFormat, fingerprint})
        return false;
    // Filled in a copy, so that each early return below leaves the caller's student untouched.
    Student read = student;
    read.rows.clear();
    read.runs.clear();
    read.tests = {};
    while (std::getline(in, line)) {
        const std::vector<std::string> f = LineFields(line);
        if (f[0] == "compile" && f.size() == 2) {
            read.compileError = f[1];
        } else if (f[0] == "row" && f.size() == 5) {
            read.rows.push_back({f[1], f[2], f[3], f[4]});
        } else if (f[0] == "run" && f.size() == 7) {
            KeyRun run;
            run.keys = f[1];
            run.picture = f[2];
            if (!MarkFromToken(f[3], run.mark))
                return false;
            run.detail = f[4];
            run.seconds = std::strtod(f[5].c_str(), nullptr);
            run.result = f[6];
            // The pages read the result pictures again, so one that has gone makes the whole file
            // useless.
            std::error_code error;
            if (!run.result.empty() && !fs::is_regular_file(run.result, error))
                return false;
            read.runs.push_back(run);
        } else if (f[0] == "tests" && f.size() == 6) {
            read.tests.handedIn = f[1] == "1";
            read.tests.built = f[2] == "1";
            read.tests.passed = std::atoi(f[3].c_str());
            read.tests.failed = std::atoi(f[4].c_str());
            read.tests.detail = f[5];
        } else if (f[0] == "failure" && f.size() == 2) {
            read.tests.failures.push_back(f[1]);
        } else {
            // An unknown word or a wrong number of fields refuses the whole file, and the student
            // is built again.
            return false;
        }
    }
    student = std::move(read);
    return true;
}

} // namespace classtool
