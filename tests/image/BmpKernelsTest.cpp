// Every version of the pixel kernels gives the plain loops' bytes: each
// kernel on its own, on rows that end flush with their allocation (so that
// the address sanitizer sees any byte read or written past them), and the
// whole reader on files of every form the kernels take. A level that this
// processor cannot run is skipped, by name.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#if defined(__GNUC__) && defined(__x86_64__)
#include <cpuid.h>
#endif

#include "BmpFixtures.h"
#include "TestSentences.h"
#include "TestSystem.h"
#include "bmp/BmpPixelKernels.h"
#include "bmp/BmpTesting.h"

// Test names and messages say "SSSE3", not the enumerator's bytes.
void PrintTo(BmpKernelLevel level, std::ostream* out) { *out << BmpKernelLevelName(level); }

namespace {

using bmpwriter::Bmp;
using bmpwriter::Bytes;

// Widths around every step's edge: smaller than one step, one step, one
// pixel past, the last partial step of a row.
constexpr size_t kWidths[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 15, 16, 17, 31, 32, 33, 47, 48, 49, 321};

uint8_t Noise(size_t i) { return uint8_t((i * 2654435761u) >> 13); }

Bytes NoiseBytes(size_t count)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = Noise(i + count);
    return bytes;
}

// Exactly count bytes on the heap, with nothing after them.
struct Exact {
    explicit Exact(const Bytes& bytes) : size(bytes.size()), data(new uint8_t[bytes.size()])
    {
        std::copy(bytes.begin(), bytes.end(), data.get());
    }
    Bytes Contents() const { return Bytes(data.get(), data.get() + size); }
    size_t size;
    std::unique_ptr<uint8_t[]> data;
};

// Whether the upper halves of the vector registers hold anything, as the
// processor records it: SSE code that runs while they do is slowed down
// (three times, for the 16-bit kernel), so no kernel may leave them so.
// Seen through XINUSE (XGETBV with ECX = 1), bit 2, where the processor
// has it and it shows both states.
#if defined(__GNUC__) && defined(__x86_64__)
bool UpperHalvesInUse()
{
    uint32_t low, high;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & 4) != 0;
}

void CleanUpperHalves() { __asm__ volatile("vzeroupper"); }

bool UpperHalvesCanBeSeen()
{
    constexpr unsigned kXsaveLeaf = 0xD, kXgetbvEcx1 = 1u << 2;
    unsigned a, b, c, d;
    if (!fixtures::SystemAllowsAvx2() || !__builtin_cpu_supports("avx") ||
        !__get_cpuid_count(kXsaveLeaf, 1, &a, &b, &c, &d) || !(a & kXgetbvEcx1))
        return false;
    __asm__ volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
    const bool dirty = UpperHalvesInUse();
    CleanUpperHalves();
    return dirty && !UpperHalvesInUse();
}
#else
bool UpperHalvesInUse() { return false; }
void CleanUpperHalves() {}
bool UpperHalvesCanBeSeen() { return false; }
#endif

class Kernels : public testing::TestWithParam<BmpKernelLevel> {
protected:
    void SetUp() override
    {
        if (!UseBmpKernelLevel(GetParam()))
            GTEST_SKIP() << Say(test_sentences::kSkipNoSuchKernels, BmpKernelLevelName(GetParam()));
        UseBmpKernelLevel(BmpKernelLevel::Plain);
        plain = BmpKernels();
        UseBmpKernelLevel(GetParam());
        tested = BmpKernels();
    }
    void TearDown() override { UseBmpKernelLevel(BestBmpKernelLevel()); }

    // Runs convert, which writes outBytes bytes from in, through the plain
    // kernels and the tested ones, and compares.
    template <typename Convert>
    void ExpectSame(const Bytes& in, size_t outBytes, Convert convert, const std::string& what)
    {
        const Exact input(in);
        Exact expected(Bytes(outBytes, 0xEE)), got(Bytes(outBytes, 0xEE));
        convert(plain, expected.data.get(), input.data.get());
        convert(tested, got.data.get(), input.data.get());
        EXPECT_EQ(got.Contents(), expected.Contents()) << what;
    }

    BmpPixelKernels plain{}, tested{};
};

TEST_P(Kernels, BgrToRgbGivesThePlainBytes)
{
    for (const size_t width : kWidths) {
        ExpectSame(
            NoiseBytes(3 * width), 3 * width,
            [&](const BmpPixelKernels& k, uint8_t* out, const uint8_t* in) { k.bgrToRgb(out, in, width); },
            "width " + std::to_string(width));
        // In place, as a bottom-up file's rows are read straight into the
        // record.
        Exact expected(NoiseBytes(3 * width)), got(NoiseBytes(3 * width));
        plain.bgrToRgb(expected.data.get(), expected.data.get(), width);
        tested.bgrToRgb(got.data.get(), got.data.get(), width);
        EXPECT_EQ(got.Contents(), expected.Contents()) << "in place, width " << width;
    }
}

