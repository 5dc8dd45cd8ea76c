#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BmpFixtures.h"
#include "ScriptNames.h"
#include "TempFile.h"
#include "TestSentences.h"
#include "TestSystem.h"
#include "bmp/BmpTesting.h"
#include "bmp/BmpSystem.h"
#include "bmp/PictureFormat.h"

namespace {

using bmpwriter::Bmp;
using bmpwriter::Build;
using bmpwriter::Bytes;
using fixtures::ExpectedRgb;
using bmpwriter::PackRows;

// Decodes bytes, expecting success, and returns the record's bytes; also
// checks that the file reader gives the very same bytes.
Bytes DecodeBoth(const Bytes& file, int width, int height)
{
    BmpDecodeResult result = DecodeBmp(file.data(), file.size());
    EXPECT_EQ(result.error, BmpError::None) << BmpErrorName(result.error);
    if (!result.record)
        return {};
    EXPECT_EQ(result.record->sizeX, width);
    EXPECT_EQ(result.record->sizeY, height);
    const Bytes decoded = fixtures::RecordBytes(*result.record);
    DeletePixelRecord(result.record);

    AUX_RGBImageRec* loaded = auxDIBImageLoadA(fixtures::TempFile("decoded.bmp", file).c_str());
    EXPECT_NE(loaded, nullptr);
    if (loaded) {
        EXPECT_EQ(fixtures::RecordBytes(*loaded), decoded) << "file and memory decoders differ";
        DeletePixelRecord(loaded);
    }
    return decoded;
}

// Decodes bytes, expecting a refusal, and returns its reason; the file
// reader must give the same one.
BmpError Refusal(const Bytes& file)
{
    BmpDecodeResult result = DecodeBmp(file.data(), file.size());
    EXPECT_EQ(result.record, nullptr);
    DeletePixelRecord(result.record);
    BmpDecodeResult read = ReadBmpFile(fixtures::TempFile("refused.bmp", file).c_str());
    EXPECT_EQ(read.record, nullptr);
    DeletePixelRecord(read.record);
    EXPECT_EQ(BmpErrorName(read.error), BmpErrorName(result.error)) << "file and memory decoders differ";
    return result.error;
}

// A colour per pixel that differs in every channel from its neighbours.
uint32_t Colour(int x, int y) { return uint32_t((40 * x + 3) << 16 | (25 * y + 5) << 8 | (x * 7 + y * 11 + 1)); }

std::vector<uint32_t> GreyPalette(int entries)
{
    std::vector<uint32_t> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back(0x010101u * uint32_t(i * 255 / (entries > 1 ? entries - 1 : 1)) ^ 0x102030u);
    return palette;
}

// Run-length data, as the bytes of the codes.
Bmp RunLength(uint32_t compression, int width, int height, Bytes codes)
{
    Bmp bmp;
    bmp.compression = compression;
    bmp.bits = compression == 1 ? 8 : 4;
    bmp.width = width;
    bmp.height = height;
    bmp.palette = {0x800080, 0x112233, 0x445566, 0x778899};
    bmp.pixels = std::move(codes);
    return bmp;
}

TEST(BmpReaderDepths, EveryDepthAndRowPaddingDecodes)
{
    for (int bits : {1, 2, 4, 8, 16, 24, 32}) {
        for (int width = 1; width <= 5; ++width) {
            const int height = 3;
            Bmp bmp;
            bmp.width = width;
            bmp.height = height;
            bmp.bits = uint16_t(bits);
            std::function<uint32_t(int, int)> stored, expected;
            if (bits <= 8) {
                bmp.palette = GreyPalette(1 << bits);
                const int entries = 1 << bits;
                stored = [=](int x, int y) { return uint32_t((x + 2 * y) % entries); };
                expected = [=](int x, int y) { return bmp.palette[size_t((x + 2 * y) % entries)]; };
            } else if (bits == 16) {
                // 5-5-5, each channel round(v * 255 / 31): red 0, 7, 14, 21, 28
                // along x, green 0, 8, 16 along y, blue 31.
                static const uint32_t red[] = {0, 58, 115, 173, 230}, green[] = {0, 66, 132};
                stored = [](int x, int y) { return uint32_t((x * 7) << 10 | (y * 8) << 5 | 31); };
                expected = [](int x, int y) { return red[x] << 16 | green[y] << 8 | 255; };
            } else {
                stored = [](int x, int y) { return Colour(x, y) | 0xAB000000u; };
                expected = Colour;
            }
            bmp.pixels = PackRows(width, height, bits, stored);
            EXPECT_EQ(DecodeBoth(Build(bmp), width, height), ExpectedRgb(width, height, expected))
                << bits << " bits, width " << width;
        }
    }
}

TEST(BmpReaderLayout, TopDownRowsAreFlipped)
{
    Bmp bmp;
    bmp.width = 3;
    bmp.height = -4;
    bmp.pixels = PackRows(3, 4, 24, Colour);
    EXPECT_EQ(DecodeBoth(Build(bmp), 3, 4), ExpectedRgb(3, 4, [](int x, int y) { return Colour(x, 3 - y); }));
}

TEST(BmpReaderLayout, FilesLargerThanOneReadBandDecodeWhole)
{
    // The file reader works in bands of some hundred kilobytes; these span
    // several: in place (24 bits, no row filler), through its buffer
    // (top-down, and 8 bits), and run-length codes read piece by piece.
    Bmp inPlace;
    inPlace.width = 400;
    inPlace.height = 333;
    inPlace.pixels = PackRows(400, 333, 24, Colour);
    EXPECT_EQ(DecodeBoth(Build(inPlace), 400, 333), ExpectedRgb(400, 333, Colour));

    Bmp topDown = inPlace;
    topDown.height = -333;
    EXPECT_EQ(DecodeBoth(Build(topDown), 400, 333), ExpectedRgb(400, 333, [](int x, int y) { return Colour(x, 332 - y); }));

    Bmp paletted;
    paletted.width = 400;
    paletted.height = 1001;
    paletted.bits = 8;
    paletted.palette = GreyPalette(256);
    auto index = [](int x, int y) { return uint32_t(x ^ y) & 0xFF; };
    paletted.pixels = PackRows(400, 1001, 8, index);
    EXPECT_EQ(DecodeBoth(Build(paletted), 400, 1001),
              ExpectedRgb(400, 1001, [&](int x, int y) { return paletted.palette[index(x, y)]; }));

    // 300 000 runs of one pixel: 600 000 bytes of codes.
    Bytes codes;
    for (int y = 0; y < 1000; ++y) {
        for (int x = 0; x < 300; ++x)
            codes.insert(codes.end(), {1, uint8_t((x + y) % 4)});
        codes.insert(codes.end(), {0, 0});
    }
    const Bmp runs = RunLength(1, 300, 1000, codes);
    EXPECT_EQ(DecodeBoth(Build(runs), 300, 1000),
              ExpectedRgb(300, 1000, [&](int x, int y) { return runs.palette[size_t((x + y) % 4)]; }));
}

TEST(BmpReaderLayout, HeadersOfEveryVersionAgree)
{
    for (uint32_t headerSize : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        Bmp bmp;
        bmp.headerSize = headerSize;
        bmp.width = 5;
        bmp.height = 2;
        bmp.bits = 8;
        bmp.palette = GreyPalette(256);
        bmp.pixels = PackRows(5, 2, 8, [](int x, int y) { return uint32_t(x * 50 + y); });
        EXPECT_EQ(DecodeBoth(Build(bmp), 5, 2),
                  ExpectedRgb(5, 2, [&](int x, int y) { return bmp.palette[size_t(x * 50 + y)]; }))
            << headerSize;
    }
}

// 1, 2 and 4-bit rows a byte at a time: rows of whole bytes, rows that end
// inside a byte, bottom-up and top-down.
TEST(BmpReaderDepths, PackedIndicesDecodeWholeAndPartialBytes)
{
    for (const int bits : {1, 2, 4}) {
        for (const int width : {7, 8, 9, 15, 16, 17, 33}) {
            for (const int height : {2, -2}) {
                Bmp bmp;
                bmp.width = width;
                bmp.height = height;
                bmp.bits = uint16_t(bits);
                bmp.palette = GreyPalette(1 << bits);
                const int entries = 1 << bits;
                // Rows as stored: the first is the bottom one unless top-down.
                const auto stored = [=](int x, int row) { return uint32_t((x * 5 + row * 3) % entries); };
                bmp.pixels = PackRows(width, 2, bits, stored);
                const auto expected = [&](int x, int y) { return bmp.palette[stored(x, height > 0 ? y : 1 - y)]; };
                EXPECT_EQ(DecodeBoth(Build(bmp), width, 2), ExpectedRgb(width, 2, expected))
                    << bits << " bits, " << width << " x " << height;
            }
        }
    }
}

TEST(BmpReaderLayout, ShortPaletteReadsBlackPastItsEnd)
{
    Bmp bmp;
    bmp.width = 4;
    bmp.bits = 8;
    bmp.palette = {0x112233, 0x445566};
    bmp.pixels = PackRows(4, 1, 8, [](int x, int) { return uint32_t(x == 3 ? 200 : x); });
    const uint32_t expected[] = {0x112233, 0x445566, 0, 0};
    EXPECT_EQ(DecodeBoth(Build(bmp), 4, 1), ExpectedRgb(4, 1, [&](int x, int) { return expected[x]; }));
}

TEST(BmpReaderLayout, PixelOffsetIsHonouredAndPaletteStopsAtIt)
{
    Bmp bmp;
    bmp.width = 2;
    bmp.bits = 8;
    bmp.palette = {0x0000FF, 0x00FF00};
    bmp.colorsUsed = 1000; // more than fit before the pixels
    bmp.gap = 6;
    bmp.pixels = PackRows(2, 1, 8, [](int x, int) { return uint32_t(1 - x); });
    EXPECT_EQ(DecodeBoth(Build(bmp), 2, 1), ExpectedRgb(2, 1, [](int x, int) { return x ? 0x0000FFu : 0x00FF00u; }));
}

TEST(BmpReaderBitFields, MasksAreReadWhereverTheHeaderKeepsThem)
{
    struct Case {
        uint32_t headerSize, compression;
        std::vector<uint32_t> masks;
        uint16_t bits;
        uint32_t stored[2];
        uint32_t expected[2]; // each channel round(v * 255 / its maximum)
    };
    // 5-6-5, 4-4-4-4 and unusual 32-bit layouts, after a 40-byte header and
    // inside larger ones; alpha masks are read and dropped.
    const Case cases[] = {
        {40, 3, {0xF800, 0x07E0, 0x001F}, 16, {0x8410, 0x1234}, {0x848284, 0x1045A5}},
        {40, 6, {0x0F00, 0x00F0, 0x000F, 0xF000}, 16, {0xA5C3, 0x0F81}, {0x55CC33, 0xFF8811}},
        {56, 3, {0x0F00, 0x00F0, 0x000F, 0xF000}, 16, {0xA5C3, 0x0F81}, {0x55CC33, 0xFF8811}},
        {40, 3, {0x0000FF00, 0x00FF0000, 0xFF000000}, 32, {0x12345678, 0xFEDCBA98}, {0x563412, 0xBADCFE}},
        {52, 3, {0x0000FF00, 0x00FF0000, 0xFF000000}, 32, {0x12345678, 0xFEDCBA98}, {0x563412, 0xBADCFE}},
        {124, 3, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}, 32, {0x12345678, 0xFEDCBA98},
         {0x49459E, 0xFBCBA6}},
        {108, 3, {0x000007FF, 0x003FF800, 0xFFC00000}, 32, {0x12345678, 0xFEDCBA98}, {0xCED112, 0x5372FE}},
        // 8 bits a channel, but off the byte boundaries: not the whole-byte
        // kernels' form.
        {40, 3, {0x0FF00000, 0x000FF000, 0x00000FF0}, 32, {0x01234560, 0x0ABCDEF0}, {0x123456, 0xABCDEF}},
    };
    for (const Case& c : cases) {
        Bmp bmp;
        bmp.headerSize = c.headerSize;
        bmp.compression = c.compression;
        bmp.masks = c.masks;
        bmp.bits = c.bits;
        bmp.width = 2;
        bmp.pixels = PackRows(2, 1, c.bits, [&](int x, int) { return c.stored[x]; });
        EXPECT_EQ(DecodeBoth(Build(bmp), 2, 1), ExpectedRgb(2, 1, [&](int x, int) { return c.expected[x]; }))
            << c.headerSize << " " << std::hex << c.masks[0];
    }
}

