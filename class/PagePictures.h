// The pages' pictures: results read from their BMP files, written as PNG
// (which every browser shows; BMP not everywhere), made small for the
// class's table, and the difference from the reference's.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ClassModel.h"
#include "RgbPicture.h"

namespace classtool {

RgbPicture BlankPicture(int width, int height, uint32_t rgb);

// False where the project's reader refuses the file.
bool ReadBmpPicture(const fs::path& path, RgbPicture& picture);

// With libpng; false where the file cannot be written.
bool WritePng(const fs::path& path, const RgbPicture& picture);

// At most `longest` pixels on its longer side, by nearest neighbour so that
// a pixel stays a pixel: larger pictures shrink, smaller ones grow by a
// whole factor.
RgbPicture Thumbnail(const RgbPicture& picture, int longest);

// Where the two differ beyond the tolerance, in red (the stronger the
// larger the difference); elsewhere the reference's picture, faded to
// light grey. Empty where their sizes differ.
RgbPicture DifferencePicture(const RgbPicture& student, const RgbPicture& reference, int tolerance);

// The colour a mark is shown in, on the pages and the contact sheet.
uint32_t MarkColour(Mark mark);

// The largest side of a thumbnail, on the class's page and the sheet.
constexpr int kThumbnailSide = 96;

struct SheetCell {
    Mark mark = Mark::Ran;
    RgbPicture thumbnail; // empty where there is no result
};

// What the contact sheet says, so that it reads alone on paper: each
// column's keys above it, each row's picture beside it, and the marks it
// shows with their words below.
struct SheetLabels {
    std::vector<std::string> columns;
    std::vector<std::string> rows;
    std::vector<std::pair<Mark, std::string>> legend;
};

// A student's contact sheet: the cells in rows (a row per picture, a cell
// per column), each thumbnail centred in a square framed in its mark's
// colour; a cell without a result is crossed in that colour.
RgbPicture ContactSheet(const std::vector<std::vector<SheetCell>>& rows, const SheetLabels& labels = {});

} // namespace classtool
