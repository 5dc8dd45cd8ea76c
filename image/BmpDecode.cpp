// The one decoder: the headers, a record of their size, then the pixels in
// the form they are stored, all read from a BmpSource in bounded pieces.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "BmpHeader.h"
#include "RegularFile.h"

namespace {

// Enough leading bytes of any file for ParseBmpHeader: the largest headers,
// bit masks and a 256-entry palette.
constexpr size_t kHeaderProbeBytes = 14 + 124 + 16 + kBmpMaxPaletteEntries * 4;

// Rows per band: as many as fit in one, and at least one.
uint64_t BandRows(const BmpHeader& header)
{
    return std::max<uint64_t>(1, kBmpBandBytes / header.stride);
}

// Uncompressed rows, in bands small enough to stay in cache between reading
// and decoding: through the buffer or, when they decode in place, read
// straight into the record.
BmpError DecodeRows(const BmpHeader& header, BmpSource& source, uint8_t* buffer, AUX_RGBImageRec* record)
{
    const bool inPlace = BmpDecodesInPlace(header);
    const uint64_t bandRows = BandRows(header);
    for (uint64_t row = 0; row < uint64_t(header.height); row += bandRows) {
        const uint64_t rows = std::min(bandRows, uint64_t(header.height) - row);
        const uint64_t start = row * header.stride;
        const size_t bytes = size_t(std::min(rows * header.stride, header.pixelBytes - start));
        const uint8_t* band = source.Read(header.pixelOffset + start, bytes, inPlace ? record->data + start : buffer);
        if (!band)
            return PixelReadFailure(source);
        DecodeBmpRows(header, band, int32_t(row), int32_t(rows), record);
    }
    return BmpError::None;
}

// A source that reads into the caller's memory needs one band of it; a row
// longer than a band is read whole.
size_t BufferBytes(const BmpHeader& header, const BmpSource& source)
{
    if (source.InMemory() || BmpDecodesInPlace(header))
        return 0;
    if (IsRunLength(header.compression))
        return kBmpBandBytes;
    return size_t(std::min(header.pixelBytes, BandRows(header) * header.stride));
}

BmpError DecodePixels(const BmpHeader& header, BmpSource& source, AUX_RGBImageRec* record)
{
    const size_t bufferBytes = BufferBytes(header, source);
    auto* buffer = static_cast<uint8_t*>(bufferBytes ? std::malloc(bufferBytes) : nullptr);
    if (bufferBytes && !buffer)
        return BmpError::OutOfMemory;
    const BmpError e = IsRunLength(header.compression) ? DecodeBmpRunLength(header, source, buffer, record)
                                                       : DecodeRows(header, source, buffer, record);
    std::free(buffer);
    return e;
}

} // namespace

BmpDecodeResult DecodeBmpSource(BmpSource& source)
{
    uint8_t probe[kHeaderProbeBytes];
    const size_t probeBytes = size_t(std::min<uint64_t>(source.Length(), sizeof probe));
    const uint8_t* head = source.Read(0, probeBytes, probe);
    if (!head)
        return {nullptr, source.SystemError() ? BmpError::ReadFailed : BmpError::TruncatedHeader, source.SystemError()};

    BmpHeader header;
    if (BmpError e = ParseBmpHeader(head, probeBytes, source.Length(), header); e != BmpError::None)
        return {nullptr, e, 0, header.refusedValue};
    AUX_RGBImageRec* record = NewPixelRecord(header.width, header.height);
    if (!record)
        return {nullptr, BmpError::OutOfMemory, 0};
    if (BmpError e = DecodePixels(header, source, record); e != BmpError::None) {
        DeletePixelRecord(record);
        return {nullptr, e, e == BmpError::ReadFailed ? source.SystemError() : 0};
    }
    return {record, BmpError::None, 0};
}

BmpDecodeResult DecodeBmp(const uint8_t* bytes, size_t length)
{
    MemorySource source(bytes, length);
    return DecodeBmpSource(source);
}

