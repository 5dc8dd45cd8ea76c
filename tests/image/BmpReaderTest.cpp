#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BmpFixtures.h"
#include "TempFile.h"
#include "BmpReader.h"

namespace {

using fixtures::Bmp;
using fixtures::Build;
using fixtures::Bytes;
using fixtures::ExpectedRgb;
using fixtures::PackRows;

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

BmpError Refusal(const Bytes& file)
{
    BmpDecodeResult result = DecodeBmp(file.data(), file.size());
    EXPECT_EQ(result.record, nullptr);
    DeletePixelRecord(result.record);
    EXPECT_EQ(auxDIBImageLoadA(fixtures::TempFile("refused.bmp", file).c_str()), nullptr);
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
                // 5-5-5: 31 scales to 255, 8 to round(8 * 255 / 31) = 66.
                stored = [](int x, int y) { return uint32_t((x * 7 % 32) << 10 | (y * 8) << 5 | 31); };
                expected = [](int x, int y) {
                    auto s = [](unsigned v) { return (v * 510 + 31) / 62; };
                    return s(x * 7 % 32) << 16 | s(y * 8) << 8 | 255;
                };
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
    // several, in place (24 bits, no row filler) and through its buffer.
    for (uint16_t bits : {24, 8}) {
        Bmp bmp;
        bmp.width = 400;
        bmp.height = bits == 24 ? -333 : 1001;
        bmp.bits = bits;
        bmp.palette = bits == 8 ? GreyPalette(256) : std::vector<uint32_t>{};
        const int rows = bits == 24 ? 333 : 1001;
        bmp.pixels = PackRows(400, rows, bits, [&](int x, int y) { return bits == 8 ? uint32_t(x ^ y) & 0xFF : Colour(x, y); });
        const Bytes decoded = DecodeBoth(Build(bmp), 400, rows);
        EXPECT_EQ(decoded.size(), size_t(400) * rows * 3);
    }
    Bmp inPlace;
    inPlace.width = 400;
    inPlace.height = 333;
    inPlace.pixels = PackRows(400, 333, 24, Colour);
    EXPECT_EQ(DecodeBoth(Build(inPlace), 400, 333), ExpectedRgb(400, 333, Colour));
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
    };
    // 5-6-5 and an unusual 32-bit order, after a 40-byte header and inside
    // larger ones; alpha masks are read and dropped.
    const Case cases[] = {
        {40, 3, {0xF800, 0x07E0, 0x001F}, 16},
        {40, 6, {0x0F00, 0x00F0, 0x000F, 0xF000}, 16},
        {56, 3, {0x0F00, 0x00F0, 0x000F, 0xF000}, 16},
        {40, 3, {0x0000FF00, 0x00FF0000, 0xFF000000}, 32},
        {52, 3, {0x0000FF00, 0x00FF0000, 0xFF000000}, 32},
        {124, 3, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}, 32},
        {108, 3, {0x000007FF, 0x003FF800, 0xFFC00000}, 32},
    };
    for (const Case& c : cases) {
        Bmp bmp;
        bmp.headerSize = c.headerSize;
        bmp.compression = c.compression;
        bmp.masks = c.masks;
        bmp.bits = c.bits;
        bmp.width = 3;
        bmp.height = 2;
        auto lowest = [](uint32_t mask) {
            int shift = 0;
            while (!(mask >> shift & 1))
                ++shift;
            return shift;
        };
        auto field = [&](uint32_t mask, uint32_t v) { return (v % ((mask >> lowest(mask)) + 1)) << lowest(mask); };
        auto scaled = [&](uint32_t mask, uint32_t v) {
            const uint64_t max = mask >> lowest(mask);
            return uint32_t((v % (max + 1) * 255 * 2 + max) / (2 * max));
        };
        auto value = [](int x, int y, int channel) { return uint32_t(x * 1234567 + y * 7654321 + channel * 99991); };
        bmp.pixels = PackRows(3, 2, c.bits, [&](int x, int y) {
            uint32_t v = field(c.masks[0], value(x, y, 0)) | field(c.masks[1], value(x, y, 1)) |
                         field(c.masks[2], value(x, y, 2));
            return c.masks.size() > 3 ? v | field(c.masks[3], 5) : v;
        });
        EXPECT_EQ(DecodeBoth(Build(bmp), 3, 2), ExpectedRgb(3, 2, [&](int x, int y) {
                      return scaled(c.masks[0], value(x, y, 0)) << 16 | scaled(c.masks[1], value(x, y, 1)) << 8 |
                             scaled(c.masks[2], value(x, y, 2));
                  })) << c.headerSize << " " << std::hex << c.masks[0];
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
}

