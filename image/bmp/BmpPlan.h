// The decoding plan: what the BMP headers say, read and checked against the
// file's real size, in the form the pixel decoders take it. Internal to the
// reader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "BmpPixelKernels.h"
#include "BmpReader.h"

enum class BmpCompression { None, Rle8, Rle4, BitFields };

inline bool IsRunLength(BmpCompression c) { return c == BmpCompression::Rle8 || c == BmpCompression::Rle4; }

// Fields are little-endian whatever the machine.
inline uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr int kBmpMaxPaletteEntries = 256;

// The largest picture a header may claim: the record's own limit, lower in
// a fuzzing build so that run-length inputs, which claim a large picture in
// a few bytes, stay fast.
#ifndef QUORVEL_BMP_MAX_PIXELS
#define QUORVEL_BMP_MAX_PIXELS kMaxPicturePixels
#endif
constexpr uint64_t kBmpMaxPixels = QUORVEL_BMP_MAX_PIXELS;

// How to decode one file's pixels, from its headers.
struct BmpPlan {
    int32_t width;
    int32_t height;           // always positive; see topDown
    bool topDown;             // first stored row is the top one
    int bitsPerPixel;
    BmpCompression compression;
    uint32_t masks[3];        // red, green, blue; for 16 and 32 bits per pixel
    BmpColour32 palette[kBmpMaxPaletteEntries]; // as the kernels take it; entries the file lacks are black
    uint64_t pixelOffset;     // where the pixel data starts in the file
    uint64_t pixelBytes;      // how much of it the decoder may read: to the
                              // file's end for run-length data
    uint64_t stride;          // bytes per stored row, uncompressed forms only
    uint32_t refusedValue;    // the field a refusal is about, else 0
};

// Enough leading bytes of any file for ParseBmpHeaders: the largest headers,
// bit masks and a 256-entry palette.
constexpr size_t kBmpHeaderProbeBytes = 14 + 124 + 16 + kBmpMaxPaletteEntries * 4;

// Reads the headers from bytes[0, available), which holds the first bytes of
// a file of fileLength bytes, into the plan, and checks every field before
// anything is allocated. On success the pixel data lies entirely inside the
// file.
BmpError ParseBmpHeaders(const uint8_t* bytes, size_t available, uint64_t fileLength, BmpPlan& plan);

// True when the stored pixels already have the record's layout but for the
// byte order of each pixel, so they can be read straight into the record and
// decoded where they lie.
bool BmpDecodesInPlace(const BmpPlan& plan);
