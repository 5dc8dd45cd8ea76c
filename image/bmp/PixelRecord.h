// The pixel record: the one memory layout every part of Quorvel agrees on.
//
// Rows run bottom to top with no filler between them; each pixel is three
// bytes, red, green, blue. Pixel (x, y) starts at byte 3 * (y * sizeX + x).
#pragma once

#include <cstddef>
#include <cstdint>

struct AUX_RGBImageRec {
    int32_t sizeX;
    int32_t sizeY;
    unsigned char* data;
};

constexpr int kBytesPerPixel = 3;

// No header and no caller may make a picture larger than this. 2^26 pixels,
// 8192 x 8192, is 192 MiB of RGB, far beyond any screen (Pillow refuses
// files of about 89 million pixels as decompression bombs), and the viewer
// makes a working picture as large: a file, however small, can make it ask
// for 384 MiB at most, which a board with 1 GB has.
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 26;

// A record of the given size with uninitialised pixel bytes, or null when the
// size is negative, over kMaxPicturePixels, or refused by the heap. A picture
// with no pixels gets a record whose data is null.
AUX_RGBImageRec* NewPixelRecord(int32_t sizeX, int32_t sizeY);

// Releases a record from NewPixelRecord (and so from the BMP reader): the
// bytes first, then the record. Null is allowed.
void DeletePixelRecord(AUX_RGBImageRec* record);

// Byte count of a picture of that size, for a size NewPixelRecord accepted.
inline size_t PixelBytes(const AUX_RGBImageRec& record)
{
    return size_t(record.sizeX) * size_t(record.sizeY) * kBytesPerPixel;
}
