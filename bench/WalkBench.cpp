// The viewer's per-pixel walk and its black-and-white conversion, against
// memcpy of the same picture bytes.
#include <vector>

#include <benchmark/benchmark.h>

#include "EaglePicture.h"
#include "ImageOperations.h"
#include "Ratios.h"
#include "Viewer.h"

namespace {

// A picture with every kind of tone, so that branches are not all alike.
void Fill(ImageClass& image)
{
    std::vector<uint8_t> eagle = DrawEagle();
    for (int y = 0; y < image.SizeY(); ++y)
        for (int x = 0; x < image.SizeX(); ++x) {
            // The remainders repeat the eagle across and down, so a picture larger than it is
            // filled too, and a smaller one gets its first rows and columns.
            const uint8_t* p = eagle.data() + 3 * ((y % kEagleHeight) * kEagleWidth + x % kEagleWidth);
            image.DrawPixel(x, y, p[0], p[1], p[2]);
        }
}

constexpr int kWalkWidth = 320, kWalkHeight = 490;

void BM_MemcpyWalk(benchmark::State& state) { BenchmarkMemcpy(state, size_t(kWalkWidth) * kWalkHeight * 3); }

void BM_Walk(benchmark::State& state)
{
    ImageClass source(kWalkWidth, kWalkHeight), target(kWalkWidth, kWalkHeight);
    Fill(source);
    for (auto _ : state) {
        for (int x = 0; x < kWalkWidth; ++x) {
            for (int y = 0; y < kWalkHeight; ++y) {
                const double intensity = source.GetPointIntensity(x, y);
                // The cast drops the fraction: 127.9 becomes 127.
                const unsigned char v = static_cast<unsigned char>(intensity);
                target.DrawPixel(x, y, v, v, v);
            }
        }
        // Makes the compiler treat the target's pixels as read by someone, so that it cannot drop
        // the writes.
        benchmark::ClobberMemory();
    }
    source.Delete();
    target.Delete();
}

void Convert(benchmark::State& state, int width, int height)
{
    ImageClass source(width, height), target(width, height);
    Fill(source);
    // ConvertBlackAndWhite takes no arguments and finds its pictures through these globals, so
    // both are set before the loop. They point to locals of this call, which is why each call sets
    // them anew.
    Image = &source;
    NovaImagem = &target;
    for (auto _ : state) {
        ConvertBlackAndWhite();
        benchmark::ClobberMemory();
    }
    // Released after the loop, outside the measured time.
    source.Delete();
    target.Delete();
}

void BM_MemcpyEagle(benchmark::State& state) { BenchmarkMemcpy(state, size_t(kEagleWidth) * kEagleHeight * 3); }
void BM_BlackAndWhiteEagle(benchmark::State& state) { Convert(state, kEagleWidth, kEagleHeight); }
void BM_Memcpy4096(benchmark::State& state) { BenchmarkMemcpy(state, size_t(4096) * 4096 * 3); }
void BM_BlackAndWhite4096(benchmark::State& state) { Convert(state, 4096, 4096); }

// Each baseline copies as many bytes as its picture holds at 3 a pixel. The names must match the
// functions registered below letter for letter, because main pairs them by text and silently
// leaves out a ratio whose name it cannot find.
const bool registered = [] {
    ReportRatio("BM_Walk", "BM_MemcpyWalk", double(kWalkWidth) * kWalkHeight);
    ReportRatio("BM_BlackAndWhiteEagle", "BM_MemcpyEagle", double(kEagleWidth) * kEagleHeight);
    ReportRatio("BM_BlackAndWhite4096", "BM_Memcpy4096", 4096.0 * 4096);
    return true;
}();

} // namespace

BENCHMARK(BM_MemcpyWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Walk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyEagle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlackAndWhiteEagle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Memcpy4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlackAndWhite4096)->Unit(benchmark::kMillisecond);
