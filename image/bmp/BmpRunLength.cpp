// RLE8 and RLE4 pixel data. Codes come in byte pairs: a count and a value
// make a run; a zero count and a value of 0, 1 or 2 end a line, end the
// picture or move the cursor; a zero count and a larger value start an
// absolute run of that many indices, padded to an even number of bytes.
//
// The codes have no length of their own, so they are read as they are
// decoded, a piece at a time, until the end code, the last row or the end of
// the file.
#include "BmpDecoders.h"

#include <algorithm>
#include <cstring>

#include "BmpPixelKernels.h"

namespace {

// The escapes: what a pair with a zero count means by its second byte; any
// other value starts an absolute run.
enum Escape : uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };
// An absolute run of 255 indices takes 255 bytes and one of filler.
constexpr size_t kLongestAbsoluteRun = 256;
static_assert(kBmpBandBytes >= kLongestAbsoluteRun, "a piece must hold any absolute run");

// Writes the record in raster order, from the bottom row up. The cursor only
// ever moves forward, so the pixels that the codes skip are exactly those
// between where it was and where it lands; they get palette entry 0, as
// most decoders show them, and no pixel is written twice.
class Cursor {
public:
    Cursor(const BmpPlan& plan, AUX_RGBImageRec* record)
        : kernels_(BmpKernels()), palette_(plan.palette), data_(record->data), here_(record->data),
          end_(record->data + PixelBytes(*record)), width_(plan.width), height_(plan.height)
    {
    }

    int64_t X() const { return x_; }
    int64_t Y() const { return y_; }
    bool PastLastRow() const { return y_ >= height_; }
    int64_t LeftInRow() const { return width_ - x_; }

    void Put(uint8_t index)
    {
        std::memcpy(here_, &palette_[index], 3);
        here_ += 3;
        ++x_;
    }

    // count pixels of one index, or of 8-bit indices; the caller keeps them
    // inside the row. A fill may write past its run up to the record's end:
    // every pixel after it is written later, as the cursor passes.
    void Fill(uint8_t index, int64_t count)
    {
        kernels_.fillRgb(here_, palette_[index], size_t(count), size_t(end_ - here_));
        here_ += 3 * count;
        x_ += count;
    }
    void PutIndices(const uint8_t* indices, int64_t count)
    {
        kernels_.indexed8ToRgb(here_, indices, size_t(count), palette_);
        here_ += 3 * count;
        x_ += count;
    }

    // Moves to (x, y), giving the skipped pixels palette entry 0; false when
    // that lies outside the picture. (0, height) is just past its end.
    bool MoveTo(int64_t x, int64_t y)
    {
        if (x > width_ || y > height_ || (y == height_ && x > 0))
            return false;
        uint8_t* to = data_ + 3 * size_t(y * width_ + x);
        kernels_.fillRgb(here_, palette_[0], size_t(to - here_) / 3, size_t(end_ - here_));
        here_ = to;
        x_ = x, y_ = y;
        return true;
    }
    void MoveToEnd() { MoveTo(0, height_); }

private:
    const BmpPixelKernels& kernels_;
    const BmpColour32* palette_;
    uint8_t* data_;
    uint8_t* here_; // where pixel (x_, y_) starts
    uint8_t* end_;
    int64_t width_, height_;
    int64_t x_ = 0, y_ = 0;
};

// The code bytes, taken from the source a piece at a time.
class Codes {
public:
    Codes(BmpSource& source, const BmpPlan& plan, uint8_t* buffer)
        : source_(source), buffer_(buffer), next_(plan.pixelOffset), end_(plan.pixelOffset + plan.pixelBytes)
    {
    }

    // The next count bytes, or null when the data ends first.
    const uint8_t* Take(size_t count)
    {
        if (have_ - at_ < count && !Refill(count))
            return nullptr;
        const uint8_t* bytes = piece_ + at_;
        at_ += count;
        return bytes;
    }

