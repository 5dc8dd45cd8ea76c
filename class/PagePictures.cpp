/*
 * Turns BMP results into the pictures shown for a class: thumbnails, differences from the
 * reference, and a contact sheet of many cells. ReadBmpPicture gives rows from the top, three
 * bytes a pixel without padding, and the other functions work on that form until WritePng stores
 * it. Failure is told by false or by an empty picture, which ContactSheet draws as a crossed box.
 * MarkColour serves both the cells' frames and the legend, so the two agree.
 */
#include "PagePictures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "PngWriter.h"
#include "SheetFont.h"
#include "bmp/BmpReader.h"

namespace classtool {

// The colour is 0xRRGGBB, red in the high byte.
RgbPicture BlankPicture(int width, int height, uint32_t rgb)
{
    RgbPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < picture.rgb.size(); i += 3) {
        picture.rgb[i] = uint8_t(rgb >> 16);
        picture.rgb[i + 1] = uint8_t(rgb >> 8);
        picture.rgb[i + 2] = uint8_t(rgb);
    }
    return picture;
}

// On failure the picture is left as it was. The record is this function's to free once its rows
// are copied.
bool ReadBmpPicture(const fs::path& path, RgbPicture& picture)
{
    if (path.empty())
        return false;
    const BmpDecodeResult result = ReadBmpFile(path.string().c_str());
    if (!result.record)
        return false;
    const AUX_RGBImageRec& record = *result.record;
    picture.width = record.sizeX;
    picture.height = record.sizeY;
    picture.rgb.resize(PixelBytes(record));
    const size_t row = size_t(record.sizeX) * 3;
    // The record's rows run from the bottom.
    for (int y = 0; y < record.sizeY; ++y)
        std::copy_n(record.data + size_t(record.sizeY - 1 - y) * row, row, picture.rgb.data() + size_t(y) * row);
    DeletePixelRecord(result.record);
    return true;
}

bool WritePng(const fs::path& path, const RgbPicture& picture)
{
    if (picture.Empty())
        return false;
    // Thousands of pictures a class: speed before the last byte.
    constexpr int kCompression = 3;
    const bool ok = WritePngRows(
        path.string().c_str(), picture.width, picture.height, [&](int y) { return picture.At(0, y); }, kCompression);
    // A failed write may leave part of a file behind, which would pass for a picture.
    if (!ok)
        std::remove(path.string().c_str());
    return ok;
}

// Takes single source pixels and never mixes them, so a thumbnail shows no colour the picture
// lacks.
RgbPicture Thumbnail(const RgbPicture& picture, int longest)
{
    if (picture.Empty())
        return picture;
    const int side = std::max(picture.width, picture.height);
    int width, height;
    if (side > longest) {
        // Adding half the side rounds to the nearest, and the lower bound keeps thin pictures
        // visible: 400 x 1 with a longest side of 100 would come to 100 x 0, and becomes 100 x 1.
        width = std::max(1, int((long(picture.width) * longest + side / 2) / side));
        height = std::max(1, int((long(picture.height) * longest + side / 2) / side));
    } else {
        // Small pictures grow by a whole factor, so their pixels stay equal squares: 30 x 20 with
        // a longest side of 100 takes a factor of 3 and becomes 90 x 60.
        const int factor = longest / side;
        width = picture.width * factor;
        height = picture.height * factor;
    }
    RgbPicture small = BlankPicture(width, height, 0);
    for (int y = 0; y < height; ++y) {
        // The source pixel under the middle of the small one.
        const int sy = int((2 * long(y) + 1) * picture.height / (2 * long(height)));
        for (int x = 0; x < width; ++x) {
            // Going from 8 columns to 4 takes columns 1, 3, 5 and 7. As 2x + 1 is below twice the
            // width, the result stays inside the source.
            const int sx = int((2 * long(x) + 1) * picture.width / (2 * long(width)));
            std::copy_n(picture.At(sx, sy), 3, small.At(x, y));
        }
    }
    return small;
}

