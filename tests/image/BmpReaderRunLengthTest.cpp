// The reader's tests of run-length codes (RLE8, RLE4): runs, absolute runs
// and deltas of every length, how encoders end their rows, and refusals.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "BmpReaderChecks.h"
#include "TestSentences.h"
#include "TestSystem.h"

namespace {

using namespace bmp_checks;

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
        {"a run over the filler of each row",
         RunLength(1, 3, 2, {4, 1, 0, 0, 2, 2, 2, 3, 0, 0, 0, 1}),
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
        {RunLength(1, 4, 2, {0, 9, 1, 2}), BmpError::RunOutsidePicture},                   // ... even cut short
        {RunLength(2, 4, 2, {0, 5, 0x11, 0x11, 0x10, 0, 0, 1}), BmpError::RunOutsidePicture},
        {RunLength(1, 4, 2, {0, 2, 5, 0, 0, 1}), BmpError::RunOutsidePicture}, // delta to the right
        {RunLength(1, 4, 2, {0, 2, 0, 3, 0, 1}), BmpError::RunOutsidePicture}, // delta above the top
        {RunLength(1, 4, 2, {0, 2, 1, 2, 0, 1}), BmpError::RunOutsidePicture}, // just past the top, not at its start
        {RunLength(1, 4, 2, {4, 1, 0, 0, 3, 1}), BmpError::TruncatedPixels},   // ends a pixel short
        {RunLength(1, 4, 2, {0, 4, 1, 2}), BmpError::TruncatedPixels},         // absolute run cut short
        {RunLength(1, 4, 2, {0, 2, 1}), BmpError::TruncatedPixels},            // delta cut short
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

} // namespace