    // Why Take gave null.
    BmpError Failure() const { return PixelReadFailure(source_); }

private:
    bool Refill(size_t count)
    {
        const uint64_t from = next_ - (have_ - at_);
        const size_t length = size_t(std::min<uint64_t>(kBmpBandBytes, end_ - from));
        if (length < count)
            return false;
        piece_ = source_.Read(from, length, buffer_);
        if (!piece_)
            return false;
        at_ = 0, have_ = length, next_ = from + length;
        return true;
    }

    BmpSource& source_;
    uint8_t* buffer_;
    const uint8_t* piece_ = nullptr;
    size_t at_ = 0, have_ = 0;
    uint64_t next_, end_; // the file offset after the piece, and of the data's end
};

// One method a code, each reading what follows its code and checking that
// it stays inside the picture.
class RunLengthDecoder {
public:
    RunLengthDecoder(const BmpPlan& plan, BmpSource& source, uint8_t* buffer, AUX_RGBImageRec* record)
        : rle4_(plan.compression == BmpCompression::Rle4), cursor_(plan, record), codes_(source, plan, buffer)
    {
    }

    BmpError Decode()
    {
        // Codes after the last row could only write outside the picture;
        // they are not read. The end of the picture moves past that row.
        while (!cursor_.PastLastRow()) {
            const uint8_t* code = codes_.Take(2);
            if (!code)
                return codes_.Failure();
            const BmpError error = code[0] > 0 ? EncodedRun(code[0], code[1]) : Escaped(code[1]);
            if (error != BmpError::None)
                return error;
        }
        return BmpError::None;
    }

private:
    BmpError Escaped(uint8_t value)
    {
        switch (value) {
        case kEndOfLine: return EndOfLine();
        case kEndOfBitmap: return EndOfPicture();
        case kDelta: return Delta();
        default: return AbsoluteRun(value);
        }
    }

    BmpError EncodedRun(uint8_t count, uint8_t value)
    {
        // Encoders that code the row's filler too (ImageMagick's, GIMP's at
        // odd widths) run past the row's end; that part is dropped.
        const int drawn = int(std::min<int64_t>(count, cursor_.LeftInRow()));
        // In RLE4 a run alternates the value's two nibbles, high first; most
        // runs are of one colour, both nibbles alike, and fill as RLE8's do.
        const uint8_t first = value >> 4, second = value & 0x0F;
        if (!rle4_ || first == second) {
            cursor_.Fill(rle4_ ? first : value, drawn);
            return BmpError::None;
        }
        for (int i = 0; i < drawn; ++i)
            cursor_.Put(i & 1 ? second : first);
        return BmpError::None;
    }

    BmpError EndOfLine()
    {
        return cursor_.MoveTo(0, cursor_.Y() + 1) ? BmpError::None : BmpError::RunOutsidePicture;
    }

    BmpError EndOfPicture()
    {
        cursor_.MoveToEnd();
        return BmpError::None;
    }

    BmpError Delta()
    {
        const uint8_t* step = codes_.Take(2);
        if (!step)
            return codes_.Failure();
        return cursor_.MoveTo(cursor_.X() + step[0], cursor_.Y() + step[1]) ? BmpError::None
                                                                              : BmpError::RunOutsidePicture;
    }

    BmpError AbsoluteRun(uint8_t count)
    {
        // Unlike an encoded run, an absolute run past the row's end carries
        // pixels that belong nowhere: the file is broken.
        if (count > cursor_.LeftInRow())
            return BmpError::RunOutsidePicture;
        const size_t bytes = rle4_ ? (count + 1u) / 2 : count;
        const uint8_t* indices = codes_.Take((bytes + 1) & ~size_t{1});
        if (!indices)
            return codes_.Failure();
        if (!rle4_) {
            cursor_.PutIndices(indices, count);
            return BmpError::None;
        }
        for (int i = 0; i < count; ++i)
            cursor_.Put(i & 1 ? indices[i / 2] & 0x0F : indices[i / 2] >> 4);
        return BmpError::None;
    }

    const bool rle4_;
    Cursor cursor_;
    Codes codes_;
};

} // namespace

BmpError DecodeBmpRunLength(const BmpPlan& plan, BmpSource& source, uint8_t* buffer, AUX_RGBImageRec* record)
{
    return RunLengthDecoder(plan, source, buffer, record).Decode();
}
