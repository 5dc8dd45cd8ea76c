// The reader's tests of bit fields: masks wherever the header keeps them,
// 16-bit rows of every width, and the kernels against the general path.
#include <vector>

#include <gtest/gtest.h>

#include "BmpReaderChecks.h"

namespace {

using namespace bmp_checks;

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
        {124, 3, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}, 32, {0x12345678, 0xFEDCBA98}, {0x49459E, 0xFBCBA6}},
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

} // namespace
