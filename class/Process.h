// Running another program, bounded in time: the students' builds and runs,
// and CMake for the zips. A run is a process group of its own, so that at
// its time bound the program and whatever it started are stopped together.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace classtool {

struct ProcessOptions {
    std::filesystem::path output; // standard output's file, or empty for none
    std::filesystem::path errors; // standard error's file, or empty for none; may be output's
    std::vector<std::pair<std::string, std::string>> environment; // set over the tool's own
    double seconds = 0;                                           // the time bound; 0 for none
};

struct ProcessResult {
    bool started = false;
    bool timedOut = false; // stopped at the time bound
    int exitCode = -1;     // where it exited
    int signal = 0;        // where a signal ended it
    double seconds = 0;    // wall time, from start to end
    bool Succeeded() const { return started && !timedOut && signal == 0 && exitCode == 0; }
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options);

// Whether the tool's standard error is a terminal, which a progress line
// may rewrite in place.
bool ErrorsGoToATerminal();

} // namespace classtool
