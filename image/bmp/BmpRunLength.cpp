// RLE8 and RLE4 pixel data. Codes come in byte pairs: a count and a value
// make a run; a zero count and a value of 0, 1 or 2 end a line, end the
// picture or move the cursor; a zero count and a larger value start an
// absolute run of that many indices, padded to an even number of bytes.
//
// The codes have no length of their own, so they are read as they are
// decoded, a piece at a time, until the end code, the last row or the end of
// the file, which may come right after the last row's pixels.
#include "BmpDecoding.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "BmpPixelKernels.h"

namespace {

// The escapes: what a pair with a zero count means by its second byte; any
// other value starts an absolute run.
enum Escape : uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };
// A code is a count and a value, as is a delta's step.
constexpr size_t kCodeBytes = 2;
// An absolute run of 255 indices takes 255 bytes and one of filler.
constexpr size_t kLongestAbsoluteRun = 256;
static_assert(kBmpBandBytes >= kLongestAbsoluteRun, "a piece must hold any absolute run");

// A run's pixels, 16 of them: 48 bytes, after which the 3-byte pixels and
// the 16-byte stores that write them line up again. In RLE4 a run
// alternates its value's two nibbles, high first, so a run's pattern is
// found by its value byte there and by its index in RLE8.
struct RunPattern {
    uint8_t bytes[48];
};
// Most runs are short: up to this many bytes a run is written as the same
// 128 bytes from its pattern whatever its length, where the record has room
// past it, so that its cost does not follow its length.
constexpr size_t kShortRunBytes = 126, kShortRunWrite = 128;
// A photo's runs are mostly of a pixel or two: up to five pixels are one
// 16-byte store.
constexpr size_t kTinyRunWrite = 16, kTinyRunPixels = kTinyRunWrite / 3;

// Writes the record in raster order, from the bottom row up. The cursor only
// ever moves forward, so the pixels that the codes skip are exactly those
// between where it was and where it lands; they get palette entry 0, as
// most decoders show them, and no pixel is written twice. A run may write
// past its pixels up to the record's end: every pixel after it is written
// later, as the cursor passes.
class Cursor {
public:
    // patterns: each run value's, for as long as the cursor lives.
    Cursor(const BmpPlan& plan, AUX_RGBImageRec* record, const RunPattern* patterns)
        : kernels_(BmpKernels()), palette_(plan.palette), patterns_(patterns), data_(record->data), here_(record->data),
          rowEnd_(record->data + 3 * size_t(plan.width)), end_(record->data + PixelBytes(*record)), width_(plan.width),
          height_(plan.height)
    {
    }

    int64_t X() const { return width_ - (rowEnd_ - here_) / 3; }
    int64_t Y() const { return y_; }
    bool PastLastRow() const { return y_ >= height_; }
    // Whether every pixel has been written: the cursor at the last row's end.
    bool AtLastRowsEnd() const { return y_ == height_ - 1 && here_ == rowEnd_; }
    // Whether count more pixels fit in the row.
    bool RowHolds(int64_t count) const { return 3 * count <= rowEnd_ - here_; }

