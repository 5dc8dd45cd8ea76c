#include "BmpHeader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint16_t kSignature = 0x4D42; // "BM", little-endian

// Info header sizes. OS/2 2.x headers may be cut short after any field; the
// suite of real files holds 16 and 64, and a 40-byte one is a Windows header.
constexpr uint32_t kCoreHeader = 12;   // BITMAPCOREHEADER, OS/2 1.x
constexpr uint32_t kOs2ShortHeader = 16;
constexpr uint32_t kInfoHeader = 40;   // BITMAPINFOHEADER
constexpr uint32_t kV2Header = 52;     // adds the red, green and blue masks
constexpr uint32_t kV3Header = 56;     // adds the alpha mask
constexpr uint32_t kOs2Header = 64;
constexpr uint32_t kV4Header = 108;
constexpr uint32_t kV5Header = 124;

// Field offsets in the file.
constexpr size_t kInfoHeaderSizeAt = 14;
constexpr size_t kPixelOffsetAt = 10;
constexpr size_t kWidthAt = 18;
constexpr size_t kHeightAt = 22;
constexpr size_t kPlanesAt = 26;
constexpr size_t kBitCountAt = 28;
constexpr size_t kCompressionAt = 30;
constexpr size_t kColorsUsedAt = 46;
constexpr size_t kMasksAt = 54;
constexpr size_t kCoreWidthAt = 18;
constexpr size_t kCoreHeightAt = 20;
constexpr size_t kCorePlanesAt = 22;
constexpr size_t kCoreBitCountAt = 24;

// Compression codes. 3 and 4 mean other things under an OS/2 2.x header.
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitFields = 3;
constexpr uint32_t kBiJpeg = 4;
constexpr uint32_t kBiPng = 5;
constexpr uint32_t kBiAlphaBitFields = 6;

constexpr size_t kMaskBytes = 4;

bool IsKnownDepth(int bits)
{
    // 2 bits per pixel is Windows CE's; the others are everyone's.
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool IsContiguous(uint32_t mask)
{
    // Adding the lowest set bit carries through a single run of ones.
    const uint64_t low = mask & (~mask + 1);
    return ((uint64_t(mask) + low) & mask) == 0;
}

BmpError CheckMasks(const uint32_t masks[4], int bitsPerPixel)
{
    const uint64_t pixelBits = (uint64_t{1} << bitsPerPixel) - 1;
    uint32_t seen = 0;
    for (int i = 0; i < 4; ++i) {
        if (!IsContiguous(masks[i]) || (masks[i] & seen) != 0 || masks[i] > pixelBits)
            return BmpError::BadBitMasks;
        seen |= masks[i];
    }
    return BmpError::None;
}

// The compression field says what the decoder has to do; this maps it, for
// the header's kind, to one of the forms it knows or to the reason it is
// refused.
BmpError ReadCompression(uint32_t code, bool os2, int bits, BmpCompression& out)
{
    switch (code) {
    case kBiRgb:
        out = BmpCompression::None;
        return BmpError::None;
    case kBiRle8:
        out = BmpCompression::Rle8;
        return bits == 8 ? BmpError::None : BmpError::CompressionDepthMismatch;
    case kBiRle4:
        out = BmpCompression::Rle4;
        return bits == 4 ? BmpError::None : BmpError::CompressionDepthMismatch;
    case kBiBitFields:
        if (os2)
            return BmpError::Os2Huffman;
        [[fallthrough]];
    case kBiAlphaBitFields:
        out = BmpCompression::BitFields;
        return bits == 16 || bits == 32 ? BmpError::None : BmpError::CompressionDepthMismatch;
    case kBiJpeg:
        return os2 ? BmpError::Os2Rle24 : BmpError::EmbeddedJpeg;
    case kBiPng:
        return BmpError::EmbeddedPng;
    default:
        return BmpError::UnknownCompression;
    }
}

// Upper bound on the run-length data a real encoder writes: two bytes per
// pixel (a run of one), an end-of-line per row and the end code. Anything past
// it is never needed, so a reader need not load a huge file to find out.
uint64_t MaxRunLengthBytes(uint64_t pixels, uint64_t rows) { return 2 * pixels + 2 * rows + 2; }

} // namespace