// 16-bit rows of every width up to past the kernels' first step, bottom-up
// and top-down, in the layouts with kernels of their own (5-6-5, 5-5-5) and
// three that take the general path (4-4-4, 6-5-5 with 5-5-5's green and
// blue, and channels of 10, 3 and 3 bits).
TEST(BmpReaderBitFields, SixteenBitRowsOfEveryWidth)
{
    struct Case {
        std::vector<uint32_t> masks;
        uint32_t stored[4];
        uint32_t expected[4];
    };
    const Case cases[] = {
        {{0xF800, 0x07E0, 0x001F}, {0xF800, 0x07E0, 0x001F, 0x8410}, {0xFF0000, 0x00FF00, 0x0000FF, 0x848284}},
        {{0x7C00, 0x03E0, 0x001F}, {0x7C00, 0x03E0, 0x001F, 0x4210}, {0xFF0000, 0x00FF00, 0x0000FF, 0x848484}},
        {{0x0F00, 0x00F0, 0x000F}, {0x0F00, 0x00F0, 0x000F, 0x0888}, {0xFF0000, 0x00FF00, 0x0000FF, 0x888888}},
        {{0xFC00, 0x03E0, 0x001F}, {0xFC00, 0x03E0, 0x001F, 0x8210}, {0xFF0000, 0x00FF00, 0x0000FF, 0x828484}},
        {{0x1FF8, 0x0007, 0xE000}, {0x1FF8, 0x0007, 0xE000, 0x0000}, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000}},
    };
    for (const Case& c : cases) {
        for (const int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17}) {
            for (const int height : {3, -3}) {
                Bmp bmp;
                bmp.compression = 3;
                bmp.bits = 16;
                bmp.masks = c.masks;
                bmp.width = width;
                bmp.height = height;
                // Rows as they are stored: the first is the bottom one unless
                // the picture is top-down.
                bmp.pixels = PackRows(width, 3, 16, [&](int x, int y) { return c.stored[(x + y) % 4]; });
                const auto shown = [&](int x, int y) { return c.expected[(x + (height > 0 ? y : 2 - y)) % 4]; };
                EXPECT_EQ(DecodeBoth(Build(bmp), width, 3), ExpectedRgb(width, 3, shown))
                    << std::hex << c.masks[0] << std::dec << ", width " << width << ", height " << height;
            }
        }
    }
}

