/*
 * Forks a child onto pipes made beforehand, then drives it by polling the parent's ends. Output()
 * does the reading: WaitForOutput() and WaitForExit() call it while they wait, so that a child
 * that prints a lot does not stall on a full pipe. A descriptor of -1 marks a stream that is
 * closed or was never opened. Once status_ is set the child has been reaped, and its pid is
 * neither signalled nor waited for again.
 */
#include "Process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace xdrive {

Process::Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                 StandardError errors, const std::vector<int>& closed)
{
    int in[2], out[2], err[2] = {-1, -1};
    // Close-on-exec keeps spare pipe ends out of the new program, which would otherwise hold its
    // own input open and never see its end. The copies dup2 makes lose the flag and survive.
    if (pipe2(in, O_CLOEXEC) != 0)
        return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]), close(in[1]);
        return;
    }
    if (errors == StandardError::Kept && pipe2(err, O_CLOEXEC) != 0) {
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        return;
    }
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // Ends with the test even when the test cannot clean up (a crash,
        // or exit skipping destructors).
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come; a changed
        // parent pid shows that.
        if (getppid() != parent)
            _exit(127);
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        if (errors == StandardError::Dropped) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
        } else if (errors == StandardError::Kept) {
            dup2(err[1], STDERR_FILENO);
        }
        // As a shell starts a program: this process ignores SIGPIPE, and an
        // ignored signal stays ignored across exec.
        signal(SIGPIPE, SIG_DFL);
        for (const int stream : closed)
            close(stream);
        for (const auto& [name, value] : environment) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        execv(args[0], args.data());
        _exit(127);
    }
    // While the parent held out[1], reading would not reach end of file after the child's exit.
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = out[0];
    fcntl(output_, F_SETFL, O_NONBLOCK);
    if (errors == StandardError::Kept) {
        close(err[1]);
        errors_ = err[0];
        fcntl(errors_, F_SETFL, O_NONBLOCK);
    }
    // Writing to a child that has gone then fails with an error, which Write() answers by closing
    // the input, instead of ending this process.
    signal(SIGPIPE, SIG_IGN);
}

Process::~Process()
{
    Kill();
    if (input_ >= 0)
        close(input_);
    if (output_ >= 0)
        close(output_);
    if (errors_ >= 0)
        close(errors_);
}

const std::string& Process::Output(milliseconds wait)
{
    const auto end = Clock::now() + wait;
    while (output_ >= 0 || errors_ >= 0) {
        const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now()).count();
        // poll skips negative descriptors and reports nothing for them, so closed streams need no
        // case of their own. With no time left it still returns data that is ready.
        pollfd p[2] = {{output_, POLLIN, 0}, {errors_, POLLIN, 0}};
        if (poll(p, 2, int(left > 0 ? left : 0)) <= 0)
            break;
        for (int i = 0; i < 2; ++i) {
            if (p[i].revents == 0)
                continue;
            int& fd = i == 0 ? output_ : errors_;
            char buffer[4096];
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) {
                (i == 0 ? collected_ : errorsCollected_).append(buffer, size_t(got));
            } else if (got == 0 || errno != EAGAIN) {
                // End of file or a real error; fd is a reference, so this marks the member itself
                // closed.
                close(fd);
                fd = -1;
            }
        }
    }
    return collected_;
}

bool Process::WaitForOutput(const std::string& text, milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (Output().find(text) == std::string::npos) {
        if (Clock::now() >= end || output_ < 0)
            return Output().find(text) != std::string::npos;
        Output(milliseconds(20));
    }
    return true;
}

void Process::Write(const std::string& text)
{
    if (input_ >= 0 && write(input_, text.data(), text.size()) < 0)
        CloseInput();
}

void Process::CloseInput()
{
    if (input_ >= 0)
        close(input_);
    input_ = -1;
}

std::optional<int> Process::WaitForExit(milliseconds timeout)
{
    if (status_ || pid_ <= 0)
        return status_;
    const auto end = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // An exit with 3 gives 3; a death by SIGKILL, signal 9, gives 137.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return status_;
        }
        if (done < 0 || Clock::now() >= end)
            return std::nullopt;
        Output(milliseconds(10));
    }
}

void Process::Kill()
{
    if (pid_ <= 0 || status_)
        return;
    kill(pid_, SIGTERM);
    if (!WaitForExit(milliseconds(2000))) {
        // SIGKILL cannot be caught, so it follows when SIGTERM has not ended the child within two
        // seconds.
        kill(pid_, SIGKILL);
        WaitForExit(milliseconds(5000));
    }
}

} // namespace xdrive
