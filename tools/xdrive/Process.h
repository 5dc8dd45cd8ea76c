// A child process with its standard input and output on pipes, for driving
// programs from tests. Every wait is bounded; the destructor kills and reaps
// a child that is still running, and a child is killed when its parent
// dies, so no test leaves a process behind.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace xdrive {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class Process {
public:
    // What becomes of the child's standard error.
    enum class StandardError { Shown, Dropped, Kept };

    // Runs argv[0] with the given arguments and extra environment variables
    // (an empty value removes the variable); its standard error is the
    // caller's, dropped, or kept for Errors(). The descriptors among 0, 1
    // and 2 in closed are closed in the child, as a careless caller leaves them.
    Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
            StandardError errors = StandardError::Shown, const std::vector<int>& closed = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Id() const { return pid_; }

    // Everything the child printed so far, reading for at most `wait`.
    const std::string& Output(milliseconds wait = milliseconds(0));
    // Its standard error so far, when kept.
    const std::string& Errors()
    {
        Output();
        return errorsCollected_;
    }
    // Reads until the output contains text or the time is up.
    bool WaitForOutput(const std::string& text, milliseconds timeout);
    void Write(const std::string& text);
    void CloseInput();
    // The exit status, or nothing if the child is still running after
    // timeout; a child killed by a signal gives 128 + the signal.
    std::optional<int> WaitForExit(milliseconds timeout);
    void Kill();

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int errors_ = -1;
    std::string collected_;
    std::string errorsCollected_;
    std::optional<int> status_;
};

} // namespace xdrive
