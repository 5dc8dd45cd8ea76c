// The x86 kernels: 16- and 32-byte byte shuffles (SSSE3's pshufb, AVX2's
// vpshufb), compiled for their processor function by function (target
// attributes), so that this file builds with the project's usual flags and
// runs on any x86 processor, the level chosen at run time.
//
// SSE code that runs while the upper halves of the vector registers hold
// data is slowed down (the 16-bit kernel three times over), so the AVX2
// table's kernels are all compiled for AVX2 (the 16-byte ones in VEX form),
// and each clears those halves before it hands the end of its row to
// another level's kernel: compilers clear them before a call, but not
// always before a tail call (GCC's link-time optimised build).
#include "BmpPixelKernels.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <cstring>

#include <immintrin.h>

namespace {

// Whole words instead of bytes, on a little-endian processor: a colour
// loaded from its four bytes is red | green << 8 | blue << 16.

// Eight pixels in three 8-byte stores: each word holds the bytes of the
// pixels it straddles (24 bits each: p2 is split 16 + 8, p5 8 + 16). The
// eight lookups are written out, not a loop over an array, so that they stay
// in registers at -O2 as well, where compilers do not unroll loops. Returns
// how many pixels it wrote; each level's kernel is this, inlined.
__attribute__((always_inline)) inline size_t Indexed8Steps(uint8_t* dst, const uint8_t* src, size_t pixels,
                                                           const BmpColour32* palette)
{
    size_t i = 0;
    for (; i + 8 <= pixels; i += 8, dst += 24) {
        const uint8_t* at = src + i;
        const uint64_t p0 = palette[at[0]], p1 = palette[at[1]], p2 = palette[at[2]], p3 = palette[at[3]],
                       p4 = palette[at[4]], p5 = palette[at[5]], p6 = palette[at[6]], p7 = palette[at[7]];
        const uint64_t w0 = p0 | p1 << 24 | p2 << 48, w1 = p2 >> 16 | p3 << 8 | p4 << 32 | p5 << 56,
                       w2 = p5 >> 8 | p6 << 16 | p7 << 40;
        std::memcpy(dst, &w0, 8);
        std::memcpy(dst + 8, &w1, 8);
        std::memcpy(dst + 16, &w2, 8);
    }
    return i;
}

void Indexed8ToRgbWords(uint8_t* dst, const uint8_t* src, size_t pixels, const BmpColour32* palette)
{
    const size_t done = Indexed8Steps(dst, src, pixels, palette);
    BmpPlainKernels().indexed8ToRgb(dst + 3 * done, src + done, pixels - done, palette);
}

// The 24-bit swap, 16 pixels a step. Their 48 bytes are three 16-byte lanes
// whose pixels straddle the lanes' edges, and pshufb only moves bytes within
// a lane: each output lane is the OR of the shuffled input lanes it draws
// on. Output byte 3p + c is input byte 3p + 2 - c; the mask of output lane
// `out` from input lane `in` picks those that lie in `in`, and zeroes
// (0x80) the rest.
struct LaneMask {
    alignas(16) int8_t bytes[16];
};

constexpr LaneMask SwapMask(int out, int in)
{
    LaneMask mask{};
    for (int k = 0; k < 16; ++k) {
        const int at = 16 * out + k, from = at - at % 3 + 2 - at % 3;
        mask.bytes[k] = int8_t(from / 16 == in ? from % 16 : -128);
    }
    return mask;
}

// Output lane 0 draws on input lanes 0 and 1, lane 1 on all three, lane 2
// on lanes 1 and 2.
constexpr LaneMask kSwap00 = SwapMask(0, 0), kSwap01 = SwapMask(0, 1), kSwap10 = SwapMask(1, 0),
                   kSwap11 = SwapMask(1, 1), kSwap12 = SwapMask(1, 2), kSwap21 = SwapMask(2, 1),
                   kSwap22 = SwapMask(2, 2);
constexpr size_t kSwapPixels = 16, kSwapBytes = 3 * kSwapPixels;

__attribute__((target("ssse3"), always_inline)) inline __m128i Mask128(const LaneMask& mask)
{
    return _mm_load_si128(reinterpret_cast<const __m128i*>(mask.bytes));
}

__attribute__((target("ssse3"), always_inline)) inline __m128i Load128(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

__attribute__((target("ssse3"), always_inline)) inline void Store128(uint8_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// All three lanes are read before any is written, so src may equal dst.
__attribute__((target("ssse3"))) void BgrToRgbSsse3(uint8_t* dst, const uint8_t* src, size_t pixels)
{
    const __m128i m00 = Mask128(kSwap00), m01 = Mask128(kSwap01), m10 = Mask128(kSwap10), m11 = Mask128(kSwap11),
                  m12 = Mask128(kSwap12), m21 = Mask128(kSwap21), m22 = Mask128(kSwap22);
    size_t i = 0;
    for (; i + kSwapPixels <= pixels; i += kSwapPixels, src += kSwapBytes, dst += kSwapBytes) {
        const __m128i a = Load128(src), b = Load128(src + 16), c = Load128(src + 32);
        const __m128i o0 = _mm_or_si128(_mm_shuffle_epi8(a, m00), _mm_shuffle_epi8(b, m01));
        const __m128i o1 =
            _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, m10), _mm_shuffle_epi8(b, m11)), _mm_shuffle_epi8(c, m12));
        const __m128i o2 = _mm_or_si128(_mm_shuffle_epi8(b, m21), _mm_shuffle_epi8(c, m22));
        Store128(dst, o0);
        Store128(dst + 16, o1);
        Store128(dst + 32, o2);
    }
    BmpPlainKernels().bgrToRgb(dst, src, pixels - i);
}