// Every 16-bit value in the two common layouts, which have conversions of
// their own, gives the colours that the same layouts with red and blue
// swapped give through the general path, channel for channel.
TEST(BmpReaderBitFields, TheCommonSixteenBitLayoutsAgreeWithTheGeneralPath)
{
    for (const bool green6 : {true, false}) {
        const uint32_t high = green6 ? 0xF800 : 0x7C00, middle = green6 ? 0x07E0 : 0x03E0, low = 0x001F;
        Bmp bmp;
        bmp.compression = 3;
        bmp.bits = 16;
        bmp.width = bmp.height = 256;
        bmp.pixels = PackRows(256, 256, 16, [](int x, int y) { return uint32_t(y << 8 | x); });
        bmp.masks = {high, middle, low};
        const Bytes common = DecodeBoth(Build(bmp), 256, 256);
        bmp.masks = {low, middle, high};
        const Bytes swapped = DecodeBoth(Build(bmp), 256, 256);
        ASSERT_EQ(common.size(), swapped.size());
        ASSERT_EQ(common.size(), size_t(256 * 256 * 3));
        for (size_t i = 0; i < common.size(); i += 3) {
            const Bytes got(common.begin() + long(i), common.begin() + long(i) + 3);
            const Bytes general = {swapped[i + 2], swapped[i + 1], swapped[i]};
            ASSERT_EQ(got, general) << (green6 ? "5-6-5" : "5-5-5") << ", value " << i / 3;
        }
    }
}

TEST(BmpReaderBitFields, V2HeaderWithAlphaBitFieldsHasNoAlphaMask)
{
    // The alpha mask would lie past the 52-byte header, in the pixel data;
    // there it would overlap the colour masks.
    Bmp bmp;
    bmp.headerSize = 52;
    bmp.compression = 6;
    bmp.bits = 32;
    bmp.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    bmp.pixels = {0x30, 0x20, 0x10, 0xFF};
    EXPECT_EQ(DecodeBoth(Build(bmp), 1, 1), (Bytes{0x10, 0x20, 0x30}));
}

TEST(BmpReaderBitFields, ZeroMaskGivesAChannelOfZero)
{
    Bmp bmp;
    bmp.compression = 3;
    bmp.bits = 16;
    bmp.masks = {0xFF00, 0x00FF, 0};
    bmp.width = 1;
    bmp.pixels = PackRows(1, 1, 16, [](int, int) { return 0x40C0u; });
    EXPECT_EQ(DecodeBoth(Build(bmp), 1, 1), (Bytes{0x40, 0xC0, 0}));
}

TEST(BmpReaderRunLength, Rle8RunsAbsoluteRunsDeltasAndUndefinedPixels)
{
    // Row 0: a run of two 1s, an absolute run 2 3 1 (padded), end of line.
    // Row 1: a delta of (1, 1) to row 2, then a run of one 3, end of bitmap.
    const Bmp bmp = RunLength(1, 5, 3, {2, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 1, 1, 3, 0, 1});
    const uint32_t p0 = 0x800080, p1 = 0x112233, p2 = 0x445566, p3 = 0x778899;
    const uint32_t expected[3][5] = {{p1, p1, p2, p3, p1}, {p0, p0, p0, p0, p0}, {p0, p3, p0, p0, p0}};
    EXPECT_EQ(DecodeBoth(Build(bmp), 5, 3), ExpectedRgb(5, 3, [&](int x, int y) { return expected[y][x]; }));
}

TEST(BmpReaderRunLength, Rle4AlternatesNibbles)
{
    // A run of 3 from 0x12 gives 1 2 1; an absolute run of 3 gives 3 2 1,
    // its two bytes already even.
    const Bmp bmp = RunLength(2, 6, 1, {3, 0x12, 0, 3, 0x32, 0x10, 0, 1});
    const uint32_t p1 = 0x112233, p2 = 0x445566, p3 = 0x778899;
    const uint32_t expected[6] = {p1, p2, p1, p3, p2, p1};
    EXPECT_EQ(DecodeBoth(Build(bmp), 6, 1), ExpectedRgb(6, 1, [&](int x, int) { return expected[x]; }));
    // A run of both nibbles alike is one colour, cut at the row's end: 0x33
    // for 6 where 4 pixels are left.
    const Bmp fill = RunLength(2, 7, 1, {3, 0x12, 6, 0x33, 0, 1});
    const uint32_t filled[7] = {p1, p2, p1, p3, p3, p3, p3};
    EXPECT_EQ(DecodeBoth(Build(fill), 7, 1), ExpectedRgb(7, 1, [&](int x, int) { return filled[x]; }));
}

