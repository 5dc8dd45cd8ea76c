// The one decoder: the headers, a record of their size, then the pixels in
// the form they are stored, all read from a BmpSource in bounded pieces.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BmpHeader.h"
#include "PictureFormat.h"
#include "RegularFile.h"

namespace {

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
    uint8_t probe[kBmpHeaderProbeBytes];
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

namespace {

struct ReasonRow {
    const char* name;
    const char* text;
    const char* withValue;
};

constexpr ReasonRow kReasons[] = {
#define QUORVEL_BMP_ERROR_ROW(name, text, withValue) {#name, text, withValue},
    QUORVEL_BMP_ERRORS(QUORVEL_BMP_ERROR_ROW)
#undef QUORVEL_BMP_ERROR_ROW
};

const ReasonRow& Reason(BmpError error)
{
    return kReasons[size_t(error)];
}

// The signature's two bytes as C would write them, as the file shows them.
std::string SignatureText(uint32_t value)
{
    std::string shown;
    for (const uint8_t byte : {uint8_t(value), uint8_t(value >> 8)}) {
        if (std::isprint(byte) && byte != '"' && byte != '\\') {
            shown += char(byte);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

} // namespace

const char* BmpErrorName(BmpError error)
{
    return Reason(error).name;
}

const char* BmpErrorText(BmpError error)
{
    return Reason(error).text;
}

std::string DescribeBmpRefusal(const BmpDecodeResult& result)
{
    if (result.error == BmpError::CannotOpen) {
        if (const char* common = CommonSystemErrorText(result.systemError))
            return common;
    }
    const ReasonRow& reason = Reason(result.error);
    if (*reason.withValue) {
        std::string value;
        if (result.error == BmpError::BadSignature)
            value = SignatureText(result.refusedValue);
        else if (const char* format = PictureFormatName(PictureFormat(result.refusedValue));
                 result.error == BmpError::OtherPicture && format)
            value = std::string(std::strchr("AEIOU", format[0]) ? "an " : "a ") + format;
        else
            value = std::to_string(result.refusedValue);
        char text[160];
        std::snprintf(text, sizeof text, reason.withValue, value.c_str());
        return text;
    }
    std::string described = reason.text;
    if (result.systemError != 0)
        described += ": " + SystemErrorText(result.systemError);
    return described;
}
