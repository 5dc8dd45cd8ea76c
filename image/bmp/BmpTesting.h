// The reader's API for its tests, benchmarks and fuzzer alone: a file in
// memory, the error codes' names, and (from BmpPixelKernels.h) the choice of
// pixel kernels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "BmpPixelKernels.h"
#include "BmpReader.h"

// Decodes the whole file held in bytes[0, length), through the same decoder
// as a file. The record is released with DeletePixelRecord.
BmpDecodeResult DecodeBmp(const uint8_t* bytes, size_t length);

// The enumerator's name, "TruncatedPixels".
const char* BmpErrorName(BmpError error);