TEST(BmpReaderRunLength, CodesThatLeaveThePictureOrEndEarlyAreRefused)
{
    const struct {
        Bmp bmp;
        BmpError error;
    } cases[] = {
        {RunLength(1, 4, 2, {5, 1, 0, 1}), BmpError::RunOutsidePicture},          // run past the row
        {RunLength(1, 4, 2, {0, 5, 1, 2, 3, 4, 5, 0, 0, 1}), BmpError::RunOutsidePicture}, // absolute run
        {RunLength(1, 4, 2, {0, 2, 5, 0, 0, 1}), BmpError::RunOutsidePicture},    // delta to the right
        {RunLength(1, 4, 2, {0, 2, 0, 3, 0, 1}), BmpError::RunOutsidePicture},    // delta above the top
        {RunLength(1, 4, 1, {0, 0, 0, 0, 1, 1, 0, 1}), BmpError::RunOutsidePicture}, // lines past the top
        {RunLength(2, 4, 2, {5, 0x11, 0, 1}), BmpError::RunOutsidePicture},
        {RunLength(1, 4, 2, {4, 1, 0, 0, 4, 1}), BmpError::TruncatedPixels},      // no end of bitmap
        {RunLength(1, 4, 2, {0, 4, 1, 2}), BmpError::TruncatedPixels},            // absolute run cut short
        {RunLength(1, 4, 2, {0, 2, 1}), BmpError::TruncatedPixels},               // delta cut short
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(Build(c.bmp)), c.error) << BmpErrorName(c.error);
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
    fixtures::PutU32(file, at, v);
    return file;
}

Bytes WithU16(Bytes file, size_t at, uint32_t v)
{
    fixtures::PutU16(file, at, v);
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
        {"top-down run-length", Build(topDownRle), BmpError::TopDownRunLength},
        {"masks with a gap", Build(badMasks), BmpError::BadBitMasks},
        {"masks that overlap", Build(overlapping), BmpError::BadBitMasks},
        {"mask outside the pixel", Build(outside), BmpError::BadBitMasks},
        {"masks cut off", Build(shortMasks), BmpError::TruncatedHeader},
        {"too many pixels", WithU32(WithU32(valid, 18, 0x7FFFFFFF), 22, 0x7FFFFFFF), BmpError::TooLarge},
        {"just over the limit", WithU32(WithU32(valid, 18, 1 << 14), 22, (1 << 14) + 1), BmpError::TooLarge},
        {"pixel offset past the end", WithU32(valid, 10, 0xFFFFFFF0u), BmpError::BadPixelOffset},
        {"pixel offset in the header", WithU32(valid, 10, 20), BmpError::BadPixelOffset},
        {"more rows than data", WithU32(valid, 22, 4), BmpError::TruncatedPixels},
        {"a picture under the limit with no data", WithU32(WithU32(valid, 18, 1 << 14), 22, 1 << 13),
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

TEST(BmpReaderFiles, UnreadablePathsGiveNull)
{
    EXPECT_EQ(auxDIBImageLoadA("/no/such/file.bmp"), nullptr);
    EXPECT_EQ(auxDIBImageLoadA(testing::TempDir().c_str()), nullptr);
}

} // namespace
