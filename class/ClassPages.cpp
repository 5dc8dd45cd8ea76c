/*
 * Writes the class as static HTML: a page for each student, a class page with one row per student,
 * and the CSV beside it. A Writer goes through the reference first and keeps its result pictures,
 * because each student's difference pictures are made against them. For each student it makes a
 * grid of cells, saving PNG files on the way, then builds from that grid both the student's page
 * and their row. The class page is put together last, from the gathered rows. Text is escaped
 * where it enters the HTML, so the helpers differ in whether they expect plain text or HTML.
 */
#include "ClassPages.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "Compare.h"
#include "HtmlText.h"
#include "KeySequences.h"
#include "PagePictures.h"
#include "Sentences.h"

namespace classtool {

namespace {

// The order of the legends on the class page and the contact sheets, and the list the style rules
// are made from. A mark missing here would have no colour and no explanation.
constexpr Mark kMarks[] = {Mark::Same,      Mark::Differs,       Mark::Ran,         Mark::ChangedNothing,
                           Mark::Wrapped,   Mark::Crashed,       Mark::TooSlow,     Mark::TooMuchMemory,
                           Mark::NoSuchKey, Mark::DidNotCompile, Mark::NoOperations};

// The class's page shows this much of a detail; the student's page all.
constexpr size_t kShortDetail = 160;
// Small results are shown larger on a student's page, by a whole factor,
// up to about this many pixels on their longer side.
constexpr int kShownSide = 160;
// Keeps a tiny picture from being blown up into a few huge squares.
constexpr int kLargestFactor = 8;

// Fills first and escapes afterwards, so the values are escaped with the sentence. The result is
// HTML already, and escaping it again would show the entities as text.
template <typename... Values>
std::string Say(const Words& sentence, Language language, Values... values)
{
    return EscapeHtml(Fill(sentence, language, values...));
}

// The format writes no thousands separators, so the one point is the decimal point and can be
// replaced: 0.5 with one digit becomes "0,5" in Portuguese.
std::string Decimal(double value, int digits, Language language)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    std::string out = text;
    if (language == Language::Portuguese)
        std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

// A share as a percentage with one decimal, never rounded to 0 or 100
// where it is not.
std::string Percent(double share, Language language)
{
    // The limits are where one decimal would round to 0.0 or 100.0. A share of 0.0004 is 0.04% and
    // gives "< 0.1%", and 0.9997 gives "> 99.9%". Exactly 0 and 1 keep their plain figures. The
    // signs are not escaped here, so the caller has to do that.
    const double percent = share * 100;
    if (percent > 0 && percent < 0.05)
        return "< " + Decimal(0.1, 1, language) + "%";
    if (percent < 100 && percent >= 99.95)
        return "> " + Decimal(99.9, 1, language) + "%";
    return Decimal(percent, 1, language) + "%";
}

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// At most `bytes` of a UTF-8 text, not cut inside a character.
std::string Shortened(const std::string& text, size_t bytes)
{
    // Bytes of the form 10xxxxxx continue a character. If the byte at the limit is one, the cut
    // moves back to the character's first byte: with a limit of 160 and a two-byte character at
    // 159 and 160, 159 bytes are kept. The ellipsis adds three bytes beyond the limit.
    if (text.size() <= bytes)
        return text;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
        --end;
    return text.substr(0, end) + "\xe2\x80\xa6";
}

// The legend's sentence for a mark, as HTML. Three of them state this run's own tolerance or
// bounds, which is why the run is passed in.
std::string MarkMeaning(Mark mark, const ClassRun& run, Language language)
{
    switch (mark) {
    case Mark::Same: return Say(sentences::kClassMeansSame, language, run.tolerance);
    case Mark::Differs: return Say(sentences::kClassMeansDiffers, language);
    case Mark::Ran: return Say(sentences::kClassMeansRan, language);
    case Mark::ChangedNothing: return Say(sentences::kClassMeansChangedNothing, language);
    case Mark::Wrapped: return Say(sentences::kClassMeansWrapped, language);
    case Mark::Crashed: return Say(sentences::kClassMeansCrashed, language);
    case Mark::TooSlow:
        return Say(sentences::kClassMeansTooSlow, language, Decimal(run.secondsBound, 0, language).c_str());
    case Mark::TooMuchMemory: return Say(sentences::kClassMeansTooMuchMemory, language, run.megabytesBound);
    case Mark::NoSuchKey: return Say(sentences::kClassMeansNoSuchKey, language);
    case Mark::DidNotCompile: return Say(sentences::kClassMeansDidNotCompile, language);
    case Mark::NoOperations: return Say(sentences::kClassMeansNoOperations, language);
    }
    return "";
}

// The class name comes from the fixed token, so the style holds in each language, while the word
// shown is the translated one.
std::string Badge(Mark mark, Language language)
{
    return std::string("<span class=\"mark m-") + MarkToken(mark) + "\">" + EscapeHtml(MarkWord(mark, language)) +
           "</span>";
}

// The pages' look, the same on each page so that each opens alone. The
// marks' colours are MarkColour's, as on the contact sheet.
std::string Style()
{
    std::string css = R"(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0; background: #f4f5f7; color: #1d2128;
  font: 15px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "Noto Sans", "Helvetica Neue", Arial, sans-serif; }
header, main { padding: 1rem 1.5rem; }
header { background: #fff; border-bottom: 1px solid #dfe2e6; }
h1 { font-size: 1.5rem; margin: 0 0 .3rem; }
h2 { font-size: 1.15rem; margin: 1.6rem 0 .5rem; }
p { margin: .3rem 0; }
a { color: #0b57d0; }
.summary, .quiet { color: #59616b; }
code, pre, .keys { font-family: ui-monospace, SFMono-Regular, Menlo, Consolas, "Liberation Mono", monospace; }
pre { white-space: pre-wrap; overflow-wrap: anywhere; background: #fff; border: 1px solid #dfe2e6; padding: .6rem; }
.keys { display: inline-block; min-width: 1.6em; padding: 0 .35em; border: 1px solid #b9bfc7; border-bottom-width: 2px;
  border-radius: 4px; background: #fafbfc; text-align: center; font-weight: 600; }
img { image-rendering: crisp-edges; image-rendering: pixelated; background: #fff; }
.mark { display: inline-block; padding: 0 .45em; border-radius: 3px; color: #fff; font-size: .8rem; font-weight: 600;
  white-space: nowrap; }
.detail { font-size: .78rem; color: #3b424c; overflow-wrap: anywhere; }
.scroll { overflow: auto; max-height: 85vh; width: fit-content; max-width: 100%; background: #fff; border: 1px solid #dfe2e6; }
table { border-collapse: separate; border-spacing: 0; }
.class th, .class td { padding: 6px 8px; vertical-align: top; text-align: left;
  border-right: 1px solid #eceef1; border-bottom: 1px solid #e2e5e9; }
.class thead th { position: sticky; top: 0; z-index: 2; background: #fff; box-shadow: 0 1px 0 #c9ced4; }
.class thead th:first-child, .class tbody th { position: sticky; left: 0; background: #fff; }
.class thead th:first-child { z-index: 3; }
.class tbody th { z-index: 1; min-width: 11rem; max-width: 16rem; font-weight: normal; overflow-wrap: anywhere; }
.class tbody th a.name { font-weight: 600; }
.class tr.reference > * { background: #eef4ff; }
.class tbody tr:hover > * { background: #fbfbf4; }
.class .column { min-width: 7.5rem; max-width: 10rem; }
.class .column .op { display: block; font-weight: normal; font-size: .8rem; color: #59616b; overflow-wrap: anywhere; }
.cell { width: 8.5rem; }
.cell .detail, .cell .others { max-width: 8rem; }
.thumb { display: flex; align-items: center; justify-content: center; width: 104px; height: 104px; margin-bottom: 3px;
  border: 4px solid #ccc; border-radius: 3px; background: #fff; }
.thumb.none { background: repeating-linear-gradient(45deg, #f3f3f3 0 6px, #e6e6e6 6px 12px); }
.others { font-size: .72rem; color: #59616b; }
.id { color: #59616b; font-size: .8rem; }
.tests { font-size: .8rem; }
.legend dl { display: grid; grid-template-columns: max-content 1fr; gap: .3rem .8rem; margin: 0; }
.legend dd { margin: 0; }
.pictures { display: flex; flex-wrap: wrap; align-items: flex-end; gap: 1rem; }
figure { margin: 0; }
figcaption { font-size: .8rem; color: #3b424c; overflow-wrap: anywhere; }
.runs th, .runs td { padding: 6px 10px; vertical-align: top; text-align: left; border-bottom: 1px solid #e2e5e9; }
.runs { background: #fff; border: 1px solid #dfe2e6; }
.runs img { border: 1px solid #dfe2e6; }
.framed { display: inline-block; border: 4px solid #ccc; }
.framed img { display: block; }
section.key { background: #fff; border: 1px solid #dfe2e6; border-radius: 4px; padding: .2rem 1rem 1rem; margin: 1rem 0; }
.help-pt { font-style: italic; color: #3b424c; }
.sheet img { max-width: 100%; height: auto; border: 1px solid #dfe2e6; }
@media print { .scroll { overflow: visible; max-height: none; } .class thead th, .class tbody th { position: static; } }
)";
    // Two rules for each mark: "m-" colours a badge's background and "f-" the frame around a
    // picture. Badge and the cell code build the same names from MarkToken.
    for (const Mark mark : kMarks) {
        // Room for the number sign, six hex digits and the closing null.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06x", unsigned(MarkColour(mark)));
        css += std::string(".m-") + MarkToken(mark) + " { background: " + colour + "; }\n";
        css += std::string(".f-") + MarkToken(mark) + " { border-color: " + colour + "; }\n";
    }
    return css;
}

// The title goes in as it is, so it must be escaped already. The body is left open, and the caller
// closes it.
std::string Head(const std::string& title, Language language)
{
    return std::string("<!DOCTYPE html>\n<html lang=\"") + (language == Language::Portuguese ? "pt-BR" : "en") +
           "\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"viewport\" content=\"width=device-width, "
           "initial-scale=1\">\n<title>" +
           title + "</title>\n<style>" + Style() + "</style>\n</head>\n<body>\n";
}

// Binary keeps the CSV's line endings as they were made. The flush shows a full disk here, and a
// file that could not be opened fails the same check.
bool WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), std::streamsize(text.size()));
    return bool(file.flush());
}

// A folder's name as a path of one step: Student::folder is made so, and
// this keeps it so.
bool SafeFolder(const std::string& folder)
{
    // Empty, "." and ".." would name the students folder itself or its parent. They are refused by
    // name because the characters allowed below include the dot.
    if (folder.empty() || folder == "." || folder == "..")
        return false;
    return std::all_of(folder.begin(), folder.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

// A PNG the page shows: its file, relative to the page, and its size.
struct Shot {
    // Empty where there is no picture to show, and the pages test for that. The size is the file's
    // own, before any enlarging.
    std::string file;
    int width = 0;
    int height = 0;
};

// The prefix leads from the page to the picture's folder. The path is escaped as a link first and
// as HTML second. The alt text is put in as given, so callers escape it. The factor changes the
// size shown and not the file.
std::string Img(const Shot& shot, const std::string& prefix, const std::string& alt, int factor = 1)
{
    if (shot.file.empty())
        return "";
    return "<img src=\"" + EscapeHtml(EscapeLink(prefix + shot.file)) + "\" width=\"" +
           std::to_string(shot.width * factor) + "\" height=\"" + std::to_string(shot.height * factor) + "\" alt=\"" +
           alt + "\">";
}

// Whole-number division keeps the pixels even: a side of 50 gives 3, a side of 400 gives 0 and is
// raised to 1, and a side of 10 gives 16 and is held at 8. An empty shot gives 1 and avoids a
// division by zero.
int ShownFactor(const Shot& shot)
{
    const int side = std::max(shot.width, shot.height);
    return side > 0 ? std::clamp(kShownSide / side, 1, kLargestFactor) : 1;
}

// An empty picture or a failed write gives an empty shot, so the page leaves that picture out and
// is still written.
Shot Save(const RgbPicture& picture, const fs::path& folder, const std::string& name)
{
    Shot shot;
    if (!picture.Empty() && WritePng(folder / name, picture))
        shot = Shot{name, picture.width, picture.height};
    return shot;
}

// A student's (or the reference's) key on a picture, and what was made of it.
struct Cell {
    // Points into the class's own runs, or is null where the student has none for this key and
    // picture.
    const KeyRun* run = nullptr;
    // Set by RunFor where the student's run was matched by the operation's name, under another key
    // than the column's.
    bool byName = false;
    // The small one is made for the first usable picture alone, and the difference only where the
    // reference has a result too.
    Shot full, small, difference;
    std::string sizes; // where the result's size is not the reference's
};

// Holds the class by reference, so the class must outlive it and stay unchanged: the cells keep
// pointers into it.
class Writer {
public:
    Writer(const ClassRun& run, const fs::path& out, Language language) : run_(run), out_(out), language_(language)
    {
        // Holds indices into run.pictures. Below, u is a place in this list and p an index in
        // run.pictures. File names and originals_ go by p, the grids by u.
        for (size_t p = 0; p < run.pictures.size(); ++p) {
            if (run.pictures[p].refusal.empty())
                usable_.push_back(p);
        }
    }

    bool Write(std::string& error);

private:
    using Grid = std::vector<std::vector<Cell>>; // [column][usable picture]

    Grid MakeCells(const Student& student, bool isReference);
    void WritePictures();
    std::string ClassRow(const Student& student, const Grid& cells, bool isReference) const;
    std::string CellHtml(const Student& student, const Grid& cells, size_t c) const;
    std::string CellDetail(const Cell& cell, bool shortened) const;
    std::string StudentPage(const Student& student, const Grid& cells, bool isReference) const;
    const KeyRow* RowOf(const Student& student, const Cell& cell, const Column& column) const;
    std::string ColumnTitle(size_t c) const;
    std::string Help(const KeyRow& row) const;
    fs::path FolderOf(const Student& student) const { return out_ / "students" / student.folder; }

    // Not a copy: CellHtml tells the reference's row by comparing addresses with it.
    const ClassRun& run_;
    fs::path out_;
    Language language_;
    std::vector<size_t> usable_;
    // Kept in memory until the last student is done, as each one's results are compared with them.
    std::vector<std::vector<RgbPicture>> referenceResults_; // [column][usable picture]
    // Empty until Write has handled the reference.
    Grid referenceCells_;
    std::vector<Shot> originals_; // the pictures' thumbnails, by index in run.pictures
};

// Finds each run, reads its result picture, and saves what the pages show of it and the contact
// sheet. For the reference it also fills referenceResults_, so that call must come before any
// student's.
Writer::Grid Writer::MakeCells(const Student& student, bool isReference)
{
    const fs::path folder = FolderOf(student);
    std::error_code ignored;
    // A failure is not reported here. It shows when the student's page cannot be written into the
    // folder.
    fs::create_directories(folder, ignored);
    Grid grid(run_.columns.size(), std::vector<Cell>(usable_.size()));
    // Turned against the grid: the contact sheet has a row for each picture and a column for each
    // key, while the grid goes by column first.
    std::vector<std::vector<SheetCell>> sheet(usable_.size(), std::vector<SheetCell>(run_.columns.size()));
    if (isReference)
        referenceResults_.assign(run_.columns.size(), std::vector<RgbPicture>(usable_.size()));
    for (size_t c = 0; c < run_.columns.size(); ++c) {
        for (size_t u = 0; u < usable_.size(); ++u) {
            Cell& cell = grid[c][u];
            // Column, then picture index: "2-0" is the third column on the first picture. The pair
            // keeps the file names apart within a folder.
            const std::string name = std::to_string(c) + "-" + std::to_string(usable_[u]);
            cell.run = RunFor(run_, student, run_.columns[c], run_.pictures[usable_[u]].name, &cell.byName);
            SheetCell& sheetCell = sheet[u][c];
            // Set before the result is read, so a crashed or missing run still has its mark on the
            // contact sheet, without a thumbnail.
            sheetCell.mark = cell.run ? cell.run->mark : Mark::NoSuchKey;
            RgbPicture result;
            if (!cell.run || !ReadBmpPicture(cell.run->result, result))
                continue;
            cell.full = Save(result, folder, "result-" + name + ".png");
            sheetCell.thumbnail = Thumbnail(result, kThumbnailSide);
            // The class page shows a thumbnail of the first usable picture and no other.
            if (u == 0)
                cell.small = Save(sheetCell.thumbnail, folder, "small-" + name + ".png");
            if (isReference) {
                // Moved and not copied. The file and the thumbnail are made by now, and the loop
                // goes on at once, as result is empty afterwards.
                referenceResults_[c][u] = std::move(result);
                continue;
            }
            // Without a reference result for this very cell there is nothing to subtract. The
            // empty test comes before the indexing, which would otherwise go out of range.
            if (!run_.hasReference || referenceResults_.empty() || referenceResults_[c][u].Empty())
                continue;
            const RgbPicture& theirs = referenceResults_[c][u];
            cell.difference =
                Save(DifferencePicture(result, theirs, run_.tolerance), folder, "difference-" + name + ".png");
            // Sizes may differ where a key resizes the picture. The sentence is kept as plain text
            // and escaped when it is shown.
            if (result.width != theirs.width || result.height != theirs.height)
                cell.sizes = Fill(sentences::kClassSizesDiffer, language_, Size(result.width, result.height).c_str(),
                                  Size(theirs.width, theirs.height).c_str());
        }
    }
    SheetLabels labels;
    for (const Column& column : run_.columns)
        labels.columns.push_back(ShownSequence(column.keys));
    for (const size_t p : usable_)
        labels.rows.push_back(run_.pictures[p].name);
    // The sheet's legend lists only the marks that appear on it, in the order of kMarks.
    for (const Mark mark : kMarks) {
        const bool shown = std::any_of(sheet.begin(), sheet.end(), [&](const std::vector<SheetCell>& row) {
            return std::any_of(row.begin(), row.end(), [&](const SheetCell& cell) { return cell.mark == mark; });
        });
        if (shown)
            labels.legend.emplace_back(mark, MarkWord(mark, language_));
    }
    WritePng(folder / "sheet.png", ContactSheet(sheet, labels));
    return grid;
}

void Writer::WritePictures()
{
    const fs::path folder = out_ / "pictures";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // One place for each picture, refused ones too, so that the index in run.pictures fits. Those
    // left out keep an empty shot.
    originals_.assign(run_.pictures.size(), Shot());
    for (const size_t p : usable_) {
        RgbPicture picture;
        if (ReadBmpPicture(run_.pictures[p].path, picture))
            originals_[p] = Save(Thumbnail(picture, kThumbnailSide), folder, "small-" + std::to_string(p) + ".png");
    }
}

// The fourth text is added only where it says something other than the help, and carries its own
// language for browsers and screen readers.
std::string Writer::Help(const KeyRow& row) const
{
    std::string html = EscapeHtml(row.help);
    if (!row.portugueseHelp.empty() && row.portugueseHelp != row.help)
        html += " <span class=\"help-pt\" lang=\"pt-BR\">" + EscapeHtml(row.portugueseHelp) + "</span>";
    return html;
}

// A run matched by name carries the student's own key, and the row has to be looked up under that
// one. Without a run the column's key is used. The first row with the key wins.
const KeyRow* Writer::RowOf(const Student& student, const Cell& cell, const Column& column) const
{
    const std::string& keys = cell.run ? cell.run->keys : column.keys;
    for (const KeyRow& row : student.rows) {
        if (row.keys == keys)
            return &row;
    }
    return nullptr;
}

// The words come from the first table with a row for the key: the reference's, then the students'
// in order.
std::string Writer::ColumnTitle(size_t c) const
{
    const Column& column = run_.columns[c];
    std::string title = "<span class=\"keys\">" + EscapeHtml(ShownSequence(column.keys)) + "</span>";
    const KeyRow* row = nullptr;
    const auto find = [&](const Student& student) {
        for (const KeyRow& candidate : student.rows) {
            // The test of row makes the first match stand, since the search goes on through the
            // later tables.
            if (!row && candidate.keys == column.keys)
                row = &candidate;
        }
    };
    if (run_.hasReference)
        find(run_.reference);
    for (const Student& student : run_.students)
        find(student);
    // Starts from the row's help. A Portuguese page takes the fourth text instead, unless it is
    // empty.
    std::string words = row ? row->help : "";
    if (row && language_ == Language::Portuguese && !row->portugueseHelp.empty())
        words = row->portugueseHelp;
    if (!words.empty())
        title += "<span class=\"op\">" + EscapeHtml(Shortened(words, kShortDetail)) + "</span>";
    if (!column.operation.empty())
        title += "<span class=\"op\"><code>" + EscapeHtml(column.operation) + "</code></span>";
    return title;
}

// The lines under a badge, as HTML. The class page asks for the shortened form and the student's
// page for the whole detail.
std::string Writer::CellDetail(const Cell& cell, bool shortened) const
{
    if (!cell.run)
        return "";
    const KeyRun& r = *cell.run;
    std::string html;
    // Puts its text in unescaped, so each caller below escapes first.
    const auto line = [&](const std::string& text) { html += "<div class=\"detail\">" + text + "</div>"; };
    if (cell.byName)
        line(Say(sentences::kClassBoundToKey, language_, ShownSequence(r.keys).c_str()));
    // A key that changed nothing also gets the figures if the comparison found a difference, which
    // tells it from a key whose reference result looks the same.
    if (r.mark == Mark::Differs || (r.mark == Mark::ChangedNothing && r.compared && r.largestDifference > 0))
        line(Say(sentences::kClassDiffersBy, language_, Percent(r.differingShare, language_).c_str(),
                 r.largestDifference));
    // Different sizes take the place of the run's own detail. Same and Ran have their detail left
    // out, as the badge says enough.
    if (!cell.sizes.empty())
        line(EscapeHtml(cell.sizes));
    else if (!r.detail.empty() && r.mark != Mark::Same && r.mark != Mark::Ran)
        line(EscapeHtml(shortened ? Shortened(r.detail, kShortDetail) : r.detail));
    return html;
}

std::string Writer::CellHtml(const Student& student, const Grid& cells, size_t c) const
{
    // The fragment after the escaping, which would make its # a file name's.
    const std::string page = EscapeLink("students/" + student.folder + "/index.html") + "#c" + std::to_string(c);
    // With no usable picture, cells[c] is empty and must not be indexed.
    if (usable_.empty())
        return "<td class=\"cell\"></td>";
    // The first usable picture speaks for the cell. The others are only counted further down.
    const Cell& cell = cells[c][0];
    const Mark mark = cell.run ? cell.run->mark : Mark::NoSuchKey;
    const std::string token = MarkToken(mark);
    // A key of another student's that this one does not have is no fault:
    // said quietly, and not at all on the reference's row.
    if (mark == Mark::NoSuchKey && !run_.columns[c].fromReference)
        return "<td class=\"cell\">" +
               (&student == &run_.reference
                    ? ""
                    : "<span class=\"quiet detail\">" + EscapeHtml(MarkWord(mark, language_)) + "</span>") +
               "</td>";
    std::string html = "<td class=\"cell\">";
    const std::string alt =
        EscapeHtml(ShownSequence(run_.columns[c].keys) + " \xc2\xb7 " + run_.pictures[usable_[0]].name);
    // The frame has the mark's colour either way. Without a picture an empty striped box stands
    // in, and it still links to the key's section on the student's page.
    if (!cell.small.file.empty())
        html += "<a class=\"thumb f-" + token + "\" href=\"" + EscapeHtml(page) + "\">" +
                Img(cell.small, "students/" + student.folder + "/", alt) + "</a>";
    else
        html += "<a class=\"thumb none f-" + token + "\" href=\"" + EscapeHtml(page) + "\"></a>";
    html += Badge(mark, language_) + CellDetail(cell, true);
    // Where the other pictures say something else, so that a fault seen
    // only on the odd-sized picture is not hidden behind the first.
    std::map<Mark, int> others;
    for (size_t u = 1; u < usable_.size(); ++u) {
        // Counted only where it differs from the first: with Same on the first picture and then
        // Crashed, Crashed and Same, the cell adds one badge with a count of 2.
        const Mark other = cells[c][u].run ? cells[c][u].run->mark : Mark::NoSuchKey;
        if (other != mark)
            ++others[other];
    }
    if (!others.empty()) {
        html += "<div class=\"others\">" + Say(sentences::kClassOtherPictures, language_);
        // A map goes through its keys in order, so the badges follow the order of the Mark values.
        for (const auto& [other, count] : others)
            html += " " + Badge(other, language_) + " \xc3\x97" + std::to_string(count);
        html += "</div>";
    }
    return html + "</td>";
}

// Empty where no tests were handed in, so the callers can add it without asking.
std::string TestsLine(const TestsOutcome& tests, Language language)
{
    if (!tests.handedIn)
        return "";
    if (!tests.built)
        return "<div class=\"tests\">" + Badge(Mark::DidNotCompile, language) + " " +
               Say(sentences::kClassTestsNotBuilt, language) + "</div>";
    return "<div class=\"tests\">" + Say(sentences::kClassTestsResult, language, tests.passed, tests.failed) + "</div>";
}

// One row of the class table. Its links start at the class page, hence the folder in front of
// each, whereas the student's own page names the same files directly.
std::string Writer::ClassRow(const Student& student, const Grid& cells, bool isReference) const
{
    const std::string folder = "students/" + student.folder + "/";
    std::string html = isReference ? "<tr class=\"reference\">" : "<tr>";
    html += "<th><a class=\"name\" href=\"" + EscapeHtml(EscapeLink(folder + "index.html")) + "\">" +
            EscapeHtml(student.name) + "</a>";
    if (!student.id.empty())
        html += " <span class=\"id\">" + EscapeHtml(student.id) + "</span>";
    html += TestsLine(student.tests, language_);
    html += "<div class=\"id\"><a href=\"" + EscapeHtml(EscapeLink(folder + "sheet.png")) + "\">" +
            Say(sentences::kClassSheetLink, language_) + "</a></div></th>";
    const bool failed = !student.problem.empty() || !student.compileError.empty();
    if (failed || run_.columns.empty()) {
        // The problem comes first, as it does in FillUnrunCells, so the page and the CSV give the
        // same mark.
        const Mark mark = !student.problem.empty() ? Mark::NoOperations : Mark::DidNotCompile;
        const std::string& detail = !student.problem.empty() ? student.problem : student.compileError;
        // One cell across all the columns, as the same error under each key would say nothing
        // more. The floor of one avoids a span of zero where no column exists.
        html += "<td colspan=\"" + std::to_string(std::max<size_t>(1, run_.columns.size())) + "\">";
        if (failed)
            html +=
                Badge(mark, language_) + " <code class=\"detail\">" + EscapeHtml(Shortened(detail, 400)) + "</code>";
        else
            html += "<span class=\"quiet\">" + Say(sentences::kClassNoKeys, language_) + "</span>";
        return html + "</td></tr>\n";
    }
    // In the same order as the headings that Write makes, which is what keeps the cells under
    // their keys.
    for (size_t c = 0; c < run_.columns.size(); ++c)
        html += CellHtml(student, cells, c);
    return html + "</tr>\n";
}

// A complete page of its own. Its links are relative to the student's folder, so the class page is
// two steps up and the reference's pictures are in the folder beside it.
std::string Writer::StudentPage(const Student& student, const Grid& cells, bool isReference) const
{
    // False on the reference's own page and on a sheet. Both the headings and the rows below ask
    // it, which keeps their numbers of cells equal.
    const bool compared = run_.hasReference && !isReference;
    const std::string title = EscapeHtml(student.name);
    std::string html = Head(title, language_);
    html += "<header><p><a href=\"../../index.html\">\xe2\x86\x90 " + Say(sentences::kClassBackToClass, language_) +
            "</a></p>\n<h1>" + title + "</h1>\n";
    if (!student.id.empty())
        html += "<p class=\"id\">" + EscapeHtml(student.id) + "</p>\n";
    html += "<p><a href=\"sheet.png\">" + Say(sentences::kClassSheetLink, language_) + "</a>";
    const fs::path folder = FolderOf(student);
    std::error_code ignored;
    // The logs are linked only where they exist.
    if (fs::exists(folder / "build.log", ignored))
        html += " \xc2\xb7 <a href=\"build.log\">" + Say(sentences::kClassBuildLog, language_) + "</a>";
    if (fs::exists(folder / "tests.log", ignored))
        html += " \xc2\xb7 <a href=\"tests.log\">" + Say(sentences::kClassTestsLog, language_) + "</a>";
    html += "</p>\n";
    if (!student.files.empty()) {
        html += "<p class=\"quiet\">" + Say(sentences::kClassFiles, language_);
        for (const std::string& file : student.files) {
            // A name of one step only: the link stays in their folder.
            const bool plain = file.find('/') == std::string::npos && file != "." && file != "..";
            // The name is read as UTF-8 for the file system. A file that is not there is still
            // listed, without a link.
            if (plain && fs::exists(student.operations / fs::u8path(file), ignored))
                html += " <a href=\"" + EscapeHtml(EscapeLink("operations/" + file)) + "\"><code>" + EscapeHtml(file) +
                        "</code></a>";
            else
                html += " <code>" + EscapeHtml(file) + "</code>";
        }
        html += "</p>\n";
    }
    html += TestsLine(student.tests, language_);
    // Failed tests are listed by name, and the first error or failure follows in full.
    if (student.tests.handedIn && (!student.tests.failures.empty() || !student.tests.detail.empty())) {
        html += "<ul class=\"detail\">";
        for (const std::string& failure : student.tests.failures)
            html += "<li><code>" + EscapeHtml(failure) + "</code></li>";
        html += "</ul>";
        if (!student.tests.detail.empty())
            html += "<pre>" + EscapeHtml(student.tests.detail) + "</pre>";
    }
    if (!student.problem.empty())
        html += "<p>" + Badge(Mark::NoOperations, language_) + "</p><pre>" + EscapeHtml(student.problem) + "</pre>\n";
    if (!student.compileError.empty())
        html +=
            "<p>" + Badge(Mark::DidNotCompile, language_) + "</p><pre>" + EscapeHtml(student.compileError) + "</pre>\n";
    html += "</header>\n<main>\n";
    if (compared)
        html += "<p class=\"quiet\">" + Say(sentences::kClassDifferenceNote, language_) + "</p>\n";
    // Used as the prefix of the reference's pictures, which are linked from its folder and not
    // copied to each student.
    const std::string reference = "../" + run_.reference.folder + "/";
    // After a problem or a compile error no section is written. The header has told why, and each
    // section would only repeat it.
    for (size_t c = 0; c < run_.columns.size() && student.problem.empty() && student.compileError.empty(); ++c) {
        const Column& column = run_.columns[c];
        // The id is the fragment that CellHtml puts at the end of its links, so the two have to
        // change together.
        html += "<section class=\"key\" id=\"c" + std::to_string(c) + "\">\n<h2><span class=\"keys\">" +
                EscapeHtml(ShownSequence(column.keys)) + "</span> ";
        // Null where no picture is usable, and each use below tests for it.
        const Cell* first = usable_.empty() ? nullptr : &cells[c][0];
        // The student's own row comes first, under the key they bound the operation to.
        const KeyRow* row = first ? RowOf(student, *first, column) : nullptr;
        // A key the student lacks is told by the reference's words for it.
        if (!row && run_.hasReference)
            row = RowOf(run_.reference, Cell(), column);
        // May still be null, for a key that neither table has. The heading then shows the key
        // alone.
        if (row)
            html += Help(*row);
        if (!column.operation.empty())
            html += " <code class=\"quiet\">" + EscapeHtml(column.operation) + "</code>";
        html += "</h2>\n";
        if (first && first->byName && first->run)
            html +=
                "<p>" + Say(sentences::kClassBoundToKey, language_, ShownSequence(first->run->keys).c_str()) + "</p>\n";
        html += "<table class=\"runs\"><thead><tr><th>" + Say(sentences::kClassPictureHeading, language_) + "</th>";
        if (compared)
            html += "<th>" + Say(sentences::kClassReferenceName, language_) + "</th>";
        html += "<th>" + Say(sentences::kClassTheirResult, language_) + "</th>";
        if (compared)
            html += "<th>" + Say(sentences::kClassDifference, language_) + "</th>";
        // The last heading is empty, above the badge and its details. A row has five cells with a
        // comparison and three without.
        html += "<th></th></tr></thead>\n<tbody>\n";
        for (size_t u = 0; u < usable_.size(); ++u) {
            const Cell& cell = cells[c][u];
            const Picture& picture = run_.pictures[usable_[u]];
            const Mark mark = cell.run ? cell.run->mark : Mark::NoSuchKey;
            const std::string alt = EscapeHtml(ShownSequence(column.keys) + " \xc2\xb7 " + picture.name);
            // The original is shown at thumbnail size, from the pictures folder that all students
            // share.
            html += "<tr><th><figure>" + Img(originals_[usable_[u]], "../../pictures/", alt) + "<figcaption>" +
                    EscapeHtml(picture.name) + "<br>" + Size(picture.width, picture.height) +
                    "</figcaption></figure></th>";
            if (compared) {
                const Cell& theirs = referenceCells_.empty() ? cell : referenceCells_[c][u];
                html += "<td>" + Img(theirs.full, reference, alt, ShownFactor(theirs.full)) + "</td>";
            }
            html += "<td>";
            // The frame repeats the mark's colour around the result. A run without a result leaves
            // the cell empty.
            if (!cell.full.file.empty())
                html += "<span class=\"framed f-" + std::string(MarkToken(mark)) + "\">" +
                        Img(cell.full, "", alt, ShownFactor(cell.full)) + "</span>";
            html += "</td>";
            if (compared)
                html += "<td>" + Img(cell.difference, "", alt, ShownFactor(cell.difference)) + "</td>";
            html += "<td>" + Badge(mark, language_) + CellDetail(cell, false);
            // These three marks mean that nothing ran, so a time of 0 would mislead. The CSV
            // leaves the same ones out.
            if (cell.run && mark != Mark::NoSuchKey && mark != Mark::DidNotCompile && mark != Mark::NoOperations)
                html += "<div class=\"detail\">" +
                        Say(sentences::kClassSeconds, language_, Decimal(cell.run->seconds, 3, language_).c_str()) +
                        "</div>";
            html += "</td></tr>\n";
        }
        html += "</tbody></table>\n</section>\n";
    }
    html += "<section class=\"sheet\"><p class=\"quiet\">" + Say(sentences::kClassSheetNote, language_) +
            "</p><img src=\"sheet.png\" alt=\"" + Say(sentences::kClassSheetLink, language_) + "\"></section>\n";
    return html + "</main>\n</body>\n</html>\n";
}

// Thumbnails come first because the student pages show them, then the reference because the
// students are compared with it, then the students, then the class page from the rows they left.
// The first page that cannot be written ends it, with its path in error.
bool Writer::Write(std::string& error)
{
    std::error_code ignored;
    fs::create_directories(out_ / "students", ignored);
    WritePictures();
    std::string rows;
    // Writes one student's page and adds their row, so the rows stand in the order of the calls,
    // with the reference on top.
    const auto page = [&](const Student& student, const Grid& cells, bool isReference) {
        const fs::path file = FolderOf(student) / "index.html";
        if (!WriteText(file, StudentPage(student, cells, isReference))) {
            error = file.string();
            return false;
        }
        rows += ClassRow(student, cells, isReference);
        return true;
    };
    if (run_.hasReference && SafeFolder(run_.reference.folder)) {
        referenceCells_ = MakeCells(run_.reference, true);
        if (!page(run_.reference, referenceCells_, true))
            return false;
    }
    for (const Student& student : run_.students) {
        // The grid is dropped after each student, so a large class needs no more memory for cells
        // than its largest student. A folder name that SafeFolder refuses leaves that student out
        // of the pages and rows.
        if (SafeFolder(student.folder) && !page(student, MakeCells(student, false), false))
            return false;
    }

    // Without a reference it is make sheet's page, of one student's own.
    const std::string title =
        Say(run_.hasReference ? sentences::kClassPageTitle : sentences::kClassSheetTitle, language_);
    // Say has escaped the title already, so it goes into the head and the heading as it is.
    std::string html = Head(title, language_);
    html += "<header>\n<h1>" + title + "</h1>\n<p class=\"summary\">" +
            Say(sentences::kClassPageSummary, language_, int(run_.students.size()), int(run_.columns.size()),
                int(usable_.size())) +
            "</p>\n<p>";
    // The tolerance is stated at the top, since "same" allows small differences. Without a
    // reference a sentence says so in its place.
    if (run_.hasReference)
        html += Badge(Mark::Same, language_) + " " + MarkMeaning(Mark::Same, run_, language_) + ". ";
    else
        html += Say(sentences::kClassNoReference, language_) + " ";
    html +=
        Say(sentences::kClassBounds, language_, Decimal(run_.secondsBound, 0, language_).c_str(), run_.megabytesBound) +
        "</p>\n</header>\n<main>\n<div class=\"scroll\"><table class=\"class\">\n<thead><tr><th>" +
        Say(sentences::kClassStudentHeading, language_) + "</th>";
    // One heading for each column, after the students' heading above and in the order of
    // ClassRow's cells.
    for (size_t c = 0; c < run_.columns.size(); ++c)
        html += "<th class=\"column\">" + ColumnTitle(c) + "</th>";
    html += "</tr></thead>\n<tbody>\n" + rows + "</tbody></table></div>\n";
    html += "<p><a href=\"class.csv\">" + Say(sentences::kClassCsvLink, language_) + "</a></p>\n";
    html += "<section class=\"legend\"><h2>" + Say(sentences::kClassLegendHeading, language_) + "</h2><dl>\n";
    for (const Mark mark : kMarks) {
        // Same and Differs need a reference, so a sheet's legend does without them.
        if (run_.hasReference || (mark != Mark::Same && mark != Mark::Differs))
            html += "<dt>" + Badge(mark, language_) + "</dt><dd>" + MarkMeaning(mark, run_, language_) + "</dd>\n";
    }
    html += "</dl></section>\n<section><h2>" + Say(sentences::kClassPicturesHeading, language_) +
            "</h2>\n<div class=\"pictures\">\n";
    // The usable pictures close the page with their sizes.
    for (const size_t p : usable_) {
        const Picture& picture = run_.pictures[p];
        html += "<figure>" + Img(originals_[p], "pictures/", EscapeHtml(picture.name)) + "<figcaption>" +
                EscapeHtml(picture.name) + "<br>" + Size(picture.width, picture.height) + "</figcaption></figure>\n";
    }
    html += "</div>\n";
    // Shown only where some picture was refused, each with the reader's reason, so that a teacher
    // does not look for it in vain.
    if (usable_.size() < run_.pictures.size()) {
        html += "<p>" + Say(sentences::kClassPicturesLeftOut, language_) + "</p>\n<ul>\n";
        for (const Picture& picture : run_.pictures) {
            if (!picture.refusal.empty())
                html += "<li><code>" + EscapeHtml(picture.name) + "</code>: " + EscapeHtml(picture.refusal) + "</li>\n";
        }
        html += "</ul>\n";
    }
    html += "</section>\n</main>\n</body>\n</html>\n";
    // Written after the students' pages, so the links of a new class page lead to pages that are
    // already there.
    for (const auto& [name, text] : {std::pair<const char*, std::string>{"index.html", html},
                                     std::pair<const char*, std::string>{"class.csv", ClassCsv(run_)}}) {
        if (!WriteText(out_ / name, text)) {
            error = (out_ / name).string();
            return false;
        }
    }
    return true;
}

} // namespace

// The Writer lives for this one call, so nothing is carried over to the next.
bool WriteClassPages(const ClassRun& run, const fs::path& out, Language language, std::string& error)
{
    return Writer(run, out, language).Write(error);
}

// The word for people, in their language, where MarkToken's is the fixed one for the CSV and the
// style names. It is plain text, and the callers in this file escape it for HTML.
const char* MarkWord(Mark mark, Language language)
{
    switch (mark) {
    case Mark::Same: return sentences::kClassMarkSame.In(language);
    case Mark::Differs: return sentences::kClassMarkDiffers.In(language);
    case Mark::Ran: return sentences::kClassMarkRan.In(language);
    case Mark::ChangedNothing: return sentences::kClassMarkChangedNothing.In(language);
    case Mark::Wrapped: return sentences::kClassMarkWrapped.In(language);
    case Mark::Crashed: return sentences::kClassMarkCrashed.In(language);
    case Mark::TooSlow: return sentences::kClassMarkTooSlow.In(language);
    case Mark::TooMuchMemory: return sentences::kClassMarkTooMuchMemory.In(language);
    case Mark::NoSuchKey: return sentences::kClassMarkNoSuchKey.In(language);
    case Mark::DidNotCompile: return sentences::kClassMarkDidNotCompile.In(language);
    case Mark::NoOperations: return sentences::kClassMarkNoOperations.In(language);
    }
    return "";
}

} // namespace classtool
