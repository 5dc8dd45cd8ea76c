/*
 * Lines the students' key runs up with the columns of a class and marks how their results differ
 * from the reference's. ChooseColumns fills run.columns and has to come before
 * CompareWithReference, which goes by student, column and picture, finds each run through RunFor,
 * and writes the figures and the mark into it. A cell without a run gets one added, so
 * student.runs grows during that walk and pointers into it do not last from one cell to the next.
 * A column is matched by its keys where the student's table has them, and by the operation's name
 * only where it does not.
 */
#include "Compare.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "bmp/BmpReader.h"

namespace classtool {

namespace {

const KeyRow* RowWithKeys(const Student& student, const std::string& keys)
{
    for (const KeyRow& row : student.rows) {
        if (row.keys == keys)
            return &row;
    }
    return nullptr;
}

// The student's row for a reference's column that their table lacks under
// its key but has under another, by the operation's name.
const KeyRow* RowBoundByName(const Student& student, const Column& column)
{
    // The column's own key wins even if the student put another operation on it. With "g" for Blur
    // in the reference, a student with only "b" for Blur gives the row "b"; one who has "g" as
    // well gives null.
    if (column.operation.empty() || RowWithKeys(student, column.keys))
        return nullptr;
    for (const KeyRow& row : student.rows) {
        if (row.operation == column.operation)
            return &row;
    }
    return nullptr;
}

// RunFor hands out const runs; this finds the same run again for writing.
KeyRun* FindRun(Student& student, const std::string& keys, const std::string& picture)
{
    for (KeyRun& run : student.runs) {
        if (run.keys == keys && run.picture == picture)
            return &run;
    }
    return nullptr;
}

// Owns the decoded record, so that each way out of CompareResults frees it. Copying is barred
// because two owners would free one record twice. The record stays null for an empty path or a
// file that was refused.
struct Result {
    AUX_RGBImageRec* record = nullptr;
    explicit Result(const fs::path& path)
    {
        if (!path.empty())
            record = ReadBmpFile(path.string().c_str()).record;
    }
    ~Result() { DeletePixelRecord(record); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
};

// Compares the two results: false where either cannot be read.
bool CompareResults(const fs::path& student, const fs::path& reference, int tolerance, KeyRun& run)
{
    const Result mine(student), theirs(reference);
    if (!mine.record || !theirs.record)
        return false;
    // Set only once both files were read: a failed read leaves the run as it was, and
    // CompareWithReference skips a run that has this set.
    run.compared = true;
    const AUX_RGBImageRec& a = *mine.record;
    const AUX_RGBImageRec& b = *theirs.record;
    if (a.sizeX != b.sizeX || a.sizeY != b.sizeY) {
        // Every pixel is another: a turned or cut picture is not the same.
        run.differingShare = 1;
        // The most a byte can differ by, so a tolerance below 255 marks the run Differs.
        run.largestDifference = 255;
        run.detail = std::to_string(a.sizeX) + " x " + std::to_string(a.sizeY) + " \xe2\x89\xa0 " +
                     std::to_string(b.sizeX) + " x " + std::to_string(b.sizeY);
        return true;
    }
    const size_t pixels = size_t(a.sizeX) * size_t(a.sizeY);
    size_t differing = 0;
    int largest = 0;
    // A pixel counts once, by its worst channel, while the largest difference also takes in pixels
    // within the tolerance. With a tolerance of 2, two pixels off by (1, 0, 2) and (0, 5, 3) give
    // a share of 0.5 and a largest difference of 5.
    for (size_t i = 0; i < pixels; ++i) {
        int pixelLargest = 0;
        for (int c = 0; c < kBytesPerPixel; ++c)
            pixelLargest = std::max(pixelLargest, std::abs(int(a.data[i * 3 + c]) - int(b.data[i * 3 + c])));
        differing += pixelLargest > tolerance;
        largest = std::max(largest, pixelLargest);
    }
    run.differingShare = pixels ? double(differing) / double(pixels) : 0;
    run.largestDifference = largest;
    return true;
}

// A cell the student's runs have no run for: their key that was stopped
// at the time bound on an earlier picture is too slow here too; else the
// key is not in their table.
KeyRun MissingRun(const Student& student, const std::string& keys, const std::string& picture)
{
    KeyRun cell;
    cell.keys = keys;
    cell.picture = picture;
    cell.mark = Mark::NoSuchKey;
    // Looks at runs on any picture, and at cells made here before, since those are in student.runs
    // too.
    for (const KeyRun& other : student.runs) {
        if (other.keys == keys && other.mark == Mark::TooSlow) {
            cell.mark = Mark::TooSlow;
            cell.detail = other.detail;
            break;
        }
    }
    return cell;
}

} // namespace

void ChooseColumns(ClassRun& run)
{
    run.columns.clear();
    std::set<std::string> taken;
    // The first to bring a key gets the column: a teacher's sequence equal to a reference's key
    // adds nothing, and the column keeps the reference's operation name.
    const auto add = [&](const std::string& keys, const std::string& operation, bool fromReference) {
        if (taken.insert(keys).second)
            run.columns.push_back(Column{keys, operation, fromReference});
    };
    if (run.hasReference) {
        for (const KeyRow& row : run.reference.rows)
            add(row.keys, row.operation, true);
    }
    for (const std::string& sequence : run.sequences)
        add(sequence, "", run.hasReference);
    // A student's row matched by name to a reference's column stands in
    // that column, not in one of its own.
    const std::vector<Column> referenceColumns = run.columns;
    // Sorted, so the extra columns do not depend on the order of the students. They are added
    // after the loop, when all students have been looked at.
    std::set<std::string> others;
    for (const Student& student : run.students) {
        // Worked out for each student alone: "b" standing in for the reference's "g" makes no
        // column for this student, but still gets one if another student has "b" unbound.
        std::set<std::string> bound;
        for (const Column& column : referenceColumns) {
            if (const KeyRow* row = RowBoundByName(student, column))
                bound.insert(row->keys);
        }
        for (const KeyRow& row : student.rows) {
            if (!taken.count(row.keys) && !bound.count(row.keys))
                others.insert(row.keys);
        }
    }
    for (const std::string& keys : others)
        add(keys, "", false);
}

const KeyRun* RunFor(const ClassRun& run, const Student& student, const Column& column, const std::string& picture,
                     bool* byName)
{
    (void)run;
    if (byName)
        *byName = false;
    // A bound row without a run on this picture falls through to the search by the column's keys,
    // which is also where a cell added by MissingRun is found.
    if (const KeyRow* row = RowBoundByName(student, column)) {
        for (const KeyRun& found : student.runs) {
            if (found.keys == row->keys && found.picture == picture) {
                if (byName)
                    *byName = true;
                return &found;
            }
        }
    }
    for (const KeyRun& found : student.runs) {
        if (found.keys == column.keys && found.picture == picture)
            return &found;
    }
    return nullptr;
}

void CompareWithReference(ClassRun& run)
{
    for (Student& student : run.students) {
        for (const Column& column : run.columns) {
            for (const Picture& picture : run.pictures) {
                if (!picture.refusal.empty())
                    continue;
                const KeyRun* found = RunFor(run, student, column, picture.name);
                if (!found) {
                    student.runs.push_back(MissingRun(student, column.keys, picture.name));
                    continue;
                }
                KeyRun* mine = FindRun(student, found->keys, picture.name);
                // Two columns can lead to one run, by name and by key; the first of them compares
                // it and the second leaves it alone. Runs with other marks, such as Crashed, keep
                // them. Without a reference the walk only fills in missing cells.
                if (!run.hasReference || mine->compared ||
                    (mine->mark != Mark::Ran && mine->mark != Mark::ChangedNothing))
                    continue;
                const KeyRun* theirs = RunFor(run, run.reference, column, picture.name);
                if (!theirs || theirs->result.empty() ||
                    (theirs->mark != Mark::Ran && theirs->mark != Mark::ChangedNothing))
                    continue;
                if (!CompareResults(mine->result, theirs->result, run.tolerance, *mine))
                    continue;
                // Nothing done where the reference did something stays
                // that, whatever the numbers: it is the clearer word.
                if (mine->mark == Mark::ChangedNothing && theirs->mark != Mark::ChangedNothing)
                    continue;
                // Judged by the largest difference and not by the share, so one pixel is enough:
                // with a tolerance of 2, a largest difference of 2 is Same and 3 is Differs.
                mine->mark = mine->largestDifference <= run.tolerance ? Mark::Same : Mark::Differs;
            }
        }
    }
}

} // namespace classtool
