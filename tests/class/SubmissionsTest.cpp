/*
 * Makes folders and zips shaped like course platforms' downloads, has GatherClass or GatherOne
 * sort them into a work folder, and checks the Student records and the files copied there. Files
 * are mostly given their own path as text, so a copy's content tells which of several candidates
 * was taken. Tree lists a folder before and after, to show that nothing was written where it
 * should not be. Zip packs real files through CMake, while StoredZip writes the bytes of archives
 * CMake would not make. Every test works in temporary folders of its own.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClassPaths.h"
#include "FileText.h"
#include "Process.h"
#include "Submissions.h"
#include "TempFile.h"
#include "ZipArchive.h"

namespace {

namespace fs = std::filesystem;
using classtool::GatherClass;
using classtool::GatherOne;
using classtool::Student;

const classtool::Tools kTools{classtool::kCMake};

// Makes the folders above the file too, so a case can be given as a plain list of nested paths.
void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Every file, folder and link below root, by its path from root.
std::vector<std::string> Tree(const fs::path& root)
{
    // With an error code in place of exceptions, a root that cannot be opened gives an empty list.
    // The iterator does not follow links to folders, so a link is listed but not what it leads to.
    // The order of a directory walk is not specified, so the paths are sorted to be comparable.
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        paths.push_back(it->path().lexically_relative(root).string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A zip of `entries` as named from `folder`, made by CMake as a student's
// own tools would: it stores a link as a link and keeps a `..`.
void Zip(const fs::path& folder, const fs::path& zip, const std::vector<std::string>& entries)
{
    // CMake changes into folder before it runs its own tar, so entries keep the names they have
    // from there. For the same reason zip must be an absolute path, as the temporary ones are.
    std::vector<std::string> argv = {classtool::kCMake, "-E",          "chdir", folder.string(),
                                     classtool::kCMake, "-E",          "tar",   "cf",
                                     zip.string(),      "--format=zip"};
    argv.insert(argv.end(), entries.begin(), entries.end());
    classtool::ProcessOptions options;
    options.seconds = 60;
    // Whatever the tests' own locale, or CMake stops at "Jo\xC3\xA3o".
    options.environment = {{"LC_ALL", classtool::ZipLocale()}};
    // An ASSERT leaves this helper only and needs it to return void; the calling test is marked as
    // failed but goes on.
    ASSERT_TRUE(classtool::RunProcess(argv, options).Succeeded()) << zip;
}

// A zip of stored files, byte by byte: CMake cannot make one whose
// names are not UTF-8, as Windows' own zips are, nor one that lists sizes
// its data does not have, as a zip bomb does.
struct StoredEntry {
    std::string name, data;
    uint32_t listed = 0; // the size its headers give, where not the data's
};

// A zip is its local headers, each followed by its data, then the central directory that lists
// them again, then an end record that says where the directory is. The first part grows in bytes
// and the directory in central, and the two are joined at the end.
void StoredZip(const fs::path& zip, const std::vector<StoredEntry>& entries)
{
    std::string bytes, central;
    // Zip numbers are little-endian: the signature 0x04034b50 goes out as the bytes 50 4b 03 04,
    // which begin with "PK".
    auto put = [](std::string& to, uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            to += char((value >> (8 * i)) & 0xff);
    };
    for (const StoredEntry& entry : entries) {
        // CRC-32 as zip uses it: it starts from all ones, takes each byte lowest bit first, and is
        // inverted when written, as ~crc below.
        uint32_t crc = 0xffffffff;
        for (const char c : entry.data) {
            crc ^= static_cast<unsigned char>(c);
            // 0 - (crc & 1) is all ones when the bit about to be shifted out is set and 0 when it
            // is not, so the polynomial is applied just for set bits, without a branch.
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
        }
        // A listed size of 0 stands for the data's real size, so an entry cannot be made to claim
        // that it is empty when it is not.
        const uint32_t size = entry.listed ? entry.listed : uint32_t(entry.data.size());
        // Local and central headers share most of their fields in the same order, so one lambda
        // writes both and inCentral adds what the directory alone has.
        auto header = [&](std::string& to, uint32_t signature, bool inCentral) {
            put(to, signature, 4);
            if (inCentral)
                put(to, 20, 2); // made by
            put(to, 20, 2);     // needed
            put(to, 0, 4);      // no flags (names not UTF-8), stored
            put(to, 0, 4);      // time and date
            put(to, ~crc, 4);
            // Stored data is not compressed, so the two sizes are equal, and a false size is given
            // in both.
            put(to, size, 4); // compressed
            put(to, size, 4); // and not
            put(to, uint32_t(entry.name.size()), 2);
            put(to, 0, 2); // extra
            if (inCentral) {
                // Ten zero bytes: 2 for the comment's length, 2 for the disk, 2 for the internal
                // and 4 for the external attributes.
                to.append(10, '\0');                // comment, disk, attributes
                put(to, uint32_t(bytes.size()), 4); // the local header's offset
            }
            to += entry.name;
        };
        // The central header goes first because it records bytes.size() as the place of the local
        // header, which is right only until that header is appended.
        header(central, 0x02014b50, true);
        header(bytes, 0x04034b50, false);
        bytes += entry.data;
    }
    // Taken before the directory is appended, since the end record needs to know where it starts.
    const uint32_t offset = uint32_t(bytes.size());
    bytes += central;
    put(bytes, 0x06054b50, 4);
    put(bytes, 0, 4); // disks
    // The count is given twice, for this disk and for the whole archive, which are the same in a
    // zip of one part.
    put(bytes, uint32_t(entries.size()), 2);
    put(bytes, uint32_t(entries.size()), 2);
    put(bytes, uint32_t(central.size()), 4);
    put(bytes, offset, 4);
    put(bytes, 0, 2); // comment
    std::ofstream(zip, std::ios::binary) << bytes;
}

// What GatherClass should make of a student: the name to show, the platform's id or empty, and the
// name of their folder in the work folder.
struct Shown {
    std::string name, id, folder;
};

struct FormCase {
    const char* form;
    std::vector<std::string> files; // made in the class, each with its own path as its text
    bool zipped;                    // the class handed over as a zip of its folder
    Shown shown;
    std::vector<std::string> found;
    std::string testsFrom;      // the tests file's path in the class, or empty
    std::string operationsFrom; // the copied operations file's path in the class, or empty
};

// Where a case offers several operations files, the text of the copy shows the choice. The late
// Canvas file wins over the first one and loses its "-1" in the copy; in a project copy,
// operations/ wins over the stray file at the top, and the tests under tests/ win over those in
// build/.
TEST(Submissions, EachPlatformsFormGivesTheStudentAndTheirOperations)
{
    const std::string project = "Ana Lima/quorvel-main/";
    // The found lists are sorted by name and hold what is to be built, so notes.pdf,
    // CMakeLists.txt and the tests file are not in them. The case of files a copy may not take has
    // a question mark in one name, accented letters in another, a file that is too big and a link;
    // the student is still gathered with what remains.
    const FormCase cases[] = {
        {"Moodle, a folder per student",
         {"Maria Souza_123456_assignsubmission_file_/ImageOperations.cpp",
          "Maria Souza_123456_assignsubmission_file_/ImageOperations.h",
          "Maria Souza_123456_assignsubmission_file_/notes.pdf"},
         false,
         {"Maria Souza", "123456", "01-maria-souza"},
         {"ImageOperations.cpp", "ImageOperations.h"},
         "",
         "Maria Souza_123456_assignsubmission_file_/ImageOperations.cpp"},
        {"Moodle, files",
         {"Maria Souza_123456_assignsubmission_file_ImageOperations.cpp",
          "Maria Souza_123456_assignsubmission_file_ImageOperationsTest.cpp", "grades.csv"},
         false,
         {"Maria Souza", "123456", "01-maria-souza"},
         {"ImageOperations.cpp"},
         "Maria Souza_123456_assignsubmission_file_ImageOperationsTest.cpp",
         "Maria Souza_123456_assignsubmission_file_ImageOperations.cpp"},
        {"Canvas, files, handed in again late",
         {"souzamaria_123456_7890123_ImageOperations.cpp", "souzamaria_LATE_123456_7890124_ImageOperations-1.cpp"},
         false,
         {"souzamaria", "123456", "01-souzamaria"},
         {"ImageOperations.cpp"},
         "",
         "souzamaria_LATE_123456_7890124_ImageOperations-1.cpp"},
        {"Moodle's folder, in a zip of one top folder",
         {"Turma B/Jo\u00e3o Silva_42_assignsubmission_file_/ImageOperations.cpp"},
         true,
         {"Jo\u00e3o Silva", "42", "01-joao-silva"},
         {"ImageOperations.cpp"},
         "",
         "Turma B/Jo\u00e3o Silva_42_assignsubmission_file_/ImageOperations.cpp"},
        {"a plain folder, a zip of a folder",
         {"Zoe/entrega/ImageOperations.cpp"},
         true,
         {"Zoe", "", "01-zoe"},
         {"ImageOperations.cpp"},
         "",
         "Zoe/entrega/ImageOperations.cpp"},
        {"a copy of the project, with copies elsewhere in it",
         {project + "operations/ImageOperations.cpp", project + "operations/Extra.h",
          project + "operations/CMakeLists.txt", project + "tests/operations/ImageOperationsTest.cpp",
          project + "ImageOperations.cpp", project + "build/a/b/ImageOperationsTest.cpp"},
         false,
         {"Ana Lima", "", "01-ana-lima"},
         {"Extra.h", "ImageOperations.cpp"},
         project + "tests/operations/ImageOperationsTest.cpp",
         project + "operations/ImageOperations.cpp"},
        {"an older copy of the project",
         {"Bia/viewer/operations/ImageOperations.cpp", "Bia/viewer/Viewer.cpp",
          "Bia/tests/viewer/ImageOperationsTest.cpp"},
         false,
         {"Bia", "", "01-bia"},
         {"ImageOperations.cpp"},
         "Bia/tests/viewer/ImageOperationsTest.cpp",
         "Bia/viewer/operations/ImageOperations.cpp"},
        {"files a copy may not take",
         {"Davi/ImageOperations.cpp", "Davi/what?.h", "Davi/opera\u00e7\u00f5es.h", "Davi/Big.h", "Davi/Link.h"},
         false,
         {"Davi", "", "01-davi"},
         {"ImageOperations.cpp"},
         "",
         "Davi/ImageOperations.cpp"},
        {"nothing to build",
         {"Eva Ramos_9_assignsubmission_onlinetext_/onlinetext.html"},
         false,
         {"Eva Ramos", "9", "01-eva-ramos"},
         {},
         "",
         ""},
    };
    for (const FormCase& c : cases) {
        fixtures::TempFolder temp("forms");
        const fs::path root = temp.Path();
        const fs::path made = root / "made";
        for (const std::string& file : c.files) {
            if (file == "Davi/Big.h") {
                // 1048577 bytes, one more than 1 MiB, which is enough to have the file left out.
                Write(made / file, std::string((1 << 20) + 1, ' '));
            } else if (file == "Davi/Link.h") {
                // The link leads to a real source in the same folder, so it is left out for being
                // a link and not for what it points to. Write has already made the folder, as this
                // file comes last in its case.
                fs::create_symlink(made / "Davi/ImageOperations.cpp", made / file);
            } else {
                Write(made / file, file);
            }
        }
        fs::path source = made;
        if (c.zipped) {
            source = root / "class.zip";
            // Packs the first file's top folder, such as "Turma B" or "Zoe", so a zipped case must
            // keep all its files under one. The first is taken as the class around its student
            // folder, the second as the student.
            Zip(made, source, {c.files.front().substr(0, c.files.front().find('/'))});
        }
        const fs::path work = root / "out" / "students";
        std::vector<Student> students;
        std::string error;
        ASSERT_TRUE(GatherClass(source, work, kTools, students, error)) << c.form << ": " << error;
        // Must hold before front() is called below.
        ASSERT_EQ(students.size(), 1u) << c.form;
        const Student& student = students.front();
        EXPECT_EQ(student.name, c.shown.name) << c.form;
        EXPECT_EQ(student.id, c.shown.id) << c.form;
        EXPECT_EQ(student.folder, c.shown.folder) << c.form;
        EXPECT_EQ(student.files, c.found) << c.form;
        // A student with nothing to build is still gathered, and GatherClass still succeeds; the
        // lack is told in the student's own problem.
        EXPECT_EQ(student.problem, c.found.empty() ? "no ImageOperations.cpp was handed in" : "") << c.form;
        EXPECT_EQ(student.operations, work / c.shown.folder / "operations") << c.form;
        // For the case with no operations file, FileText gives an empty text for the missing copy,
        // which matches its empty operationsFrom.
        EXPECT_EQ(classtool::FileText(student.operations / "ImageOperations.cpp"), c.operationsFrom) << c.form;
        EXPECT_EQ(student.testsFile.empty(), c.testsFrom.empty()) << c.form;
        if (!c.testsFrom.empty()) {
            // The copy has this fixed name even where the platform put the student's name and id
            // before it.
            EXPECT_EQ(student.testsFile, work / c.shown.folder / "tests" / "ImageOperationsTest.cpp") << c.form;
            EXPECT_EQ(classtool::FileText(student.testsFile), c.testsFrom) << c.form;
        }
        // What was unpacked is gone again.
        EXPECT_FALSE(fs::exists(root / "out" / "unpacked")) << c.form;
    }
}

// Zips that CMake alone would unpack outside their folder (an entry with
// `..`, a link followed by an entry through it, a `..` in a name that is
// not UTF-8, which CMake's list leaves out), and one too big to unpack.
TEST(Submissions, AZipThatWouldWriteOutsideOrFillTheDiskIsRefusedWritingNothing)
{
    fixtures::TempFolder temp("hostile");
    const fs::path root = temp.Path();
    // out/unpacked/class/<n> is four folders below root.
    const fs::path deep = root / "a" / "b" / "c" / "d";
    // This folder is as deep below root as the one a zip is unpacked into, so four steps up from
    // either lead to root. That lets CMake find evil.cpp to pack it, and it makes root/evil.cpp
    // the place where a careless unpacking would put it.
    fs::create_directories(deep);
    Write(root / "evil.cpp", "written outside");
    Zip(deep, root / "dots.zip", {"../../../../evil.cpp"});
    // The original is removed so that, if the file is there after a run, unpacking must have
    // written it. The same is done with x.cpp below.
    fs::remove(root / "evil.cpp");

    Write(root / "outside" / "x.cpp", "written through the link");
    fs::create_directories(root / "p");
    // The zip holds d as a link to outside and then d/x.cpp. Unpacked in that order, the second
    // entry would pass through the link and land in outside, though its own name has no `..` in
    // it.
    fs::create_symlink(root / "outside", root / "p" / "d");
    Zip(root / "p", root / "link.zip", {"d", "d/x.cpp"});
    fs::remove(root / "outside" / "x.cpp");
    // The byte e9 followed by a dot is not valid UTF-8. The entry has the same four steps up as
    // dots.zip, but is to be refused for its name, before the path is judged.
    StoredZip(root / "latin1.zip", {{"../../../../Jos\xe9.cpp", "written outside"}});
    // Two entries that list 3.75 GiB each: past the 4 GiB all of a class's
    // zips may unpack, and refused before any of it is written.
    StoredZip(root / "bomb.zip", {{"a.cpp", "a", 0xf0000000}, {"b.cpp", "b", 0xf0000000}});

    struct HostileCase {
        const char* zip;
        std::string refusal;
    };
    // The sizes in the bomb's refusal: 0xf0000000 bytes are 3840 MB, so one entry alone would fit
    // in 4096 MB, and it is the sum of the two, 7680 MB, that does not. Its data is really one
    // byte per entry, so the refusal has to come from the sizes listed.
    const HostileCase cases[] = {
        {"dots.zip", "dots.zip is refused: its entry ../../../../evil.cpp would be written outside the folder it "
                     "is unpacked into"},
        {"link.zip", "link.zip is refused: its entry d is a link, which could lead outside the folder it is "
                     "unpacked into"},
        {"bomb.zip", "bomb.zip is refused: it would unpack to 7680 MB in 2 entries, more than the 4096 MB and "
                     "200000 entries left of what a class's zips may hold"},
        {"latin1.zip", "latin1.zip is refused: a name in it is not UTF-8, so where it would be written cannot be "
                       "checked; unpack it with a tool you trust and give the folder instead"},
    };
    for (const HostileCase& c : cases) {
        // Taken while the zips and folders are ready but nothing has been gathered, to be compared
        // at the end of the round.
        const std::vector<std::string> before = Tree(root);
        std::vector<Student> students;
        std::string error;
        EXPECT_FALSE(GatherClass(root / c.zip, root / "out" / "students", kTools, students, error)) << c.zip;
        EXPECT_EQ(error, c.refusal);
        // As one student's zip beside another's folder, the class is read
        // and that student is told why.
        fixtures::TempFolder other("hostile-class");
        const fs::path classFolder = other.Path();
        fs::copy_file(root / c.zip, classFolder / "Rui Costa.zip");
        Write(classFolder / "Lia Reis" / "ImageOperations.cpp", "");
        // A bad zip given as the class itself fails the whole call; as one student's work it must
        // not cost the others theirs, so here the call succeeds and Lia Reis has no problem.
        ASSERT_TRUE(GatherClass(classFolder, root / "out" / "students", kTools, students, error)) << error;
        ASSERT_EQ(students.size(), 2u);
        EXPECT_EQ(students[0].problem, "");
        EXPECT_EQ(students[1].name, "Rui Costa");
        std::string refusal = c.refusal;
        // The refusal begins with the zip's name, which has no space in these cases, so the text
        // up to the first space is swapped: "dots.zip is refused" becomes "Rui Costa.zip is
        // refused". The rest must be the same in both uses.
        EXPECT_EQ(students[1].problem, refusal.replace(0, refusal.find(' '), "Rui Costa.zip"));

        EXPECT_FALSE(fs::exists(root / "evil.cpp"));
        EXPECT_FALSE(fs::exists(root / "Jos\xe9.cpp"));
        EXPECT_FALSE(fs::exists(root / "outside" / "x.cpp"));
        // The second call rightly wrote Lia Reis's folder under out, so that goes before the
        // comparison. Whatever else differs from before was written outside, which also covers
        // places the three checks above do not name. It leaves a clean start for the next case
        // too.
        fs::remove_all(root / "out");
        EXPECT_EQ(Tree(root), before) << c.zip;
    }
}

TEST(Submissions, WhatIsNoClassIsToldPlainly)
{
    fixtures::TempFolder temp("no-class");
    const fs::path root = temp.Path();
    // The name says zip but the content does not, and the expected error shows that the content
    // decides.
    Write(root / "notes.zip", "these are notes, not a zip");
    fs::create_directories(root / "empty");
    Write(root / "loose" / "ImageOperations.cpp", "");
    // This one starts with a local header's signature, so it passes for a zip and fails later,
    // when it is read. The signature is a literal of its own because a hex escape takes in all the
    // hex digits after it: "\x04and" would swallow the a.
    Write(root / "bad.zip", std::string("PK\x03\x04", 4) + "and then nothing a zip holds");
    struct ErrorCase {
        std::string source;
        std::string error;
    };
    // These errors repeat the source as it was given, so the expected texts are built from the
    // same string. The loose case has a file the tool looks for, but with no student's name on it
    // or around it, so it is nobody's work.
    const std::string r = root.string() + "/";
    const ErrorCase cases[] = {
        {r + "notes.zip", r + "notes.zip is neither a folder nor a zip"},
        {r + "missing", r + "missing does not exist"},
        {r + "empty", r + "empty holds no student's work: it should hold a folder, a zip or files named after each "
                          "student, as a course platform's download of all submissions does"},
        {r + "loose", r + "loose holds no student's work: it should hold a folder, a zip or files named after each "
                          "student, as a course platform's download of all submissions does"},
    };
    for (const ErrorCase& c : cases) {
        std::vector<Student> students;
        std::string error;
        EXPECT_FALSE(GatherClass(c.source, root / "out" / "students", kTools, students, error)) << c.source;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(students.empty());
    }
    std::vector<Student> students;
    std::string error;
    EXPECT_FALSE(GatherClass(r + "bad.zip", root / "out" / "students", kTools, students, error));
    // Just the beginning is compared; the reason after the colon is left open.
    EXPECT_EQ(error.rfind("bad.zip cannot be read as a zip: ", 0), 0u) << error;
}

TEST(Submissions, NamesAreShownAsGivenAndFoldersAreSafe)
{
    fixtures::TempFolder temp("names");
    const fs::path root = temp.Path();
    const fs::path made = root / "made";
    // Two students of one name with different ids, two names that differ in case alone, an
    // accented one, one with no Latin letter, and one with markup, dots, a backslash and a
    // newline. The order here is not the order expected back.
    for (const char* entry : {"Maria Souza_222_assignsubmission_file_", "Maria Souza_111_assignsubmission_file_",
                              "Bruno", "bruno", "\xc3\x81lvaro Nunes", "\xe6\x9d\x8e\xe9\x9b\xb7", "<b>&\"..\\\nEve"})
        Write(made / entry / "ImageOperations.cpp", "");
    const fs::path work = root / "out" / "students";
    std::vector<Student> students;
    std::string error;
    ASSERT_TRUE(GatherClass(made, work, kTools, students, error)) << error;
    const Shown expected[] = {
        {"<b>&\"..\\ Eve", "", "01-b-eve"},
        {"\xc3\x81lvaro Nunes", "", "02-alvaro-nunes"},
        {"Bruno", "", "03-bruno"},
        {"bruno (2)", "", "04-bruno"},
        {"Maria Souza (111)", "111", "05-maria-souza"},
        {"Maria Souza (222)", "222", "06-maria-souza"},
        {"\xe6\x9d\x8e\xe9\x9b\xb7", "", "07"},
    };
    ASSERT_EQ(students.size(), std::size(expected));
    std::vector<std::string> folders;
    for (size_t i = 0; i < students.size(); ++i) {
        EXPECT_EQ(students[i].name, expected[i].name) << i;
        EXPECT_EQ(students[i].id, expected[i].id) << i;
        EXPECT_EQ(students[i].folder, expected[i].folder) << i;
        EXPECT_EQ(students[i].files, std::vector<std::string>{"ImageOperations.cpp"}) << i;
        // Three paths for each student, the folder, its operations and the one file, make up the
        // whole tree expected. Comparing it in full also catches a folder made anywhere else in
        // work by a name such as the one with dots.
        folders.push_back(expected[i].folder);
        folders.push_back(expected[i].folder + "/operations");
        folders.push_back(expected[i].folder + "/operations/ImageOperations.cpp");
    }
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(Tree(work), folders);
}

TEST(Submissions, AFolderNameThatIsNotUtf8IsReadAsLatin1)
{
    fixtures::TempFolder temp("latin1");
    const fs::path made = fs::path(temp.Path()) / "made";
    std::error_code error;
    // Where older systems and unzip on Linux wrote Latin-1's bytes; APFS
    // takes no such name.
    fs::create_directories(made / "Jos\xe9 Sa", error);
    if (error)
        GTEST_SKIP() << "this file system takes only UTF-8 names: " << error.message();
    Write(made / "Jos\xe9 Sa" / "ImageOperations.cpp", "");
    std::vector<Student> students;
    std::string problem;
    ASSERT_TRUE(GatherClass(made, fs::path(temp.Path()) / "out" / "students", kTools, students, problem)) << problem;
    ASSERT_EQ(students.size(), 1u);
    EXPECT_EQ(students[0].name, "Jos\xc3\xa9 Sa");
    EXPECT_EQ(students[0].folder, "01-jose-sa");
}

// In a case that finds anything, files must begin with the operations file that should be taken,
// as the test compares the copy's text with files.front().
struct OneCase {
    const char* form;
    std::vector<std::string> files;
    std::string source; // in the made folder
    std::vector<std::string> found;
    bool tests;
};

TEST(Submissions, OneSetOfOperationsIsTakenFromAFolderAZipOrACopyOfTheProject)
{
    // An empty source means the made folder itself. The first case has an operations file left
    // under build/ by an earlier sheet, which must not be taken for the project's own.
    const OneCase cases[] = {
        {"the project, with a sheet's output in it",
         {"operations/ImageOperations.cpp", "operations/ImageOperations.h", "operations/README.md",
          "tests/operations/ImageOperationsTest.cpp", "viewer/Viewer.cpp",
          "build/sheet/students/01/operations/ImageOperations.cpp"},
         "",
         {"ImageOperations.cpp", "ImageOperations.h"},
         true},
        {"an older project",
         {"viewer/operations/ImageOperations.cpp", "tests/viewer/ImageOperationsTest.cpp"},
         "",
         {"ImageOperations.cpp"},
         true},
        {"a folder of operations",
         {"solution/ImageOperations.cpp", "solution/Helpers.h"},
         "solution",
         {"Helpers.h", "ImageOperations.cpp"},
         false},
        {"the operations file alone",
         {"solution/ImageOperations.cpp"},
         "solution/ImageOperations.cpp",
         {"ImageOperations.cpp"},
         false},
        {"a zip", {"solution/ImageOperations.cpp"}, "solution.zip", {"ImageOperations.cpp"}, false},
        {"nothing", {"solution/README.md"}, "solution", {}, false},
    };
    for (const OneCase& c : cases) {
        fixtures::TempFolder temp("one");
        const fs::path made = fs::path(temp.Path()) / "made";
        for (const std::string& file : c.files)
            Write(made / file, file);
        // The zip is put beside the folder it packs, before the tree is recorded, so it counts as
        // one of the files that must stay as they were.
        if (c.source == "solution.zip")
            Zip(made, made / "solution.zip", {"solution"});
        const std::vector<std::string> before = Tree(made);
        // As make sheet does: its output is inside the project it reads.
        const fs::path work = made / "build" / "sheet" / "students";
        Student student;
        std::string error;
        // Name and folder are given by the caller here and not worked out from the source. The
        // call succeeds even when there is nothing to build, and the student's problem says so.
        ASSERT_TRUE(GatherOne(made / c.source, "reference", "reference", work, kTools, student, error)) << c.form;
        EXPECT_EQ(student.name, "reference");
        EXPECT_EQ(student.folder, "reference");
        EXPECT_EQ(student.files, c.found) << c.form;
        EXPECT_EQ(student.problem, c.found.empty() ? "no ImageOperations.cpp was handed in" : "") << c.form;
        EXPECT_EQ(!student.testsFile.empty(), c.tests) << c.form;
        EXPECT_EQ(classtool::FileText(work / "reference" / "operations" / "ImageOperations.cpp"),
                  c.found.empty() ? "" : c.files.front())
            << c.form;
        // The project's files are as they were; what was written is the
        // student's folder.
        std::vector<std::string> after = Tree(made);
        // Drops the new paths under the student's folder. Those that were there before are kept,
        // so a file that was already in place still has to match.
        after.erase(std::remove_if(after.begin(), after.end(),
                                   [&](const std::string& path) {
                                       return path.rfind("build/sheet/students/reference", 0) == 0 &&
                                              std::find(before.begin(), before.end(), path) == before.end();
                                   }),
                    after.end());
        // The work folder's parents may have been made by this call, so each is dropped if it is
        // new. In the first case they were there from the start and stay in both lists.
        for (const char* folder : {"build", "build/sheet", "build/sheet/students"}) {
            if (std::find(before.begin(), before.end(), folder) == before.end())
                after.erase(std::remove(after.begin(), after.end(), folder), after.end());
        }
        // With the expected output taken away, a leftover such as an unpacked folder beside
        // students would show up here, as would a project file removed. The lists hold paths, so
        // it is names and not contents that are compared.
        EXPECT_EQ(after, before) << c.form;
    }
}

} // namespace
