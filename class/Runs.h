// Running a student's keys: every row of their table, and each sequence the
// teacher named, on every picture, each from the program's start in a
// process of its own, bounded in time and memory. A key that ran out of time
// once is not run again on the other pictures.
#pragma once

#include <string>
#include <vector>

#include "ClassModel.h"
#include "Language.h"

namespace classtool {

struct RunSetup {
    fs::path work;                         // the class's build folder, as BuildSetup's
    double seconds = 0;                    // a run's time bound
    int megabytes = 0;                     // a run's memory bound
    Language language = Language::English; // of the runs' details
};

// Fills student.runs (and student.tests where a tests program was built) of
// a student whose build succeeded (the class's cells stand for the runs of
// one that did not): a run per key or sequence and picture, in the table's
// order, its result saved under the student's folder.
void RunStudent(const RunSetup& setup, const std::vector<Picture>& pictures, const std::vector<std::string>& sequences,
                Student& student);

} // namespace classtool