// Runs are written in whole blocks where the record has room past them, and
// pixel by pixel near its end: runs and absolute runs of every length, from
// the first row to the last, each then followed by more pixels or by the
// record's end, give the same picture. Row y holds a run of y % 254 + 1
// pixels (in RLE4 of two colours in turn), an absolute run, and a run to the
// row's end; the last row stops after its first run, the rest of it skipped.
TEST(BmpReaderRunLength, RunsOfEveryLengthAnywhereInTheRecord)
{
    constexpr int kWidth = 255, kHeight = 300;
    for (const uint32_t compression : {1u, 2u}) {
        const bool rle4 = compression == 2;
        const uint32_t entries = rle4 ? 16 : 256;
        const auto entry = [](uint32_t i) { return i * 0x030507u ^ 0x204080u; };
        const auto first = [](int y) { return y % 254 + 1; };
        const auto absolute = [&](int y) { return kWidth - first(y) >= 3 ? 3 + (y * 7) % (kWidth - first(y) - 2) : 0; };
        const auto index = [&](int x, int y) { return uint32_t(x * 5 + y) % entries; };
        const uint8_t runValue = rle4 ? 0x5A : 0x77, lastValue = rle4 ? 0x33 : 0xC8;
        Bytes codes;
        for (int y = 0; y < kHeight; ++y) {
            codes.insert(codes.end(), {uint8_t(first(y)), runValue});
            if (y == kHeight - 1) {
                codes.insert(codes.end(), {0, 1});
                break;
            }
            const int a = first(y), b = absolute(y);
            if (b > 0) {
                codes.insert(codes.end(), {0, uint8_t(b)});
                Bytes indices;
                for (int i = 0; i < b; ++i) {
                    if (!rle4)
                        indices.push_back(uint8_t(index(a + i, y)));
                    else if (i % 2 == 0)
                        indices.push_back(uint8_t(index(a + i, y) << 4));
                    else
                        indices.back() |= uint8_t(index(a + i, y));
                }
                if (indices.size() % 2)
                    indices.push_back(0);
                codes.insert(codes.end(), indices.begin(), indices.end());
            }
            if (const int rest = kWidth - a - b; rest > 0)
                codes.insert(codes.end(), {uint8_t(rest), lastValue});
            codes.insert(codes.end(), {0, 0});
        }
        Bmp bmp = RunLength(compression, kWidth, kHeight, codes);
        bmp.palette.clear();
        for (uint32_t i = 0; i < entries; ++i)
            bmp.palette.push_back(entry(i));
        const auto expected = [&](int x, int y) {
            const int a = first(y), b = absolute(y);
            if (x < a)
                return entry(rle4 ? (x % 2 ? 0xA : 0x5) : runValue);
            if (y == kHeight - 1)
                return entry(0);
            if (x < a + b)
                return entry(index(x, y));
            return entry(rle4 ? 3 : lastValue);
        };
        EXPECT_EQ(DecodeBoth(Build(bmp), kWidth, kHeight), ExpectedRgb(kWidth, kHeight, expected))
            << (rle4 ? "RLE4" : "RLE8");
    }
}

// Files as the common encoders write them, which careful decoders read.
TEST(BmpReaderRunLength, RunsOverTheRowsEndAreCutThere)
{
    const uint32_t p0 = 0x800080, p1 = 0x112233, p2 = 0x445566, p3 = 0x778899;
    const struct {
        const char* what;
        Bmp bmp;
        std::vector<uint32_t> pixels; // bottom row first
    } cases[] = {
        // ImageMagick's RLE8 codes each row with its filler: one pixel, then
        // three filler bytes as a run, end of line, end of bitmap.
        {"1 x 1 with its filler", RunLength(1, 1, 1, {1, 3, 3, 0, 0, 0, 0, 1}), {p3}},
        {"a run over the filler of each row", RunLength(1, 3, 2, {4, 1, 0, 0, 2, 2, 2, 3, 0, 0, 0, 1}),
         {p1, p1, p1, p2, p2, p3}},
        // GIMP's RLE4 at an odd width: a last group of 2 for 1 pixel.
        {"RLE4 group over an odd width", RunLength(2, 3, 1, {2, 0x12, 2, 0x30, 0, 0, 0, 1}), {p1, p2, p3}},
        // Deltas that skip single pixels take more bytes than pixels.
        {"skip, draw, skip", RunLength(1, 3, 1, {0, 2, 1, 0, 1, 2, 0, 2, 1, 0, 0, 1}), {p0, p2, p0}},
        // After the last row's end of line nothing is read: no end of bitmap
        // is needed, and what follows may be anything.
        {"codes after the last row", RunLength(1, 2, 1, {2, 1, 0, 0, 0, 7, 9}), {p1, p1}},
    };
    for (const auto& c : cases) {
        const int width = c.bmp.width, height = c.bmp.height;
        EXPECT_EQ(DecodeBoth(Build(c.bmp), width, height),
                  ExpectedRgb(width, height, [&](int x, int y) { return c.pixels[size_t(y * width + x)]; }))
            << c.what;
    }
}

// GIMP's files less their last two bytes: the codes stop at the last pixel,
// with no end of line or of picture after it. Every pixel is there, so the
// file reads as it does with its end code; a pixel short, it is refused.
TEST(BmpReaderRunLength, CodesMayStopAtTheLastPixel)
{
    const uint32_t p1 = 0x112233, p2 = 0x445566, p3 = 0x778899;
    const std::vector<uint32_t> pixels = {p1, p1, p1, p1, p2, p2, p2, p3}; // bottom row first
    const auto expected = ExpectedRgb(4, 2, [&](int x, int y) { return pixels[size_t(4 * y + x)]; });
    const struct {
        uint32_t compression;
        Bytes whole;
    } cases[] = {{1, {4, 1, 0, 0, 3, 2, 1, 3, 0, 1}}, {2, {4, 0x11, 0, 0, 3, 0x22, 1, 0x33, 0, 1}}};
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeBoth(Build(RunLength(c.compression, 4, 2, c.whole)), 4, 2), expected) << c.compression;
        const Bytes noEndCode(c.whole.begin(), c.whole.end() - 2);
        EXPECT_EQ(DecodeBoth(Build(RunLength(c.compression, 4, 2, noEndCode)), 4, 2), expected) << c.compression;
        const Bytes pixelShort(c.whole.begin(), c.whole.end() - 4);
        EXPECT_EQ(Refusal(Build(RunLength(c.compression, 4, 2, pixelShort))), BmpError::TruncatedPixels)
            << c.compression;
    }
}