// Four 32-bit pixels to twelve bytes: output byte 3p + c is input byte
// 4p + (the byte of channel c). The last four output bytes are zeroes that
// the next step writes over, so a step needs room for 16 bytes: 6 pixels.
LaneMask Bytes32Mask(unsigned red, unsigned green, unsigned blue)
{
    LaneMask mask;
    const unsigned channel[3] = {red, green, blue};
    for (int k = 0; k < 16; ++k)
        mask.bytes[k] = int8_t(k < 12 ? int(4 * (k / 3) + channel[k % 3]) : -128);
    return mask;
}

__attribute__((target("ssse3"))) void Bytes32ToRgbSsse3(uint8_t* dst, const uint8_t* src, size_t pixels, unsigned red,
                                                        unsigned green, unsigned blue)
{
    const __m128i mask = Mask128(Bytes32Mask(red, green, blue));
    size_t i = 0;
    for (; i + 6 <= pixels; i += 4, src += 16, dst += 12)
        Store128(dst, _mm_shuffle_epi8(Load128(src), mask));
    BmpPlainKernels().bytes32ToRgb(dst, src, pixels - i, red, green, blue);
}

// The 32-byte versions: the same lane shuffles on two blocks at once, one in
// each 16-byte half of the register (vpshufb, too, stays within a half).

__attribute__((target("avx2"))) __m256i Mask256(const LaneMask& mask)
{
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(mask.bytes)));
}

__attribute__((target("avx2"))) __m256i LoadHalves(const uint8_t* low, const uint8_t* high)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

__attribute__((target("avx2"))) void StoreHalves(uint8_t* low, uint8_t* high, __m256i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(low), _mm256_castsi256_si128(v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(high), _mm256_extracti128_si256(v, 1));
}

// 32 pixels a step: two blocks of 16, the second in the high halves.
__attribute__((target("avx2"))) void BgrToRgbAvx2(uint8_t* dst, const uint8_t* src, size_t pixels)
{
    const __m256i m00 = Mask256(kSwap00), m01 = Mask256(kSwap01), m10 = Mask256(kSwap10), m11 = Mask256(kSwap11),
                  m12 = Mask256(kSwap12), m21 = Mask256(kSwap21), m22 = Mask256(kSwap22);
    size_t i = 0;
    for (; i + 2 * kSwapPixels <= pixels; i += 2 * kSwapPixels, src += 2 * kSwapBytes, dst += 2 * kSwapBytes) {
        const uint8_t* next = src + kSwapBytes;
        const __m256i a = LoadHalves(src, next), b = LoadHalves(src + 16, next + 16),
                      c = LoadHalves(src + 32, next + 32);
        const __m256i o0 = _mm256_or_si256(_mm256_shuffle_epi8(a, m00), _mm256_shuffle_epi8(b, m01));
        const __m256i o1 = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a, m10), _mm256_shuffle_epi8(b, m11)),
                                           _mm256_shuffle_epi8(c, m12));
        const __m256i o2 = _mm256_or_si256(_mm256_shuffle_epi8(b, m21), _mm256_shuffle_epi8(c, m22));
        StoreHalves(dst, dst + kSwapBytes, o0);
        StoreHalves(dst + 16, dst + kSwapBytes + 16, o1);
        StoreHalves(dst + 32, dst + kSwapBytes + 32, o2);
    }
    _mm256_zeroupper();
    BgrToRgbSsse3(dst, src, pixels - i);
}

// Eight pixels a step: each half gives 12 bytes, and a permute of 4-byte
// words closes the gap between them (words 0 to 2, then 4 to 6). The last
// 8 bytes are written over by the next step: a step needs room for 32, 11
// pixels.
__attribute__((target("avx2"))) void Bytes32ToRgbAvx2(uint8_t* dst, const uint8_t* src, size_t pixels, unsigned red,
                                                      unsigned green, unsigned blue)
{
    const __m256i mask = Mask256(Bytes32Mask(red, green, blue));
    const __m256i closeGap = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    size_t i = 0;
    for (; i + 11 <= pixels; i += 8, src += 32, dst += 24) {
        const __m256i pixels8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
        const __m256i rgb = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(pixels8, mask), closeGap);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), rgb);
    }
    _mm256_zeroupper();
    Bytes32ToRgbSsse3(dst, src, pixels - i, red, green, blue);
}

