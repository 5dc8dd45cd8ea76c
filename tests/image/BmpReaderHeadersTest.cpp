// The reader's tests of what the headers set: every depth, each header
// version, the order of the rows, and files larger than one read.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "BmpReaderChecks.h"

namespace {

using namespace bmp_checks;

// Builds BMP files in memory, decodes them and compares the picture with colours worked out apart
// from the reader. A test fills a Bmp, packs its rows from a function of x and stored row, and
// hands the built file to DecodeBoth. ExpectedRgb gets a matching function whose y counts from the
// bottom row. The two functions must agree, so a change to one needs the same change to the other.
TEST(BmpReaderDepths, EveryDepthAndRowPaddingDecodes)
{
    for (int bits : {1, 2, 4, 8, 16, 24, 32}) {
        // At 24 bits these widths take 3, 6, 9, 12 and 15 bytes, so rows need 1, 2, 3, 0 and 1
        // bytes of filler. The red table below has five entries, one for each x.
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
                // Copies bmp as it stands here, so the palette must be filled before this line.
                expected = [=](int x, int y) { return bmp.palette[size_t((x + 2 * y) % entries)]; };
            } else if (bits == 16) {
                // 5-5-5, each channel round(v * 255 / 31): red 0, 7, 14, 21, 28
                // along x, green 0, 8, 16 along y, blue 31.
                static const uint32_t red[] = {0, 58, 115, 173, 230}, green[] = {0, 66, 132};
                // At (1, 1) this stores 7, 8 and 31, which is 0x1D1F, and 0x3A42FF is expected.
                stored = [](int x, int y) { return uint32_t((x * 7) << 10 | (y * 8) << 5 | 31); };
                expected = [](int x, int y) { return red[x] << 16 | green[y] << 8 | 255; };
            } else {
                // At 32 bits the fourth byte holds 0xAB, which must not show in the decoded
                // colour.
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
    // A negative height means the top row is stored first, so the bottom row, y = 0, is stored row
    // 3.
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
    EXPECT_EQ(DecodeBoth(Build(topDown), 400, 333),
              ExpectedRgb(400, 333, [](int x, int y) { return Colour(x, 332 - y); }));

    Bmp paletted;
    paletted.width = 400;
    paletted.height = 1001;
    paletted.bits = 8;
    paletted.palette = GreyPalette(256);
    // The mask keeps the index inside 256 entries: x = 300, y = 5 gives 0x129, cut to 0x29.
    auto index = [](int x, int y) { return uint32_t(x ^ y) & 0xFF; };
    paletted.pixels = PackRows(400, 1001, 8, index);
    EXPECT_EQ(DecodeBoth(Build(paletted), 400, 1001),
              ExpectedRgb(400, 1001, [&](int x, int y) { return paletted.palette[index(x, y)]; }));

    // 300 000 runs of one pixel: 600 000 bytes of codes.
    Bytes codes;
    for (int y = 0; y < 1000; ++y) {
        for (int x = 0; x < 300; ++x)
            codes.insert(codes.end(), {1, uint8_t((x + y) % 4)});
        // End of line, after the last row too; no end of bitmap follows.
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
        // All 256 entries are given because a 12-byte header has no field for a smaller count.
        bmp.palette = GreyPalette(256);
        bmp.pixels = PackRows(5, 2, 8, [](int x, int y) { return uint32_t(x * 50 + y); });
        EXPECT_EQ(DecodeBoth(Build(bmp), 5, 2),
                  ExpectedRgb(5, 2, [&](int x, int y) { return bmp.palette[size_t(x * 50 + y)]; }))
            << headerSize;
    }
}

} // namespace
