#include "Runs.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "KeySequences.h"
#include "Process.h"
#include "Reports.h"
#include "Sentences.h"
#include "StudentProgram.h"

namespace classtool {

namespace {

// The student program's exit code for a key its table lacks (StudentMain.cpp).
constexpr int kNoSuchKeyStatus = 3;
// What is read of a run's files: its tests' output from the start, and of
// a run of a key the end, where the program's last line and a sanitizer's
// report are, whatever the student's code printed before.
constexpr size_t kLongestRead = 1 << 20;
constexpr size_t kReportRead = 256 << 10;
constexpr size_t kLastLineRead = 4 << 10;
// The student's tests run many operations: their bound is this many runs'.
constexpr double kTestsRunsPerBound = 6;

std::string ReadStart(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text(kLongestRead, '\0');
    in.read(&text[0], std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    return text;
}

std::string ReadEnd(const fs::path& path, size_t longest)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return "";
    const std::streamoff from = size > std::streamoff(longest) ? size - std::streamoff(longest) : 0;
    in.seekg(from);
    std::string text(size_t(size - from), '\0');
    in.read(&text[0], std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    // A line cut at the start is no line of its own.
    return from > 0 ? "\n" + text.substr(std::min(text.size(), text.find('\n') + 1)) : text;
}

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

struct Outcome {
    Mark mark = Mark::Ran;
    std::string detail;
    double seconds = 0;
};

// What one run of the program came to, from its end, its report and its
// last line.
Outcome Judge(const RunSetup& setup, const ProcessResult& ended, const std::string& output, const std::string& errors,
              const fs::path& operations)
{
    Outcome outcome;
    outcome.seconds = ended.seconds;
    const Language language = setup.language;
    if (ended.timedOut) {
        outcome.mark = Mark::TooSlow;
        outcome.detail = Fill(sentences::kClassTookTooLong, language, Seconds(setup.seconds).c_str());
        return outcome;
    }
    const SanitizerReport report = ReadSanitizerReport(errors, operations);
    switch (report.kind) {
    case SanitizerReport::Kind::Wrapped:
        outcome.mark = Mark::Wrapped;
        outcome.detail =
            Fill(sentences::kClassWrappedAt, language, (report.where.empty() ? report.headline : report.where).c_str(),
                 report.from.c_str(), report.to.c_str());
        return outcome;
    case SanitizerReport::Kind::TooMuchMemory:
        outcome.mark = Mark::TooMuchMemory;
        outcome.detail = Fill(sentences::kClassMemoryBound, language, setup.megabytes, report.headline.c_str());
        return outcome;
    case SanitizerReport::Kind::Fault:
        outcome.mark = Mark::Crashed;
        outcome.detail = report.where.empty()
                             ? report.headline
                             : Fill(sentences::kClassFaultAt, language, report.headline.c_str(), report.where.c_str());
        return outcome;
    case SanitizerReport::Kind::None: break;
    }
    if (ended.signal == SIGXFSZ) {
        outcome.mark = Mark::Crashed;
        outcome.detail = Fill(sentences::kClassWroteTooMuch, language, setup.megabytes);
        return outcome;
    }
    if (ended.signal) {
        outcome.mark = Mark::Crashed;
        outcome.detail = Fill(sentences::kClassSignal, language, ended.signal, SignalName(ended.signal));
        return outcome;
    }
    // The program's own last word, on a line of its own after anything the
    // student's code printed.
    const size_t done = output.rfind("\ndone\t");
    double seconds = 0;
    int changed = 0;
    if (ended.exitCode == 0 && done != std::string::npos &&
        std::sscanf(output.c_str() + done, "\ndone\t%lf\t%d", &seconds, &changed) == 2) {
        outcome.mark = changed ? Mark::Ran : Mark::ChangedNothing;
        outcome.seconds = seconds;
        return outcome;
    }
    outcome.mark = Mark::Crashed;
    outcome.detail = Fill(sentences::kClassEndedInside, language, ended.exitCode);
    if (ended.exitCode == kNoSuchKeyStatus && output.find("\nno-such-key\t") != std::string::npos)
        outcome.mark = Mark::NoSuchKey;
    return outcome;
}

// Whether `keys` holds one the student's table has no row for: the first
// such in `missing`.
bool FirstMissingKey(const std::vector<KeyRow>& rows, const std::string& keys, char& missing)
{
    for (char key : keys) {
        bool found = false;
        for (const KeyRow& row : rows)
            found = found || row.keys == std::string(1, key);
        if (!found) {
            missing = key;
            return true;
        }
    }
    return false;
}

// The student's tests, run once: GoogleTest's lines of each test's end
// counted, and a crash or the time bound named with the test it stopped.
void RunTests(const RunSetup& setup, Student& student)
{
    const fs::path folder = student.operations.parent_path();
    ProcessOptions options;
    options.output = folder / "tests-run.txt";
    options.errors = folder / "tests-run.log";
    options.environment = RunEnvironment(setup.megabytes);
    options.seconds = kTestsRunsPerBound * setup.seconds;
    const ProcessResult ended = RunProcess(Bounded({TestsProgramPath(student).string()}, setup.megabytes), options);
    const std::string output = ReadStart(options.output);
    // The tests' log (their build's, which the student's page links) goes
    // on with what they said.
    std::ofstream(folder / "tests.log", std::ios::app) << "\n" << output << ReadStart(options.errors);
    TestsOutcome& tests = student.tests;
    std::istringstream lines(output);
    std::string running;
    for (std::string line; std::getline(lines, line);) {
        // "[       OK ] Operations.Negative (3 ms)"; the summary at the end
        // names the failed ones again, without their time.
        const bool timed = line.size() > 4 && line.compare(line.size() - 4, 4, " ms)") == 0;
        const std::string name = line.size() > 13 ? line.substr(13, line.rfind(" (") - 13) : "";
        if (line.rfind("[ RUN      ] ", 0) == 0) {
            running = line.substr(13);
        } else if (timed && line.rfind("[       OK ] ", 0) == 0) {
            ++tests.passed;
            running.clear();
        } else if (timed && line.rfind("[  FAILED  ] ", 0) == 0) {
            ++tests.failed;
            tests.failures.push_back(name);
            running.clear();
        }
    }
    tests.detail = FirstTestFailure(output, student.operations);
    if (ended.Succeeded() || (!ended.timedOut && ended.signal == 0 && tests.failed > 0 &&
                              ReadSanitizerReport(ReadEnd(options.errors, kReportRead), student.operations).kind ==
                                  SanitizerReport::Kind::None))
        return;
    // Stopped in a test: it counts as failed, and says why.
    if (!running.empty()) {
        ++tests.failed;
        tests.failures.push_back(running);
    }
    const Outcome outcome = Judge(setup, ended, "", ReadEnd(options.errors, kReportRead), student.operations);
    std::string why = outcome.detail;
    if (ended.timedOut)
        why = Fill(sentences::kClassTestsTooSlow, setup.language, Seconds(options.seconds).c_str());
    tests.detail =
        running.empty() ? why : Fill(sentences::kClassTestsCrashed, setup.language, running.c_str(), why.c_str());
}

} // namespace

void RunStudent(const RunSetup& setup, const std::vector<Picture>& pictures, const std::vector<std::string>& sequences,
                Student& student)
{
    student.runs.clear();
    std::vector<std::string> keys;
    for (const KeyRow& row : student.rows) {
        if (std::find(keys.begin(), keys.end(), row.keys) == keys.end())
            keys.push_back(row.keys);
    }
    keys.insert(keys.end(), sequences.begin(), sequences.end());
    const fs::path runs = student.operations.parent_path() / "runs";
    std::error_code error;
    fs::create_directories(runs, error);
    ProcessOptions options;
    options.environment = RunEnvironment(setup.megabytes);
    options.seconds = setup.seconds;

    for (size_t k = 0; k < keys.size(); ++k) {
        std::string slowOn; // the picture this key ran out of time on
        char missing = 0;
        const bool lacksKey = FirstMissingKey(student.rows, keys[k], missing);
        for (size_t p = 0; p < pictures.size(); ++p) {
            const Picture& picture = pictures[p];
            if (!picture.refusal.empty())
                continue;
            KeyRun run;
            run.keys = keys[k];
            run.picture = picture.name;
            if (lacksKey) {
                run.mark = Mark::NoSuchKey;
                run.detail =
                    Fill(sentences::kClassNoSuchKeyIn, setup.language, ShownSequence(std::string(1, missing)).c_str());
            } else if (!slowOn.empty()) {
                run.mark = Mark::TooSlow;
                run.detail =
                    Fill(sentences::kClassNotRunAgain, setup.language, Seconds(setup.seconds).c_str(), slowOn.c_str());
            } else {
                const std::string stem = std::to_string(k) + "-" + std::to_string(p);
                const fs::path result = runs / (stem + ".bmp");
                fs::remove(result, error);
                options.output = runs / (stem + ".txt");
                options.errors = runs / (stem + ".log");
                const ProcessResult ended =
                    RunProcess(Bounded({ProgramPath(student).string(), picture.path.string(), result.string(), keys[k]},
                                       setup.megabytes),
                               options);
                const Outcome outcome = Judge(setup, ended, ReadEnd(options.output, kLastLineRead),
                                              ReadEnd(options.errors, kReportRead), student.operations);
                run.mark = outcome.mark;
                run.detail = outcome.detail;
                run.seconds = outcome.seconds;
                if (run.mark == Mark::Ran || run.mark == Mark::ChangedNothing)
                    run.result = result;
                if (run.mark == Mark::TooSlow)
                    slowOn = picture.name;
            }
            student.runs.push_back(run);
        }
    }
    if (student.tests.built)
        RunTests(setup, student);
}

} // namespace classtool
