// What the students handed in: a class (a zip, or a folder) read into one
// folder per student under the class's output, holding copies of their
// operations' files and of their tests file. The class's files are only
// read; a zip is opened with CMake (cmake -E tar) after its entries are
// listed, and one whose entry would land outside its folder is refused.
#pragma once

#include <string>
#include <vector>

#include "ClassModel.h"

namespace classtool {

struct Tools {
    std::string cmake; // the CMake that extracts zips and builds the students
};

// The class at `source`: an entry per student (a folder, a zip, or files
// whose names begin with the student's name and id), each copied under
// `work`/<student.folder>. False, with `error` in the given words, where
// the class cannot be read at all: not a zip nor a folder, no student.
// A student whose entry holds no operations has `problem` set.
bool GatherClass(const fs::path& source, const fs::path& work, const Tools& tools, std::vector<Student>& students,
                 std::string& error);

// One set of operations (a folder of them, a zip, or a copy of the whole
// project), as the reference or for a student's own sheet, copied under
// `work`/<folder>.
bool GatherOne(const fs::path& source, const std::string& name, const std::string& folder, const fs::path& work,
               const Tools& tools, Student& student, std::string& error);

} // namespace classtool
