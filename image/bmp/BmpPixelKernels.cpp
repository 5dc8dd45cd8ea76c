#include "BmpPixelKernels.h"

#include <atomic>
#include <cstring>
#include <initializer_list>

namespace {

// The plain loops: the reference every other version must match, and what
// runs on any processor.

// Reads each pixel whole before writing it, so src may equal dst.
void BgrToRgbPlain(uint8_t* dst, const uint8_t* src, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i, src += 3, dst += 3) {
        const uint8_t b = src[0], g = src[1], r = src[2];
        dst[0] = r;
        dst[1] = g;
        dst[2] = b;
    }
}

void Indexed8ToRgbPlain(uint8_t* dst, const uint8_t* src, size_t pixels, const BmpColour32* palette)
{
    for (size_t i = 0; i < pixels; ++i, dst += 3)
        std::memcpy(dst, &palette[src[i]], 3);
}

void Bytes32ToRgbPlain(uint8_t* dst, const uint8_t* src, size_t pixels, unsigned red, unsigned green, unsigned blue)
{
    for (size_t i = 0; i < pixels; ++i, src += 4, dst += 3) {
        dst[0] = src[red];
        dst[1] = src[green];
        dst[2] = src[blue];
    }
}

// round(v * 255 / 31) and round(v * 255 / 63), for every v they take,
// without a division: the forms that vector code computes too.
uint8_t Expand5(unsigned v) { return uint8_t((v * 527 + 23) >> 6); }
uint8_t Expand6(unsigned v) { return uint8_t((v * 259 + 33) >> 6); }

void Rgb16ToRgbPlain(uint8_t* dst, const uint8_t* src, size_t pixels, bool green6)
{
    const unsigned redShift = green6 ? 11 : 10;
    for (size_t i = 0; i < pixels; ++i, src += 2, dst += 3) {
        const unsigned v = unsigned(src[0]) | unsigned(src[1]) << 8;
        dst[0] = Expand5(v >> redShift & 31);
        dst[1] = green6 ? Expand6(v >> 5 & 63) : Expand5(v >> 5 & 31);
        dst[2] = Expand5(v & 31);
    }
}

constexpr BmpPixelKernels kPlain = {BmpKernelLevel::Plain, BgrToRgbPlain, Indexed8ToRgbPlain, Bytes32ToRgbPlain,
                                    Rgb16ToRgbPlain};

// A level's table, or null where this build has none for its processor.
const BmpPixelKernels* KernelsOf(BmpKernelLevel level)
{
    switch (level) {
    case BmpKernelLevel::Avx2: return BmpAvx2Kernels();
    case BmpKernelLevel::Ssse3: return BmpSsse3Kernels();
    case BmpKernelLevel::Neon: return BmpNeonKernels();
    case BmpKernelLevel::Plain: break;
    }
    return &kPlain;
}

// A build that has a level's table, on a processor that runs it.
bool CanRun(BmpKernelLevel level)
{
    static const bool runs[] = {BmpProcessorRuns(BmpKernelLevel::Plain), BmpProcessorRuns(BmpKernelLevel::Ssse3),
                                BmpProcessorRuns(BmpKernelLevel::Avx2), BmpProcessorRuns(BmpKernelLevel::Neon)};
    return KernelsOf(level) && runs[size_t(level)];
}

// Chosen at the first read; tests and benchmarks may choose again.
std::atomic<BmpKernelLevel>& Level()
{
    static std::atomic<BmpKernelLevel> level(BestBmpKernelLevel());
    return level;
}

} // namespace

const char* BmpKernelLevelName(BmpKernelLevel level)
{
    switch (level) {
    case BmpKernelLevel::Avx2: return "AVX2";
    case BmpKernelLevel::Ssse3: return "SSSE3";
    case BmpKernelLevel::Neon: return "NEON";
    case BmpKernelLevel::Plain: break;
    }
    return "plain";
}

BmpKernelLevel BestBmpKernelLevel()
{
    for (const BmpKernelLevel level : {BmpKernelLevel::Avx2, BmpKernelLevel::Ssse3, BmpKernelLevel::Neon}) {
        if (CanRun(level))
            return level;
    }
    return BmpKernelLevel::Plain;
}

const BmpPixelKernels& BmpPlainKernels() { return kPlain; }

const BmpPixelKernels& BmpKernels() { return *KernelsOf(Level().load(std::memory_order_relaxed)); }

BmpKernelLevel BmpKernelLevelInUse() { return Level().load(std::memory_order_relaxed); }

bool UseBmpKernelLevel(BmpKernelLevel level)
{
    if (!CanRun(level))
        return false;
    Level().store(level, std::memory_order_relaxed);
    return true;
}
