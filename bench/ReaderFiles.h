// The reader's benchmark files, 4096 x 4096 in each form and 320 x 490 in
// three, written once a run, and the forms that other readers are measured
// on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Ratios.h"

struct ReaderFileNames {
    std::string rgb24, pal8, pal4, pal1, rle8, rle4, bitfields32, rgb565, fitting24, fittingRle8, fittingRle4;
    // RLE8 as two common writers lay it out, of a photo and of flat colours:
    // GIMP's (runs and absolute runs), ImageMagick's (runs alone).
    std::string gimpPhoto, gimpFlat, magickPhoto, magickFlat;
    std::string fittingGimpPhoto, fittingGimpFlat, fittingMagickPhoto, fittingMagickFlat;
    // 16-bit 5-6-5 again, with the 124-byte header (BITMAPV5HEADER) that
    // holds its masks: only compared, not timed.
    std::string rgb565V5;
};

const ReaderFileNames& ReaderFiles();

// A form by the name of the benchmark that reads it with ours (BM_ and
// this), its file, and whether the processor's kernels do its work, so that
// ours is measured against its plain loops too.
struct ReaderForm {
    const char* name;
    std::string ReaderFileNames::*file;
    bool runLength, kernels;
};

constexpr ReaderForm kReaderForms[] = {
    {"Read24Bit", &ReaderFileNames::rgb24, false, true},
    {"ReadPalette8", &ReaderFileNames::pal8, false, true},
    {"ReadPalette4", &ReaderFileNames::pal4, false, false},
    {"ReadPalette1", &ReaderFileNames::pal1, false, false},
    {"ReadRle8", &ReaderFileNames::rle8, true, true},
    {"ReadRle4", &ReaderFileNames::rle4, true, false},
    {"Read16Bit565", &ReaderFileNames::rgb565, false, true},
    {"ReadBitFields32", &ReaderFileNames::bitfields32, false, true},
    {"ReadGimpPhoto", &ReaderFileNames::gimpPhoto, true, false},
    {"ReadGimpFlat", &ReaderFileNames::gimpFlat, true, false},
    {"ReadMagickPhoto", &ReaderFileNames::magickPhoto, true, false},
    {"ReadMagickFlat", &ReaderFileNames::magickFlat, true, false},
};

// Registers read(state, path) on one form's file as name.
template <typename Read>
void RegisterRead(const std::string& name, const ReaderForm& form, Read read)
{
    const auto file = form.file;
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        read(state, ReaderFiles().*file);
    })->Unit(benchmark::kMillisecond);
}

// A picture as another reader decodes it: red, green and blue, top row
// first, or empty where it refused the file.
struct PeerPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};
using PeerDecode = std::function<PeerPicture(const std::string& path)>;

// After the run, how the pixels of every file that another reader decodes
// compare with ours: the same, how many differ and by how much, or refused.
void ReportPixels(const std::string& reader, const PeerDecode& decode);
void PrintPixelComparison();

// Registers another reader, read(state, path), as BM_ then prefix then each
// form's name, on the forms it reads, each reported as the time ours takes
// over its; and its pixels, as decode gives them, against ours.
template <typename Read>
bool RegisterOtherReader(const std::string& prefix, bool readsRunLength, Read read, const PeerDecode& decode)
{
    for (const ReaderForm& form : kReaderForms) {
        if (form.runLength && !readsRunLength)
            continue;
        const std::string name = "BM_" + prefix + form.name;
        RegisterRead(name, form, read);
        ReportRatio(std::string("BM_") + form.name, name);
    }
    ReportPixels(prefix, decode);
    return true;
}
