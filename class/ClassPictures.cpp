#include "ClassPictures.h"

#include <cstdint>
#include <fstream>
#include <functional>

#include "BmpRefusal.h"
#include "BmpWriter.h"
#include "EaglePicture.h"
#include "ImageClass.h"
#include "bmp/BmpReader.h"

namespace classtool {

namespace {

// A drawn picture: its colour at (x, y), y counted from the top as the
// picture is seen.
struct DrawnPicture {
    const char* name;
    int width;
    int height;
    std::function<uint32_t(int, int)> rgbAt;
};

uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// Each of 0..255 in every channel alone and in grey, then mixed: a
// negative, a brightening or a threshold shows at once where it wraps or
// where it is one off, which the eagle's few colours hide.
uint32_t EveryValue(int x, int y)
{
    switch (y / 4) {
    case 0: return Rgb(x, x, x);
    case 1: return Rgb(x, 0, 0);
    case 2: return Rgb(0, x, 0);
    case 3: return Rgb(0, 0, x);
    case 4: return Rgb(x, 255 - x, (x + 128) % 256);
    default: return Rgb(255 - x, (x + 85) % 256, (x + 170) % 256);
    }
}

constexpr int kLinesWidth = 64;
constexpr int kLinesHeight = 48;

// One-pixel lines, a checkerboard of one-pixel squares and edges at the
// last column and row: a filter that reads past the picture's edge, or
// leaves its last column out, shows there.
uint32_t LinesAndEdges(int x, int y)
{
    const uint32_t white = Rgb(255, 255, 255), black = Rgb(0, 0, 0);
    const bool lastColumn = x == kLinesWidth - 1, lastRow = y == kLinesHeight - 1;
    if (lastColumn && lastRow)
        return Rgb(0, 255, 0);
    if (lastColumn)
        return Rgb(255, 0, 0);
    if (lastRow)
        return Rgb(0, 0, 255);
    if (x >= kLinesWidth / 2 && y >= kLinesHeight / 2)
        return (x + y) % 2 ? black : white;
    if (y == 8 || x == 8 || x == y)
        return black;
    return white;
}

// Down the column: every eighth value and its opposite.
uint32_t OnePixelWide(int, int y) { return Rgb(y * 8, 255 - y * 8, 128); }

// 33 x 17: rows of 99 bytes, padded to 100 in the file, and no middle
// that halves evenly.
uint32_t OddSize(int x, int y) { return Rgb(x * 255 / 32, y * 255 / 16, 255 - x * 255 / 32); }

const DrawnPicture kDrawn[] = {
    {"every-value.bmp", 256, 24, EveryValue},
    {"lines-and-edges.bmp", kLinesWidth, kLinesHeight, LinesAndEdges},
    {"one-pixel-wide.bmp", 1, 32, OnePixelWide},
    {"odd-size.bmp", 33, 17, OddSize},
};

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file.flush());
}

} // namespace

std::vector<fs::path> DrawClassPictures(const fs::path& eagle, const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    std::vector<fs::path> paths;
    // The sample picture as the project has it; drawn again where the file
    // is missing, since the two are the same picture.
    const fs::path eagleCopy = folder / "EAGLE.BMP";
    if (fs::copy_file(eagle, eagleCopy, fs::copy_options::overwrite_existing, error) ||
        WriteBytes(eagleCopy, EncodeEagleBmp(DrawEagle())))
        paths.push_back(eagleCopy);
    for (const DrawnPicture& drawn : kDrawn) {
        // Stored bottom row first, as image editors write 24-bit files.
        bmpwriter::Bmp bmp;
        bmp.width = drawn.width;
        bmp.height = drawn.height;
        bmp.pixelsPerMetre = 2835;
        bmp.pixels = bmpwriter::PackRows(drawn.width, drawn.height, 24,
                                         [&](int x, int row) { return drawn.rgbAt(x, drawn.height - 1 - row); });
        const fs::path path = folder / drawn.name;
        if (WriteBytes(path, bmpwriter::Build(bmp)))
            paths.push_back(path);
    }
    return paths;
}

std::vector<Picture> ReadPictures(const std::vector<fs::path>& paths, Language language)
{
    std::vector<Picture> pictures;
    for (const fs::path& path : paths) {
        Picture picture;
        picture.name = path.filename().string();
        picture.path = path;
        // The students' programs load it through ImageClass::Load, which
        // refuses a name without its ending before reading.
        BmpDecodeResult result{nullptr, BmpError::NoBmpEnding, 0};
        if (ImageClass::HasBmpEnding(path.string().c_str()))
            result = ReadBmpFile(path.string().c_str());
        if (result.record) {
            picture.width = result.record->sizeX;
            picture.height = result.record->sizeY;
            DeletePixelRecord(result.record);
        } else {
            picture.refusal = DescribeBmpRefusal(result, language);
        }
        pictures.push_back(picture);
    }
    return pictures;
}

} // namespace classtool
