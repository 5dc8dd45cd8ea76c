// quorvel-class, behind make class and make sheet: reads the class, builds
// and runs every student side by side on the machine's cores, compares
// them with the reference and writes the pages.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ClassCache.h"
#include "ClassModel.h"
#include "ClassPages.h"
#include "ClassPaths.h"
#include "ClassPictures.h"
#include "Process.h"
#include "Compare.h"
#include "KeySequences.h"
#include "PrintableName.h"
#include "Runs.h"
#include "Sentences.h"
#include "StudentBuild.h"
#include "Submissions.h"
#include "System.h"

using namespace classtool;

namespace {

using Clock = std::chrono::steady_clock;

// Returned for bad options, an unknown key or an output folder inside an input. Failures after
// those checks return EXIT_FAILURE.
constexpr int kUsageStatus = 2;
constexpr double kDefaultSeconds = 10;
constexpr int kDefaultMegabytes = 512;
// Components this far apart are the same: a student's rounding of an
// intensity is not a mistake.
constexpr int kTolerance = 2;
// A student's build is a compile, a link and little else; past this it is
// stuck, not slow.
constexpr double kBuildSeconds = 300;
// Without a terminal (a log), a progress line this often at most.
constexpr double kLoggedProgressSeconds = 5;

// What the command line gave, or the defaults. Zero jobs means not given, and ParseOptions then
// puts the machine's number of threads there.
struct Options {
    std::string classPath;
    std::string reference;
    std::string pictures;
    std::string keys;
    std::string out;
    bool sheet = false;
    int jobs = 0;
    double seconds = kDefaultSeconds;
    int megabytes = kDefaultMegabytes;
};

// Our words in the terminal's encoding, filled in with values already fit
// for it (PrintableName's).
template <typename... Values>
void Tell(const Words& sentence, Values... values)
{
    // The sentence is converted before it is filled. The values are in the terminal's encoding
    // already, and converting the filled text would convert them twice.
    const std::string format = LocalText(sentence.In(UserLanguage()));
    WriteText(stderr, "quorvel-class: " + Fill(format.c_str(), values...) + "\n");
}

std::string Shown(const std::string& name) { return PrintableName(name, NamesAreUtf8()); }

// False means that main prints the usage and stops. A later option overrides an earlier one of the
// same name.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--sheet") {
            options.sheet = true;
            continue;
        }
        // Every option but --sheet takes the next argument as its value, so one standing last
        // without a value is refused.
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        // Stays null for the options that take text, which skips the number check below.
        char* end = nullptr;
        if (option == "--class") {
            options.classPath = value;
        } else if (option == "--reference") {
            options.reference = value;
        } else if (option == "--pictures") {
            options.pictures = value;
        } else if (option == "--keys") {
            options.keys = value;
        } else if (option == "--out") {
            options.out = value;
        } else if (option == "--jobs") {
            options.jobs = int(std::strtol(value.c_str(), &end, 10));
        } else if (option == "--seconds") {
            options.seconds = std::strtod(value.c_str(), &end);
        } else if (option == "--megabytes") {
            options.megabytes = int(std::strtol(value.c_str(), &end, 10));
        } else {
            return false;
        }
        // The whole value must be a number: "10x" stops at the x, and an empty value leaves end at
        // its start. Both are refused.
        if (end && (*end || end == value.c_str())) {
            Tell(sentences::kClassNotANumber, option.c_str(), Shown(value).c_str());
            return false;
        }
    }
    // hardware_concurrency may answer 0 where it cannot tell, hence the floor of one.
    if (options.jobs <= 0)
        options.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    // The output folder is needed in both modes. The class folder may be left out for a sheet, as
    // main then takes the project's own.
    return !options.out.empty() && options.seconds > 0 && options.megabytes > 0 &&
           (options.sheet || !options.classPath.empty());
}