TEST_P(Kernels, Bytes32ToRgbGivesThePlainBytes)
{
    // The orders files use: BGRA (most), RGBA, ABGR, ARGB, and a scrambled one.
    const unsigned orders[][3] = {{2, 1, 0}, {0, 1, 2}, {3, 2, 1}, {1, 2, 3}, {1, 3, 0}};
    for (const auto& order : orders) {
        for (const size_t width : kWidths) {
            ExpectSame(
                NoiseBytes(4 * width), 3 * width,
                [&](const BmpPixelKernels& k, uint8_t* out, const uint8_t* in) {
                    k.bytes32ToRgb(out, in, width, order[0], order[1], order[2]);
                },
                "width " + std::to_string(width) + ", channels at " + std::to_string(order[0]) +
                    std::to_string(order[1]) + std::to_string(order[2]));
        }
    }
}

TEST_P(Kernels, Rgb16ToRgbGivesThePlainBytes)
{
    for (const bool green6 : {true, false}) {
        for (const size_t width : kWidths) {
            ExpectSame(
                NoiseBytes(2 * width), 3 * width,
                [&](const BmpPixelKernels& k, uint8_t* out, const uint8_t* in) {
                    k.rgb16ToRgb(out, in, width, green6);
                },
                std::string(green6 ? "5-6-5" : "5-5-5") + ", width " + std::to_string(width));
        }
    }
}

TEST_P(Kernels, PalettesGiveThePlainBytes)
{
    // Red, green, blue and an unused byte, in memory.
    BmpColour32 palette[256];
    for (size_t i = 0; i < 256; ++i) {
        const uint8_t entry[4] = {Noise(i), Noise(i + 300), Noise(i + 600), 0};
        std::memcpy(&palette[i], entry, sizeof entry);
    }
    for (const size_t width : kWidths) {
        const std::string what = "width " + std::to_string(width);
        ExpectSame(
            NoiseBytes(width), 3 * width,
            [&](const BmpPixelKernels& k, uint8_t* out, const uint8_t* in) {
                k.indexed8ToRgb(out, in, width, palette);
            },
            what);
    }
}

// Each kernel, on a row long enough for its widest steps and its plain end,
// returns with the upper halves of the vector registers clean: a compiler
// may jump to the function that ends the row without clearing them.
TEST_P(Kernels, LeaveTheVectorRegistersUpperHalvesClean)
{
    if (!UpperHalvesCanBeSeen())
        GTEST_SKIP() << Say(test_sentences::kSkipNoUpperHalvesRecord);
    constexpr size_t kWidth = 321;
    const Bytes in = NoiseBytes(4 * kWidth);
    Bytes out(3 * kWidth);
    BmpColour32 palette[256] = {};
    const struct {
        const char* kernel;
        std::function<void()> run;
    } kernels[] = {
        {"bgrToRgb", [&] { tested.bgrToRgb(out.data(), in.data(), kWidth); }},
        {"indexed8ToRgb", [&] { tested.indexed8ToRgb(out.data(), in.data(), kWidth, palette); }},
        {"bytes32ToRgb", [&] { tested.bytes32ToRgb(out.data(), in.data(), kWidth, 2, 1, 0); }},
        {"rgb16ToRgb", [&] { tested.rgb16ToRgb(out.data(), in.data(), kWidth, true); }},
    };
    for (const auto& k : kernels) {
        CleanUpperHalves();
        k.run();
        EXPECT_FALSE(UpperHalvesInUse()) << k.kernel;
    }
}

// The whole reader, on files of every form the kernels take, bottom-up and
// top-down, with rows padded or not.
Bmp Picture(int width, int height, uint16_t bits)
{
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bits = bits;
    const auto colour = [](int x, int y) { return uint32_t(x * 2654435761u ^ y * 40503u) >> 5; };
    if (bits == 8) {
        for (uint32_t i = 0; i < 256; ++i)
            bmp.palette.push_back(i * 0x010307u);
        bmp.pixels = bmpwriter::PackRows(width, height, 8, [&](int x, int y) { return colour(x, y) & 0xFF; });
    } else {
        bmp.pixels = bmpwriter::PackRows(width, height, bits, colour);
    }
    if (bits == 32) {
        bmp.compression = 3;
        bmp.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    }
    if (bits == 16) {
        bmp.compression = 3;
        bmp.masks = {0xF800, 0x07E0, 0x001F};
    }
    return bmp;
}

