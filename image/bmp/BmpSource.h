// Where a BMP file's bytes come from: memory, or a file read piece by piece.
// The decoder asks for bounded pieces only, so reading a file costs the
// picture plus one band of memory, whatever the file's length.
#pragma once

#include <cstddef>
#include <cstdint>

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
