/*
 * Turns a finished class into CSV text, with one row for each student, column and usable picture:
 * 20 students, 5 columns and 3 pictures give 300 rows under the heading. The reference gets no
 * rows of its own.
 */
#include <cstdio>

#include "ClassPages.h"
#include "Compare.h"
#include "HtmlText.h"
#include "KeySequences.h"

namespace classtool {

namespace {

// The format must take exactly one double. Text past 31 characters is cut.
std::string Number(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Marks of a key that did not run have no time.
bool Ran(Mark mark) { return mark != Mark::NoSuchKey && mark != Mark::DidNotCompile && mark != Mark::NoOperations; }

} // namespace

std::string ClassCsv(const ClassRun& run)
{
    std::string text = "student,id,key,picture,mark,difference,largest,seconds,detail\r\n";
    for (const Student& student : run.students) {
        for (const Column& column : run.columns) {
            for (const Picture& picture : run.pictures) {
                // A refused picture was run by nobody, so it gets no rows.
                if (!picture.refusal.empty())
                    continue;
                const KeyRun* cell = RunFor(run, student, column, picture.name);
                KeyRun missing;
                missing.mark = Mark::NoSuchKey;
                if (!cell)
                    cell = &missing;
                const std::vector<std::string> fields = {
                    student.name,
                    student.id,
                    ShownSequence(column.keys),
                    picture.name,
                    MarkToken(cell->mark),
                    cell->compared ? Number("%.4f", cell->differingShare) : "",
                    cell->compared ? std::to_string(cell->largestDifference) : "",
                    Ran(cell->mark) ? Number("%.3f", cell->seconds) : "",
                    cell->detail,
                };
                // Each field passes through CsvField on its own, before the commas join them.
                for (size_t i = 0; i < fields.size(); ++i)
                    text += (i ? "," : "") + CsvField(fields[i]);
                text += "\r\n";
            }
        }
    }
    return text;
}

} // namespace classtool