// Absolute runs whose last eight pixels end exactly at the record's end:
// written whole, the last pixel's spare byte (RLE8) or the last pair's two
// (RLE4) would land past it, which the sanitizer's build sees.
TEST(BmpReaderRunLength, AbsoluteRunsThatEndTheRecord)
{
    const uint32_t p0 = 0x800080, p1 = 0x112233, p2 = 0x445566, p3 = 0x778899;
    const std::vector<uint32_t> pixels = {p1, p2, p3, p1, p2, p3, p1, p0};
    const auto expected = ExpectedRgb(8, 1, [&](int x, int) { return pixels[size_t(x)]; });
    EXPECT_EQ(DecodeBoth(Build(RunLength(1, 8, 1, {0, 8, 1, 2, 3, 1, 2, 3, 1, 0, 0, 1})), 8, 1), expected);
    EXPECT_EQ(DecodeBoth(Build(RunLength(2, 8, 1, {0, 8, 0x12, 0x31, 0x23, 0x10, 0, 1})), 8, 1), expected);
}

// Codes are read a band (256 KiB) at a time: 1,300 rows of one absolute
// run of 200 indices each take 265,200 bytes, so one run straddles the
// band's end, and what the band held of it must be read again with the rest.
TEST(BmpReaderRunLength, CodesLongerThanABand)
{
    constexpr int kWidth = 200, kHeight = 1300;
    Bytes codes;
    for (int y = 0; y < kHeight; ++y) {
        codes.insert(codes.end(), {0, uint8_t(kWidth)});
        for (int x = 0; x < kWidth; ++x)
            codes.push_back(uint8_t((x + y) % 4));
        codes.insert(codes.end(), {0, 0});
    }
    ASSERT_GT(codes.size(), size_t{256} << 10);
    const uint32_t palette[4] = {0x800080, 0x112233, 0x445566, 0x778899};
    EXPECT_EQ(DecodeBoth(Build(RunLength(1, kWidth, kHeight, codes)), kWidth, kHeight),
              ExpectedRgb(kWidth, kHeight, [&](int x, int y) { return palette[(x + y) % 4]; }));
}

TEST(BmpReaderRunLength, CodesThatLeaveThePictureOrEndEarlyAreRefused)
{
    const struct {
        Bmp bmp;
        BmpError error;
    } cases[] = {
        {RunLength(1, 4, 2, {0, 5, 1, 2, 3, 4, 5, 0, 0, 1}), BmpError::RunOutsidePicture}, // absolute run
        {RunLength(1, 4, 2, {0, 9, 1, 2}), BmpError::RunOutsidePicture},          // ... even cut short
        {RunLength(2, 4, 2, {0, 5, 0x11, 0x11, 0x10, 0, 0, 1}), BmpError::RunOutsidePicture},
        {RunLength(1, 4, 2, {0, 2, 5, 0, 0, 1}), BmpError::RunOutsidePicture},    // delta to the right
        {RunLength(1, 4, 2, {0, 2, 0, 3, 0, 1}), BmpError::RunOutsidePicture},    // delta above the top
        {RunLength(1, 4, 2, {0, 2, 1, 2, 0, 1}), BmpError::RunOutsidePicture},    // just past the top, not at its start
        {RunLength(1, 4, 2, {4, 1, 0, 0, 3, 1}), BmpError::TruncatedPixels},      // ends a pixel short
        {RunLength(1, 4, 2, {0, 4, 1, 2}), BmpError::TruncatedPixels},            // absolute run cut short
        {RunLength(1, 4, 2, {0, 2, 1}), BmpError::TruncatedPixels},               // delta cut short
        // Absolute runs that end the data, whose last eight pixels would
        // reach past it (the sanitizer's build sees a read there).
        {RunLength(1, 16, 2, {0, 9, 1, 2, 3, 1, 2, 3, 1, 2, 3, 0}), BmpError::TruncatedPixels},
        {RunLength(2, 16, 2, {0, 9, 0x12, 0x31, 0x23, 0x12, 0x30, 0}), BmpError::TruncatedPixels},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(Build(c.bmp)), c.error) << BmpErrorName(c.error);
}

#if !defined(QUORVEL_SANITIZED)
// Reads a run-length file of 192 MiB of picture and 600 MiB of (sparse)
// codes, whose first code ends the bitmap, in an address space that has
// room for the picture and 32 MiB more; exits 0 when it was read.
[[noreturn]] void ReadLongRunLengthFileInBoundedMemory()
{
    constexpr int kSide = 8192;
    // std::exit skips destructors, so the file is removed by hand.
    const fixtures::TempFile file("long.bmp", Build(RunLength(1, kSide, kSide, {0, 1})));
    std::error_code grown;
    std::filesystem::resize_file(file.Path(), uint64_t{600} << 20, grown);
    const uint64_t room = fixtures::AddressSpaceInUse() + uint64_t(kSide) * kSide * 3 + (uint64_t{32} << 20);
    if (grown || !fixtures::LimitAddressSpace(room)) {
        std::remove(file.c_str());
        std::exit(2);
    }
    AUX_RGBImageRec* record = auxDIBImageLoadA(file.c_str());
    const bool read = record && record->sizeX == kSide && record->data[0] == 0x80;
    DeletePixelRecord(record);
    std::remove(file.c_str());
    std::exit(read ? 0 : 1);
}
#endif

TEST(BmpReaderRunLength, LongFilesAreReadInBoundedMemory)
{
#if defined(QUORVEL_SANITIZED)
    GTEST_SKIP() << Say(test_sentences::kSkipSanitizerAddressSpace);
#else
    if (!fixtures::CanLimitAddressSpace())
        GTEST_SKIP() << Say(test_sentences::kSkipCannotLimitAddressSpace);
    EXPECT_EXIT(ReadLongRunLengthFileInBoundedMemory(), testing::ExitedWithCode(0), "");
#endif
}

// A valid 5 x 3 24-bit file, the base that the broken headers alter.
Bytes ValidFile()
{
    Bmp bmp;
    bmp.width = 5;
    bmp.height = 3;
    bmp.pixels = PackRows(5, 3, 24, Colour);
    return Build(bmp);
}

Bytes WithU32(Bytes file, size_t at, uint32_t v)
{
    bmpwriter::PutU32(file, at, v);
    return file;
}

Bytes WithU16(Bytes file, size_t at, uint32_t v)
{
    bmpwriter::PutU16(file, at, v);
    return file;
}