const char* BmpErrorName(BmpError error)
{
    switch (error) {
    case BmpError::None: return "None";
    case BmpError::CannotOpen: return "CannotOpen";
    case BmpError::NotAFile: return "NotAFile";
    case BmpError::ReadFailed: return "ReadFailed";
    case BmpError::TruncatedHeader: return "TruncatedHeader";
    case BmpError::BadSignature: return "BadSignature";
    case BmpError::UnknownHeaderSize: return "UnknownHeaderSize";
    case BmpError::BadWidth: return "BadWidth";
    case BmpError::BadHeight: return "BadHeight";
    case BmpError::BadPlanes: return "BadPlanes";
    case BmpError::UnsupportedBitDepth: return "UnsupportedBitDepth";
    case BmpError::UnknownCompression: return "UnknownCompression";
    case BmpError::CompressionDepthMismatch: return "CompressionDepthMismatch";
    case BmpError::EmbeddedJpeg: return "EmbeddedJpeg";
    case BmpError::EmbeddedPng: return "EmbeddedPng";
    case BmpError::Os2Huffman: return "Os2Huffman";
    case BmpError::Os2Rle24: return "Os2Rle24";
    case BmpError::TopDownRunLength: return "TopDownRunLength";
    case BmpError::BadBitMasks: return "BadBitMasks";
    case BmpError::TooLarge: return "TooLarge";
    case BmpError::BadPixelOffset: return "BadPixelOffset";
    case BmpError::TruncatedPixels: return "TruncatedPixels";
    case BmpError::RunOutsidePicture: return "RunOutsidePicture";
    case BmpError::OutOfMemory: return "OutOfMemory";
    }
    return "?";
}

const char* BmpErrorText(BmpError error)
{
    switch (error) {
    case BmpError::None: return "read";
    case BmpError::CannotOpen: return "the file cannot be opened";
    case BmpError::NotAFile: return "not a regular file";
    case BmpError::ReadFailed: return "the file cannot be read";
    case BmpError::TruncatedHeader: return "the file ends inside its headers";
    case BmpError::BadSignature: return "not a BMP file";
    case BmpError::UnknownHeaderSize: return "an unknown kind of BMP header";
    case BmpError::BadWidth: return "the picture's width is zero or negative";
    case BmpError::BadHeight: return "the picture's height is zero or out of range";
    case BmpError::BadPlanes: return "the header says more than one colour plane";
    case BmpError::UnsupportedBitDepth: return "this number of bits per pixel is not supported";
    case BmpError::UnknownCompression: return "an unknown compression";
    case BmpError::CompressionDepthMismatch: return "the compression does not fit the number of bits per pixel";
    case BmpError::EmbeddedJpeg: return "a JPEG picture inside a BMP file is not supported";
    case BmpError::EmbeddedPng: return "a PNG picture inside a BMP file is not supported";
    case BmpError::Os2Huffman: return "OS/2 Huffman compression is not supported";
    case BmpError::Os2Rle24: return "OS/2 24-bit run-length compression is not supported";
    case BmpError::TopDownRunLength: return "run-length data stored top-down is not allowed";
    case BmpError::BadBitMasks: return "the colour bit masks overlap, have gaps or lie outside the pixel";
    case BmpError::TooLarge: return "the picture is too large (more than 2^28 pixels)";
    case BmpError::BadPixelOffset: return "the pixel data would start inside the headers or past the file's end";
    case BmpError::TruncatedPixels: return "the file ends inside the pixel data";
    case BmpError::RunOutsidePicture: return "the run-length data writes outside the picture";
    case BmpError::OutOfMemory: return "not enough memory for the picture";
    }
    return "unknown reason";
}

std::string DescribeBmpRefusal(const BmpDecodeResult& result)
{
    const uint32_t value = result.refusedValue;
    char text[160];
    // The reason's words around the refused value.
    auto withValue = [&](const char* format) {
        std::snprintf(text, sizeof text, format, unsigned(value));
        return std::string(text);
    };
    switch (result.error) {
    case BmpError::CannotOpen:
        if (const char* common = CommonSystemErrorText(result.systemError))
            return common;
        break;
    case BmpError::BadSignature: {
        // The two bytes as they would be written in C, as the file shows them.
        std::string shown;
        for (const uint8_t byte : {uint8_t(value), uint8_t(value >> 8)}) {
            if (std::isprint(byte) && byte != '"' && byte != '\\') {
                shown += char(byte);
            } else {
                std::snprintf(text, sizeof text, "\\x%02X", byte);
                shown += text;
            }
        }
        return "not a BMP file (signature \"" + shown + "\")";
    }
    case BmpError::UnknownHeaderSize:
        return withValue("an info header of %u bytes belongs to no BMP version");
    case BmpError::BadPlanes:
        return withValue("%u colour planes, where a BMP file has 1");
    case BmpError::UnsupportedBitDepth:
        return withValue("%u bits per pixel are not supported");
    case BmpError::UnknownCompression:
        return withValue("compression %u is unknown");
    default:
        break;
    }
    std::string described = BmpErrorText(result.error);
    if (result.systemError != 0)
        described += ": " + SystemErrorText(result.systemError);
    return described;
}
