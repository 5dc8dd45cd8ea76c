// What the students handed in: a class (a zip, or a folder) read into one
// folder per student under the class's output, holding copies of their
// operations' files and of their tests file. The class's files are only
// read; a zip is opened with CMake (cmake -E tar) after its entries are
// listed, and one whose entry would land outside its folder is refused.
#pragma once

#include <string>
#include <vector>

#include "ClassModel.h"
#include "Language.h"

namespace classtool {

struct Tools {
    std::string cmake; // the CMake that extracts zips and builds the students
};

// The class at `source`: an entry per student (a folder, a zip, or files
// whose names begin with the student's name and id), each copied under
// `work`/<student.folder>. False, with `error` in the given words, where
// the class cannot be read at all: not a zip nor a folder, no student.
// A student whose entry holds no operations has `problem` set, in
// `language` as `error` is.
//
// The forms the course platforms' "download all" give: Moodle's folder
// per student "Maria Souza_123456_assignsubmission_file_" (or its files
// with that before their own names), Canvas's files
// "souzamaria_123456_7890123_ImageOperations.cpp" (with _LATE after the
// name, and -1 before the extension of a file handed in again), a zip per
// student named as a folder is; a folder's or a zip's plain name is the
// student's name. A class of a single folder is looked through. Students
// are in order of their names, alike in case and accents; names that are
// not UTF-8 are read as Latin-1, what unzip and older systems write.
// Zips are unpacked under `work`/../unpacked, removed again at the end.
bool GatherClass(const fs::path& source, const fs::path& work, const Tools& tools, std::vector<Student>& students,
                 std::string& error, Language language = Language::English);

// One set of operations (a folder of them, a zip, or a copy of the whole
// project), as the reference or for a student's own sheet, copied under
// `work`/<folder>.
// A source with no operations is not an error: `problem` says so.
bool GatherOne(const fs::path& source, const std::string& name, const std::string& folder, const fs::path& work,
               const Tools& tools, Student& student, std::string& error, Language language = Language::English);

} // namespace classtool
