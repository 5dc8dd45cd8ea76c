#include "StudentProgram.h"

#include <csignal>
#include <cstdlib>

#include "ClassPaths.h"

namespace classtool {

namespace {

// llvm-symbolizer, which gives a report's frames their file and line: on
// the PATH, or beside the compiler as Debian installs it
// (/usr/lib/llvm-N/bin, where clang++ is a link to).
std::string Symbolizer()
{
    if (std::getenv("ASAN_SYMBOLIZER_PATH") || std::getenv("UBSAN_SYMBOLIZER_PATH"))
        return "";
    std::error_code error;
    const fs::path compiler = fs::weakly_canonical(kCompiler, error);
    const fs::path beside = compiler.parent_path() / "llvm-symbolizer";
    if (!error && fs::exists(beside, error))
        return beside.string();
    return "";
}

} // namespace

fs::path ProgramPath(const Student& student) { return student.operations.parent_path() / "program"; }
fs::path TestsProgramPath(const Student& student) { return student.operations.parent_path() / "tests-program"; }

// strsignal's text is the system's, in its language, and not every
// system's strsignal is safe in threads.
const char* SignalName(int signal)
{
    const struct {
        int number;
        const char* name;
    } names[] = {{SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"},
                 {SIGILL, "SIGILL"},   {SIGBUS, "SIGBUS"},   {SIGKILL, "SIGKILL"},
                 {SIGTERM, "SIGTERM"}, {SIGTRAP, "SIGTRAP"}, {SIGXFSZ, "SIGXFSZ"}};
    for (const auto& entry : names) {
        if (entry.number == signal)
            return entry.name;
    }
    return "?";
}

std::vector<std::pair<std::string, std::string>> RunEnvironment(int megabytes)
{
    const std::string limit = std::to_string(megabytes);
    std::vector<std::pair<std::string, std::string>> environment = {
        // No leak check: slow, and a leak is not the class's concern. An
        // allocation past the bound stops the program with a report rather
        // than giving the student's code a null.
        {"ASAN_OPTIONS",
         "detect_leaks=0:allocator_may_return_null=0:hard_rss_limit_mb=" + limit + ":max_allocation_size_mb=" + limit},
        {"UBSAN_OPTIONS", "print_stacktrace=1"}};
    const std::string symbolizer = Symbolizer();
    if (!symbolizer.empty()) {
        environment.push_back({"ASAN_SYMBOLIZER_PATH", symbolizer});
        environment.push_back({"UBSAN_SYMBOLIZER_PATH", symbolizer});
    }
    return environment;
}

std::vector<std::string> Bounded(const std::vector<std::string>& argv, int megabytes)
{
    // ulimit -f counts blocks of 512 bytes in POSIX shells.
    std::vector<std::string> bounded = {"/bin/sh", "-c",
                                        "ulimit -f " + std::to_string(megabytes * 2048) + " && exec \"$0\" \"$@\""};
    bounded.insert(bounded.end(), argv.begin(), argv.end());
    return bounded;
}

} // namespace classtool