    // count pixels of a run's pattern, those past the row's end dropped.
    void Fill(uint8_t pattern, int64_t count)
    {
        Write(patterns_[pattern].bytes, size_t(std::min<int64_t>(3 * count, rowEnd_ - here_)));
    }
    // The runs from code on, up to the first escape or the last whole code
    // before end; returns where it stopped. Most of a file's codes are runs,
    // and this loop's state is its own locals, which the bytes it writes
    // cannot alias, so that it stays in registers.
    //
    // A run of up to five pixels is one 16-byte store wherever the record
    // has room for it, even past the row's end: the cursor stops there, and
    // the pixels after it are written later, as it passes.
    const uint8_t* Runs(const uint8_t* code, const uint8_t* end)
    {
        uint8_t* here = here_;
        uint8_t* const rowEnd = rowEnd_;
        const uint8_t* const recordEnd = end_;
        // here < tinyRoom: the record has room for a tiny write at here.
        const uint8_t* const tinyRoom =
            recordEnd - data_ >= ptrdiff_t(kTinyRunWrite) ? recordEnd - kTinyRunWrite + 1 : data_;
        const RunPattern* const patterns = patterns_;
        for (;;) {
            // A photo's runs come two tiny ones at a time that the row holds
            // whole: two stores, with no test between them.
            for (; end - code >= ptrdiff_t(2 * kCodeBytes); code += 2 * kCodeBytes) {
                const size_t first = code[0], second = code[2];
                // A count of 0, an escape, wraps to the largest size_t.
                if (first - 1 >= kTinyRunPixels || second - 1 >= kTinyRunPixels ||
                    size_t(rowEnd - here) < 3 * (first + second) ||
                    size_t(recordEnd - here) < 3 * first + kTinyRunWrite)
                    break;
                std::memcpy(here, patterns[code[1]].bytes, kTinyRunWrite);
                std::memcpy(here + 3 * first, patterns[code[3]].bytes, kTinyRunWrite);
                here += 3 * (first + second);
            }
            if (end - code < ptrdiff_t(kCodeBytes) || code[0] == 0)
                break;
            const size_t count = code[0];
            const uint8_t* pattern = patterns[code[1]].bytes;
            code += kCodeBytes;
            if (count <= kTinyRunPixels && here < tinyRoom) {
                std::memcpy(here, pattern, kTinyRunWrite);
                here += 3 * count;
                // Cut at the row's end by leaving the loop, not by a
                // minimum that every next store's address would wait for.
                if (here > rowEnd) {
                    here = rowEnd;
                    break;
                }
                continue;
            }
            const size_t bytes = std::min(3 * count, size_t(rowEnd - here));
            Put(here, pattern, bytes, size_t(recordEnd - here));
            here += bytes;
        }
        here_ = here;
        return code;
    }
    // count 8-bit palette indices, of which readable bytes may be read; the
    // caller keeps them inside the row. Eight at a time, the last eight
    // whole where the indices after the run may be read and the pixels after
    // it written; otherwise by the palette's kernel.
    void PutIndices(const uint8_t* indices, int64_t count, size_t readable)
    {
        const size_t whole = RoundedToEight(count);
        if (readable >= whole && Room() > 3 * whole) {
            uint8_t* const dst = here_;
            const BmpColour32* const palette = palette_;
            for (size_t i = 0; i < whole; i += 8)
                PutWords(dst + 3 * i, indices + i, palette, std::make_index_sequence<8>());
        } else {
            kernels_.indexed8ToRgb(here_, indices, size_t(count), palette_);
        }
        here_ += 3 * count;
    }
    // count 4-bit indices, two a byte, high first, as PutIndices does; a
    // byte's two pixels are the first six bytes of its run pattern.
    void PutNibbles(const uint8_t* indices, int64_t count, size_t readable)
    {
        const size_t whole = RoundedToEight(count);
        if (readable >= whole / 2 && Room() >= 3 * whole + kPairOverrun) {
            uint8_t* const dst = here_;
            const RunPattern* const patterns = patterns_;
            for (size_t i = 0; i < whole; i += 8)
                PutPairs(dst + 3 * i, indices + i / 2, patterns, std::make_index_sequence<4>());
        } else {
            // Only the run's own bytes: the pairs, then a last byte's first pixel.
            for (int64_t i = 0; i + 1 < count; i += 2)
                std::memcpy(here_ + 3 * i, patterns_[indices[i / 2]].bytes, 6);
            if (count % 2)
                std::memcpy(here_ + 3 * (count - 1), patterns_[indices[count / 2]].bytes, 3);
        }
        here_ += 3 * count;
    }

    // Moves to (x, y), giving the skipped pixels palette entry 0; false when
    // that lies outside the picture. (0, height) is just past its end.
    bool MoveTo(int64_t x, int64_t y)
    {
        if (x > width_ || y > height_ || (y == height_ && x > 0))
            return false;
        Write(patterns_[0].bytes, size_t(3 * (y * width_ + x)) - size_t(here_ - data_));
        rowEnd_ = data_ + size_t(3 * (y + 1) * width_);
        y_ = y;
        return true;
    }
    void MoveToEnd() { MoveTo(0, height_); }

private:
    size_t Room() const { return size_t(end_ - here_); }

    // Pixels as their palette entries' four bytes, the fourth overwritten by
    // the next pixel's first: the last needs one byte of room past it. The
    // writes are bytes, which may alias anything, so what they need is
    // passed in, not read from members that each write would make stale.
    // A fixed count is written out in full, one statement a pixel, not as a
    // loop that the compiler may keep.
    template <size_t... I>
    static void PutWords(uint8_t* dst, const uint8_t* indices, const BmpColour32* palette, std::index_sequence<I...>)
    {
        (std::memcpy(dst + 3 * I, &palette[indices[I]], 4), ...);
    }
    // Pixel pairs as their pattern's first eight bytes, the last two
    // overwritten by the next pair: the last needs two bytes of room.
    static constexpr size_t kPairOverrun = 2;
    template <size_t... I>
    static void PutPairs(uint8_t* dst, const uint8_t* indices, const RunPattern* patterns, std::index_sequence<I...>)
    {
        (std::memcpy(dst + 6 * I, patterns[indices[I]].bytes, 8), ...);
    }
    static size_t RoundedToEight(int64_t count) { return (size_t(count) + 7) & ~size_t{7}; }

