#include <algorithm>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "ImageClass.h"

namespace {

// An unsigned integer of two 64-bit words, enough for the exact sum below.
struct TwoWords {
    uint64_t high = 0, low = 0;

    void Add(uint64_t value)
    {
        low += value;
        high += low < value; // the carry
    }
    // Adds value * factor, with factor below 2^32, in 32-bit halves.
    void AddProduct(uint64_t value, uint32_t factor)
    {
        const uint64_t lowHalf = (value & 0xFFFFFFFFu) * factor, highHalf = (value >> 32) * factor;
        Add(lowHalf);
        high += highHalf >> 32;
        Add(highHalf << 32);
    }
};

// The exact weighted sum computed another way than the class does: the
// weights' significands taken apart at run time, the numerator summed in two
// 64-bit words, one correctly rounded conversion at the end.
double ReferenceIntensity(unsigned r, unsigned g, unsigned b)
{
    const double weights[3] = {0.3, 0.59, 0.11};
    const unsigned channels[3] = {r, g, b};
    int exponents[3];
    uint64_t significands[3];
    int lowest = 0;
    for (int i = 0; i < 3; ++i) {
        const double fraction = std::frexp(weights[i], &exponents[i]);
        significands[i] = uint64_t(std::ldexp(fraction, 53));
        exponents[i] -= 53;
        lowest = std::min(lowest, exponents[i]);
    }
    // Each significand, 53 bits, shifted onto the lowest exponent stays
    // below 2^64 (the weights' exponents differ by less than 11).
    TwoWords sum;
    for (int i = 0; i < 3; ++i)
        sum.AddProduct(significands[i] << (exponents[i] - lowest), channels[i]);
    // To 64 bits, keeping whether any bit shifted out was set (a sticky
    // bit, far below the 53 kept), so that the conversion rounds once and
    // right.
    int shift = 0;
    while (sum.high >> shift)
        ++shift;
    const uint64_t lost = shift ? sum.low & ((uint64_t(1) << shift) - 1) : 0;
    const uint64_t kept = shift ? (sum.high << (64 - shift) | sum.low >> shift) | (lost != 0) : sum.low;
    return std::ldexp(double(kept), lowest + shift);
}

struct Named {
    unsigned char r, g, b;
    double intensity;
};

TEST(Intensity, NamedColoursHaveTheirExactValues)
{
    const Named cases[] = {
        {0, 0, 0, 0.0},     {255, 255, 255, 255.0}, {255, 0, 0, 76.5},      {0, 255, 0, 150.45},
        {0, 0, 255, 28.05}, {1, 1, 1, 1.0},         {110, 80, 180, 100.0},  {74, 254, 254, 200.0},
        {0, 168, 8, 100.0}, {99, 99, 99, 99.0},     {100, 100, 100, 100.0},
    };
    ImageClass image(1, 1);
    for (const Named& c : cases) {
        image.DrawPixel(0, 0, c.r, c.g, c.b);
        EXPECT_EQ(image.GetPointIntensity(0, 0), c.intensity) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    image.Delete();
}

TEST(Intensity, EveryColourIsTheExactSumRoundedOnce)
{
    // One picture holding all 2^24 colours, red in the low bits of the index.
    constexpr int kSide = 4096;
    ImageClass image(kSide, kSide);
    ASSERT_EQ(image.SizeX(), kSide);
    for (uint32_t c = 0; c < (1u << 24); ++c)
        image.DrawPixel(int(c % kSide), int(c / kSide), uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16));

    uint32_t wrong = 0, wrongThresholds = 0;
    for (uint32_t c = 0; c < (1u << 24); ++c) {
        const unsigned r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16;
        const double intensity = image.GetPointIntensity(int(c % kSide), int(c / kSide));
        const unsigned weighted = 30 * r + 59 * g + 11 * b;
        wrong += intensity != ReferenceIntensity(r, g, b);
        wrongThresholds += (intensity < 100.0) != (weighted < 10000) || (intensity < 200.0) != (weighted < 20000);
        if (r == g && g == b) {
            EXPECT_EQ(intensity, double(r));
        }
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(wrongThresholds, 0u);
    image.Delete();
}

} // namespace
