// What the BMP reader's tests share: decoding a file from memory and from
// disk at once, the refusal both give, and the small files and colours the
// tests build their cases from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BmpFixtures.h"
#include "TempFile.h"
#include "bmp/BmpTesting.h"

namespace bmp_checks {

using bmpwriter::Bmp;
using bmpwriter::Build;
using bmpwriter::Bytes;
using bmpwriter::PackRows;
using fixtures::ExpectedRgb;

// Decodes bytes, expecting success, and returns the record's bytes; also
// checks that the file reader gives the very same bytes.
inline Bytes DecodeBoth(const Bytes& file, int width, int height)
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
inline BmpError Refusal(const Bytes& file)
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
inline uint32_t Colour(int x, int y) { return uint32_t((40 * x + 3) << 16 | (25 * y + 5) << 8 | (x * 7 + y * 11 + 1)); }

inline std::vector<uint32_t> GreyPalette(int entries)
{
    std::vector<uint32_t> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back(0x010101u * uint32_t(i * 255 / (entries > 1 ? entries - 1 : 1)) ^ 0x102030u);
    return palette;
}

// Run-length data, as the bytes of the codes.
inline Bmp RunLength(uint32_t compression, int width, int height, Bytes codes)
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

// A valid 5 x 3 24-bit file, the base that the broken headers alter.
inline Bytes ValidFile()
{
    Bmp bmp;
    bmp.width = 5;
    bmp.height = 3;
    bmp.pixels = PackRows(5, 3, 24, Colour);
    return Build(bmp);
}

inline Bytes WithU32(Bytes file, size_t at, uint32_t v)
{
    bmpwriter::PutU32(file, at, v);
    return file;
}

inline Bytes WithU16(Bytes file, size_t at, uint32_t v)
{
    bmpwriter::PutU16(file, at, v);
    return file;
}

} // namespace bmp_checks
