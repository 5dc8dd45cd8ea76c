// BMP files written byte by byte: the reader's test fixtures, the fuzzer's
// seeds, the benchmarks' files and the sample picture all come from this one
// writer. It is
// independent of the reader: it knows only the file format.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bmpwriter {

using Bytes = std::vector<uint8_t>;

// Checked: a field written past a file's end is a fault in the test, and
// GCC's link-time analysis cannot prove unchecked writes inside the file.
inline void PutU16(Bytes& out, size_t at, uint32_t v)
{
    out.at(at) = uint8_t(v);
    out.at(at + 1) = uint8_t(v >> 8);
}
inline void PutU32(Bytes& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.at(at + size_t(i)) = uint8_t(v >> (8 * i));
}

struct Bmp {
    int32_t width = 1;
    int32_t height = 1; // negative: rows stored top to bottom
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t headerSize = 40;      // 12 writes a core header
    std::vector<uint32_t> palette; // 0xRRGGBB
    int64_t colorsUsed = -1;       // -1: the palette's length
    std::vector<uint32_t> masks;   // in the header from 52 bytes on, else after it
    Bytes pixels;                  // the stored pixel data, already encoded
    size_t gap = 0;                // unused bytes between palette and pixels
    uint32_t pixelsPerMetre = 0;   // the resolution, both ways; 2835 is 72 dpi
};

inline Bytes Build(const Bmp& b)
{
    const bool core = b.headerSize == 12;
    const size_t masksAfter = b.headerSize < 52 && !core ? b.masks.size() * 4 : 0;
    const size_t entry = core ? 3 : 4;
    const size_t paletteAt = 14 + b.headerSize + masksAfter;
    const size_t pixelsAt = paletteAt + b.palette.size() * entry + b.gap;
    Bytes out(pixelsAt + b.pixels.size(), 0);
    out[0] = 'B', out[1] = 'M';
    PutU32(out, 2, uint32_t(out.size()));
    PutU32(out, 10, uint32_t(pixelsAt));
    PutU32(out, 14, b.headerSize);
    if (core) {
        PutU16(out, 18, uint32_t(b.width));
        PutU16(out, 20, uint32_t(b.height));
        PutU16(out, 22, 1);
        PutU16(out, 24, b.bits);
    } else {
        PutU32(out, 18, uint32_t(b.width));
        PutU32(out, 22, uint32_t(b.height));
        PutU16(out, 26, 1);
        PutU16(out, 28, b.bits);
        if (b.headerSize >= 40) {
            PutU32(out, 30, b.compression);
            PutU32(out, 34, uint32_t(b.pixels.size()));
            PutU32(out, 38, b.pixelsPerMetre);
            PutU32(out, 42, b.pixelsPerMetre);
            PutU32(out, 46, uint32_t(b.colorsUsed >= 0 ? b.colorsUsed : int64_t(b.palette.size())));
        }
        for (size_t i = 0; i < b.masks.size(); ++i)
            PutU32(out, 14 + (b.headerSize >= 52 ? 40 : b.headerSize) + 4 * i, b.masks[i]);
    }
    for (size_t i = 0; i < b.palette.size(); ++i) {
        out[paletteAt + i * entry] = uint8_t(b.palette[i]);
        out[paletteAt + i * entry + 1] = uint8_t(b.palette[i] >> 8);
        out[paletteAt + i * entry + 2] = uint8_t(b.palette[i] >> 16);
    }
    std::copy(b.pixels.begin(), b.pixels.end(), out.begin() + long(pixelsAt));
    return out;
}

// Uncompressed rows: value(x, storedRow) is a palette index or a packed
// pixel of `bits` bits, written little-endian, rows padded to four bytes.
inline Bytes PackRows(int width, int rows, int bits, const std::function<uint32_t(int, int)>& value)
{
    const size_t stride = (size_t(width) * bits + 31) / 32 * 4;
    Bytes out(stride * size_t(rows), 0);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t v = value(x, y);
            const size_t bit = size_t(x) * bits;
            uint8_t* row = out.data() + size_t(y) * stride;
            if (bits < 8) {
                row[bit / 8] |= uint8_t(v << (8 - bits - bit % 8));
            } else {
                for (int i = 0; i < bits / 8; ++i)
                    row[bit / 8 + i] = uint8_t(v >> (8 * i));
            }
        }
    }
    return out;
}

} // namespace bmpwriter