// Runs of every length up to 19, absolute runs, line ends, a delta whose
// skipped pixels get palette entry 0, and the end of the picture.
Bmp RunLengthPicture(int width, int height)
{
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bits = 8;
    bmp.compression = 1;
    for (uint32_t i = 0; i < 256; ++i)
        bmp.palette.push_back(i * 0x030507u);
    Bytes codes;
    for (int y = 0; y < height; ++y) {
        int x = 0;
        if (y == 1 && width > 2) {
            codes.insert(codes.end(), {0, 2, 2, 0});
            x = 2;
        }
        for (int run = 1; x < width; ++run) {
            const int length = std::min(width - x, run % 19 + 1);
            if (run % 3 == 0 && length >= 3) {
                codes.insert(codes.end(), {0, uint8_t(length)});
                for (int i = 0; i < length; ++i)
                    codes.push_back(Noise(size_t(x + i + y)));
                if (length % 2)
                    codes.push_back(0);
            } else {
                codes.insert(codes.end(), {uint8_t(length), Noise(size_t(run + y))});
            }
            x += length;
        }
        codes.insert(codes.end(), {0, 0});
    }
    codes.insert(codes.end(), {0, 1});
    bmp.pixels = codes;
    return bmp;
}

Bytes Decoded(const Bytes& file, BmpKernelLevel level)
{
    UseBmpKernelLevel(level);
    const BmpDecodeResult result = DecodeBmp(file.data(), file.size());
    Bytes pixels;
    if (result.record)
        pixels.assign(result.record->data, result.record->data + PixelBytes(*result.record));
    DeletePixelRecord(result.record);
    return pixels;
}

TEST_P(Kernels, TheReaderGivesThePlainBytesForEveryForm)
{
    for (const uint16_t bits : {24, 32, 8, 16}) {
        for (const size_t width : kWidths) {
            for (const bool topDown : {false, true}) {
                Bmp bmp = Picture(int(width), 3, bits);
                if (topDown)
                    bmp.height = -bmp.height;
                const Bytes file = bmpwriter::Build(bmp);
                const Bytes expected = Decoded(file, BmpKernelLevel::Plain);
                ASSERT_FALSE(expected.empty()) << bits << " bits, width " << width;
                EXPECT_EQ(Decoded(file, GetParam()), expected)
                    << bits << " bits, width " << width << (topDown ? ", top-down" : "");
            }
        }
    }
    for (const size_t width : kWidths) {
        const Bytes file = bmpwriter::Build(RunLengthPicture(int(width), 4));
        const Bytes expected = Decoded(file, BmpKernelLevel::Plain);
        ASSERT_FALSE(expected.empty()) << "RLE8, width " << width;
        EXPECT_EQ(Decoded(file, GetParam()), expected) << "RLE8, width " << width;
    }
}

// The levels of this build's processor: a 64-bit ARM build has NEON's
// alone, any other build x86's, which skip where the processor lacks them.
#if defined(__aarch64__)
constexpr BmpKernelLevel kProcessorLevels[] = {BmpKernelLevel::Neon};
#else
constexpr BmpKernelLevel kProcessorLevels[] = {BmpKernelLevel::Ssse3, BmpKernelLevel::Avx2};
#endif

INSTANTIATE_TEST_SUITE_P(EveryLevel, Kernels, testing::ValuesIn(kProcessorLevels),
                         [](const testing::TestParamInfo<BmpKernelLevel>& level) {
                             return std::string(BmpKernelLevelName(level.param));
                         });

// The plain level runs everywhere, and the best is what a reader starts with.
TEST(KernelLevels, PlainRunsEverywhereAndTheBestIsChosenFirst)
{
    EXPECT_EQ(BmpKernelLevelInUse(), BestBmpKernelLevel());
    EXPECT_TRUE(UseBmpKernelLevel(BmpKernelLevel::Plain));
    EXPECT_EQ(BmpKernelLevelInUse(), BmpKernelLevel::Plain);
    EXPECT_TRUE(UseBmpKernelLevel(BestBmpKernelLevel()));
}

// A level runs its own kernels, not another's: AVX2 instructions where only
// SSSE3 was asked for would be an illegal instruction on an older processor.
TEST(KernelLevels, EachLevelRunsItsOwnKernels)
{
    for (const BmpKernelLevel level :
         {BmpKernelLevel::Plain, BmpKernelLevel::Ssse3, BmpKernelLevel::Avx2, BmpKernelLevel::Neon}) {
        if (!UseBmpKernelLevel(level))
            continue;
        EXPECT_EQ(BmpKernelLevelInUse(), level) << BmpKernelLevelName(level);
        EXPECT_EQ(BmpKernels().level, level) << BmpKernelLevelName(level);
    }
    UseBmpKernelLevel(BestBmpKernelLevel());
}