// Pictures of different sizes have no matching pixels, and give an empty picture.
RgbPicture DifferencePicture(const RgbPicture& student, const RgbPicture& reference, int tolerance)
{
    if (student.width != reference.width || student.height != reference.height || student.Empty())
        return RgbPicture();
    RgbPicture out = BlankPicture(student.width, student.height, 0);
    for (size_t i = 0; i < out.rgb.size(); i += 3) {
        int largest = 0;
        for (size_t c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(int(student.rgb[i + c]) - int(reference.rgb[i + c])));
        // A difference equal to the tolerance counts as none, as it does for the mark Same.
        if (largest > tolerance) {
            // Starts at half brightness so that slight differences can be seen: 1 gives 128, and
            // 255 gives 255, still within a byte.
            out.rgb[i] = uint8_t(128 + largest / 2);
            out.rgb[i + 1] = 0;
            out.rgb[i + 2] = 0;
        } else {
            // Intensity with the viewer's weights, faded to 192..255.
            const int intensity = (30 * reference.rgb[i] + 59 * reference.rgb[i + 1] + 11 * reference.rgb[i + 2]) / 100;
            const uint8_t faded = uint8_t(192 + intensity / 4);
            out.rgb[i] = out.rgb[i + 1] = out.rgb[i + 2] = faded;
        }
    }
    return out;
}

// Each dark enough for white words on it (a contrast of 4.5 or near), and
// apart from the others in hue or lightness.
uint32_t MarkColour(Mark mark)
{
    // Without a default, a compiler can warn of a mark that has no colour here.
    switch (mark) {
    case Mark::Same: return 0x2e7d32;
    case Mark::Differs: return 0xd84315;
    case Mark::Ran: return 0x1565c0;
    case Mark::ChangedNothing: return 0x607d8b;
    case Mark::Wrapped: return 0x8e24aa;
    case Mark::Crashed: return 0xc62828;
    case Mark::TooSlow: return 0x795548;
    case Mark::TooMuchMemory: return 0xad1457;
    case Mark::NoSuchKey: return 0x757575;
    case Mark::DidNotCompile: return 0x212121;
    case Mark::NoOperations: return 0x37474f;
    }
    return 0;
}

namespace {

constexpr int kSheetMargin = 10;
constexpr int kSheetFrame = 4;
constexpr int kSheetGap = 6;
constexpr int kSheetCell = kThumbnailSide + 2 * kSheetFrame;
constexpr uint32_t kSheetText = 0x1d2128;
constexpr int kSwatch = 10;
constexpr int kLegendLine = 18;
constexpr int kLegendWidth = 400;
constexpr size_t kLabelLines = 8;

// The swatch, 4 pixels, the letters, then 12 pixels before the next item. Both legend loops in
// ContactSheet measure with this, so that they break lines alike.
int LegendItemWidth(const std::string& word)
{
    return kSwatch + 4 + int(SheetLetters(word).size()) * kGlyphAdvance + 12;
}

// Does no clipping: the rectangle has to lie within the picture.
void Fill(RgbPicture& picture, int x0, int y0, int width, int height, uint32_t rgb)
{
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) {
            uint8_t* p = picture.At(x, y);
            p[0] = uint8_t(rgb >> 16), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb);
        }
    }
}

} // namespace

