// The 64-bit ARM kernels, with NEON: its loads and stores of interleaved
// structures take 3- and 4-byte pixels apart into one register per channel
// and put them back together, so that a swap of channels is the order of
// the registers stored. NEON is part of every 64-bit ARM processor, so these
// are chosen when the build is for one, with no test at run time.
#include "BmpPixelKernels.h"

#if defined(__aarch64__) && !defined(__AARCH64EB__)
#include <arm_neon.h>

namespace {

constexpr size_t kStep = 16; // pixels a step: one byte of each in a register

// Each step reads its 48 bytes before it writes them, so src may equal dst.
void BgrToRgbNeon(uint8_t* dst, const uint8_t* src, size_t pixels)
{
    size_t i = 0;
    for (; i + kStep <= pixels; i += kStep, src += 3 * kStep, dst += 3 * kStep) {
        const uint8x16x3_t bgr = vld3q_u8(src);
        const uint8x16x3_t rgb = {{bgr.val[2], bgr.val[1], bgr.val[0]}};
        vst3q_u8(dst, rgb);
    }
    BmpPlainKernels().bgrToRgb(dst, src, pixels - i);
}

void Bytes32ToRgbNeon(uint8_t* dst, const uint8_t* src, size_t pixels, unsigned red, unsigned green, unsigned blue)
{
    size_t i = 0;
    for (; i + kStep <= pixels; i += kStep, src += 4 * kStep, dst += 3 * kStep) {
        const uint8x16x4_t bytes = vld4q_u8(src);
        const uint8x16x3_t rgb = {{bytes.val[red], bytes.val[green], bytes.val[blue]}};
        vst3q_u8(dst, rgb);
    }
    BmpPlainKernels().bytes32ToRgb(dst, src, pixels - i, red, green, blue);
}

// A channel of the 256 palette entries, as four tables of 64 bytes: a table
// lookup (tbl) takes at most 64, and gives 0 for an index past them, where
// the lookup-and-keep form (tbx) leaves the byte it had.
struct PaletteChannel {
    uint8x16x4_t quarter[4];
};

uint8x16_t LookUp(const PaletteChannel& channel, uint8x16_t index)
{
    const uint8x16_t sixtyFour = vdupq_n_u8(64);
    uint8x16_t bytes = vqtbl4q_u8(channel.quarter[0], index);
    index = vsubq_u8(index, sixtyFour);
    bytes = vqtbx4q_u8(bytes, channel.quarter[1], index);
    index = vsubq_u8(index, sixtyFour);
    bytes = vqtbx4q_u8(bytes, channel.quarter[2], index);
    index = vsubq_u8(index, sixtyFour);
    return vqtbx4q_u8(bytes, channel.quarter[3], index);
}

void Indexed8ToRgbNeon(uint8_t* dst, const uint8_t* src, size_t pixels, const BmpColour32* palette)
{
    if (pixels < kStep) {
        BmpPlainKernels().indexed8ToRgb(dst, src, pixels, palette);
        return;
    }
    // The palette's red, green and blue bytes apart, 16 entries a load.
    PaletteChannel channels[3];
    const uint8_t* entries = reinterpret_cast<const uint8_t*>(palette);
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int part = 0; part < 4; ++part, entries += 4 * kStep) {
            const uint8x16x4_t rgbx = vld4q_u8(entries);
            for (int c = 0; c < 3; ++c)
                channels[c].quarter[quarter].val[part] = rgbx.val[c];
        }
    }
    size_t i = 0;
    for (; i + kStep <= pixels; i += kStep, src += kStep, dst += 3 * kStep) {
        const uint8x16_t index = vld1q_u8(src);
        const uint8x16x3_t rgb = {{LookUp(channels[0], index), LookUp(channels[1], index), LookUp(channels[2], index)}};
        vst3q_u8(dst, rgb);
    }
    BmpPlainKernels().indexed8ToRgb(dst, src, pixels - i, palette);
}

// Eight 16-bit pixels a step, scaled as the plain loop does it, each
// channel narrowed to bytes and stored interleaved. The pixels are loaded
// as bytes, which a 64-bit ARM processor in its usual little-endian order
// reads as the file's little-endian words.
void Rgb16ToRgbNeon(uint8_t* dst, const uint8_t* src, size_t pixels, bool green6)
{
    const uint16x8_t five = vdupq_n_u16(31), scale5 = vdupq_n_u16(527), round5 = vdupq_n_u16(23);
    const uint16x8_t greenMask = green6 ? vdupq_n_u16(63) : five;
    const uint16x8_t greenScale = green6 ? vdupq_n_u16(259) : scale5, greenRound = green6 ? vdupq_n_u16(33) : round5;
    const int16x8_t redShift = vdupq_n_s16(int16_t(green6 ? -11 : -10)); // a negative shift shifts right
    const auto expand = [](uint16x8_t v, uint16x8_t scale, uint16x8_t round) {
        return vshrn_n_u16(vmlaq_u16(round, v, scale), 6);
    };
    size_t i = 0;
    for (; i + 8 <= pixels; i += 8, src += 16, dst += 24) {
        const uint16x8_t v = vreinterpretq_u16_u8(vld1q_u8(src));
        const uint8x8x3_t rgb = {{expand(vandq_u16(vshlq_u16(v, redShift), five), scale5, round5),
                                  expand(vandq_u16(vshrq_n_u16(v, 5), greenMask), greenScale, greenRound),
                                  expand(vandq_u16(v, five), scale5, round5)}};
        vst3_u8(dst, rgb);
    }
    BmpPlainKernels().rgb16ToRgb(dst, src, pixels - i, green6);
}

constexpr BmpPixelKernels kNeon = {BmpKernelLevel::Neon, BgrToRgbNeon, Indexed8ToRgbNeon, Bytes32ToRgbNeon,
                                   Rgb16ToRgbNeon};

} // namespace

const BmpPixelKernels* BmpNeonKernels() { return &kNeon; }
#else
// Other processors, and 64-bit ARM in its rare big-endian order, have no
// NEON kernels.
const BmpPixelKernels* BmpNeonKernels() { return nullptr; }
#endif
