// The one decoder: the headers, a record of their size, then the pixels in
// the form they are stored, all read from a BmpSource in bounded pieces.
#include <algorithm>
#include <cstdlib>

#include "BmpDecoding.h"
#include "BmpTesting.h"

namespace {

// Rows per band: as many as fit in one, and at least one.
uint64_t BandRows(const BmpPlan& plan) { return std::max<uint64_t>(1, kBmpBandBytes / plan.stride); }

// Uncompressed rows, in bands small enough to stay in cache between reading
// and decoding: through the buffer or, when they decode in place, read
// straight into the record.
BmpError DecodeRows(const BmpPlan& plan, BmpSource& source, uint8_t* buffer, AUX_RGBImageRec* record)
{
    const bool inPlace = BmpDecodesInPlace(plan);
    const uint64_t bandRows = BandRows(plan);
    for (uint64_t row = 0; row < uint64_t(plan.height); row += bandRows) {
        const uint64_t rows = std::min(bandRows, uint64_t(plan.height) - row);
        const uint64_t start = row * plan.stride;
        const size_t bytes = size_t(std::min(rows * plan.stride, plan.pixelBytes - start));
        const uint8_t* band = source.Read(plan.pixelOffset + start, bytes, inPlace ? record->data + start : buffer);
        if (!band)
            return PixelReadFailure(source);
        DecodeBmpRows(plan, band, int32_t(row), int32_t(rows), record);
    }
    return BmpError::None;
}

// A source that reads into the caller's memory needs one band of it; a row
// longer than a band is read whole.
size_t BufferBytes(const BmpPlan& plan, const BmpSource& source)
{
    if (source.InMemory() || BmpDecodesInPlace(plan))
        return 0;
    if (IsRunLength(plan.compression))
        return size_t(std::min<uint64_t>(kBmpBandBytes, plan.pixelBytes));
    return size_t(std::min(plan.pixelBytes, BandRows(plan) * plan.stride));
}

BmpError DecodePixels(const BmpPlan& plan, BmpSource& source, AUX_RGBImageRec* record)
{
    const size_t bufferBytes = BufferBytes(plan, source);
    auto* buffer = static_cast<uint8_t*>(bufferBytes ? std::malloc(bufferBytes) : nullptr);
    if (bufferBytes && !buffer)
        return BmpError::OutOfMemory;
    const BmpError e = IsRunLength(plan.compression) ? DecodeBmpRunLength(plan, source, buffer, record)
                                                     : DecodeRows(plan, source, buffer, record);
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

    BmpPlan plan;
    if (BmpError e = ParseBmpHeaders(head, probeBytes, source.Length(), plan); e != BmpError::None)
        return {nullptr, e, 0, plan.refusedValue, plan.width, plan.height};
    AUX_RGBImageRec* record = NewPixelRecord(plan.width, plan.height);
    if (!record)
        return {nullptr, BmpError::OutOfMemory, 0};
    if (BmpError e = DecodePixels(plan, source, record); e != BmpError::None) {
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
