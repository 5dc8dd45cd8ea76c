// The pixel conversions that most of a BMP file's reading time goes to, each
// as a plain loop and, on x86 processors that have them, with 16- and 32-byte
// shuffles (BmpPixelKernels_x86.cpp), or on 64-bit ARM with NEON
// (BmpPixelKernels_neon.cpp). The fastest this processor runs is chosen
// once, at the first file; every version gives the plain loop's bytes.
// Internal to the reader.
#pragma once

#include <cstddef>
#include <cstdint>

// The kernels' levels: the plain loops, x86's 16- and 32-byte shuffles, and
// ARM's NEON.
enum class BmpKernelLevel { Plain, Ssse3, Avx2, Neon };

// A palette entry or a colour as four bytes in memory: red, green, blue and
// one unused.
using BmpColour32 = uint32_t;

struct BmpPixelKernels {
    // The level these are, so that what runs can be told.
    BmpKernelLevel level;
    // Stored blue, green, red to the record's red, green, blue; src may equal
    // dst.
    void (*bgrToRgb)(uint8_t* dst, const uint8_t* src, size_t pixels);
    // 8-bit palette indices to RGB.
    void (*indexed8ToRgb)(uint8_t* dst, const uint8_t* src, size_t pixels, const BmpColour32* palette);
    // 32-bit pixels whose channels are whole bytes: red, green and blue are
    // the bytes (0 to 3) of each pixel that hold them.
    void (*bytes32ToRgb)(uint8_t* dst, const uint8_t* src, size_t pixels, unsigned red, unsigned green, unsigned blue);
    // 16-bit pixels of the two common layouts: 5-6-5 (red 0xF800, green
    // 0x07E0, blue 0x001F) when green6, else 5-5-5 (0x7C00, 0x03E0,
    // 0x001F); each channel scaled to 0..255 as round(v * 255 / its maximum).
    void (*rgb16ToRgb)(uint8_t* dst, const uint8_t* src, size_t pixels, bool green6);
};

// The kernels in use, chosen at the first file.
const BmpPixelKernels& BmpKernels();

// "plain", "SSSE3", "AVX2".
const char* BmpKernelLevelName(BmpKernelLevel level);

// The level of the kernels in use.
BmpKernelLevel BmpKernelLevelInUse();

// Before they read: uses level from now on, or returns false, changing
// nothing, where this processor or system cannot run it.
bool UseBmpKernelLevel(BmpKernelLevel level);

// The fastest level this processor and system run.
BmpKernelLevel BestBmpKernelLevel();

// The plain loops, which the other versions finish their rows with.
const BmpPixelKernels& BmpPlainKernels();
// Each processor's tables, from its own file: null where this build has
// none for its processor.
const BmpPixelKernels* BmpSsse3Kernels();
const BmpPixelKernels* BmpAvx2Kernels();
const BmpPixelKernels* BmpNeonKernels();
// Whether this processor runs a level's table, as far as this system and
// compiler let it: x86's levels asked of the processor (in the x86 file);
// NEON is part of every 64-bit ARM processor; the plain loops run anywhere.
bool BmpProcessorRuns(BmpKernelLevel level);