// Compared part by part and not as text, so "/a/bc" is not inside "/a/b". A folder counts as
// inside itself. weakly_canonical also takes a path whose end does not exist yet, as the output
// folder's may not.
bool Inside(const fs::path& path, const fs::path& folder)
{
    std::error_code error;
    const fs::path a = fs::weakly_canonical(path, error);
    const fs::path b = fs::weakly_canonical(folder, error);
    auto [end, unused] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

// The pictures: the teacher's folder's BMP files by name, or those the
// tool draws.
std::vector<fs::path> PicturePaths(const Options& options, const fs::path& out)
{
    if (options.pictures.empty())
        return DrawClassPictures(fs::path(kProjectSource) / "data" / "EAGLE.BMP", out / "pictures");
    std::vector<fs::path> paths;
    std::error_code error;
    // A folder that cannot be opened gives an empty list through the error code, and main then
    // reports that there are no pictures.
    for (const auto& entry : fs::directory_iterator(options.pictures, error)) {
        std::string ending = entry.path().extension().string();
        // Through unsigned char, because tolower is undefined for negative values. ".BMP" and
        // ".bmp" are both taken.
        std::transform(ending.begin(), ending.end(), ending.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (ending == ".bmp" && entry.is_regular_file(error))
            paths.push_back(entry.path());
    }
    // A folder is listed in no promised order. The sort settles which picture comes first on the
    // pages and keeps the fingerprints steady from run to run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string Duration(double seconds)
{
    // Rounded to the nearest second before it is split, so 89.6 gives 90 and then "1 min 30 s",
    // and never "60 s".
    const long whole = long(seconds + 0.5);
    char text[32];
    if (whole >= 60)
        std::snprintf(text, sizeof text, "%ld min %ld s", whole / 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld s", whole);
    return text;
}

// How far the class has come, on one line that a terminal rewrites.
class Progress {
public:
    explicit Progress(int total) : total_(total), start_(Clock::now()), terminal_(ErrorsGoToATerminal()) {}

    // Called by each worker as it finishes a student. The lock covers the count, the clock and the
    // writing, so lines do not mix and the count never goes back.
    void StudentDone()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++done_;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        // In a log, a line too soon after the last one is dropped, except the final one, which is
        // always written.
        if (!terminal_ && done_ < total_ && elapsed - lastShown_ < kLoggedProgressSeconds)
            return;
        lastShown_ = elapsed;
        // The average time so far, times the students left: 3 of 12 done after 30 s is 10 s each,
        // so 90 s for the other 9.
        const std::string left = Duration(elapsed / done_ * (total_ - done_));
        const std::string line =
            LocalText(done_ < total_ ? Fill(sentences::kClassProgress, UserLanguage(), done_, total_, left.c_str())
                                     : Fill(sentences::kClassProgressDone, UserLanguage(), done_, total_,
                                            Duration(elapsed).c_str()));
        // On a terminal the carriage return and the escape clear the line before it is written
        // again, and only the last line ends with a newline.
        WriteText(stderr, (terminal_ ? "\r\033[K" : "") + std::string("quorvel-class: ") + line +
                              (terminal_ && done_ < total_ ? "" : "\n"));
    }

private:
    std::mutex mutex_;
    int total_;
    int done_ = 0;
    Clock::time_point start_;
    bool terminal_;
    double lastShown_ = 0;
};

// The runs a student's failure before any run stands for: one per column
// and picture, so that the page and the CSV show every cell.
void FillUnrunCells(ClassRun& run, Student& student)
{
    // A problem comes before a compile error, and a student with neither keeps the runs they have.
    Mark mark;
    std::string detail;
    if (!student.problem.empty()) {
        mark = Mark::NoOperations;
        detail = student.problem;
    } else if (!student.compileError.empty()) {
        mark = Mark::DidNotCompile;
        detail = student.compileError;
    } else {
        return;
    }
    // Starts from nothing, so that no cell is there twice.
    student.runs.clear();
    for (const Column& column : run.columns) {
        for (const Picture& picture : run.pictures) {
            if (!picture.refusal.empty())
                continue;
            KeyRun cell;
            cell.keys = column.keys;
            cell.picture = picture.name;
            cell.mark = mark;
            cell.detail = detail;
            student.runs.push_back(cell);
        }
    }
}

} // namespace

// The steps lean on one another: everything is gathered and configured on this thread, the workers
// then build and run, and columns, comparison and pages come after the last worker has ended. A
// student's own failure becomes a mark on the page. Failures of the class, the reference, the
// pictures or the output end the program.
int main(int argc, char** argv)
{
    PrepareConsole();
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        Tell(sentences::kClassUsage);
        return kUsageStatus;
    }
    const Language pageLanguage =
        LanguageOfLocaleNames(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    const fs::path out = options.out;
    // A sheet without a class folder is made of the project's own operations.
    const fs::path classPath =
        options.sheet && options.classPath.empty() ? fs::path(kProjectSource) : fs::path(options.classPath);

    ClassRun run;
    run.tolerance = kTolerance;
    run.secondsBound = options.seconds;
    run.megabytesBound = options.megabytes;
    std::string bad;
    if (!ParseKeySequences(options.keys, run.sequences, bad)) {
        Tell(sentences::kClassNotAKey, Shown(bad).c_str());
        return kUsageStatus;
    }
    // What the class and the reference hold is only read, never written over.
    // The project's own folder holds a sheet's output (build/sheet) and is
    // read only where the operations are.
    for (const std::string& source :
         {options.sheet ? std::string() : classPath.string(), options.reference, options.pictures}) {
        // Checked before any folder is made, so a refused output leaves nothing behind in the
        // input.
        if (!source.empty() && Inside(out, source)) {
            Tell(sentences::kClassOutputInside, Shown(out.string()).c_str(), Shown(source).c_str());
            return kUsageStatus;
        }
    }
    std::error_code error;
    fs::create_directories(out / "students", error);
    if (error) {
        Tell(sentences::kClassCannotWrite, Shown(out.string()).c_str(), error.message().c_str());
        return EXIT_FAILURE;
    }

    Tools tools{kCMake};
    const fs::path work = out / "students";
    std::string problem;
    if (options.sheet) {
        Student student;
        // A sheet has this one student and no reference, so hasReference stays false and the pages
        // leave the comparison out.
        if (!GatherOne(classPath, sentences::kClassYourOperations.In(pageLanguage), "01", work, tools, student, problem,
                       pageLanguage)) {
            Tell(sentences::kClassUnreadable, Shown(problem).c_str());
            return EXIT_FAILURE;
        }
        run.students.push_back(student);
    } else {
        if (!GatherClass(classPath, work, tools, run.students, problem, pageLanguage)) {
            Tell(sentences::kClassUnreadable, Shown(problem).c_str());
            return EXIT_FAILURE;
        }
        const fs::path reference =
            options.reference.empty() ? fs::path(kProjectSource) / "operations" : fs::path(options.reference);
        // Unlike a student's, a problem with the reference stops the run, since every student is
        // compared with it.
        if (!GatherOne(reference, sentences::kClassReferenceName.In(pageLanguage), "reference", work, tools,
                       run.reference, problem, pageLanguage) ||
            !run.reference.problem.empty()) {
            Tell(sentences::kClassUnreadable, Shown(problem.empty() ? run.reference.problem : problem).c_str());
            return EXIT_FAILURE;
        }
        run.hasReference = true;
    }

    const std::vector<fs::path> picturePaths = PicturePaths(options, out);
    run.pictures = ReadPictures(picturePaths, pageLanguage);
    // Brings the usable pictures to the front and keeps each group in name order. picturePaths is
    // not reordered and serves the fingerprint below.
    std::stable_partition(run.pictures.begin(), run.pictures.end(), [](const Picture& p) { return p.refusal.empty(); });
    for (const Picture& picture : run.pictures) {
        if (!picture.refusal.empty())
            Tell(sentences::kClassPictureRefused, Shown(picture.name).c_str(), picture.refusal.c_str());
    }
    // After the partition, a refused picture at the front means that all were refused.
    if (run.pictures.empty() || !run.pictures.front().refusal.empty()) {
        Tell(sentences::kClassNoPictures, Shown(options.pictures).c_str());
        return EXIT_FAILURE;
    }

    // Everyone to build: the reference first, then the students, in order.
    std::vector<Student*> queue;
    if (run.hasReference)
        queue.push_back(&run.reference);
    // The queue points into run.students, which must not grow or be reordered until the workers
    // have finished.
    for (Student& student : run.students)
        queue.push_back(&student);
    std::vector<const Student*> buildable;
    // Students with a problem are not configured, but they stay in the queue so that the progress
    // reaches its total.
    for (const Student* student : queue) {
        if (student->problem.empty())
            buildable.push_back(student);
    }
    BuildSetup build{tools, kProjectSource, out / "build", kBuildSeconds, pageLanguage};
    if (!buildable.empty() && !ConfigureClass(build, buildable, problem)) {
        Tell(sentences::kClassCannotConfigure, Shown(problem).c_str());
        return EXIT_FAILURE;
    }
    const RunSetup runs{out / "build", options.seconds, options.megabytes, pageLanguage};

    // A student's results stand while nothing they came from changed: their
    // files, the pictures, the bounds, and the pieces of the project built
    // into their program.
    std::string settings = std::to_string(options.seconds) + " " + std::to_string(options.megabytes) + " " +
                           std::to_string(int(pageLanguage));
    // The sequences decide which runs are made, so adding, dropping or reordering one makes every
    // student run again.
    for (const std::string& sequence : run.sequences)
        settings += "\n" + sequence;
    std::vector<fs::path> common(picturePaths);
    for (const char* piece : {"class/StudentMain.cpp", "operations/ImageOperations.h",
                              "tests/operations/OperationsTestMain.cpp", "tests/operations/FailureAdvice.h"})
        common.push_back(fs::path(kProjectSource) / piece);
    std::vector<fs::path> support;
    for (const auto& entry : fs::directory_iterator(fs::path(kProjectSource) / "tests" / "support", error))
        support.push_back(entry.path());
    // Sorted for the same reason as the pictures: another listing order would change each
    // fingerprint without any file having changed.
    std::sort(support.begin(), support.end());
    common.insert(common.end(), support.begin(), support.end());
    // Libraries already built count by their bytes, so a rebuild that alters one makes the kept
    // results stale.
    for (const char* piece : {"class/libclasstool.a", "image/libimage.a", "image/libbmp_reader.a", "tools/libeagle.a"})
        common.push_back(fs::path(kProjectBuild) / piece);

    Progress progress(int(queue.size()));
    // The next place in the queue, shared by the workers.
    std::atomic<size_t> next{0};
    const auto work_through = [&]() {
        // The increment is atomic and gives the old value, so no two workers get the same student.
        // A worker stops when its number is past the end, and a slow student holds up one worker
        // only.
        for (size_t i; (i = next++) < queue.size();) {
            // Each worker changes its own student alone. The setups, pictures, sequences and
            // common files are shared and only read here.
            Student& student = *queue[i];
            if (student.problem.empty()) {
                std::vector<fs::path> files = StudentFiles(student);
                files.insert(files.end(), common.begin(), common.end());
                const std::string fingerprint = Fingerprint(files, settings);
                const fs::path kept = work / student.folder / "results.tsv";
                if (!LoadResults(student, kept, fingerprint)) {
                    BuildStudent(build, student);
                    // A program that did not compile has nothing to run. Its error is saved all
                    // the same, so unchanged files are not compiled again just to fail again.
                    if (student.compileError.empty())
                        RunStudent(runs, run.pictures, run.sequences, student);
                    // The outcome is not checked: results that could not be kept cost a rebuild
                    // next time and do not harm this run.
                    SaveResults(student, kept, fingerprint);
                }
            }
            progress.StudentDone();
        }
    };
    std::vector<std::thread> workers;
    // No more threads than students, as the rest would find the queue empty.
    for (int j = 0; j < std::min<int>(options.jobs, int(queue.size())); ++j)
        workers.emplace_back(work_through);
    // From here on one thread works, and it may read every student without a lock.
    for (std::thread& worker : workers)
        worker.join();

    // The columns must be known before the unrun cells, which are made one per column and picture.
    // These cells are added after the saving, so the kept files do not hold them.
    ChooseColumns(run);
    for (Student& student : run.students)
        FillUnrunCells(run, student);
    CompareWithReference(run);
    if (!WriteClassPages(run, out, pageLanguage, problem)) {
        Tell(sentences::kClassCannotWrite, Shown(out.string()).c_str(), Shown(problem).c_str());
        return EXIT_FAILURE;
    }
    Tell(options.sheet ? sentences::kClassSheetWritten : sentences::kClassPageWritten,
         Shown((out / "index.html").string()).c_str());
    return EXIT_SUCCESS;
}