    // bytes of a pattern.
    void Write(const uint8_t* pattern, size_t bytes)
    {
        uint8_t* const dst = here_;
        here_ = dst + bytes;
        Put(dst, pattern, bytes, size_t(end_ - dst));
    }
    // bytes of a pattern at dst, with room bytes to the record's end. The
    // short writes are the common case, laid out straight on from the tests.
    static void Put(uint8_t* dst, const uint8_t* pattern, size_t bytes, size_t room)
    {
        if (bytes <= kTinyRunWrite && room >= kTinyRunWrite) {
            std::memcpy(dst, pattern, kTinyRunWrite);
            return;
        }
        if (bytes > kShortRunBytes || room < kShortRunWrite) {
            WriteLong(dst, pattern, bytes, room);
            return;
        }
        // The pattern twice and its first 32 bytes again, from three
        // registers' worth loaded before any write: a write to dst could
        // change the pattern, for all the compiler knows.
        static_assert(kShortRunWrite == 2 * sizeof(RunPattern) + 32, "two patterns and two of their thirds");
        struct Sixteen {
            uint8_t bytes[16];
        } first, second, third;
        std::memcpy(&first, pattern, 16);
        std::memcpy(&second, pattern + 16, 16);
        std::memcpy(&third, pattern + 32, 16);
        std::memcpy(dst, &first, 16);
        std::memcpy(dst + 16, &second, 16);
        std::memcpy(dst + 32, &third, 16);
        std::memcpy(dst + 48, &first, 16);
        std::memcpy(dst + 64, &second, 16);
        std::memcpy(dst + 80, &third, 16);
        std::memcpy(dst + 96, &first, 16);
        std::memcpy(dst + 112, &second, 16);
    }
    // Whole patterns where the record has room for them, the last pixels
    // one by one where it has not.
    static void WriteLong(uint8_t* dst, const uint8_t* pattern, size_t bytes, size_t room)
    {
        RunPattern loaded;
        std::memcpy(&loaded, pattern, sizeof loaded);
        size_t at = 0;
        for (const size_t whole = std::min(room, bytes + sizeof loaded - 1); at + sizeof loaded <= whole;
             at += sizeof loaded)
            std::memcpy(dst + at, &loaded, sizeof loaded);
        for (; at < bytes; at += 3)
            std::memcpy(dst + at, loaded.bytes + at % sizeof loaded, 3);
    }

    const BmpPixelKernels& kernels_;
    const BmpColour32* palette_;
    const RunPattern* patterns_;
    uint8_t* data_;
    uint8_t* here_; // where the next pixel starts, in row y_, which ends at rowEnd_
    uint8_t* rowEnd_;
    uint8_t* end_;
    int64_t width_, height_;
    int64_t y_ = 0;
};

// Each run value's pattern: in RLE8 its palette entry's, in RLE4 its two
// nibbles' entries in turn.
void MakeRunPatterns(const BmpPlan& plan, RunPattern* patterns)
{
    const bool rle4 = plan.compression == BmpCompression::Rle4;
    for (size_t value = 0; value < kBmpMaxPaletteEntries; ++value) {
        uint8_t* p = patterns[value].bytes;
        // Each pixel from its palette entry's register, none copied from
        // bytes just written: such a read waits for the write to land.
        const BmpColour32 even = plan.palette[rle4 ? value >> 4 : value];
        const BmpColour32 odd = plan.palette[rle4 ? value & 0x0F : value];
        for (size_t i = 0; i < 14; i += 2) {
            std::memcpy(p + 3 * i, &even, 4);
            std::memcpy(p + 3 * i + 3, &odd, 4);
        }
        std::memcpy(p + 42, &even, 4);
        std::memcpy(p + 45, &odd, 3);
    }
}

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
        if (size_t(limit_ - at_) < count && !Refill(count))
            return nullptr;
        const uint8_t* bytes = at_;
        at_ += count;
        return bytes;
    }

    // How many bytes the piece holds after those taken.
    size_t LeftInPiece() const { return size_t(limit_ - at_); }
    // The piece's bytes not yet taken, [Next(), PieceEnd()), and taking
    // them up to next.
    const uint8_t* Next() const { return at_; }
    const uint8_t* PieceEnd() const { return limit_; }
    void TakeTo(const uint8_t* next) { at_ = next; }
    // Whether fewer bytes than a code's are left in the data.
    bool Ended() const { return end_ - (next_ - LeftInPiece()) < kCodeBytes; }

    // Why Take gave null.
    BmpError Failure() const { return PixelReadFailure(source_); }

