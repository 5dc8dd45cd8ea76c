// The reader's tests of paletted pictures: packed indices, a palette shorter
// than its indices, and one that stops at the pixels.
#include <gtest/gtest.h>

#include "BmpReaderChecks.h"

namespace {

using namespace bmp_checks;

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

} // namespace
