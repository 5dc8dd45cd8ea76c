// Uncompressed and bit-field pixel rows, turned into the record's RGB rows.
// The conversions that take most of the time (24-bit, 8-bit palette, 32-bit
// with whole-byte channels, 16-bit 5-6-5 and 5-5-5) are BmpPixelKernels',
// plain loops and faster versions alike.
#include "BmpDecoding.h"

#include <cstring>

#include "BmpPixelKernels.h"

namespace {

// 1, 2 and 4-bit indices, packed from the most significant bit down, a
// byte at a time: the colours of all 256 bytes' pixels are looked up once,
// for a band, so that each stored byte is one copy of 8, 4 or 2 pixels.
template <unsigned Bits>
class PackedIndices {
public:
    static constexpr unsigned kPerByte = 8 / Bits;
    static constexpr size_t kBytes = kPerByte * kBytesPerPixel;

    explicit PackedIndices(const BmpColour32* palette)
    {
        for (unsigned byte = 0; byte < 256; ++byte) {
            for (unsigned k = 0; k < kPerByte; ++k) {
                const unsigned index = byte >> (8 - Bits * (k + 1)) & ((1u << Bits) - 1);
                std::memcpy(&table_[byte * kBytes + k * kBytesPerPixel], &palette[index], kBytesPerPixel);
            }
        }
    }

    void ToRgb(uint8_t* dst, const uint8_t* src, size_t pixels) const
    {
        const size_t whole = pixels / kPerByte;
        for (size_t i = 0; i < whole; ++i, dst += kBytes)
            std::memcpy(dst, &table_[size_t(src[i]) * kBytes], kBytes);
        // A row that ends inside a byte takes that byte's first pixels.
        if (const size_t rest = pixels % kPerByte)
            std::memcpy(dst, &table_[size_t(src[whole]) * kBytes], rest * kBytesPerPixel);
    }

private:
    uint8_t table_[256 * kBytes];
};

template <unsigned Bits>
void PackedRows(const BmpPlan& plan, const uint8_t* rows, int32_t first, int32_t count, AUX_RGBImageRec* record)
{
    const PackedIndices<Bits> indices(plan.palette);
    const size_t width = size_t(plan.width), rowBytes = width * kBytesPerPixel;
    for (int32_t row = first; row < first + count; ++row) {
        const int32_t target = plan.topDown ? plan.height - 1 - row : row;
        indices.ToRgb(record->data + size_t(target) * rowBytes, rows + uint64_t(row - first) * plan.stride, width);
    }
}

unsigned LowestBit(uint32_t mask)
{
    unsigned shift = 0;
    while (mask != 0 && !(mask >> shift & 1))
        ++shift;
    return shift;
}

// One colour channel of a bit-field pixel, scaled from its own width to
// 0..255 as round(v * 255 / max). Channels of up to 12 bits use a table; a
// channel without bits reads as 0.
class Channel {
public:
    explicit Channel(uint32_t mask) : mask_(mask), shift_(LowestBit(mask)), max_(mask >> shift_)
    {
        table_[0] = 0;
        if (max_ > 0 && max_ < kTableSize) {
            for (uint32_t v = 0; v <= max_; ++v)
                table_[v] = Scale(v);
        }
    }

    bool ByteWide() const { return max_ == 0xFF; }
    // A byte-wide channel that is one whole byte of the pixel, in memory.
    bool WholeByte() const { return ByteWide() && shift_ % 8 == 0; }
    unsigned Shift() const { return shift_; }

    uint8_t operator()(uint32_t pixel) const
    {
        const uint32_t v = (pixel & mask_) >> shift_;
        return max_ < kTableSize ? table_[v] : Scale(v);
    }

private:
    static constexpr uint32_t kTableSize = 1u << 12;
    // max is odd (all ones), so v * 255 / max is never exactly halfway.
    uint8_t Scale(uint32_t v) const { return uint8_t((uint64_t(v) * 510 + max_) / (uint64_t(max_) * 2)); }

    uint32_t mask_;
    unsigned shift_;
    uint32_t max_;
    uint8_t table_[kTableSize];
};

// One row of bit-field pixels, each of bytesPerPixel bytes, each written
// out by put(value, rgb).
template <size_t bytesPerPixel, typename Put>
void BitFieldsToRgb(uint8_t* dst, const uint8_t* src, size_t pixels, Put put)
{
    for (size_t x = 0; x < pixels; ++x, dst += 3)
        put(bytesPerPixel == 4 ? ReadU32(src + 4 * x) : ReadU16(src + 2 * x), dst);
}

} // namespace

void DecodeBmpRows(const BmpPlan& plan, const uint8_t* rows, int32_t first, int32_t count, AUX_RGBImageRec* record)
{
    switch (plan.bitsPerPixel) {
    case 1: return PackedRows<1>(plan, rows, first, count, record);
    case 2: return PackedRows<2>(plan, rows, first, count, record);
    case 4: return PackedRows<4>(plan, rows, first, count, record);
    default: break;
    }
    const size_t width = size_t(plan.width);
    const size_t rowBytes = width * kBytesPerPixel;
    const Channel red(plan.masks[0]), green(plan.masks[1]), blue(plan.masks[2]);
    const bool byteChannels = red.ByteWide() && green.ByteWide() && blue.ByteWide();
    const auto scaled = [&](uint32_t v, uint8_t* rgb) { rgb[0] = red(v), rgb[1] = green(v), rgb[2] = blue(v); };
    // Byte-wide channels, as most 32-bit files have, need a shift and nothing else.
    const unsigned redShift = red.Shift(), greenShift = green.Shift(), blueShift = blue.Shift();
    const auto shifted = [=](uint32_t v, uint8_t* rgb) {
        rgb[0] = uint8_t(v >> redShift), rgb[1] = uint8_t(v >> greenShift), rgb[2] = uint8_t(v >> blueShift);
    };
    // Whole bytes, as nearly all 32-bit files have them, are moved as bytes.
    const bool wholeBytes = red.WholeByte() && green.WholeByte() && blue.WholeByte();
    const BmpPixelKernels& kernels = BmpKernels();
    // 5-6-5 and 5-5-5, nearly every 16-bit file, are the kernels'; other
    // layouts take the general path.
    const auto layout = [&](uint32_t r, uint32_t g, uint32_t b) {
        return plan.masks[0] == r && plan.masks[1] == g && plan.masks[2] == b;
    };
    const bool rgb565 = layout(0xF800, 0x07E0, 0x001F), rgb555 = layout(0x7C00, 0x03E0, 0x001F);

    for (int32_t row = first; row < first + count; ++row) {
        const uint8_t* src = rows + uint64_t(row - first) * plan.stride;
        const int32_t target = plan.topDown ? plan.height - 1 - row : row;
        uint8_t* dst = record->data + size_t(target) * rowBytes;
        switch (plan.bitsPerPixel) {
        case 24: kernels.bgrToRgb(dst, src, width); break;
        case 32:
            if (wholeBytes)
                kernels.bytes32ToRgb(dst, src, width, redShift / 8, greenShift / 8, blueShift / 8);
            else if (byteChannels)
                BitFieldsToRgb<4>(dst, src, width, shifted);
            else
                BitFieldsToRgb<4>(dst, src, width, scaled);
            break;
        case 16:
            if (rgb565 || rgb555)
                kernels.rgb16ToRgb(dst, src, width, rgb565);
            else
                BitFieldsToRgb<2>(dst, src, width, scaled);
            break;
        case 8: kernels.indexed8ToRgb(dst, src, width, plan.palette); break;
        }
    }
}
