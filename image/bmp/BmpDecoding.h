// The reader's inside: the decoding plan that the headers become, read and
// checked against the file's real size; the byte source the pixels come
// from, memory or a file read piece by piece (the decoder asks for bounded
// pieces only, so reading a file costs the picture plus one band of memory,
// whatever the file's length); and the decoders that follow a plan.
#pragma once

#include <cstddef>
#include <cstdint>

#include "BmpPixelKernels.h"
#include "BmpReader.h"

// --- The plan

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
    int32_t height; // always positive; see topDown
    bool topDown;   // first stored row is the top one
    int bitsPerPixel;
    BmpCompression compression;
    uint32_t masks[3];                          // red, green, blue; for 16 and 32 bits per pixel
    BmpColour32 palette[kBmpMaxPaletteEntries]; // as the kernels take it; entries the file lacks are black
    uint64_t pixelOffset;                       // where the pixel data starts in the file
    uint64_t pixelBytes;                        // how much of it the decoder may read: to the
                                                // file's end for run-length data
    uint64_t stride;                            // bytes per stored row, uncompressed forms only
    uint32_t refusedValue;                      // the field a refusal is about, else 0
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

// --- The source

// The largest piece the decoder asks for at once, but for rows longer than
// that. A fuzzing build lowers it so that small inputs cross many pieces.
#ifndef QUORVEL_BMP_BAND_BYTES
#define QUORVEL_BMP_BAND_BYTES (size_t{256} << 10)
#endif
constexpr size_t kBmpBandBytes = QUORVEL_BMP_BAND_BYTES;

class BmpSource {
public:
    explicit BmpSource(uint64_t length) : length_(length) {}
    virtual ~BmpSource() = default;
    BmpSource(const BmpSource&) = delete;
    BmpSource& operator=(const BmpSource&) = delete;

    uint64_t Length() const { return length_; }
    // True when Read never needs the caller's buffer.
    virtual bool InMemory() const = 0;
    // The bytes [offset, offset + count) of the file, either where the source
    // already holds them or read into `into`, which has room for count bytes.
    // Null when the file ends before (it may have shrunk since it was
    // measured) or cannot be read; SystemError then tells which.
    virtual const uint8_t* Read(uint64_t offset, size_t count, uint8_t* into) = 0;
    // errno of the last failed read, or 0 when the file just ended early.
    int SystemError() const { return systemError_; }

protected:
    int systemError_ = 0;

private:
    uint64_t length_;
};

class MemorySource final : public BmpSource {
public:
    MemorySource(const uint8_t* bytes, size_t length) : BmpSource(length), bytes_(bytes) {}
    bool InMemory() const override { return true; }
    const uint8_t* Read(uint64_t offset, size_t count, uint8_t*) override
    {
        return offset <= Length() && count <= Length() - offset ? bytes_ + offset : nullptr;
    }

private:
    const uint8_t* bytes_;
};

// --- The decoders

// Why a read of pixel data came back short: the file shrank since it was
// measured, or the system could not read it.
inline BmpError PixelReadFailure(const BmpSource& source)
{
    return source.SystemError() ? BmpError::ReadFailed : BmpError::TruncatedPixels;
}

// Decodes count stored rows of uncompressed or bit-field pixels, from row
// first on, into the record (of the plan's size); rows points at row first
// and may lie inside record->data itself when BmpDecodesInPlace.
void DecodeBmpRows(const BmpPlan& plan, const uint8_t* rows, int32_t first, int32_t count, AUX_RGBImageRec* record);

// Decodes run-length pixel data, reading its codes from the source in
// pieces of at most kBmpBandBytes through buffer (that many bytes, or null
// for a source in memory).
BmpError DecodeBmpRunLength(const BmpPlan& plan, BmpSource& source, uint8_t* buffer, AUX_RGBImageRec* record);

// The whole reader over one source: the headers, then the pixels in the form
// they are stored.
BmpDecodeResult DecodeBmpSource(BmpSource& source);
