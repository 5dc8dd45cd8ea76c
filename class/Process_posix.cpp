/*
 * Runs a program in a process group of its own, reading from /dev/null and writing to the files
 * its options name. RunProcess builds the argument and environment arrays, spawns, and polls until
 * the program ends or its time bound passes. The order at the end matters: the ended program is
 * seen but not reaped, its group is killed, and only then is it reaped, so that the group's id
 * cannot pass to another process in between.
 */
#include "Process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <algorithm>
#include <map>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace classtool {

namespace {

using Clock = std::chrono::steady_clock;

// The first polls come soon, for the many runs that take milliseconds; a
// slow one is looked at less often.
constexpr auto kFirstPoll = std::chrono::microseconds(500);
constexpr auto kLongestPoll = std::chrono::milliseconds(20);

// The tool's environment with the overrides set over it. Going through a map leaves one entry per
// name, so that the old value cannot be found first.
std::vector<std::string> Environment(const std::vector<std::pair<std::string, std::string>>& overrides)
{
    std::map<std::string, std::string> values;
    for (char** entry = environ; *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals)
            values[std::string(*entry, size_t(equals - *entry))] = equals + 1;
    }
    for (const auto& [name, value] : overrides)
        values[name] = value;
    std::vector<std::string> out;
    for (const auto& [name, value] : values)
        out.push_back(name + "=" + value);
    return out;
}

// The null-ended array that exec takes. It borrows the strings' own buffers, so they must live on
// unchanged until the spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (auto& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options)
{
    ProcessResult result;
    if (argv.empty())
        return result;
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = Environment(options.environment);
    std::vector<char*> argumentPointers = Pointers(arguments);
    std::vector<char*> environmentPointers = Pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Without O_CLOEXEC: these are the program's own standard output and
    // error, which its exec must leave open.
    constexpr int kWritten = O_WRONLY | O_CREAT | O_TRUNC;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Both paths live until the spawn: not every system copies them.
    const std::string output = options.output.empty() ? "/dev/null" : options.output.string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), kWritten, 0644);
    const std::string errors = options.errors.empty() ? "/dev/null" : options.errors.string();
    // Opened twice, one file would have two write positions and each stream would overwrite the
    // other; the duplicate shares one. Actions run in the order added, so standard output is
    // already open here.
    if (!options.errors.empty() && options.errors == options.output) {
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), kWritten, 0644);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's own pid, which the kill of -pid below
    // counts on.
    posix_spawnattr_setpgroup(&attributes, 0);

    const auto start = Clock::now();
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, arguments[0].c_str(), &actions, &attributes, argumentPointers.data(),
                                    environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0)
        return result;
    result.started = true;

    const auto deadline = start + std::chrono::duration<double>(options.seconds);
    auto poll = std::chrono::duration_cast<Clock::duration>(kFirstPoll);
    // Polled without reaping, so that the group's id stays this run's until
    // what the program left running in it is stopped too.
    for (;;) {
        siginfo_t info{};
        // With WNOHANG a program still running also gives 0, but with si_pid left at zero; a pid
        // there means it has ended.
        const int waited = waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT);
        if (waited == 0 && info.si_pid == pid)
            break;
        if (waited < 0 && errno != EINTR)
            break;
        // Asked after the wait, so a program found ended is not called too slow, even past its
        // bound.
        if (options.seconds > 0 && Clock::now() >= deadline) {
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(poll);
        poll = std::min(poll * 2, std::chrono::duration_cast<Clock::duration>(kLongestPoll));
    }
    // Sent after a normal end too, for what the program left running in its group.
    kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The status may tell only of the kill above, so exitCode and signal keep their defaults, -1
    // and 0.
    if (result.timedOut)
        return result;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

bool ErrorsGoToATerminal() { return isatty(STDERR_FILENO); }

} // namespace classtool