TEST(BmpReaderRefusals, BrokenHeadersAreRefusedWithTheirReason)
{
    const Bytes valid = ValidFile();
    Bmp topDownRle = RunLength(1, 2, -2, {2, 1, 0, 1});
    Bmp paletted8AsRle4 = RunLength(2, 2, 2, {0, 1});
    paletted8AsRle4.bits = 8;
    Bmp badMasks;
    badMasks.compression = 3;
    badMasks.bits = 16;
    badMasks.pixels = {0, 0, 0, 0};
    Bmp overlapping = badMasks, outside = badMasks, shortMasks = badMasks;
    badMasks.masks = {0xF00F, 0x00F0, 0x0F00};
    overlapping.masks = {0xFF00, 0x0FF0, 0x000F};
    outside.masks = {0xF0000, 0x00F0, 0x000F};
    shortMasks.masks = {};
    shortMasks.pixels = {};
    Bmp os2Huffman = RunLength(3, 2, 2, {0, 0, 0, 0});
    os2Huffman.headerSize = 64;
    os2Huffman.bits = 1;
    Bmp os2Rle24 = os2Huffman;
    os2Rle24.compression = 4;
    os2Rle24.bits = 24;
    Bmp os2AlphaBitFields = os2Huffman;
    os2AlphaBitFields.compression = 6;
    os2AlphaBitFields.bits = 32;

    const struct {
        const char* what;
        Bytes file;
        BmpError error;
    } cases[] = {
        {"empty", {}, BmpError::TruncatedHeader},
        {"signature", WithU16(valid, 0, 0x4142), BmpError::BadSignature},
        {"header size", WithU32(valid, 14, 66), BmpError::UnknownHeaderSize},
        {"header past the end", WithU32(valid, 14, 124), BmpError::TruncatedHeader},
        {"zero width", WithU32(valid, 18, 0), BmpError::BadWidth},
        {"negative width", WithU32(valid, 18, uint32_t(-5)), BmpError::BadWidth},
        {"zero height", WithU32(valid, 22, 0), BmpError::BadHeight},
        {"unflippable height", WithU32(valid, 22, 0x80000000u), BmpError::BadHeight},
        {"planes", WithU16(valid, 26, 2), BmpError::BadPlanes},
        {"depth 7", WithU16(valid, 28, 7), BmpError::UnsupportedBitDepth},
        {"depth 64", WithU16(valid, 28, 64), BmpError::UnsupportedBitDepth},
        {"compression 9", WithU32(valid, 30, 9), BmpError::UnknownCompression},
        {"RLE8 at 24 bits", WithU32(valid, 30, 1), BmpError::CompressionDepthMismatch},
        {"RLE4 at 8 bits", Build(paletted8AsRle4), BmpError::CompressionDepthMismatch},
        {"bit fields at 24 bits", WithU32(valid, 30, 3), BmpError::CompressionDepthMismatch},
        {"JPEG", WithU32(valid, 30, 4), BmpError::EmbeddedJpeg},
        {"PNG", WithU32(valid, 30, 5), BmpError::EmbeddedPng},
        {"OS/2 Huffman", Build(os2Huffman), BmpError::Os2Huffman},
        {"OS/2 RLE24", Build(os2Rle24), BmpError::Os2Rle24},
        {"OS/2 with Windows CE's alpha bit fields", Build(os2AlphaBitFields), BmpError::UnknownCompression},
        {"top-down run-length", Build(topDownRle), BmpError::TopDownRunLength},
        {"masks with a gap", Build(badMasks), BmpError::BadBitMasks},
        {"masks that overlap", Build(overlapping), BmpError::BadBitMasks},
        {"mask outside the pixel", Build(outside), BmpError::BadBitMasks},
        {"masks cut off", Build(shortMasks), BmpError::TruncatedHeader},
        {"too many pixels", WithU32(WithU32(valid, 18, 0x7FFFFFFF), 22, 0x7FFFFFFF), BmpError::TooLarge},
        {"just over the limit", WithU32(WithU32(valid, 18, 1 << 13), 22, (1 << 13) + 1), BmpError::TooLarge},
        // Exactly the limit is inside it: refused only for its missing pixels.
        {"exactly the limit with no data", WithU32(WithU32(valid, 18, 1 << 13), 22, 1 << 13), BmpError::TruncatedPixels},
        {"pixel offset past the end", WithU32(valid, 10, 0xFFFFFFF0u), BmpError::BadPixelOffset},
        {"pixel offset in the header", WithU32(valid, 10, 20), BmpError::BadPixelOffset},
        {"pixel offset at the file's end", WithU32(valid, 10, uint32_t(valid.size())), BmpError::BadPixelOffset},
        {"more rows than data", WithU32(valid, 22, 4), BmpError::TruncatedPixels},
        {"a picture under the limit with no data", WithU32(WithU32(valid, 18, 1 << 13), 22, 1 << 12),
         BmpError::TruncatedPixels},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.file), c.error) << c.what << ": " << BmpErrorName(Refusal(c.file));
}

TEST(BmpReaderRefusals, EveryTruncatedPrefixIsRefused)
{
    const Bytes valid = ValidFile();
    // The last row may lack its filler: 5 pixels take 15 of its 16 bytes.
    for (size_t length = 0; length + 1 < valid.size(); ++length) {
        const Bytes prefix(valid.begin(), valid.begin() + long(length));
        const BmpError error = Refusal(prefix);
        EXPECT_TRUE(error == BmpError::TruncatedHeader || error == BmpError::BadPixelOffset ||
                    error == BmpError::TruncatedPixels)
            << length << ": " << BmpErrorName(error);
    }
}