private:
    bool Refill(size_t count)
    {
        const uint64_t from = next_ - LeftInPiece();
        const size_t length = size_t(std::min<uint64_t>(kBmpBandBytes, end_ - from));
        if (length < count)
            return false;
        const uint8_t* piece = source_.Read(from, length, buffer_);
        if (!piece)
            return false;
        at_ = piece, limit_ = piece + length, next_ = from + length;
        return true;
    }

    BmpSource& source_;
    uint8_t* buffer_;
    const uint8_t* at_ = nullptr; // the next byte of the piece, and the piece's end
    const uint8_t* limit_ = nullptr;
    uint64_t next_, end_; // the file offset after the piece, and of the data's end
};

// One function a code, each reading what follows its code and checking that
// it stays inside the picture. The cursor and the codes are the decoding's
// own locals, handed to each: the record's bytes that every code writes may
// alias anything in memory, and a member would be read again after each
// write.
class RunLengthDecoder {
public:
    RunLengthDecoder(const BmpPlan& plan, BmpSource& source, uint8_t* buffer, AUX_RGBImageRec* record)
        : plan_(plan), source_(source), buffer_(buffer), record_(record)
    {
        MakeRunPatterns(plan, patterns_);
    }

    // Each form's own loop: RLE4 (nibbles) or RLE8.
    template <bool kNibbles>
    BmpError Decode()
    {
        Cursor cursor(plan_, record_, patterns_);
        Codes codes(source_, plan_, buffer_);
        // Codes after the last row could only write outside the picture;
        // they are not read. The end of the picture moves past that row.
        // Only an escape moves to another row, so runs are read on without
        // asking.
        while (!cursor.PastLastRow()) {
            codes.TakeTo(cursor.Runs(codes.Next(), codes.PieceEnd()));
            const uint8_t* code = codes.Take(kCodeBytes);
            // Some writers stop at the last pixel, with no end of line or
            // of picture after it: every pixel is there.
            if (!code)
                return cursor.AtLastRowsEnd() && codes.Ended() ? BmpError::None : codes.Failure();
            if (code[0] > 0) // a run at a piece's end
                EncodedRun(cursor, code[0], code[1]);
            else if (const BmpError error = Escaped<kNibbles>(cursor, codes, code[1]); error != BmpError::None)
                return error;
        }
        return BmpError::None;
    }

private:
    template <bool kNibbles>
    static BmpError Escaped(Cursor& cursor, Codes& codes, uint8_t value)
    {
        switch (value) {
        case kEndOfLine: return EndOfLine(cursor);
        case kEndOfBitmap: return EndOfPicture(cursor);
        case kDelta: return Delta(cursor, codes);
        default: return AbsoluteRun<kNibbles>(cursor, codes, value);
        }
    }

    static void EncodedRun(Cursor& cursor, uint8_t count, uint8_t value)
    {
        // Encoders that code the row's filler too (ImageMagick's, GIMP's at
        // odd widths) run past the row's end; that part is dropped.
        cursor.Fill(value, count);
    }

    static BmpError EndOfLine(Cursor& cursor)
    {
        return cursor.MoveTo(0, cursor.Y() + 1) ? BmpError::None : BmpError::RunOutsidePicture;
    }

    static BmpError EndOfPicture(Cursor& cursor)
    {
        cursor.MoveToEnd();
        return BmpError::None;
    }

    static BmpError Delta(Cursor& cursor, Codes& codes)
    {
        const uint8_t* step = codes.Take(kCodeBytes);
        if (!step)
            return codes.Failure();
        return cursor.MoveTo(cursor.X() + step[0], cursor.Y() + step[1]) ? BmpError::None : BmpError::RunOutsidePicture;
    }

    template <bool kNibbles>
    static BmpError AbsoluteRun(Cursor& cursor, Codes& codes, uint8_t count)
    {
        // Unlike an encoded run, an absolute run past the row's end carries
        // pixels that belong nowhere: the file is broken.
        if (!cursor.RowHolds(count))
            return BmpError::RunOutsidePicture;
        const size_t bytes = kNibbles ? (count + 1u) / 2 : count;
        const uint8_t* indices = codes.Take((bytes + 1) & ~size_t{1});
        if (!indices)
            return codes.Failure();
        if constexpr (kNibbles)
            cursor.PutNibbles(indices, count, bytes + codes.LeftInPiece());
        else
            cursor.PutIndices(indices, count, bytes + codes.LeftInPiece());
        return BmpError::None;
    }

    const BmpPlan& plan_;
    BmpSource& source_;
    uint8_t* buffer_;
    AUX_RGBImageRec* record_;
    RunPattern patterns_[kBmpMaxPaletteEntries];
};

} // namespace

BmpError DecodeBmpRunLength(const BmpPlan& plan, BmpSource& source, uint8_t* buffer, AUX_RGBImageRec* record)
{
    RunLengthDecoder decoder(plan, source, buffer, record);
    return plan.compression == BmpCompression::Rle4 ? decoder.Decode<true>() : decoder.Decode<false>();
}
