// Each student's results beside the reference's: the class's columns, and
// the marks Same and Differs with by how much.
#pragma once

#include "ClassModel.h"

namespace classtool {

// The columns: the reference's keys, then the teacher's sequences, then
// every other key some student has. A student's row bound to the
// reference's operation by its name under another key is matched by that
// name.
void ChooseColumns(ClassRun& run);

// Marks each run of a student that ran against the reference's run of its
// column on the same picture.
void CompareWithReference(ClassRun& run);

// The student's run for a column on a picture (matched by key, or by the
// operation's name), or null; `byName` tells which.
const KeyRun* RunFor(const ClassRun& run, const Student& student, const Column& column, const std::string& picture,
                     bool* byName = nullptr);

} // namespace classtool
