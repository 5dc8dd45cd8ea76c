#include <cstdint>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "ClassPages.h"
#include "FileText.h"
#include "HtmlText.h"
#include "PagePictures.h"
#include "PngFile.h"
#include "ResultBmp.h"
#include "SheetFont.h"
#include "TempFile.h"

namespace {

using namespace classtool;
using fixtures::WriteResultBmp;

KeyRun MadeRun(const std::string& keys, const std::string& picture, Mark mark, const fs::path& result = {})
{
    KeyRun run;
    run.keys = keys;
    run.picture = picture;
    run.mark = mark;
    run.result = result;
    return run;
}

// One student without a reference, as make sheet has it: key 1 on a 2 x 1
// picture (red, blue) and on a second picture where it crashed.
struct SheetClass {
    fixtures::TempFolder folder{"pages"};
    fs::path out = fs::path(folder.Path()) / "out";
    ClassRun run;

    SheetClass()
    {
        const std::string result = folder.Path() + "/result.bmp";
        WriteResultBmp(result, 2, 1, [](int x, int) { return x ? 0x0000ffu : 0xff0000u; });
        run.tolerance = 2;
        run.pictures = {Picture{"a.bmp", result, 2, 1, ""}, Picture{"b.bmp", result, 2, 1, ""},
                        Picture{"c.bmp", "", 0, 0, "not a BMP file"}};
        run.columns = {Column{"1", "", false}};
        Student student;
        student.folder = "01";
        student.rows = {KeyRow{"1", "", "inverts", ""}};
        student.runs = {MadeRun("1", "a.bmp", Mark::Ran, result), MadeRun("1", "b.bmp", Mark::Crashed)};
        run.students = {student};
    }
};

TEST(ClassPages, HtmlTextEscapesTheFiveCharactersAndControlsAndLinksEscapeBytes)
{
    EXPECT_EQ(EscapeHtml("<b>&\"'\nJo\xc3\xa3o"), "&lt;b&gt;&amp;&quot;&#39; Jo\xc3\xa3o");
    EXPECT_EQ(EscapeLink("students/01-a/x y#\xc3\xa3.cpp"), "students/01-a/x%20y%23%C3%A3.cpp");
}

TEST(ClassPages, CsvFieldsAreQuotedAsRfc4180AndNeverAFormula)
{
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=SUM(A1)", "'=SUM(A1)"},
        {"+", "'+"},
        {"-1", "'-1"},
        {"@x,y", "\"'@x,y\""},
        {"", ""},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(text), field) << text;
}

TEST(ClassPages, TheCsvHasALinePerStudentColumnAndUsablePicture)
{
    ClassRun run;
    run.hasReference = true;
    run.pictures = {Picture{"p.bmp", "", 4, 2, ""}, Picture{"bad.bmp", "", 0, 0, "refused"}};
    run.columns = {Column{"2", "", true}, Column{"+-", "", false}}; // and a sequence
    Student maria;
    maria.name = "Souza, Maria \"Ma\"";
    maria.id = "123";
    maria.rows = {KeyRow{"2", "", "", ""}};
    KeyRun differs = MadeRun("2", "p.bmp", Mark::Differs);
    differs.compared = true;
    differs.differingShare = 0.25;
    differs.largestDifference = 40;
    differs.seconds = 0.25;
    KeyRun crashed = MadeRun("+-", "p.bmp", Mark::Crashed);
    crashed.seconds = 1.5;
    crashed.detail = "=SUM(A1)\nmore";
    maria.runs = {differs, crashed};
    Student bruno;
    bruno.name = "Bruno";
    for (const char* keys : {"2", "+-"}) {
        bruno.runs.push_back(MadeRun(keys, "p.bmp", Mark::DidNotCompile));
        bruno.runs.back().detail = "a.cpp:3: error: x";
    }
    run.students = {maria, bruno};
    EXPECT_EQ(ClassCsv(run), "student,id,key,picture,mark,difference,largest,seconds,detail\r\n"
                             "\"Souza, Maria \"\"Ma\"\"\",123,2,p.bmp,differs,0.2500,40,0.250,\r\n"
                             "\"Souza, Maria \"\"Ma\"\"\",123,'+ -,p.bmp,crashed,,,1.500,\"'=SUM(A1)\nmore\"\r\n"
                             "Bruno,,2,p.bmp,did-not-compile,,,,a.cpp:3: error: x\r\n"
                             "Bruno,,'+ -,p.bmp,did-not-compile,,,,a.cpp:3: error: x\r\n");
}

