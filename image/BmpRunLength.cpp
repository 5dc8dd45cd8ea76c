// RLE8 and RLE4 pixel data. Codes come in byte pairs: a count and a value
// make a run; a zero count and a value of 0, 1 or 2 end a line, end the
// picture or move the cursor; a zero count and a larger value start an
// absolute run of that many indices, padded to an even number of bytes.
#include "BmpHeader.h"

#include <cstring>

namespace {

constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;

// Writes the record in raster order, from the bottom row up. The cursor only
// ever moves forward, so the pixels that the codes skip are exactly those
// between where it was and where it lands; they get palette entry 0, as
// most decoders show them, and no pixel is written twice.
class Cursor {
public:
    Cursor(const BmpHeader& header, AUX_RGBImageRec* record)
        : palette_(header.palette), data_(record->data), width_(header.width), height_(header.height)
    {
    }

    int64_t X() const { return x_; }
    int64_t Y() const { return y_; }
    bool Fits(int64_t pixels) const { return y_ < height_ && x_ + pixels <= width_; }

    void Put(uint8_t index)
    {
        std::memcpy(data_ + 3 * size_t(y_ * width_ + x_), palette_[index], 3);
        ++x_;
    }

    // Moves to (x, y), leaving the pixels on the way undefined; false when
    // that lies outside the picture.
    bool MoveTo(int64_t x, int64_t y)
    {
        if (x > width_ || y > height_ || (y == height_ && x > 0))
            return false;
        const size_t from = size_t(y_ * width_ + x_), to = size_t(y * width_ + x);
        for (size_t i = from; i < to; ++i)
            std::memcpy(data_ + 3 * i, palette_[0], 3);
        x_ = x, y_ = y;
        return true;
    }
    void MoveToEnd() { MoveTo(0, height_); }

private:
    const uint8_t (*palette_)[3];
    uint8_t* data_;
    int64_t width_, height_;
    int64_t x_ = 0, y_ = 0;
};

} // namespace

BmpError DecodeBmpRunLength(const BmpHeader& header, const uint8_t* data, AUX_RGBImageRec* record)
{
    const bool rle4 = header.compression == BmpCompression::Rle4;
    const uint64_t end = header.pixelBytes;
    Cursor cursor(header, record);

    uint64_t at = 0;
    for (;;) {
        if (end - at < 2)
            return BmpError::TruncatedPixels;
        const uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            if (!cursor.Fits(count))
                return BmpError::RunOutsidePicture;
            // In RLE4 a run alternates the value's two nibbles, high first.
            const uint8_t first = rle4 ? value >> 4 : value, second = rle4 ? value & 0x0F : value;
            for (int i = 0; i < count; ++i)
                cursor.Put(i & 1 ? second : first);
            continue;
        }
        switch (value) {
        case kEndOfLine:
            if (!cursor.MoveTo(0, cursor.Y() + 1))
                return BmpError::RunOutsidePicture;
            break;
        case kEndOfBitmap:
            cursor.MoveToEnd();
            return BmpError::None;
        case kDelta:
            if (end - at < 2)
                return BmpError::TruncatedPixels;
            if (!cursor.MoveTo(cursor.X() + data[at], cursor.Y() + data[at + 1]))
                return BmpError::RunOutsidePicture;
            at += 2;
            break;
        default: {
            const uint64_t bytes = rle4 ? (value + 1u) / 2 : value;
            const uint64_t padded = (bytes + 1) & ~uint64_t{1};
            if (end - at < padded)
                return BmpError::TruncatedPixels;
            if (!cursor.Fits(value))
                return BmpError::RunOutsidePicture;
            const uint8_t* indices = data + at;
            for (int i = 0; i < value; ++i)
                cursor.Put(rle4 ? (i & 1 ? indices[i / 2] & 0x0F : indices[i / 2] >> 4) : indices[i]);
            at += padded;
            break;
        }
        }
    }
}
