// The reader's benchmark files, 4096 x 4096 in each form (and one 320 x 490),
// written once a run, and the forms that other readers are measured on.
#pragma once

#include <string>

#include <benchmark/benchmark.h>

#include "Ratios.h"

struct ReaderFileNames {
    std::string rgb24, pal8, pal4, pal1, rle8, rle4, bitfields32, rgb565, fitting24;
};

const ReaderFileNames& ReaderFiles();

// A form by the name of the benchmark that reads it with ours (BM_ and
// this), and its file.
struct ReaderForm {
    const char* name;
    std::string ReaderFileNames::*file;
    bool runLength;
};

constexpr ReaderForm kReaderForms[] = {
    {"Read24Bit", &ReaderFileNames::rgb24, false},        {"ReadPalette8", &ReaderFileNames::pal8, false},
    {"ReadPalette4", &ReaderFileNames::pal4, false},      {"ReadPalette1", &ReaderFileNames::pal1, false},
    {"ReadRle8", &ReaderFileNames::rle8, true},           {"ReadRle4", &ReaderFileNames::rle4, true},
    {"Read16Bit565", &ReaderFileNames::rgb565, false},    {"ReadBitFields32", &ReaderFileNames::bitfields32, false},
};

// Registers another reader, read(state, path), as BM_ then prefix then each
// form's name, on the forms it reads, each reported as the time ours takes
// over its.
template <typename Read>
bool RegisterOtherReader(const std::string& prefix, bool readsRunLength, Read read)
{
    for (const ReaderForm& form : kReaderForms) {
        if (form.runLength && !readsRunLength)
            continue;
        const std::string name = "BM_" + prefix + form.name;
        const auto file = form.file;
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) { read(state, ReaderFiles().*file); })
            ->Unit(benchmark::kMillisecond);
        ReportRatio(std::string("BM_") + form.name, name);
    }
    return true;
}
