// The headers of a BMP file, in the order they are stored: the 14-byte file
// header, the info header (one of eight versions), the bit masks, the
// palette. Every field is checked against the file's real size before the
// decoder allocates anything.
#include "BmpDecoding.h"

#include <algorithm>
#include <cstring>

#include "PictureFormat.h"

namespace {

// The file header.
constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kSignatureAt = 0;
constexpr size_t kPixelOffsetAt = 10;
constexpr uint16_t kSignature = 0x4D42; // "BM", little-endian

// Info header sizes. OS/2 2.x headers may be cut short after any field; the
// files in use hold 16 and 64, and a 40-byte one is a Windows header.
constexpr uint32_t kCoreHeader = 12; // BITMAPCOREHEADER, OS/2 1.x
constexpr uint32_t kOs2ShortHeader = 16;
constexpr uint32_t kInfoHeader = 40; // BITMAPINFOHEADER
constexpr uint32_t kV2Header = 52;   // adds the red, green and blue masks
constexpr uint32_t kV3Header = 56;   // adds the alpha mask
constexpr uint32_t kOs2Header = 64;
constexpr uint32_t kV4Header = 108;
constexpr uint32_t kV5Header = 124;

// Field offsets from the start of the info header, as the format's tables
// give them. The core header has 16-bit sizes; the others 32-bit ones.
constexpr size_t kInfoSizeAt = 0;
constexpr size_t kCoreWidthAt = 4;
constexpr size_t kCoreHeightAt = 6;
constexpr size_t kCorePlanesAt = 8;
constexpr size_t kCoreBitCountAt = 10;
constexpr size_t kWidthAt = 4;
constexpr size_t kHeightAt = 8;
constexpr size_t kPlanesAt = 12;
constexpr size_t kBitCountAt = 14;
constexpr size_t kCompressionAt = 16; // from the 20-byte OS/2 header on
constexpr size_t kColorsUsedAt = 32;
constexpr size_t kMasksAt = 40; // red, green, blue, then alpha
constexpr size_t kMaskBytes = 4;

// Compression codes. 3 and 4 mean other things under an OS/2 2.x header,
// and 6 is Windows CE's.
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitFields = 3;
constexpr uint32_t kBiJpeg = 4;
constexpr uint32_t kBiPng = 5;
constexpr uint32_t kBiAlphaBitFields = 6;

bool IsCoreHeader(uint32_t infoSize) { return infoSize == kCoreHeader; }
bool IsOs2Header(uint32_t infoSize) { return infoSize == kOs2ShortHeader || infoSize == kOs2Header; }
bool IsKnownHeaderSize(uint32_t infoSize)
{
    return IsCoreHeader(infoSize) || IsOs2Header(infoSize) || infoSize == kInfoHeader || infoSize == kV2Header ||
           infoSize == kV3Header || infoSize == kV4Header || infoSize == kV5Header;
}
// The short OS/2 header ends before the compression and palette size.
bool HasCompressionField(uint32_t infoSize) { return infoSize > kOs2ShortHeader; }
// From V2 on the colour masks are fields of the header; before, they follow it.
bool MasksInHeader(uint32_t infoSize) { return infoSize >= kV2Header && !IsOs2Header(infoSize); }
bool AlphaMaskInHeader(uint32_t infoSize) { return infoSize >= kV3Header && !IsOs2Header(infoSize); }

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

// The info header's fields as stored, before any is checked.
struct InfoFields {
    uint32_t size;
    int64_t width, height;
    uint16_t planes, bitCount;
    uint32_t compression = kBiRgb;
    uint32_t colorsUsed = 0;
};

InfoFields ReadInfoFields(const uint8_t* info, uint32_t infoSize)
{
    InfoFields f;
    f.size = infoSize;
    if (IsCoreHeader(infoSize)) {
        f.width = ReadU16(info + kCoreWidthAt);
        f.height = ReadU16(info + kCoreHeightAt);
        f.planes = ReadU16(info + kCorePlanesAt);
        f.bitCount = ReadU16(info + kCoreBitCountAt);
        return f;
    }
    f.width = int32_t(ReadU32(info + kWidthAt));
    f.height = int32_t(ReadU32(info + kHeightAt));
    f.planes = ReadU16(info + kPlanesAt);
    f.bitCount = ReadU16(info + kBitCountAt);
    if (HasCompressionField(infoSize)) {
        f.compression = ReadU32(info + kCompressionAt);
        f.colorsUsed = ReadU32(info + kColorsUsedAt);
    }
    return f;
}

// The compression field says what the decoder has to do; this maps it, for
// the header's kind, to one of the forms it knows or to the reason it is
// refused.
BmpError ReadCompression(uint32_t code, bool os2, int bits, BmpCompression& out)
{
    switch (code) {
    case kBiRgb: out = BmpCompression::None; return BmpError::None;
    case kBiRle8: out = BmpCompression::Rle8; return bits == 8 ? BmpError::None : BmpError::CompressionDepthMismatch;
    case kBiRle4: out = BmpCompression::Rle4; return bits == 4 ? BmpError::None : BmpError::CompressionDepthMismatch;
    case kBiAlphaBitFields:
        if (os2)
            return BmpError::UnknownCompression;
        [[fallthrough]];
    case kBiBitFields:
        if (os2)
            return BmpError::Os2Huffman;
        out = BmpCompression::BitFields;
        return bits == 16 || bits == 32 ? BmpError::None : BmpError::CompressionDepthMismatch;
    case kBiJpeg: return os2 ? BmpError::Os2Rle24 : BmpError::EmbeddedJpeg;
    case kBiPng: return BmpError::EmbeddedPng;
    default: return BmpError::UnknownCompression;
    }
}

// Size, planes, depth and compression, into the plan.
BmpError CheckInfoFields(const InfoFields& f, BmpPlan& plan)
{
    if (f.width <= 0)
        return BmpError::BadWidth;
    plan.topDown = f.height < 0;
    const int64_t height = plan.topDown ? -f.height : f.height;
    if (height == 0 || height > INT32_MAX)
        return BmpError::BadHeight;
    plan.width = int32_t(f.width);
    plan.height = int32_t(height);
    if (f.planes != 1) {
        plan.refusedValue = f.planes;
        return BmpError::BadPlanes;
    }
    plan.bitsPerPixel = f.bitCount;
    // The compression first: a JPEG or PNG inside has no depth of its own.
    BmpError e = ReadCompression(f.compression, IsOs2Header(f.size), plan.bitsPerPixel, plan.compression);
    if (e == BmpError::UnknownCompression)
        plan.refusedValue = f.compression;
    if (e == BmpError::None && !IsKnownDepth(plan.bitsPerPixel)) {
        plan.refusedValue = f.bitCount;
        e = BmpError::UnsupportedBitDepth;
    }
    if (e != BmpError::None)
        return e;
    if (IsRunLength(plan.compression) && plan.topDown)
        return BmpError::TopDownRunLength;
    if (uint64_t(plan.width) * uint64_t(plan.height) > kBmpMaxPixels)
        return BmpError::TooLarge;
    return BmpError::None;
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

// The colour masks of 16- and 32-bit pixels: from the header or the bytes
// after it, or the defaults of an uncompressed file. tableStart moves past
// masks that follow the header; the palette, if any, starts there.
BmpError ReadMasks(const uint8_t* info, const InfoFields& f, size_t available, BmpPlan& plan, size_t& tableStart)
{
    uint32_t masks[4] = {0, 0, 0, 0};
    if (plan.compression == BmpCompression::BitFields) {
        const bool alpha = f.compression == kBiAlphaBitFields;
        int count;
        if (MasksInHeader(f.size)) {
            // A V2 header holds three masks and no alpha mask, whatever the
            // compression says.
            count = AlphaMaskInHeader(f.size) ? 4 : 3;
        } else {
            // After a 40-byte header come as many as the compression says.
            count = alpha ? 4 : 3;
            tableStart += size_t(count) * kMaskBytes;
            if (available < tableStart)
                return BmpError::TruncatedHeader;
        }
        for (int i = 0; i < count; ++i)
            masks[i] = ReadU32(info + kMasksAt + size_t(i) * kMaskBytes);
    } else if (plan.bitsPerPixel == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (plan.bitsPerPixel == 32) {
        masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    }
    if (plan.bitsPerPixel >= 16) {
        if (BmpError e = CheckMasks(masks, plan.bitsPerPixel); e != BmpError::None)
            return e;
    }
    std::copy(masks, masks + 3, plan.masks);
    return BmpError::None;
}

// The palette runs from the headers to the pixel data. Its stated size is
// only an upper bound (OS/2 1.x files do not state one at all), and indices
// past its end read as black.
void ReadPalette(const uint8_t* bytes, size_t available, size_t tableStart, const InfoFields& f, BmpPlan& plan)
{
    std::memset(plan.palette, 0, sizeof plan.palette);
    if (plan.bitsPerPixel > 8)
        return;
    const size_t entryBytes = IsCoreHeader(f.size) ? 3 : 4;
    const uint64_t stated = f.colorsUsed != 0 ? f.colorsUsed : uint64_t{1} << plan.bitsPerPixel;
    const uint64_t room = (std::min<uint64_t>(plan.pixelOffset, available) - tableStart) / entryBytes;
    const size_t entries = size_t(std::min<uint64_t>({stated, room, kBmpMaxPaletteEntries}));
    for (size_t i = 0; i < entries; ++i) {
        const uint8_t* bgr = bytes + tableStart + i * entryBytes;
        const uint8_t rgb[sizeof(BmpColour32)] = {bgr[2], bgr[1], bgr[0], 0};
        std::memcpy(&plan.palette[i], rgb, sizeof rgb);
    }
}

// How much pixel data the decoder reads, which must lie inside the file.
// Run-length data has no size of its own: the codes say where it ends.
BmpError PixelExtent(uint64_t fileLength, BmpPlan& plan)
{
    const uint64_t room = fileLength - plan.pixelOffset;
    if (IsRunLength(plan.compression)) {
        plan.stride = 0;
        plan.pixelBytes = room;
        return BmpError::None;
    }
    // The last row may lack its filler; some writers stop at the last pixel.
    const uint64_t rowBits = uint64_t(plan.width) * uint64_t(plan.bitsPerPixel);
    plan.stride = (rowBits + 31) / 32 * 4;
    plan.pixelBytes = plan.stride * uint64_t(plan.height - 1) + (rowBits + 7) / 8;
    return plan.pixelBytes <= room ? BmpError::None : BmpError::TruncatedPixels;
}

} // namespace

BmpError ParseBmpHeaders(const uint8_t* bytes, size_t available, uint64_t fileLength, BmpPlan& plan)
{
    plan.refusedValue = 0;
    available = size_t(std::min<uint64_t>(available, fileLength));
    // The signature first: a short file of another kind is that kind, not
    // a BMP file cut short.
    if (available >= sizeof kSignature && ReadU16(bytes + kSignatureAt) != kSignature) {
        if (const PictureFormat other = RecognisePictureFormat(bytes, available); other != PictureFormat::Unknown) {
            plan.refusedValue = uint32_t(other);
            return BmpError::OtherPicture;
        }
        plan.refusedValue = ReadU16(bytes + kSignatureAt);
        return BmpError::BadSignature;
    }
    if (available < kFileHeaderBytes + 4)
        return BmpError::TruncatedHeader;

    const uint8_t* info = bytes + kFileHeaderBytes;
    const uint32_t infoSize = ReadU32(info + kInfoSizeAt);
    if (!IsKnownHeaderSize(infoSize)) {
        plan.refusedValue = infoSize;
        return BmpError::UnknownHeaderSize;
    }
    size_t tableStart = kFileHeaderBytes + infoSize;
    if (available < tableStart)
        return BmpError::TruncatedHeader;

    const InfoFields fields = ReadInfoFields(info, infoSize);
    if (BmpError e = CheckInfoFields(fields, plan); e != BmpError::None)
        return e;
    if (BmpError e = ReadMasks(info, fields, available, plan, tableStart); e != BmpError::None)
        return e;

    plan.pixelOffset = ReadU32(bytes + kPixelOffsetAt);
    if (plan.pixelOffset < tableStart || plan.pixelOffset >= fileLength)
        return BmpError::BadPixelOffset;
    ReadPalette(bytes, available, tableStart, fields, plan);
    return PixelExtent(fileLength, plan);
}

bool BmpDecodesInPlace(const BmpPlan& plan)
{
    return plan.compression == BmpCompression::None && plan.bitsPerPixel == 24 && !plan.topDown &&
           plan.stride == uint64_t(plan.width) * 3;
}