// A photo renamed to .bmp is named for what it is; what the signature does
// not tell apart, or a file too short to tell, keeps the plain refusal.
TEST(BmpReaderRefusals, OtherPictureFormatsAreNamed)
{
    const struct {
        const char* what;
        std::string file;
        std::string text;
    } cases[] = {
        {"JPEG", {"\xFF\xD8\xFF\xE0\0\x10JFIF\0\1\1\0\0\1\0\1\0\0", 20},
         "not a BMP file but a JPEG picture; save it as BMP"},
        {"PNG", {"\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\1", 20}, "not a BMP file but a PNG picture; save it as BMP"},
        {"GIF", {"GIF89a\1\0\1\0\0\0\0\0\0\0\0\0\0\0", 20}, "not a BMP file but a GIF picture; save it as BMP"},
        {"GIF87a", {"GIF87a\1\0\1\0\0\0\0\0\0\0\0\0\0\0", 20}, "not a BMP file but a GIF picture; save it as BMP"},
        {"BigTIFF, little-endian", {"II+\0\x08\0\0\0\x10\0\0\0\0\0\0\0\0\0\0\0", 20},
         "not a BMP file but a TIFF picture; save it as BMP"},
        {"BigTIFF, big-endian", {"MM\0+\0\x08\0\0\0\0\0\0\0\0\0\x10\0\0\0\0", 20},
         "not a BMP file but a TIFF picture; save it as BMP"},
        {"TIFF, little-endian", {"II*\0\x08\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20},
         "not a BMP file but a TIFF picture; save it as BMP"},
        {"TIFF, big-endian", {"MM\0*\0\0\0\x08\0\0\0\0\0\0\0\0\0\0\0\0", 20},
         "not a BMP file but a TIFF picture; save it as BMP"},
        {"WebP", {"RIFF\x24\0\0\0WEBPVP8 \x18\0\0\0", 20}, "not a BMP file but a WebP picture; save it as BMP"},
        {"HEIC", {"\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24}, "not a BMP file but a HEIC picture; save it as BMP"},
        {"HEIC behind a generic brand", {"\0\0\0\x1C" "ftypmif1\0\0\0\0mif1miafheic", 28},
         "not a BMP file but a HEIC picture; save it as BMP"},
        {"AVIF", {"\0\0\0\x1C" "ftypavif\0\0\0\0avifmif1miaf", 28},
         "not a BMP file but an AVIF picture; save it as BMP"},
        {"AVIF behind a generic brand", {"\0\0\0\x18" "ftypmif1\0\0\0\0mif1avif", 24},
         "not a BMP file but an AVIF picture; save it as BMP"},
        // A brand past the box's end belongs to no box.
        {"an MP4 video", {"\0\0\0\x14" "ftypisom\0\0\0\0isomavif", 24}, "not a BMP file (signature \"\\x00\\x00\")"},
        {"a WAV sound", {"RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20}, "not a BMP file (signature \"RI\")"},
        {"two bytes of a JPEG", {"\xFF\xD8", 2}, "not a BMP file (signature \"\\xFF\\xD8\")"},
        {"RIFF and no more", {"RIFF", 4}, "not a BMP file (signature \"RI\")"},
        {"one byte", {"\xFF", 1}, "the file ends inside its headers"},
    };
    for (const auto& c : cases) {
        const Bytes file(c.file.begin(), c.file.end());
        const BmpDecodeResult result = DecodeBmp(file.data(), file.size());
        EXPECT_EQ(result.record, nullptr) << c.what;
        EXPECT_EQ(DescribeBmpRefusal(result), c.text) << c.what;
    }
}

// Each reason has words of its own: a reason whose words were copied from
// another's would tell the user the wrong thing.
TEST(BmpReaderRefusals, EveryReasonHasItsOwnNameAndWords)
{
    std::set<std::string> names, texts;
    for (int e = 0; e <= int(BmpError::OutOfMemory); ++e) {
        const BmpError error = BmpError(e);
        EXPECT_TRUE(names.insert(BmpErrorName(error)).second) << BmpErrorName(error);
        EXPECT_TRUE(texts.insert(BmpErrorText(error)).second) << BmpErrorName(error) << ": " << BmpErrorText(error);
    }
}

// In Portuguese too every reason has words of its own, not the English ones,
// and the words around a value follow Portuguese grammar.
TEST(BmpReaderRefusals, EveryReasonHasItsOwnPortugueseWords)
{
    std::set<std::string> texts;
    for (int e = 0; e <= int(BmpError::OutOfMemory); ++e) {
        const BmpDecodeResult result = {nullptr, BmpError(e), 0};
        const std::string portuguese = DescribeBmpRefusal(result, Language::Portuguese);
        EXPECT_NE(portuguese, DescribeBmpRefusal(result)) << BmpErrorName(BmpError(e));
        EXPECT_TRUE(texts.insert(portuguese).second) << BmpErrorName(BmpError(e)) << ": " << portuguese;
    }
    const struct {
        BmpDecodeResult result;
        const char* text;
    } cases[] = {
        {{nullptr, BmpError::OtherPicture, 0, uint32_t(PictureFormat::Jpeg)},
         "n\xC3\xA3o \xC3\xA9 um arquivo BMP, mas uma imagem JPEG; salve-a como BMP"},
        {{nullptr, BmpError::OtherPicture, 0, uint32_t(PictureFormat::Avif)},
         "n\xC3\xA3o \xC3\xA9 um arquivo BMP, mas uma imagem AVIF; salve-a como BMP"},
        {{nullptr, BmpError::BadSignature, 0, 0x5A4D}, "n\xC3\xA3o \xC3\xA9 um arquivo BMP (assinatura \"MZ\")"},
        {{nullptr, BmpError::UnsupportedBitDepth, 0, 64}, "64 bits por pixel n\xC3\xA3o s\xC3\xA3o aceitos"},
        {{nullptr, BmpError::TruncatedPixels, 0}, "o arquivo termina no meio dos dados dos pixels"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeBmpRefusal(c.result, Language::Portuguese), c.text);
    const BmpDecodeResult missing = ReadBmpFile("/no/such/file.bmp");
    EXPECT_EQ(DescribeBmpRefusal(missing, Language::Portuguese), "arquivo n\xC3\xA3o encontrado");
}

TEST(BmpReaderFiles, WhatIsNotARegularFileIsRefusedWithItsReason)
{
    const fixtures::Pipe pipe("pipe.bmp");
    ASSERT_TRUE(pipe.Made());
    const struct {
        std::string path;
        BmpError error;
        std::string described;
    } cases[] = {
        {"/no/such/file.bmp", BmpError::CannotOpen, "no such file"},
        {fixtures::TemporaryFolder(), BmpError::NotAFile, "not a regular file"},
        {pipe.Path(), BmpError::NotAFile, "not a regular file"}, // nobody writes to it: opening must not wait
        {fixtures::NullDevice(), BmpError::NotAFile, "not a regular file"},
    };
    for (const auto& c : cases) {
        const BmpDecodeResult result = ReadBmpFile(c.path.c_str());
        EXPECT_EQ(result.record, nullptr) << c.path;
        EXPECT_EQ(BmpErrorName(result.error), std::string(BmpErrorName(c.error))) << c.path;
        EXPECT_EQ(DescribeBmpRefusal(result), c.described) << c.path;
        EXPECT_EQ(auxDIBImageLoadA(c.path.c_str()), nullptr) << c.path;
    }
}

// A name is read as itself, in any script, or refused: never as the file
// that a code page's nearest letters would name (Windows maps a narrow
// name's missing letters to look-alikes: Ω to O, a fullwidth backslash to a
// folder's). Each real file is 5 x 3 and each look-alike beside it 2 x 2.
TEST(BmpReaderFiles, NamesInAnyScriptAreReadAsThemselves)
{
    const Bytes real = ValidFile();
    Bmp decoy;
    decoy.width = decoy.height = 2;
    decoy.pixels = PackRows(2, 2, 24, Colour);
    const fixtures::TempFolder folder("names");
    for (const fixtures::ScriptName& c : fixtures::ScriptNames()) {
        const fixtures::TempFile file("names/" + c.name, real);
        const std::unique_ptr<fixtures::TempFile> lookAlike(
            c.lookAlike.empty() ? nullptr : new fixtures::TempFile("names/" + c.lookAlike, Build(decoy)));
        const BmpDecodeResult result = ReadBmpFile(file.c_str());
        ASSERT_NE(result.record, nullptr) << c.name << ": " << DescribeBmpRefusal(result);
        EXPECT_EQ(result.record->sizeX, 5) << c.name;
        DeletePixelRecord(result.record);
    }
}

// Windows allows a lone surrogate in a name, which no UTF-8 spells: it comes
// to the reader in UTF-8's form of its code, and is refused rather than read
// as the file with U+FFFD in its place.
TEST(BmpReaderFiles, ANameWithALoneSurrogateIsRefused)
{
    if (!fixtures::NamesAreUtf16())
        GTEST_SKIP() << Say(test_sentences::kSkipNamesAreBytes);
    const fixtures::TempFolder folder("surrogate");
    const std::wstring wideFolder = fixtures::FileSystemPath(folder.Path()).wstring() + L"\\";
    std::ofstream(std::filesystem::path(wideFolder + L"\xD800x.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(ValidFile().data()), long(ValidFile().size()));
    const fixtures::TempFile replacement("surrogate/\xEF\xBF\xBDx.bmp", ValidFile()); // U+FFFD
    const std::string named = folder.Path() + "/\xED\xA0\x80x.bmp";
    const BmpDecodeResult result = ReadBmpFile(named.c_str());
    EXPECT_EQ(result.record, nullptr);
    EXPECT_EQ(DescribeBmpRefusal(result), "the name is not valid Unicode, so it is not opened");
}

// A file cut short after it was opened and measured: a read past its new end
// finds nothing, which ends the read as a failure at once (never a loop
// waiting for bytes), with no system error, so that the reader says the file
// ends early.
TEST(BmpReaderFiles, AFileThatShrinksAfterOpeningEndsTheRead)
{
    const Bytes valid = ValidFile();
    const fixtures::TempFile file("shrinks.bmp", valid);
    RegularFile opened(file.c_str());
    ASSERT_EQ(opened.State(), RegularFile::Opening::Opened);
    ASSERT_EQ(opened.Length(), valid.size());
    std::filesystem::resize_file(fixtures::FileSystemPath(file.Path()), 10);
    std::vector<uint8_t> into(valid.size());
    EXPECT_FALSE(opened.ReadAt(0, valid.size(), into.data()));
    EXPECT_EQ(opened.SystemError(), 0);
    EXPECT_FALSE(opened.ReadAt(20, 4, into.data()));
    EXPECT_EQ(opened.SystemError(), 0);
    EXPECT_TRUE(opened.ReadAt(0, 10, into.data()));
    EXPECT_EQ(into[0], 'B');
}

TEST(BmpReaderFiles, RefusalsAreDescribedInPlainWords)
{
    const Bytes valid = ValidFile();
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1};
    const struct {
        const char* what;
        Bytes file;
        std::string text;
    } cases[] = {
        {"a PNG file", png, "not a BMP file but a PNG picture; save it as BMP"},
        {"64 bits", WithU16(valid, 28, 64), "64 bits per pixel are not supported"},
        {"cut short", Bytes(valid.begin(), valid.end() - 20), "the file ends inside the pixel data"},
        {"compression 9", WithU32(valid, 30, 9), "compression 9 is unknown"},
        {"header of 66 bytes", WithU32(valid, 14, 66), "an info header of 66 bytes belongs to no BMP version"},
        {"2 planes", WithU16(valid, 26, 2), "2 colour planes, where a BMP file has 1"},
        // The limit counts pixels: one column of them is refused too.
        {"1 x 67108865", WithU32(WithU32(valid, 18, 1), 22, 67108865),
         "the picture is too large: 1 x 67108865 pixels, more than 8192 x 8192 (67108864)"},
        {"8192 x -8193, top-down", WithU32(WithU32(valid, 18, 8192), 22, uint32_t(-8193)),
         "the picture is too large: 8192 x 8193 pixels, more than 8192 x 8192 (67108864)"},
    };
    for (const auto& c : cases) {
        const fixtures::TempFile file("described.bmp", c.file);
        EXPECT_EQ(auxDIBImageLoadA(file.c_str()), nullptr) << c.what;
        EXPECT_EQ(DescribeBmpRefusal(BmpLastFailure()), c.text) << c.what;
    }
    EXPECT_EQ(auxDIBImageLoadA("/no/such/file.bmp"), nullptr);
    EXPECT_EQ(DescribeBmpRefusal(BmpLastFailure()), "no such file");

    const fixtures::TempFile good("good.bmp", valid);
    AUX_RGBImageRec* record = auxDIBImageLoadA(good.c_str());
    EXPECT_NE(record, nullptr);
    EXPECT_EQ(BmpLastFailure().error, BmpError::None);
    DeletePixelRecord(record);
}

// A system's refusal that users seldom meet is given in the system's own
// words, which end the line: lower case first, no full stop or line break
// (POSIX's ENOTDIR, Windows' ERROR_DIRECTORY).
TEST(BmpReaderFiles, TheSystemsOwnWordsEndTheLine)
{
    const int uncommon = fixtures::NamesAreUtf16() ? 267 : ENOTDIR;
    const std::string text = DescribeBmpRefusal({nullptr, BmpError::CannotOpen, uncommon});
    const std::string start = "the file cannot be opened: ";
    ASSERT_GT(text.size(), start.size()) << text;
    EXPECT_EQ(text.substr(0, start.size()), start) << text;
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(text[start.size()]))) << text;
    EXPECT_EQ(text.find_first_of(".\r\n"), std::string::npos) << text;
}

} // namespace
