// The BMP headers, read and checked against the file's real size, and the
// pixel decoders that follow them. Internal to the reader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "BmpReader.h"
#include "BmpSource.h"

enum class BmpCompression { None, Rle8, Rle4, BitFields };

inline bool IsRunLength(BmpCompression c) { return c == BmpCompression::Rle8 || c == BmpCompression::Rle4; }

// Fields are little-endian whatever the machine.
inline uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr int kBmpMaxPaletteEntries = 256;

struct BmpHeader {
    int32_t width;
    int32_t height;           // always positive; see topDown
    bool topDown;             // first stored row is the top one
    int bitsPerPixel;
    BmpCompression compression;
    uint32_t masks[3];        // red, green, blue; for 16 and 32 bits per pixel
    uint8_t palette[kBmpMaxPaletteEntries][3]; // RGB; entries the file lacks are black
    uint64_t pixelOffset;     // where the pixel data starts in the file
    uint64_t pixelBytes;      // how much of it the decoder may read: to the
                              // file's end for run-length data
    uint64_t stride;          // bytes per stored row, uncompressed forms only
    uint32_t refusedValue;    // the field a refusal is about, else 0
};

// Enough leading bytes of any file for ParseBmpHeader: the largest headers,
// bit masks and a 256-entry palette.
constexpr size_t kBmpHeaderProbeBytes = 14 + 124 + 16 + kBmpMaxPaletteEntries * 4;

// Reads the headers from bytes[0, available), which holds the first bytes of
// a file of fileLength bytes, and checks every field before anything is
// allocated. On success the pixel data lies entirely inside the file.
BmpError ParseBmpHeader(const uint8_t* bytes, size_t available, uint64_t fileLength, BmpHeader& header);

// True when the stored pixels already have the record's layout but for the
// byte order of each pixel, so they can be read straight into the record and
// decoded where they lie.
bool BmpDecodesInPlace(const BmpHeader& header);

// Why a read of pixel data came back short: the file shrank since it was
// measured, or the system could not read it.
inline BmpError PixelReadFailure(const BmpSource& source)
{
    return source.SystemError() ? BmpError::ReadFailed : BmpError::TruncatedPixels;
}

// Decodes count stored rows of uncompressed or bit-field pixels, from row
// first on, into the record (of the header's size); rows points at row first
// and may lie inside record->data itself when BmpDecodesInPlace.
void DecodeBmpRows(const BmpHeader& header, const uint8_t* rows, int32_t first, int32_t count, AUX_RGBImageRec* record);

// Decodes run-length pixel data, reading its codes from the source in
// pieces of at most kBmpBandBytes through buffer (that many bytes, or null
// for a source in memory).
BmpError DecodeBmpRunLength(const BmpHeader& header, BmpSource& source, uint8_t* buffer, AUX_RGBImageRec* record);

// The whole reader over one source: the headers, then the pixels in the form
// they are stored.
BmpDecodeResult DecodeBmpSource(BmpSource& source);
