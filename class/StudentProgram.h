// How a student's program is started, for its listing, its runs and its
// tests alike: where it is, the sanitizers' settings, the bound on what it
// writes, and the words for how it ended.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ClassModel.h"

namespace classtool {

// The student's program and their tests' program, in their folder.
fs::path ProgramPath(const Student& student);
fs::path TestsProgramPath(const Student& student);

// The sanitizers' settings of a run bounded to `megabytes`: AddressSanitizer
// reserves terabytes of address space for its shadow, so RLIMIT_AS cannot
// bound it; its own limits do: any one allocation (max_allocation_size_mb),
// and on Linux the resident memory (hard_rss_limit_mb, looked at by a
// thread of its own some ten times a second, so a fast run may pass it a
// little first). macOS's sanitizer has no resident limit: there many small
// allocations are stopped only by the time bound.
std::vector<std::pair<std::string, std::string>> RunEnvironment(int megabytes);

// The command started by a shell that bounds the files it writes (its
// output, its log, its result) to `megabytes`: an operation that prints in
// a loop that never ends would otherwise fill the teacher's disk. Past the
// bound the program gets SIGXFSZ.
std::vector<std::string> Bounded(const std::vector<std::string>& argv, int megabytes);

// A signal's name ("SIGSEGV"), the same on every system.
const char* SignalName(int signal);

} // namespace classtool
