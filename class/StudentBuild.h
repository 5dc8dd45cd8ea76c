// Building a student's operations into a program of their own, against the
// picture library built once, with make test-one's checks (a colour cut to
// 8 bits, a division by zero, a read or write past an array): one CMake
// project for the whole class, a target per student, each built by a
// process of its own.
#pragma once

#include <string>
#include <vector>

#include "ClassModel.h"
#include "Language.h"
#include "Submissions.h"

namespace classtool {

struct BuildSetup {
    Tools tools;
    fs::path project;                      // the project's folder (its operations' header, its tests' support)
    fs::path work;                         // the class's build folder, under the class's output
    double seconds = 0;                    // a build's time bound
    Language language = Language::English; // of the errors it words itself
};

// Writes and configures the class's project for these students (and the
// reference). False, with `error`, where CMake itself fails.
bool ConfigureClass(const BuildSetup& setup, const std::vector<const Student*>& students, std::string& error);

// Builds one student's program (and their tests, where handed in) and asks
// it for its table: fills compileError or rows.
void BuildStudent(const BuildSetup& setup, Student& student);

// The rows in what the student's program prints for --list (its lines
// "row KEY OPERATION HELP PORTUGUESE", apart by tabs, escaped as C does).
// False where a line of that word is not such a row.
bool ReadRows(const std::string& listing, std::vector<KeyRow>& rows);

} // namespace classtool
