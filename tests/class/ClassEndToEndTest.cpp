// quorvel-class on a made class, as make class runs it: the students of
// fixtures/ handed in the ways course platforms give them (a folder, a
// folder in Moodle's form, a zip, a loose file), each with the fault a class
// shows, beside the teacher's reference. What it checks is what the teacher
// reads: the CSV's marks, the class page, its thumbnails' pixels, and a
// second run that redoes only the student whose file changed.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClassPaths.h"
#include "FileText.h"
#include "PngFile.h"
#include "Process.h"
#include "TempFile.h"
#include "TestSentences.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = QUORVEL_CLASS_FIXTURES;
// A student's run that never returns is stopped at this bound, the
// tool's default: on a machine busy with other tests a right student's
// run, a tenth of a second on a quiet one, stays well inside it. The tool
// as a whole is stopped at the test's.
constexpr const char* kRunSeconds = "10";
constexpr double kToolSeconds = 280;

// The names as the class gives them: accents, markup, and in the loose
// file's prefix a newline and "..", which no folder of the fixture may
// hold on every system that checks the project out.
const std::string kHostile = "<b>Z\xC3\xA9 & \"Ana\"";
const std::string kLoose = "Hugo ..\nReis";
// Shown on one line: a control character becomes a space.
const std::string kLooseShown = "Hugo .. Reis";
// Who handed in a zip ("\xC3\xA1" is á).
const std::string kZipped = std::string("F\xC3\xA1") + "bio Nunes";

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// RFC 4180: fields apart by commas, a quoted one may hold commas, doubled
// quotes and line breaks.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            i += c == '\r';
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    if (!field.empty() || !rows.back().empty())
        rows.back().push_back(field);
    else
        rows.pop_back();
    return rows;
}

struct CsvRow {
    std::string id, mark, difference, largest, seconds, detail;
};

// The rows on one picture by student and key, with the pictures named.
struct Csv {
    std::string header;
    std::vector<std::string> pictures; // in the order of the rows
    std::map<std::pair<std::string, std::string>, CsvRow> onFirst;
    std::vector<std::vector<std::string>> all;
    size_t rows = 0;
    std::vector<std::string> malformed;

    // The student's row for the key on the first picture, or null.
    const CsvRow* On(const std::string& student, const std::string& key) const
    {
        const auto row = onFirst.find({student, key});
        return row == onFirst.end() ? nullptr : &row->second;
    }
};

Csv ReadCsv(const fs::path& path)
{
    Csv csv;
    const auto rows = ParseCsv(classtool::FileText(path));
    if (rows.empty())
        return csv;
    for (const std::string& name : rows.front())
        csv.header += (csv.header.empty() ? "" : ",") + name;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto& r = rows[i];
        if (r.size() != 9) {
            csv.malformed.push_back("row " + std::to_string(i) + " has " + std::to_string(r.size()) + " fields");
            continue;
        }
        ++csv.rows;
        csv.all.push_back(r);
        if (std::find(csv.pictures.begin(), csv.pictures.end(), r[3]) == csv.pictures.end())
            csv.pictures.push_back(r[3]);
        if (r[3] == csv.pictures.front())
            csv.onFirst[{r[0], r[2]}] = {r[1], r[4], r[5], r[6], r[7], r[8]};
    }
    return csv;
}

// Every tag of a page, from its < to its >, quotes kept whole.
std::vector<std::string> Tags(const std::string& html)
{
    std::vector<std::string> tags;
    for (size_t i = html.find('<'); i != std::string::npos; i = html.find('<', i)) {
        size_t j = i + 1;
        for (char quote = 0; j < html.size() && (quote || html[j] != '>'); ++j) {
            if (!quote && (html[j] == '"' || html[j] == '\''))
                quote = html[j];
            else if (quote == html[j])
                quote = 0;
        }
        tags.push_back(html.substr(i, j - i + 1));
        i = j;
    }
    return tags;
}

std::string Unescaped(std::string text)
{
    for (const auto& [entity, c] : {std::pair<std::string, std::string>{"&quot;", "\""},
                                    {"&#34;", "\""},
                                    {"&#39;", "'"},
                                    {"&lt;", "<"},
                                    {"&gt;", ">"},
                                    {"&amp;", "&"}}) {
        for (size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, entity.size(), c);
    }
    return text;
}