// Each level's table holds that level's own kernel wherever the level has
// one, and the level's below where it has none: the bytes cannot show a
// table that holds a higher level's kernel (an illegal instruction on a
// processor of the lower level, which this one is not) or a lower level's
// (only slower). A kernel of its own is one that no lower table holds.
TEST(KernelLevels, EachTableHoldsItsOwnLevelsKernels)
{
    const BmpPixelKernels& plain = BmpPlainKernels();
    if (const BmpPixelKernels* neon = BmpNeonKernels()) {
        EXPECT_NE(neon->bgrToRgb, plain.bgrToRgb);
        EXPECT_NE(neon->indexed8ToRgb, plain.indexed8ToRgb);
        EXPECT_NE(neon->bytes32ToRgb, plain.bytes32ToRgb);
        EXPECT_NE(neon->rgb16ToRgb, plain.rgb16ToRgb);
    }
    const BmpPixelKernels* ssse3 = BmpSsse3Kernels();
    const BmpPixelKernels* avx2 = BmpAvx2Kernels();
    ASSERT_EQ(ssse3 == nullptr, avx2 == nullptr) << "the x86 tables come together";
    if (!ssse3)
        return;
    EXPECT_NE(ssse3->bgrToRgb, plain.bgrToRgb);
    EXPECT_NE(ssse3->indexed8ToRgb, plain.indexed8ToRgb);
    EXPECT_NE(ssse3->bytes32ToRgb, plain.bytes32ToRgb);
    EXPECT_NE(ssse3->rgb16ToRgb, plain.rgb16ToRgb);
    // Every AVX2 kernel is that level's own, in its encoding, the palette's
    // lookups and the 16-bit scaling too: SSE code there would run slowed
    // down after the 32-byte ones.
    EXPECT_NE(avx2->bgrToRgb, ssse3->bgrToRgb);
    EXPECT_NE(avx2->bgrToRgb, plain.bgrToRgb);
    EXPECT_NE(avx2->indexed8ToRgb, ssse3->indexed8ToRgb);
    EXPECT_NE(avx2->indexed8ToRgb, plain.indexed8ToRgb);
    EXPECT_NE(avx2->bytes32ToRgb, ssse3->bytes32ToRgb);
    EXPECT_NE(avx2->bytes32ToRgb, plain.bytes32ToRgb);
    EXPECT_NE(avx2->rgb16ToRgb, ssse3->rgb16ToRgb);
    EXPECT_NE(avx2->rgb16ToRgb, plain.rgb16ToRgb);
}

// The processor's own list of what it has (Linux's /proc/cpuinfo) and the
// system decide the best level, so that a detection that misses AVX2, or
// tries SSSE3 first, fails here instead of leaving the AVX2 tests to skip.
TEST(KernelLevels, TheBestIsWhatTheProcessorAndSystemAllow)
{
#if defined(__aarch64__)
    // Every 64-bit ARM processor has NEON, and nothing of x86's.
    EXPECT_EQ(BestBmpKernelLevel(), BmpKernelLevel::Neon);
    EXPECT_FALSE(UseBmpKernelLevel(BmpKernelLevel::Ssse3));
    EXPECT_FALSE(UseBmpKernelLevel(BmpKernelLevel::Avx2));
    return;
#endif
    EXPECT_FALSE(UseBmpKernelLevel(BmpKernelLevel::Neon)) << "only a 64-bit ARM build has NEON kernels";
    if (!fixtures::SystemAllowsAvx2()) {
        EXPECT_FALSE(UseBmpKernelLevel(BmpKernelLevel::Avx2)) << "this system must not run the 32-byte kernels";
    }
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string flags;
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("flags", 0) == 0) {
            flags = line + " ";
            break;
        }
    }
    if (flags.empty())
        GTEST_SKIP() << Say(test_sentences::kSkipNoCpuinfo);
    if (!UseBmpKernelLevel(BmpKernelLevel::Ssse3) && flags.find(" ssse3 ") != std::string::npos)
        GTEST_SKIP() << Say(test_sentences::kSkipPlainLoopsAlone);
    UseBmpKernelLevel(BestBmpKernelLevel());
    const bool ssse3 = flags.find(" ssse3 ") != std::string::npos, avx2 = flags.find(" avx2 ") != std::string::npos;
    const BmpKernelLevel expected = avx2 && ssse3 && fixtures::SystemAllowsAvx2() ? BmpKernelLevel::Avx2
                                    : ssse3                                       ? BmpKernelLevel::Ssse3
                                                                                  : BmpKernelLevel::Plain;
    EXPECT_EQ(BestBmpKernelLevel(), expected) << flags;
}

} // namespace