// Eight 16-bit pixels a step, each channel in 16-bit lanes, scaled as the
// plain loop does it (v * 527 + 23 >> 6 for five bits, v * 259 + 33 >> 6
// for six: no lane passes 16 bits), then red and green put together in each
// lane, blue beside them as a second 16-bit half, and the 4-byte pixels
// packed to 3 bytes as the 32-bit kernel does. The second store writes 4
// bytes past the step, which the next one writes over: a step needs room
// for 10 pixels.
__attribute__((target("ssse3"), always_inline)) inline __m128i Expand(__m128i v, __m128i scale, __m128i round)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(v, scale), round), 6);
}

// Returns how many pixels it wrote; inlined into each level's kernel.
__attribute__((target("ssse3"), always_inline)) inline size_t Rgb16Steps(uint8_t* dst, const uint8_t* src,
                                                                         size_t pixels, bool green6)
{
    const __m128i five = _mm_set1_epi16(31), scale5 = _mm_set1_epi16(527), round5 = _mm_set1_epi16(23);
    const __m128i greenMask = green6 ? _mm_set1_epi16(63) : five;
    const __m128i greenScale = green6 ? _mm_set1_epi16(259) : scale5, greenRound = green6 ? _mm_set1_epi16(33) : round5;
    const __m128i redShift = _mm_cvtsi32_si128(green6 ? 11 : 10);
    const __m128i pack = Mask128(Bytes32Mask(0, 1, 2));
    size_t i = 0;
    for (; i + 10 <= pixels; i += 8, src += 16, dst += 24) {
        const __m128i v = Load128(src);
        const __m128i r = Expand(_mm_and_si128(_mm_srl_epi16(v, redShift), five), scale5, round5);
        const __m128i g = Expand(_mm_and_si128(_mm_srli_epi16(v, 5), greenMask), greenScale, greenRound);
        const __m128i b = Expand(_mm_and_si128(v, five), scale5, round5);
        const __m128i redGreen = _mm_or_si128(r, _mm_slli_epi16(g, 8));
        Store128(dst, _mm_shuffle_epi8(_mm_unpacklo_epi16(redGreen, b), pack));
        Store128(dst + 12, _mm_shuffle_epi8(_mm_unpackhi_epi16(redGreen, b), pack));
    }
    return i;
}

__attribute__((target("ssse3"))) void Rgb16ToRgbSsse3(uint8_t* dst, const uint8_t* src, size_t pixels, bool green6)
{
    const size_t done = Rgb16Steps(dst, src, pixels, green6);
    BmpPlainKernels().rgb16ToRgb(dst + 3 * done, src + 2 * done, pixels - done, green6);
}

// The same steps in AVX2's encoding, for the AVX2 table.
__attribute__((target("avx2"))) void Indexed8ToRgbAvx2(uint8_t* dst, const uint8_t* src, size_t pixels,
                                                       const BmpColour32* palette)
{
    const size_t done = Indexed8Steps(dst, src, pixels, palette);
    _mm256_zeroupper();
    BmpPlainKernels().indexed8ToRgb(dst + 3 * done, src + done, pixels - done, palette);
}

__attribute__((target("avx2"))) void Rgb16ToRgbAvx2(uint8_t* dst, const uint8_t* src, size_t pixels, bool green6)
{
    const size_t done = Rgb16Steps(dst, src, pixels, green6);
    _mm256_zeroupper();
    BmpPlainKernels().rgb16ToRgb(dst + 3 * done, src + 2 * done, pixels - done, green6);
}

constexpr BmpPixelKernels kSsse3 = {BmpKernelLevel::Ssse3, BgrToRgbSsse3, Indexed8ToRgbWords, Bytes32ToRgbSsse3,
                                    Rgb16ToRgbSsse3};
constexpr BmpPixelKernels kAvx2 = {BmpKernelLevel::Avx2, BgrToRgbAvx2, Indexed8ToRgbAvx2, Bytes32ToRgbAvx2,
                                   Rgb16ToRgbAvx2};

} // namespace

const BmpPixelKernels* BmpSsse3Kernels() { return &kSsse3; }
const BmpPixelKernels* BmpAvx2Kernels() { return &kAvx2; }

// GCC's and clang's own detection. On Windows the 16-byte kernels only:
// GCC's 64-bit Windows code may spill 32-byte vectors with aligned moves to
// a stack that Windows aligns to 16 bytes (GCC bug 54412), which crashes on
// some calls and not on others; Wine's stacks can hide it.
bool BmpProcessorRuns(BmpKernelLevel level)
{
    __builtin_cpu_init();
    switch (level) {
    case BmpKernelLevel::Avx2:
#ifdef _WIN32
        return false;
#else
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("ssse3");
#endif
    case BmpKernelLevel::Ssse3: return __builtin_cpu_supports("ssse3");
    case BmpKernelLevel::Neon: return false;
    case BmpKernelLevel::Plain: break;
    }
    return true;
}

#else
// Other processors and compilers have no x86 kernels (Visual Studio's build
// gets the plain loops).
const BmpPixelKernels* BmpSsse3Kernels() { return nullptr; }
const BmpPixelKernels* BmpAvx2Kernels() { return nullptr; }

bool BmpProcessorRuns(BmpKernelLevel level) { return level == BmpKernelLevel::Plain || level == BmpKernelLevel::Neon; }
#endif