// The values of an attribute of a tag of the page (src of <img>, href of
// <a>), in its order, their entities undone.
std::vector<std::string> Attributes(const std::string& html, const std::string& tag, const std::string& attribute)
{
    std::vector<std::string> values;
    const std::regex value("\\s" + attribute + "\\s*=\\s*(\"([^\"]*)\"|'([^']*)')", std::regex::icase);
    for (const std::string& text : Tags(html)) {
        std::smatch match;
        if (std::regex_search(text, std::regex("^<" + tag + "[\\s>]", std::regex::icase)) &&
            std::regex_search(text, match, value))
            values.push_back(Unescaped(match[2].matched ? match[2].str() : match[3].str()));
    }
    return values;
}

// A link's path as the browser takes it: up to its #, its %XX undone (a
// %23 is a # of the file's name, not the fragment's).
fs::path LinkedFile(const fs::path& page, const std::string& link)
{
    const std::string path = link.substr(0, link.find('#'));
    std::string file;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
            file += char(std::stoi(path.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            file += path[i];
        }
    }
    return page.parent_path() / file;
}

// Whether `path` lies inside `folder` once its ".." are resolved.
bool Inside(const fs::path& path, const fs::path& folder)
{
    const fs::path a = fs::weakly_canonical(path), b = fs::weakly_canonical(folder);
    return std::mismatch(b.begin(), b.end(), a.begin(), a.end()).first == b.end();
}

// The student's folder under OUT/students, by its slug's end.
std::string FolderEndingIn(const fs::path& students, const std::string& ending)
{
    for (const auto& entry : fs::directory_iterator(students)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            return name;
    }
    return {};
}

// Every file below a folder with its size: what a run must leave as it was.
std::map<std::string, uintmax_t> Listing(const fs::path& folder)
{
    std::map<std::string, uintmax_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path().string()] = entry.is_regular_file() ? entry.file_size() : 0;
    return files;
}

class ClassEndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        if (!classtool::kSanitized)
            GTEST_SKIP() << Say(test_sentences::kSkipClassToolNotSanitized);
        for (const auto& [fixture, name] : std::vector<std::pair<const char*, std::string>>{
                 {"right", "Ana Lima"},
                 {"wraps", "Bruno Costa"},
                 {"past-the-end", "Carla Dias"},
                 {"endless", "Davi Rocha"},
                 {"does-not-compile", "Eva Souza"},
                 {"extra-key", kHostile},
                 {"other-threshold", "Gabi Prado_123456_assignsubmission_file_"}}) {
            fs::create_directories(class_ / name);
            fs::copy_file(kFixtures / fixture / "ImageOperations.cpp", class_ / name / "ImageOperations.cpp");
        }
        fs::copy_file(kFixtures / "right" / "ImageOperations.cpp",
                      class_ / (kLoose + "_654321_assignsubmission_file_ImageOperations.cpp"));
        // The zip of a folder, as a student makes it of their operations.
        fs::copy(kFixtures / "zipped", zipped_, fs::copy_options::recursive);
        const auto zip =
            classtool::RunProcess({classtool::kCMake, "-E", "chdir", zipped_.string(), classtool::kCMake, "-E", "tar",
                                   "cf", (class_ / (kZipped + ".zip")).string(), "--format=zip", "operations"},
                                  {});
        ASSERT_TRUE(zip.Succeeded());
        fs::create_directories(reference_);
        fs::copy_file(kFixtures / "reference" / "ImageOperations.cpp", reference_ / "ImageOperations.cpp");
    }

    // The tool over the class, bounded; its status, its output kept for a
    // failure's message.
    int RunTool(double& seconds)
    {
        classtool::ProcessOptions options;
        options.output = options.errors = top_ / "tool.log";
        options.seconds = kToolSeconds;
        options.environment = {{"LC_ALL", "C.UTF-8"}};
        const auto result =
            classtool::RunProcess({QUORVEL_CLASS_TOOL, "--class", class_.string(), "--reference", reference_.string(),
                                   "--out", out_.string(), "--jobs", "4", "--seconds", kRunSeconds},
                                  options);
        seconds = result.seconds;
        EXPECT_TRUE(result.started && !result.timedOut && result.signal == 0) << classtool::FileText(top_ / "tool.log");
        return result.exitCode;
    }

    fixtures::TempFolder top{"class-end-to-end"};
    const fs::path top_ = top.Path();
    const fs::path class_ = top_ / "class";
    const fs::path zipped_ = top_ / "zipped";
    const fs::path reference_ = top_ / "reference";
    const fs::path out_ = top_ / "out";
};