BmpError ParseBmpHeader(const uint8_t* bytes, size_t available, uint64_t fileLength, BmpHeader& header)
{
    available = size_t(std::min<uint64_t>(available, fileLength));
    if (available < kFileHeaderBytes + 4)
        return BmpError::TruncatedHeader;
    if (ReadU16(bytes) != kSignature)
        return BmpError::BadSignature;

    const uint32_t infoSize = ReadU32(bytes + kInfoHeaderSizeAt);
    const bool core = infoSize == kCoreHeader;
    const bool os2 = infoSize == kOs2ShortHeader || infoSize == kOs2Header;
    if (!core && !os2 && infoSize != kInfoHeader && infoSize != kV2Header && infoSize != kV3Header &&
        infoSize != kV4Header && infoSize != kV5Header)
        return BmpError::UnknownHeaderSize;
    const size_t headersEnd = kFileHeaderBytes + infoSize;
    if (available < headersEnd)
        return BmpError::TruncatedHeader;

    int64_t width, height;
    uint16_t planes;
    uint32_t compression = kBiRgb, colorsUsed = 0;
    if (core) {
        width = ReadU16(bytes + kCoreWidthAt);
        height = ReadU16(bytes + kCoreHeightAt);
        planes = ReadU16(bytes + kCorePlanesAt);
        header.bitsPerPixel = ReadU16(bytes + kCoreBitCountAt);
    } else {
        width = int32_t(ReadU32(bytes + kWidthAt));
        height = int32_t(ReadU32(bytes + kHeightAt));
        planes = ReadU16(bytes + kPlanesAt);
        header.bitsPerPixel = ReadU16(bytes + kBitCountAt);
        if (infoSize > kOs2ShortHeader) {
            compression = ReadU32(bytes + kCompressionAt);
            colorsUsed = ReadU32(bytes + kColorsUsedAt);
        }
    }

    if (width <= 0)
        return BmpError::BadWidth;
    header.topDown = height < 0;
    height = header.topDown ? -height : height;
    if (height == 0 || height > INT32_MAX)
        return BmpError::BadHeight;
    header.width = int32_t(width);
    header.height = int32_t(height);
    if (planes != 1)
        return BmpError::BadPlanes;
    // The compression first: a JPEG or PNG inside has no depth of its own.
    BmpError e = ReadCompression(compression, os2, header.bitsPerPixel, header.compression);
    if (e == BmpError::None && !IsKnownDepth(header.bitsPerPixel))
        e = BmpError::UnsupportedBitDepth;
    if (e != BmpError::None)
        return e;
    const bool runLength = IsRunLength(header.compression);
    if (runLength && header.topDown)
        return BmpError::TopDownRunLength;
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    if (pixels > kMaxPicturePixels)
        return BmpError::TooLarge;

    // Bit masks: in the V2 and later headers, else right after a 40-byte one.
    size_t tableStart = headersEnd;
    uint32_t masks[4] = {0, 0, 0, 0};
    if (header.compression == BmpCompression::BitFields) {
        const bool alpha = compression == kBiAlphaBitFields;
        size_t masksAt = kMasksAt;
        if (infoSize < kV2Header) {
            tableStart += (alpha ? 4 : 3) * kMaskBytes;
            if (available < tableStart)
                return BmpError::TruncatedHeader;
        }
        // A V2 header holds three masks and no alpha mask, whatever the
        // compression says; the 40-byte header is followed by as many as it says.
        const int count = infoSize >= kV3Header || (alpha && infoSize < kV2Header) ? 4 : 3;
        for (int i = 0; i < count; ++i, masksAt += kMaskBytes)
            masks[i] = ReadU32(bytes + masksAt);
    } else if (header.bitsPerPixel == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (header.bitsPerPixel == 32) {
        masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    }
    if (header.bitsPerPixel >= 16) {
        if (e = CheckMasks(masks, header.bitsPerPixel); e != BmpError::None)
            return e;
    }
    std::copy(masks, masks + 3, header.masks);

    const uint64_t pixelOffset = ReadU32(bytes + kPixelOffsetAt);
    if (pixelOffset < tableStart || pixelOffset >= fileLength)
        return BmpError::BadPixelOffset;
    header.pixelOffset = pixelOffset;

    // The palette runs from the headers to the pixel data. Its stated size is
    // only an upper bound (OS/2 1.x files do not state one at all), and indices
    // past its end read as black.
    std::memset(header.palette, 0, sizeof header.palette);
    if (header.bitsPerPixel <= 8) {
        const size_t entryBytes = core ? 3 : 4;
        const uint64_t stated = colorsUsed != 0 ? colorsUsed : uint64_t{1} << header.bitsPerPixel;
        const uint64_t room = (std::min<uint64_t>(pixelOffset, available) - tableStart) / entryBytes;
        const size_t entries = size_t(std::min<uint64_t>({stated, room, kBmpMaxPaletteEntries}));
        for (size_t i = 0; i < entries; ++i) {
            const uint8_t* bgr = bytes + tableStart + i * entryBytes;
            header.palette[i][0] = bgr[2];
            header.palette[i][1] = bgr[1];
            header.palette[i][2] = bgr[0];
        }
    }

    const uint64_t pixelRoom = fileLength - pixelOffset;
    if (runLength) {
        header.stride = 0;
        header.pixelBytes = std::min(pixelRoom, MaxRunLengthBytes(pixels, uint64_t(height)));
        return BmpError::None;
    }
    // The last row may lack its filler; some writers stop at the last pixel.
    header.stride = (uint64_t(width) * uint64_t(header.bitsPerPixel) + 31) / 32 * 4;
    const uint64_t lastRow = (uint64_t(width) * uint64_t(header.bitsPerPixel) + 7) / 8;
    header.pixelBytes = header.stride * uint64_t(height - 1) + lastRow;
    if (header.pixelBytes > pixelRoom)
        return BmpError::TruncatedPixels;
    return BmpError::None;
}

bool BmpDecodesInPlace(const BmpHeader& header)
{
    return header.compression == BmpCompression::None && header.bitsPerPixel == 24 && !header.topDown &&
           header.stride == uint64_t(header.width) * 3;
}
