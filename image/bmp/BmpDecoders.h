// The pixel decoders that follow a plan, and the whole reader over one
// byte source. Internal to the reader.
#pragma once

#include <cstdint>

#include "BmpPlan.h"
#include "BmpSource.h"

// Why a read of pixel data came back short: the file shrank since it was
// measured, or the system could not read it.
inline BmpError PixelReadFailure(const BmpSource& source)
{
    return source.SystemError() ? BmpError::ReadFailed : BmpError::TruncatedPixels;
}

// Decodes count stored rows of uncompressed or bit-field pixels, from row
// first on, into the record (of the plan's size); rows points at row first
// and may lie inside record->data itself when BmpDecodesInPlace.
void DecodeBmpRows(const BmpPlan& plan, const uint8_t* rows, int32_t first, int32_t count, AUX_RGBImageRec* record);

// Decodes run-length pixel data, reading its codes from the source in
// pieces of at most kBmpBandBytes through buffer (that many bytes, or null
// for a source in memory).
BmpError DecodeBmpRunLength(const BmpPlan& plan, BmpSource& source, uint8_t* buffer, AUX_RGBImageRec* record);

// The whole reader over one source: the headers, then the pixels in the form
// they are stored.
BmpDecodeResult DecodeBmpSource(BmpSource& source);
