// What the reader's tests expect of a record, beside the BMP writer.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "BmpWriter.h"
#include "bmp/PixelRecord.h"

namespace fixtures {

using bmpwriter::Bytes;

// The RGB bytes a record must hold, bottom row first.
inline Bytes ExpectedRgb(int width, int height, const std::function<uint32_t(int, int)>& rgbAt)
{
    Bytes out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = rgbAt(x, y);
            out.push_back(uint8_t(c >> 16));
            out.push_back(uint8_t(c >> 8));
            out.push_back(uint8_t(c));
        }
    }
    return out;
}

inline Bytes RecordBytes(const AUX_RGBImageRec& r)
{
    return Bytes(r.data, r.data + size_t(r.sizeX) * size_t(r.sizeY) * 3);
}

} // namespace fixtures
