// A second run over the same class rebuilds and reruns only the students
// whose files changed: what a student's build and runs found is kept in
// their folder with a fingerprint of everything it came from, and read
// back where the fingerprint is the same.
#pragma once

#include <string>
#include <vector>

#include "ClassModel.h"

namespace classtool {

// A fingerprint of the files (their names and contents) and the settings.
std::string Fingerprint(const std::vector<fs::path>& files, const std::string& settings);

// The student's files: their operations and tests file.
std::vector<fs::path> StudentFiles(const Student& student);

// What BuildStudent and RunStudent filled in, kept or read back; Load
// leaves the student as it was and returns false where the file is not
// there, has another fingerprint, or a result it names has gone.
bool SaveResults(const Student& student, const fs::path& file, const std::string& fingerprint);
bool LoadResults(Student& student, const fs::path& file, const std::string& fingerprint);

} // namespace classtool