struct Marks {
    std::string student;
    std::string id;
    const char* onKey[3]; // on 2 and 3, the reference's, and 9, the hostile student's alone
};

TEST_F(ClassEndToEnd, EachStudentsFaultIsMarkedShownAndOnlyTheChangedStudentIsRedone)
{
    const auto classBefore = Listing(class_);
    double firstSeconds = 0;
    ASSERT_EQ(RunTool(firstSeconds), 0) << classtool::FileText(top_ / "tool.log");
    const std::string log = classtool::FileText(top_ / "tool.log");

    // The marks on the first picture, the eagle, in the class's order.
    const Marks expected[] = {
        {kHostile, "", {"no-such-key", "same", "ran"}},
        {"Ana Lima", "", {"same", "same", "no-such-key"}},
        {"Bruno Costa", "", {"no-such-key", "wrapped", "no-such-key"}},
        {"Carla Dias", "", {"no-such-key", "crashed", "no-such-key"}},
        {"Davi Rocha", "", {"same", "too-slow", "no-such-key"}},
        {"Eva Souza", "", {"did-not-compile", "did-not-compile", "did-not-compile"}},
        {kZipped, "", {"no-such-key", "differs", "no-such-key"}},
        {"Gabi Prado", "123456", {"differs", "no-such-key", "no-such-key"}},
        {kLooseShown, "654321", {"same", "same", "no-such-key"}},
    };
    const char* keys[] = {"2", "3", "9"};
    const Csv csv = ReadCsv(out_ / "class.csv");
    EXPECT_EQ(csv.header, "student,id,key,picture,mark,difference,largest,seconds,detail");
    EXPECT_EQ(csv.malformed, std::vector<std::string>());
    ASSERT_FALSE(csv.pictures.empty()) << log;
    EXPECT_EQ(csv.pictures.front(), "EAGLE.BMP");
    EXPECT_EQ(csv.rows, std::size(expected) * std::size(keys) * csv.pictures.size());
    for (const Marks& student : expected) {
        for (int k = 0; k < 3; ++k) {
            const CsvRow* row = csv.On(student.student, keys[k]);
            if (!row) {
                ADD_FAILURE() << student.student << " has no row for key " << keys[k];
                continue;
            }
            EXPECT_EQ(row->mark, student.onKey[k]) << student.student << ", key " << keys[k] << ": " << row->detail;
            EXPECT_EQ(row->id, student.id) << student.student;
            // A key that ran, however it ended, took its time.
            const std::string ran = student.onKey[k];
            if (ran != "no-such-key" && ran != "did-not-compile") {
                EXPECT_TRUE(std::regex_match(row->seconds, std::regex("[0-9]+\\.[0-9]{3}")))
                    << student.student << ", key " << keys[k] << ": " << row->seconds;
            }
        }
    }
    // What a mark says more: the line, the value, the largest difference.
    const auto detail = [&](const std::string& student, const char* key) {
        const CsvRow* row = csv.On(student, key);
        return row ? *row : CsvRow{};
    };
    const auto line = [](int number) {
        return std::regex("ImageOperations\\.cpp[^0-9]{0,12}" + std::to_string(number) + "([^0-9]|$)");
    };
    EXPECT_TRUE(std::regex_search(detail("Bruno Costa", "3").detail, line(16))) << detail("Bruno Costa", "3").detail;
    EXPECT_NE(detail("Bruno Costa", "3").detail.find("268"), std::string::npos) << detail("Bruno Costa", "3").detail;
    EXPECT_TRUE(std::regex_search(detail("Carla Dias", "3").detail, line(18))) << detail("Carla Dias", "3").detail;
    EXPECT_TRUE(std::regex_search(detail("Eva Souza", "2").detail, line(13))) << detail("Eva Souza", "2").detail;
    EXPECT_NE(detail("Eva Souza", "2").detail.find("cinza"), std::string::npos) << detail("Eva Souza", "2").detail;
    EXPECT_EQ(detail("Ana Lima", "2").difference, "0.0000");
    EXPECT_EQ(detail("Ana Lima", "2").largest, "0");
    // Brighter by 50 than by 100: 50 apart wherever 100 more stays under 255.
    EXPECT_EQ(detail(kZipped, "3").largest, "50");
    EXPECT_TRUE(std::regex_match(detail(kZipped, "3").difference, std::regex("0\\.[0-9]{4}|1\\.0000")));
    EXPECT_NE(detail(kZipped, "3").difference, "0.0000");
    EXPECT_EQ(detail("Gabi Prado", "2").largest, "255");
    // The key that never returns ran to its bound once: on the other
    // pictures it is not run again.
    double endless = 0;
    int endlessRows = 0;
    for (const auto& r : csv.all) {
        if (r[0] == "Davi Rocha" && r[2] == "3") {
            EXPECT_EQ(r[4], "too-slow") << r[3];
            endless += std::atof(r[7].c_str());
            ++endlessRows;
        }
    }
    EXPECT_EQ(endlessRows, int(csv.pictures.size()));
    EXPECT_GE(endless, 10.0);
    EXPECT_LT(endless, 20.0);

    // The names are text: escaped in the page, never a path.
    const std::string html = classtool::FileText(out_ / "index.html");
    EXPECT_NE(html.find("&lt;b&gt;Z\xC3\xA9 &amp; "), std::string::npos);
    EXPECT_EQ(html.find("<b>Z\xC3\xA9"), std::string::npos);
    for (const std::string& tag : Tags(html))
        EXPECT_EQ(tag.find("Ana\""), std::string::npos) << "a name breaks out of its attribute: " << tag;
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(out_ / "students")) {
        folders.insert(entry.path().filename().string());
        EXPECT_TRUE(std::regex_match(entry.path().filename().string(), std::regex("reference|[0-9]{2}(-[a-z0-9]+)*")))
            << entry.path();
    }
    EXPECT_EQ(folders.size(), std::size(expected) + 1);
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(top_))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string>{"class", "out", "reference", "tool.log", "zipped"}));
    EXPECT_EQ(Listing(class_), classBefore);

    // The class's page and each student's, the contact sheets too: every
    // picture shown is a PNG file and every link a file, under OUT by a
    // relative path, with no network.
    const std::vector<std::string> sources = Attributes(html, "img", "src");
    EXPECT_GE(sources.size(), 9u);
    std::vector<fs::path> pages{out_ / "index.html"};
    for (const std::string& folder : folders) {
        pages.push_back(out_ / "students" / folder / "index.html");
        EXPECT_EQ(classtool::FileText(out_ / "students" / folder / "sheet.png").substr(0, 8), "\x89PNG\r\n\x1A\n")
            << folder;
    }
    for (const fs::path& page : pages) {
        const std::string text = classtool::FileText(page);
        EXPECT_FALSE(text.empty()) << page;
        EXPECT_EQ(text.find("<b>Z\xC3\xA9"), std::string::npos) << page;
        for (const std::string& src : Attributes(text, "img", "src")) {
            EXPECT_TRUE(src.find("://") == std::string::npos && Inside(LinkedFile(page, src), out_)) << src;
            EXPECT_EQ(classtool::FileText(LinkedFile(page, src)).substr(0, 8), "\x89PNG\r\n\x1A\n")
                << page << ": " << src;
        }
        for (const std::string& href : Attributes(text, "a", "href")) {
            if (href.empty() || href[0] == '#')
                continue;
            EXPECT_TRUE(href.find("://") == std::string::npos && Inside(LinkedFile(page, href), out_)) << href;
            EXPECT_TRUE(fs::is_regular_file(LinkedFile(page, href))) << page << ": " << href;
        }
    }

    // Ana's thumbnails, on 2 and 3 in the columns' order: black and white
    // is grey alone, black and white both there (whatever the scaling);
    // brighter by 100 has no component below 100.
    const std::string ana = FolderEndingIn(out_ / "students", "-ana-lima");
    std::vector<std::string> anas;
    for (const std::string& src : sources) {
        if (src.find("/" + ana + "/") != std::string::npos)
            anas.push_back(src);
    }
    ASSERT_GE(anas.size(), 2u) << ana;
    fixtures::Png blackAndWhite, brighter;
    ASSERT_TRUE(fixtures::ReadPng((out_ / anas[0]).c_str(), blackAndWhite)) << anas[0];
    ASSERT_TRUE(fixtures::ReadPng((out_ / anas[1]).c_str(), brighter)) << anas[1];
    std::set<uint32_t> greys;
    int notGrey = 0;
    for (int y = 0; y < blackAndWhite.height; ++y) {
        for (int x = 0; x < blackAndWhite.width; ++x) {
            const uint32_t rgb = blackAndWhite.RgbAt(x, y);
            notGrey += (rgb >> 16) != (rgb & 0xFF) || ((rgb >> 8) & 0xFF) != (rgb & 0xFF);
            greys.insert(rgb);
        }
    }
    EXPECT_EQ(notGrey, 0) << anas[0];
    EXPECT_TRUE(greys.count(0x000000) && greys.count(0xFFFFFF)) << anas[0];
    int darker = 0;
    for (int y = 0; y < brighter.height; ++y) {
        for (int x = 0; x < brighter.width; ++x) {
            const uint32_t rgb = brighter.RgbAt(x, y);
            darker += (rgb >> 16) < 100 || ((rgb >> 8) & 0xFF) < 100 || (rgb & 0xFF) < 100;
        }
    }
    EXPECT_GT(brighter.width * brighter.height, 0);
    EXPECT_EQ(darker, 0) << anas[1];

    // Bruno clamps now: his results are made again, and no one else's.
    // A student's build.log is written by their build alone.
    std::map<std::string, fs::file_time_type> built;
    for (const std::string& folder : folders) {
        if (fs::exists(out_ / "students" / folder / "build.log"))
            built[folder] = fs::last_write_time(out_ / "students" / folder / "build.log");
    }
    const std::string bruno = FolderEndingIn(out_ / "students", "-bruno-costa");
    ASSERT_TRUE(built.count(bruno)) << bruno;
    EXPECT_GE(built.size(), std::size(expected));
    std::string file = classtool::FileText(class_ / "Bruno Costa" / "ImageOperations.cpp");
    const std::string wraps = "r + 100, g + 100, b + 100";
    ASSERT_NE(file.find(wraps), std::string::npos);
    file.replace(file.find(wraps), wraps.size(), "Clamp(r + 100), Clamp(g + 100), Clamp(b + 100)");
    Write(class_ / "Bruno Costa" / "ImageOperations.cpp", file);
    double secondSeconds = 0;
    ASSERT_EQ(RunTool(secondSeconds), 0) << classtool::FileText(top_ / "tool.log");
    std::printf("the class in %.1f s, again with one student changed in %.1f s\n", firstSeconds, secondSeconds);
    const Csv again = ReadCsv(out_ / "class.csv");
    for (const Marks& student : expected) {
        for (int k = 0; k < 3; ++k) {
            const CsvRow* row = again.On(student.student, keys[k]);
            if (!row) {
                ADD_FAILURE() << student.student << " has no row for key " << keys[k];
                continue;
            }
            EXPECT_EQ(row->mark, student.student == "Bruno Costa" && k == 1 ? "same" : student.onKey[k])
                << student.student << ", key " << keys[k] << " the second time";
        }
    }
    for (const auto& [folder, time] : built) {
        if (folder == bruno)
            EXPECT_NE(fs::last_write_time(out_ / "students" / folder / "build.log"), time) << folder;
        else
            EXPECT_EQ(fs::last_write_time(out_ / "students" / folder / "build.log"), time) << folder;
    }
}

} // namespace