TEST(ClassPages, AHostileNameAndHelpAreTextAndEveryImageIsThere)
{
    SheetClass made;
    const std::string hostile = "<b>&\"'\nx";
    made.run.students[0].name = hostile;
    made.run.students[0].rows[0].help = hostile;
    made.run.students[0].runs[1].detail = hostile;
    std::string error;
    ASSERT_TRUE(WriteClassPages(made.run, made.out, Language::English, error)) << error;
    const std::pair<fs::path, int> pages[] = {
        {made.out / "index.html", 3},                     // the thumbnail on a.bmp, the pictures a.bmp, b.bmp
        {made.out / "students" / "01" / "index.html", 4}, // the two pictures, the result on a.bmp, the sheet
    };
    for (const auto& [page, images] : pages) {
        const std::string html = FileText(page);
        EXPECT_EQ(html.find("<b>"), std::string::npos) << page;
        EXPECT_EQ(html.find(hostile), std::string::npos) << page;
        EXPECT_NE(html.find("&lt;b&gt;&amp;&quot;&#39; x"), std::string::npos) << page;
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos) << page;
        const std::regex img("<img src=\"([^\"]*)\"");
        int found = 0;
        for (auto i = std::sregex_iterator(html.begin(), html.end(), img); i != std::sregex_iterator(); ++i, ++found)
            EXPECT_TRUE(fs::is_regular_file(page.parent_path() / (*i)[1].str())) << page << ": " << (*i)[1];
        EXPECT_EQ(found, images) << page;
    }
}

TEST(ClassPages, TheThumbnailAndTheContactSheetHoldTheResultsPixels)
{
    SheetClass made;
    std::string error;
    ASSERT_TRUE(WriteClassPages(made.run, made.out, Language::Portuguese, error)) << error;
    fixtures::Png thumbnail;
    ASSERT_TRUE(fixtures::ReadPng((made.out / "students" / "01" / "small-0-0.png").c_str(), thumbnail));
    // 2 x 1 grown by 48, a pixel a square.
    EXPECT_EQ(thumbnail.width, 96);
    EXPECT_EQ(thumbnail.height, 48);
    EXPECT_EQ(thumbnail.RgbAt(0, 0), 0xff0000u);
    EXPECT_EQ(thumbnail.RgbAt(47, 47), 0xff0000u);
    EXPECT_EQ(thumbnail.RgbAt(48, 0), 0x0000ffu);
    EXPECT_EQ(thumbnail.RgbAt(95, 47), 0x0000ffu);

    fixtures::Png sheet;
    ASSERT_TRUE(fixtures::ReadPng((made.out / "students" / "01" / "sheet.png").c_str(), sheet));
    // A margin of 10; the keys above in letters 14 high, the pictures'
    // names beside in a band as wide as a cell; cells of 96 framed by 4, 6
    // apart: one column, two pictures; a line of the marks below, its
    // width at least 400.
    EXPECT_EQ(sheet.width, 420);
    EXPECT_EQ(sheet.height, 284);
    const std::pair<std::pair<int, int>, uint32_t> pixels[] = {
        {{9, 9}, 0xffffff},     // the margin
        {{124, 10}, 0x1d2128},  // the key 1's stem
        {{120, 10}, 0xffffff},  // before it
        {{10, 37}, 0x1d2128},   // the a of a.bmp
        {{120, 30}, 0x1565c0},  // ran's frame
        {{123, 80}, 0x1565c0},  // its inside edge
        {{124, 34}, 0xffffff},  // above the thumbnail, centred in its square
        {{124, 58}, 0xff0000},  // the thumbnail's first pixel
        {{172, 105}, 0x0000ff}, // its last
        {{124, 106}, 0xffffff}, // below it
        {{120, 140}, 0xc62828}, // crashed's frame
        {{124, 144}, 0xc62828}, // its cross, no result
        {{134, 144}, 0xeeeeee}, {{219, 144}, 0xc62828},
        {{10, 256}, 0x1565c0}, // the marks: ran, then after "rodou", crashed
        {{66, 256}, 0xc62828},
    };
    for (const auto& [at, rgb] : pixels)
        EXPECT_EQ(sheet.RgbAt(at.first, at.second), rgb) << at.first << ", " << at.second;
    const std::string page = FileText(made.out / "index.html");
    EXPECT_NE(page.find("<html lang=\"pt-BR\">"), std::string::npos);
    EXPECT_NE(page.find("quebrou"), std::string::npos);
}

TEST(ClassPages, TheSheetsLettersAreAsciiWithoutAccents)
{
    EXPECT_EQ(SheetLetters("Jo\xc3\xa3o \xc3\x87\n\xe2\x86\x92\xff!"), "Joao C ?"
                                                                       "?!");
}

TEST(ClassPages, ALargePictureShrinksByNearestNeighbour)
{
    // 192 x 4, black even columns and white odd ones: each small pixel is
    // the one under its middle, an odd column.
    RgbPicture stripes = BlankPicture(192, 4, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 1; x < 192; x += 2)
            std::fill_n(stripes.At(x, y), 3, 255);
    }
    const RgbPicture small = Thumbnail(stripes, 96);
    ASSERT_EQ(small.width, 96);
    ASSERT_EQ(small.height, 2);
    EXPECT_EQ(small.rgb, std::vector<uint8_t>(96 * 2 * 3, 255));
}

} // namespace
