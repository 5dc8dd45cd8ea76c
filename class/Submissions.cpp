#include "Submissions.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <regex>
#include <tuple>
#include <utility>

#include "Sentences.h"
#include "Utf8.h"
#include "ZipArchive.h"

namespace classtool {

namespace {

// A source file is text of at most this; anything larger handed in is
// something else (a build, a picture) and is not copied.
constexpr uintmax_t kLargestSource = uintmax_t(1) << 20;
constexpr size_t kMostFilesCopied = 200;
// What all of a class's zips may unpack, by their listed sizes: forty
// whole copies of the project with their pictures fit many times over.
constexpr uintmax_t kUnpackedBytes = uintmax_t(4) << 30;
constexpr uintmax_t kUnpackedEntries = 200000;
// How far a student's folder is looked through for their operations.
constexpr int kDeepest = 12;
constexpr size_t kMostFoldersLookedAt = 20000;
constexpr size_t kLongestSlug = 40;

// --- Names

bool IsUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = static_cast<unsigned char>(text[i]) < 0x80 ? 1 : Utf8CharacterLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The code points of valid UTF-8 (a byte that begins no character stands
// for itself).
std::vector<uint32_t> CodePoints(const std::string& utf8)
{
    std::vector<uint32_t> points;
    for (size_t i = 0; i < utf8.size();) {
        const size_t length = static_cast<unsigned char>(utf8[i]) < 0x80 ? 1 : Utf8CharacterLength(utf8, i);
        points.push_back(length ? DecodeUtf8(utf8, i, length) : static_cast<unsigned char>(utf8[i]));
        i += length ? length : 1;
    }
    return points;
}

// A name as a file system gives it, as the text shown: UTF-8 (a name that
// is not is Latin-1's bytes), control characters and line breaks spaces,
// no space at either end.
std::string ShownName(const std::string& bytes)
{
    std::string utf8;
    if (IsUtf8(bytes)) {
        utf8 = bytes;
    } else {
        for (const char c : bytes)
            AppendUtf8(utf8, static_cast<unsigned char>(c));
    }
    std::string out;
    for (const uint32_t point : CodePoints(utf8)) {
        const bool control = point < 0x20 || (point >= 0x7f && point <= 0x9f) || point == 0x2028 || point == 0x2029;
        AppendUtf8(out, control ? ' ' : point);
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// Latin small letters with accents, from U+00E0 to U+017F, as ASCII; ""
// for the division sign among them. Latin-1's capitals, from U+00C0, are
// 0x20 below their small letters; Latin Extended-A, from U+0100, holds
// each capital beside its small letter.
const char* const kFolded[] = {
    "a", "a", "a",  "a",  "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i", // U+00E0
    "d", "n", "o",  "o",  "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y", // U+00F0
    "a", "a", "a",  "a",  "a", "a", "c",  "c", "c", "c", "c", "c", "c", "c", "d",  "d", // U+0100
    "d", "d", "e",  "e",  "e", "e", "e",  "e", "e", "e", "e", "e", "g", "g", "g",  "g", // U+0110
    "g", "g", "g",  "g",  "h", "h", "h",  "h", "i", "i", "i", "i", "i", "i", "i",  "i", // U+0120
    "i", "i", "ij", "ij", "j", "j", "k",  "k", "k", "l", "l", "l", "l", "l", "l",  "l", // U+0130
    "l", "l", "l",  "n",  "n", "n", "n",  "n", "n", "n", "n", "n", "o", "o", "o",  "o", // U+0140
    "o", "o", "oe", "oe", "r", "r", "r",  "r", "r", "r", "s", "s", "s", "s", "s",  "s", // U+0150
    "s", "s", "t",  "t",  "t", "t", "t",  "t", "u", "u", "u", "u", "u", "u", "u",  "u", // U+0160
    "u", "u", "u",  "u",  "w", "w", "y",  "y", "y", "z", "z", "z", "z", "z", "z",  "s", // U+0170
};

const char* FoldedLetter(uint32_t point)
{
    if (point == 0xdf)
        return "ss";
    if (point >= 0xc0 && point < 0xdf && point != 0xd7)
        point += 0x20;
    return point >= 0xe0 && point < 0x180 ? kFolded[point - 0xe0] : "";
}

// A name in lower-case ASCII where its letters are Latin; other letters
// stay as they are (`keepOthers`) or become spaces, as punctuation does.
std::string Folded(const std::string& name, bool keepOthers)
{
    std::string out;
    for (const uint32_t point : CodePoints(name)) {
        if (point < 0x80) {
            const char c = char(point);
            out +=
                std::isalnum(static_cast<unsigned char>(c)) ? char(std::tolower(static_cast<unsigned char>(c))) : ' ';
        } else if (*FoldedLetter(point)) {
            out += FoldedLetter(point);
        } else if (keepOthers && point >= 0x100) {
            AppendUtf8(out, point);
        } else {
            out += ' ';
        }
    }
    return out;
}

std::string Slug(const std::string& name)
{
    std::string slug;
    for (const char c : Folded(name, false)) {
        if (c != ' ')
            slug += c;
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    if (slug.size() > kLongestSlug)
        slug.resize(kLongestSlug);
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && Lower(text.substr(text.size() - end.size())) == end;
}

// What a course platform's name of an entry says: the student's name, their
// id, and what follows (a file's own name); `named` where the name was
// in a platform's form.
struct EntryName {
    std::string name; // as the file system gives it
    std::string id;
    std::string rest;
    int copy = 0; // Canvas's -N of a file handed in again
    bool named = false;
};

EntryName ReadEntryName(const std::string& fileName)
{
    // [\s\S], not ".": a name may hold a newline, which "." does not match.
    static const std::regex moodle("^([\\s\\S]*)_([0-9]+)_assignsubmission_[a-z]+(_([\\s\\S]*))?$");
    static const std::regex canvas("^([^_]+)(_LATE)?_([0-9]+)_([0-9]+)_(.+)$");
    static const std::regex again("^(.*)-([0-9]+)(\\.[A-Za-z]+)$");
    EntryName entry;
    std::smatch match;
    if (std::regex_match(fileName, match, moodle)) {
        entry = {match[1], match[2], match[4], 0, true};
    } else if (std::regex_match(fileName, match, canvas)) {
        entry = {match[1], match[3], match[5], 0, true};
        std::smatch copy;
        const std::string rest = entry.rest;
        if (std::regex_match(rest, copy, again) && copy[2].length() < 6) {
            entry.rest = std::string(copy[1]) + std::string(copy[3]);
            entry.copy = std::stoi(copy[2]);
        }
    } else {
        entry.name = fileName;
    }
    return entry;
}

// --- What an entry holds

struct LooseFile {
    fs::path path;
    std::string name; // its own name, without the student's before it
    int copy = 0;
};

struct Entry {
    std::string rawName;
    std::string id;
    std::vector<fs::path> folders;
    std::vector<fs::path> zips;
    std::vector<LooseFile> loose;
};

bool Skipped(const std::string& name) { return name.empty() || name[0] == '.' || name == "__MACOSX"; }

// A folder's files and folders by name, each with what it is itself
// (a link is not followed); anything else is left out.
std::vector<std::pair<fs::path, bool>> Children(const fs::path& folder)
{
    std::vector<std::pair<fs::path, bool>> children;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        const fs::file_status status = it->symlink_status(statusError);
        if (!statusError && !Skipped(it->path().filename().string()) &&
            (fs::is_directory(status) || fs::is_regular_file(status)))
            children.emplace_back(it->path(), fs::is_directory(status));
    }
    std::sort(children.begin(), children.end());
    return children;
}

std::vector<Entry> ReadEntries(const fs::path& folder)
{
    std::vector<Entry> entries;
    std::map<std::pair<std::string, std::string>, size_t> byKey;
    auto entryFor = [&](const EntryName& name) -> Entry& {
        const auto key = std::make_pair(name.name, name.id);
        const auto found = byKey.find(key);
        if (found != byKey.end())
            return entries[found->second];
        byKey[key] = entries.size();
        entries.push_back({name.name, name.id, {}, {}, {}});
        return entries.back();
    };
    for (const auto& [path, isFolder] : Children(folder)) {
        const std::string fileName = path.filename().string();
        if (isFolder) {
            entryFor(ReadEntryName(fileName)).folders.push_back(path);
            continue;
        }
        const EntryName name = ReadEntryName(fileName);
        if (name.named && EndsWith(name.rest, ".zip"))
            entryFor(name).zips.push_back(path);
        else if (name.named)
            entryFor(name).loose.push_back({path, name.rest, name.copy});
        else if (EndsWith(fileName, ".zip"))
            entryFor(ReadEntryName(fileName.substr(0, fileName.size() - 4))).zips.push_back(path);
    }
    return entries;
}

// A class of one folder is a class put in a folder of its own (a zip of
// the download), unless that folder is itself a student's: a platform's
// name, or operations and a project of its own.
bool LooksThrough(const fs::path& folder)
{
    if (ReadEntryName(folder.filename().string()).named)
        return false;
    for (const auto& [path, isFolder] : Children(folder)) {
        const std::string name = Lower(path.filename().string());
        if (name == "operations" || name == "viewer" || name == "imageoperations.cpp" || name == "cmakelists.txt")
            return false;
    }
    return true;
}

// --- Where the operations are

bool IsOperationsFile(const std::string& name, int& copy)
{
    static const std::regex again("^imageoperations-([0-9]{1,5})\\.cpp$");
    const std::string lower = Lower(name);
    std::smatch match;
    copy = 0;
    if (lower == "imageoperations.cpp")
        return true;
    if (std::regex_match(lower, match, again)) {
        copy = std::stoi(match[1]);
        return true;
    }
    return false;
}

bool IsTestsFile(const std::string& name) { return Lower(name) == "imageoperationstest.cpp"; }

// Where a file of the operations or the tests is found: the better the
// lower its rank (the project's folder for it, then an older project's),
// then the shallower, then the first by name.
struct Found {
    int rank = 3;
    int depth = 0;
    fs::path file;
    int copy = 0;
    bool loose = false;
    bool operator<(const Found& other) const
    {
        return std::tie(rank, depth, file) < std::tie(other.rank, other.depth, other.file);
    }
};

int OperationsRank(const fs::path& folder)
{
    const std::string name = folder.filename().string();
    const std::string parent = folder.parent_path().filename().string();
    if (name == "operations")
        return parent == "viewer" ? 1 : 0;
    return 2;
}

int TestsRank(const fs::path& folder)
{
    const std::string name = folder.filename().string();
    const bool inTests = folder.parent_path().filename().string() == "tests";
    if (inTests && name == "operations")
        return 0;
    if (inTests && name == "viewer")
        return 1;
    return 2;
}

struct Search {
    fs::path skip; // the output's folder, where it is inside what is searched
    Found operations, tests;
    std::vector<fs::path> zips;
};

// A folder's own files, as where the operations or the tests file may be.
void LookIn(const fs::path& folder, int depth, Search& search)
{
    for (const auto& [path, isFolder] : Children(folder)) {
        const std::string name = path.filename().string();
        Found found;
        found.depth = depth;
        found.file = path;
        if (isFolder) {
            continue;
        } else if (IsOperationsFile(name, found.copy)) {
            found.rank = OperationsRank(folder);
            // Of two in one folder, the plain name, then the later copy.
            found.depth = depth * 2 + (found.copy > 0 ? 1 : 0);
            const bool again = search.operations.file.parent_path() == folder &&
                               found.depth == search.operations.depth && found.copy > search.operations.copy;
            if (found < search.operations || again)
                search.operations = found;
        } else if (IsTestsFile(name)) {
            found.rank = TestsRank(folder);
            if (found < search.tests)
                search.tests = found;
        } else if (EndsWith(name, ".zip")) {
            search.zips.push_back(path);
        }
    }
}

// The project's places first, then, where either file is still missing,
// the whole of each folder, the shallower first: a copy of the project
// may hold build trees of many thousands of files below its operations.
void LookThrough(const std::vector<fs::path>& folders, const std::vector<LooseFile>& loose, Search& search)
{
    for (const fs::path& folder : folders) {
        LookIn(folder / "operations", 1, search);
        LookIn(folder / "viewer" / "operations", 2, search);
        LookIn(folder / "tests" / "operations", 2, search);
        LookIn(folder / "tests" / "viewer", 2, search);
    }
    for (const LooseFile& file : loose) {
        Found found;
        found.file = file.path;
        found.loose = true;
        found.rank = 2;
        if (IsOperationsFile(file.name, found.copy) && (search.operations.rank == 3 || found < search.operations))
            search.operations = found;
        else if (IsTestsFile(file.name) && (search.tests.rank == 3 || found < search.tests))
            search.tests = found;
    }
    if (search.operations.rank < 2 && search.tests.rank < 2)
        return;
    search.zips.clear();
    std::vector<std::pair<fs::path, int>> queue;
    for (const fs::path& folder : folders)
        queue.emplace_back(folder, 0);
    for (size_t next = 0; next < queue.size(); ++next) {
        const auto [folder, depth] = queue[next];
        LookIn(folder, depth, search);
        if (depth >= kDeepest)
            continue;
        for (const auto& [path, isFolder] : Children(folder)) {
            std::error_code error;
            if (isFolder && queue.size() < kMostFoldersLookedAt && !fs::equivalent(path, search.skip, error))
                queue.emplace_back(path, depth + 1);
        }
    }
}

// --- Copying

bool Copyable(const std::string& name)
{
    if (!EndsWith(name, ".cpp") && !EndsWith(name, ".h"))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::string("_.+- ").find(c) != std::string::npos;
    });
}

bool CopyFile(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(from, error);
    if (error || !fs::is_regular_file(status) || fs::file_size(from, error) > kLargestSource || error)
        return false;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error) && !error;
}

struct Gathering {
    const Tools& tools;
    fs::path unpacked; // this gathering's own folder for unpacked zips
    fs::path skip;
    Language language;
    UnpackBudget budget{kUnpackedBytes, kUnpackedEntries};
    int zipsUnpacked = 0;
};

// Unpacks each zip into a folder of its own, for the search; the first
// refusal is kept, for a student who has nothing else.
std::vector<fs::path> Unpack(const std::vector<fs::path>& zips, Gathering& gathering, std::string& refusal)
{
    std::vector<fs::path> folders;
    for (const fs::path& zip : zips) {
        const fs::path into = gathering.unpacked / std::to_string(++gathering.zipsUnpacked);
        std::string why;
        if (UnpackZip(gathering.tools.cmake, zip, ShownName(zip.filename().string()), into, gathering.budget,
                      gathering.language, why))
            folders.push_back(into);
        else if (refusal.empty())
            refusal = why;
    }
    return folders;
}

// The operations' folder's .cpp and .h files (the tests file apart), or a
// student's loose ones, copied to their place under the student's folder.
void CopyOperations(const Search& search, const std::vector<LooseFile>& loose, const fs::path& to, Student& student,
                    Language language)
{
    std::error_code error;
    fs::create_directories(to, error);
    std::vector<std::pair<fs::path, std::string>> files; // from, its name
    fs::path mainFile = search.operations.file;
    int copy = 0;
    if (search.operations.loose) {
        // Of a name handed in again, the later copy.
        std::map<std::string, LooseFile> latest;
        for (const LooseFile& file : loose) {
            const auto known = latest.find(file.name);
            if (known == latest.end() || file.copy > known->second.copy)
                latest[file.name] = file;
        }
        for (const auto& [name, file] : latest) {
            files.emplace_back(file.path, name);
            if (IsOperationsFile(name, copy))
                mainFile = file.path;
        }
    } else {
        for (const auto& [path, isFolder] : Children(mainFile.parent_path())) {
            if (!isFolder)
                files.emplace_back(path, path.filename().string());
        }
    }
    std::vector<std::string> copied;
    for (const auto& [from, name] : files) {
        if (copied.size() >= kMostFilesCopied && from != mainFile)
            continue;
        if (IsTestsFile(name) || (IsOperationsFile(name, copy) && from != mainFile) || !Copyable(name))
            continue;
        const std::string as = from == mainFile ? "ImageOperations.cpp" : name;
        if (CopyFile(from, to / as)) {
            copied.push_back(as);
        } else if (from == mainFile) {
            student.problem = Fill(sentences::kClassOperationsNotCopied, language, name.c_str());
            return;
        }
    }
    std::sort(copied.begin(), copied.end());
    student.files = copied;
}

// Finds the entry's operations and tests file and copies them under
// `work`/<student.folder>, or says in the student's problem why not.
void GatherStudent(const std::vector<fs::path>& folders, const std::vector<fs::path>& zips,
                   const std::vector<LooseFile>& loose, const fs::path& work, Gathering& gathering, Student& student)
{
    const fs::path home = work / student.folder;
    std::error_code error;
    student.operations = home / "operations";
    fs::remove_all(student.operations, error);
    fs::remove(home / "tests" / "ImageOperationsTest.cpp", error);
    fs::create_directories(home, error);

    std::string refusal;
    Search search;
    search.skip = gathering.skip;
    std::vector<fs::path> roots = folders;
    for (const fs::path& folder : Unpack(zips, gathering, refusal))
        roots.push_back(folder);
    LookThrough(roots, loose, search);
    // A zip handed in inside a student's folder (Moodle's folder per
    // student holds what they uploaded): one level of them.
    if (search.operations.rank == 3 && !search.zips.empty()) {
        const std::vector<fs::path> inner = Unpack(search.zips, gathering, refusal);
        search.zips.clear();
        LookThrough(inner, {}, search);
    }
    if (search.operations.rank == 3) {
        student.problem = refusal.empty() ? sentences::kClassNoOperations.In(gathering.language) : refusal;
        return;
    }
    CopyOperations(search, loose, student.operations, student, gathering.language);
    if (!student.problem.empty() || search.tests.rank == 3)
        return;
    fs::create_directories(home / "tests", error);
    if (CopyFile(search.tests.file, home / "tests" / "ImageOperationsTest.cpp"))
        student.testsFile = home / "tests" / "ImageOperationsTest.cpp";
}

// The folder zips are unpacked into, beside `work`, and the folder
// searches keep out of (the output's, where a sheet's is inside the
// project it reads).
Gathering Prepare(const fs::path& work, const Tools& tools, const std::string& tag, Language language)
{
    fs::path normal = work.lexically_normal();
    if (normal.filename().empty())
        normal = normal.parent_path();
    Gathering gathering{tools, normal.parent_path() / "unpacked" / tag, normal.parent_path(), language};
    std::error_code error;
    fs::remove_all(gathering.unpacked, error);
    return gathering;
}

void CleanUp(const Gathering& gathering)
{
    std::error_code error;
    fs::remove_all(gathering.unpacked, error);
    fs::remove(gathering.unpacked.parent_path(), error); // where it is empty
}

// The class's folder, or where its zip was unpacked; false with the error.
bool Open(const fs::path& source, Gathering& gathering, fs::path& folder, std::string& error)
{
    std::error_code failure;
    const fs::file_status status = fs::status(source, failure);
    const std::string shown = ShownName(source.string());
    if (!fs::exists(status)) {
        error = Fill(sentences::kClassNoSuchPath, gathering.language, shown.c_str());
        return false;
    }
    if (fs::is_directory(status)) {
        folder = source;
        return true;
    }
    if (!fs::is_regular_file(status) || !IsZip(source)) {
        error = Fill(sentences::kClassNotAZip, gathering.language, shown.c_str());
        return false;
    }
    folder = gathering.unpacked / "0";
    return UnpackZip(gathering.tools.cmake, source, ShownName(source.filename().string()), folder, gathering.budget,
                     gathering.language, error);
}

bool ByName(const Student& a, const Student& b)
{
    const std::string foldedA = Folded(a.name, true), foldedB = Folded(b.name, true);
    if (foldedA != foldedB)
        return foldedA < foldedB;
    if (a.name != b.name)
        return a.name < b.name;
    return std::make_pair(a.id.size(), a.id) < std::make_pair(b.id.size(), b.id);
}

// Students of one name, alike in case and accents, told apart: by their
// ids where they have them, else by their place.
void TellApart(std::vector<Student>& students)
{
    for (size_t first = 0; first < students.size();) {
        size_t end = first + 1;
        const std::string folded = Folded(students[first].name, true);
        while (end < students.size() && Folded(students[end].name, true) == folded)
            ++end;
        int withoutId = 0;
        for (size_t i = first; end - first > 1 && i < end; ++i) {
            Student& student = students[i];
            if (!student.id.empty())
                student.name += " (" + student.id + ")";
            else if (++withoutId > 1)
                student.name += " (" + std::to_string(withoutId) + ")";
        }
        first = end;
    }
}

std::string FolderName(size_t place, const std::string& name)
{
    char number[16];
    std::snprintf(number, sizeof number, "%02zu", place);
    const std::string slug = Slug(name);
    return slug.empty() ? number : std::string(number) + "-" + slug;
}

} // namespace

bool GatherClass(const fs::path& source, const fs::path& work, const Tools& tools, std::vector<Student>& students,
                 std::string& error, Language language)
{
    students.clear();
    Gathering gathering = Prepare(work, tools, "class", language);
    fs::path folder;
    if (!Open(source, gathering, folder, error)) {
        CleanUp(gathering);
        return false;
    }
    std::vector<Entry> entries = ReadEntries(folder);
    if (entries.size() == 1 && entries.front().folders.size() == 1 && entries.front().zips.empty() &&
        entries.front().loose.empty() && LooksThrough(entries.front().folders.front())) {
        // A folder of students, not a student's folder of their own: more
        // than one entry, or one a platform named.
        std::vector<Entry> inner = ReadEntries(entries.front().folders.front());
        if (inner.size() > 1 || (inner.size() == 1 && !inner.front().id.empty()))
            entries = std::move(inner);
    }
    if (entries.empty()) {
        error = Fill(sentences::kClassNoStudents, language, ShownName(source.string()).c_str());
        CleanUp(gathering);
        return false;
    }

    std::vector<std::pair<Student, Entry>> gathered;
    for (Entry& entry : entries) {
        Student student;
        student.name = ShownName(entry.rawName);
        if (student.name.empty())
            student.name = sentences::kClassNoName.In(language);
        student.id = entry.id;
        gathered.emplace_back(student, std::move(entry));
    }
    std::stable_sort(gathered.begin(), gathered.end(),
                     [](const auto& a, const auto& b) { return ByName(a.first, b.first); });
    for (size_t i = 0; i < gathered.size(); ++i)
        gathered[i].first.folder = FolderName(i + 1, gathered[i].first.name);
    for (auto& [student, entry] : gathered) {
        GatherStudent(entry.folders, entry.zips, entry.loose, work, gathering, student);
        students.push_back(student);
    }
    TellApart(students);
    CleanUp(gathering);
    return true;
}

bool GatherOne(const fs::path& source, const std::string& name, const std::string& folder, const fs::path& work,
               const Tools& tools, Student& student, std::string& error, Language language)
{
    student = Student();
    student.name = name;
    student.folder = folder;
    Gathering gathering = Prepare(work, tools, folder, language);
    // An operations file named alone stands for its folder.
    std::error_code failure;
    const bool file = fs::is_regular_file(source, failure);
    int copy = 0;
    const fs::path opened = file && IsOperationsFile(source.filename().string(), copy) ? source.parent_path() : source;
    fs::path root;
    if (!Open(opened, gathering, root, error)) {
        CleanUp(gathering);
        return false;
    }
    GatherStudent({root}, {}, {}, work, gathering, student);
    CleanUp(gathering);
    return true;
}

} // namespace classtool
