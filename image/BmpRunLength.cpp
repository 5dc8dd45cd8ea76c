// RLE8 and RLE4 pixel data. Codes come in byte pairs: a count and a value
// make a run; a zero count and a value of 0, 1 or 2 end a line, end the
// picture or move the cursor; a zero count and a larger value start an
// absolute run of that many indices, padded to an even number of bytes.
#include "BmpHeader.h"

#include <algorithm>

namespace {

constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;

} // namespace

BmpError DecodeBmpRunLength(const BmpHeader& header, const uint8_t* data, AUX_RGBImageRec* record)
{
    const bool rle4 = header.compression == BmpCompression::Rle4;
    const int64_t width = header.width, height = header.height;
    const uint64_t end = header.pixelBytes;
    const auto& palette = header.palette;

    // Pixels the codes never reach show palette entry 0, as most decoders do.
    const size_t pixels = size_t(width) * size_t(height);
    for (size_t i = 0; i < pixels; ++i)
        std::copy(palette[0], palette[0] + 3, record->data + 3 * i);

    int64_t x = 0, y = 0;
    auto put = [&](uint8_t index) {
        std::copy(palette[index], palette[index] + 3, record->data + 3 * size_t(y * width + x));
        ++x;
    };
    // In RLE4 a byte holds two indices, the high nibble first.
    auto index = [&](const uint8_t* bytes, int64_t i) -> uint8_t {
        return rle4 ? (i & 1 ? bytes[i / 2] & 0x0F : bytes[i / 2] >> 4) : bytes[i];
    };

    uint64_t at = 0;
    for (;;) {
        if (end - at < 2)
            return BmpError::TruncatedPixels;
        const uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            if (y >= height || x + count > width)
                return BmpError::RunOutsidePicture;
            const uint8_t first = rle4 ? value >> 4 : value, second = rle4 ? value & 0x0F : value;
            for (int64_t i = 0; i < count; ++i)
                put(i & 1 ? second : first);
            continue;
        }
        switch (value) {
        case kEndOfLine:
            x = 0;
            if (++y > height)
                return BmpError::RunOutsidePicture;
            break;
        case kEndOfBitmap:
            return BmpError::None;
        case kDelta:
            if (end - at < 2)
                return BmpError::TruncatedPixels;
            x += data[at];
            y += data[at + 1];
            at += 2;
            if (x > width || y > height)
                return BmpError::RunOutsidePicture;
            break;
        default: {
            const uint64_t bytes = rle4 ? (value + 1u) / 2 : value;
            const uint64_t padded = (bytes + 1) & ~uint64_t{1};
            if (end - at < padded)
                return BmpError::TruncatedPixels;
            if (y >= height || x + value > width)
                return BmpError::RunOutsidePicture;
            for (int64_t i = 0; i < value; ++i)
                put(index(data + at, i));
            at += padded;
            break;
        }
        }
    }
}