// Measures everything first, since the sheet's size is fixed once it is made, then draws the
// labels, the legend and the cells. Rows may differ in length: the longest sets the width and the
// others leave white.
RgbPicture ContactSheet(const std::vector<std::vector<SheetCell>>& rows, const SheetLabels& labels)
{
    size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    // Gaps lie between cells only: three cells take two gaps, and none take no space.
    const auto span = [](size_t cells) { return int(cells) * kSheetCell + (cells ? int(cells - 1) * kSheetGap : 0); };
    // The keys in letters twice the font's size, as many as a cell is wide;
    // the pictures' names at the font's size, in lines as wide as a cell.
    const int left = kSheetMargin + (labels.rows.empty() ? 0 : kSheetCell + kSheetGap);
    const int top = kSheetMargin + (labels.columns.empty() ? 0 : 2 * kGlyphHeight + kSheetGap);
    // At least 420 pixels, so that the legend has room under a single column.
    const int width = std::max(left + span(columns) + kSheetMargin, 2 * kSheetMargin + kLegendWidth);
    int legendLines = 0;
    // Starting at the right edge makes the first item open a line, so an empty legend counts no
    // lines.
    for (int x = width, i = 0; i < int(labels.legend.size()); ++i) {
        const int item = LegendItemWidth(labels.legend[size_t(i)].second);
        if (x + item > width - kSheetMargin) {
            ++legendLines;
            x = kSheetMargin;
        }
        x += item;
    }
    const int gridBottom = top + span(rows.size());
    const int height = gridBottom + (legendLines ? kSheetGap * 2 + legendLines * kLegendLine : 0) + kSheetMargin;
    RgbPicture sheet = BlankPicture(width, height, 0xffffff);
    for (size_t c = 0; c < labels.columns.size() && c < columns; ++c)
        DrawText(sheet, left + int(c) * (kSheetCell + kSheetGap), kSheetMargin, labels.columns[c], 2, kSheetText,
                 kSheetCell / (2 * kGlyphAdvance));
    for (size_t r = 0; r < labels.rows.size() && r < rows.size(); ++r) {
        const std::string letters = SheetLetters(labels.rows[r]);
        const size_t perLine = kSheetCell / kGlyphAdvance;
        // Cuts the name by length alone, wherever that falls in a word, and drops what is left
        // after kLabelLines lines.
        for (size_t at = 0, line = 0; at < letters.size() && line < kLabelLines; at += perLine, ++line)
            DrawText(sheet, kSheetMargin, top + int(r) * (kSheetCell + kSheetGap) + int(line) * kLegendLine / 2 + 2,
                     letters.substr(at, perLine), 1, kSheetText);
    }
    // Starts one line too high, at gridBottom - 6, because the first item moves down by 18 at
    // once. The first line is then at gridBottom + 12, the two gaps that the height allows for.
    for (int x = width, y = gridBottom + kSheetGap - kLegendLine + kSheetGap, i = 0; i < int(labels.legend.size());
         ++i) {
        const auto& [mark, word] = labels.legend[size_t(i)];
        const int item = LegendItemWidth(word);
        if (x + item > width - kSheetMargin) {
            x = kSheetMargin;
            y += kLegendLine;
        }
        Fill(sheet, x, y, kSwatch, kSwatch, MarkColour(mark));
        DrawText(sheet, x + kSwatch + 4, y + (kSwatch - kGlyphHeight) / 2, word, 1, kSheetText);
        x += item;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const SheetCell& cell = rows[r][c];
            const int x0 = left + int(c) * (kSheetCell + kSheetGap);
            const int y0 = top + int(r) * (kSheetCell + kSheetGap);
            const uint32_t colour = MarkColour(cell.mark);
            // Fills the whole cell; what is drawn over it leaves this colour as a frame 4 pixels
            // wide.
            Fill(sheet, x0, y0, kSheetCell, kSheetCell, colour);
            const int inner = x0 + kSheetFrame, innerTop = y0 + kSheetFrame;
            const RgbPicture& small = cell.thumbnail;
            // A thumbnail larger than its box would run over the frame and the cells beside it, so
            // it gets the cross as well.
            if (small.Empty() || small.width > kThumbnailSide || small.height > kThumbnailSide) {
                Fill(sheet, inner, innerTop, kThumbnailSide, kThumbnailSide, 0xeeeeee);
                for (int i = 0; i < kThumbnailSide; ++i) {
                    // Makes each diagonal two pixels thick; the test on i + t keeps the last row's
                    // second pixel inside the box.
                    for (int t = 0; t < 2 && i + t < kThumbnailSide; ++t) {
                        Fill(sheet, inner + i + t, innerTop + i, 1, 1, colour);
                        Fill(sheet, inner + kThumbnailSide - 1 - i - t, innerTop + i, 1, 1, colour);
                    }
                }
                continue;
            }
            Fill(sheet, inner, innerTop, kThumbnailSide, kThumbnailSide, 0xffffff);
            // These are the thumbnail's own corner and hide the grid's left and top. An odd pixel
            // of spare room goes to the right or the bottom: 5 spare pixels are split into 2 and
            // 3.
            const int left = inner + (kThumbnailSide - small.width) / 2;
            const int top = innerTop + (kThumbnailSide - small.height) / 2;
            for (int y = 0; y < small.height; ++y)
                std::copy_n(small.At(0, y), size_t(small.width) * 3, sheet.At(left, top + y));
        }
    }
    return sheet;
}

} // namespace classtool
