// stb_image, a reader that many programs embed, on the same files as ours,
// each decoded to 3 bytes a pixel as ours are. It reads no run-length
// compressed BMP files.
#include <benchmark/benchmark.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb_image.h>

#include "Ratios.h"
#include "ReaderFiles.h"

namespace {

void Load(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!pixels) {
            state.SkipWithError("stb_image refused the file");
            break;
        }
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
}

void BM_StbRead24Bit(benchmark::State& state) { Load(state, ReaderFiles().rgb24); }
void BM_StbReadPalette8(benchmark::State& state) { Load(state, ReaderFiles().pal8); }
void BM_StbReadPalette4(benchmark::State& state) { Load(state, ReaderFiles().pal4); }
void BM_StbReadPalette1(benchmark::State& state) { Load(state, ReaderFiles().pal1); }
void BM_StbRead16Bit565(benchmark::State& state) { Load(state, ReaderFiles().rgb565); }
void BM_StbReadBitFields32(benchmark::State& state) { Load(state, ReaderFiles().bitfields32); }

const bool registered = [] {
    for (const char* form : {"Read24Bit", "ReadPalette8", "ReadPalette4", "ReadPalette1", "Read16Bit565",
                             "ReadBitFields32"})
        ReportRatio(std::string("BM_") + form, std::string("BM_Stb") + form, 0);
    return true;
}();

} // namespace

BENCHMARK(BM_StbRead24Bit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbReadPalette8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbReadPalette4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbReadPalette1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbRead16Bit565)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbReadBitFields32)->Unit(benchmark::kMillisecond);
