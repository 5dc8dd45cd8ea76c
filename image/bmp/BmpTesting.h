// The reader's doors for its tests, benchmarks and fuzzer alone: a file in
// memory, the reasons' names, and the choice of pixel kernels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "BmpKernelLevel.h"
#include "BmpReader.h"

// Decodes the whole file held in bytes[0, length), through the same decoder
// as a file. The record is released with DeletePixelRecord.
BmpDecodeResult DecodeBmp(const uint8_t* bytes, size_t length);

// The enumerator's name, "TruncatedPixels".
const char* BmpErrorName(BmpError error);

// "plain", "SSSE3", "AVX2".
const char* BmpKernelLevelName(BmpKernelLevel level);

// The level of the kernels in use.
BmpKernelLevel BmpKernelLevelInUse();

// Before they read: uses level from now on, or returns false, changing
// nothing, where this processor or system cannot run it.
bool UseBmpKernelLevel(BmpKernelLevel level);

// The fastest level this processor and system run.
BmpKernelLevel BestBmpKernelLevel();
