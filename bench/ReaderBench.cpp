// The BMP reader on 4096 x 4096 files in the page cache, fresh record each
// time, against memcpy of the record's bytes into a buffer already touched,
// and against the floor: reading the same file, then that memcpy, which no
// reader can beat by much.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bmp/BmpTesting.h"
#include "BmpWriter.h"
#include "Ratios.h"
#include "ReaderFiles.h"

namespace {

using bmpwriter::Bmp;
using bmpwriter::Bytes;

constexpr int kSide = 4096;
constexpr size_t kRecordBytes = size_t(kSide) * kSide * 3;

// Depends on the position alone, so that every run measures the same pictures. The unsigned
// products wrap, and the shift leaves values below 2^25: Noise(0, 1) is 40503 >> 7, or 316.
uint32_t Noise(int x, int y) { return uint32_t(x * 2654435761u ^ y * 40503u) >> 7; }

// Rows as a paint program writes them: runs of 1 to 40 pixels, and a
// quarter of them absolute runs of 3 to 20; of 8-bit indices, or of 4-bit
// ones (RLE4), whose runs are mostly of one colour (both of their byte's
// indices alike), and whose absolute runs hold two a byte.
Bytes RunLengthRows(int bits, int width, int height)
{
    Bytes codes;
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width) {
            const bool absolute = Noise(y, x) % 4 == 0 && width - x >= 3;
            const int length = std::min(width - x, absolute ? int(Noise(x, y) % 18) + 3 : int(Noise(x, y) % 40) + 1);
            if (absolute) {
                codes.insert(codes.end(), {0, uint8_t(length)});
                const size_t start = codes.size();
                if (bits == 8) {
                    for (int i = 0; i < length; ++i)
                        codes.push_back(uint8_t(Noise(x + i, y)));
                } else {
                    for (int i = 0; i < length; i += 2)
                        codes.push_back(uint8_t(Noise(x + i, y) << 4 | (Noise(x + i + 1, y) & 0xF)));
                }
                if ((codes.size() - start) % 2)
                    codes.push_back(0);
            } else {
                const uint8_t index = uint8_t(Noise(x, y) & (bits == 8 ? 0xFF : 0xF));
                const bool oneColour = bits == 8 || Noise(y, x) % 8 != 0;
                codes.insert(codes.end(), {uint8_t(length), uint8_t(bits == 8   ? index
                                                                    : oneColour ? index * 0x11
                                                                                : index << 4 | (index ^ 5))});
            }
            x += length;
        }
        codes.insert(codes.end(), {0, 0});
    }
    codes.insert(codes.end(), {0, 1});
    return codes;
}

// 8-bit indices of a photo, whose neighbours seldom match for long, and of
// flat colours, in blocks of 40 to 100 pixels.
uint8_t PhotoIndex(int x, int y) { return uint8_t((x * 7 + y * 3) / 16 + Noise(x, y) % 3); }
uint8_t FlatIndex(int x, int y) { return uint8_t((x / (40 + y / 50 % 60) ^ y / 45) * 37); }

// How many of the next pixels of a row (at most 255) repeat index(x, y).
template <typename Index>
int RunAt(Index index, int x, int y, int width)
{
    int length = 1;
    while (x + length < width && length < 255 && index(x + length, y) == index(x, y))
        ++length;
    return length;
}

// RLE8 codes as ImageMagick writes them: every pixel in a run, however short.
template <typename Index>
Bytes RunsOnly(Index index, int width, int height)
{
    Bytes codes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0, length; x < width; x += length) {
            length = RunAt(index, x, y, width);
            codes.insert(codes.end(), {uint8_t(length), index(x, y)});
        }
        codes.insert(codes.end(), {0, 0});
    }
    codes.insert(codes.end(), {0, 1});
    return codes;
}

// RLE8 codes as GIMP writes them: repeats as runs, and three or more pixels
// in a row that do not repeat as an absolute run.
template <typename Index>
Bytes RunsAndAbsoluteRuns(Index index, int width, int height)
{
    Bytes codes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            int single = 0;
            while (x + single < width && single < 255 && RunAt(index, x + single, y, width) == 1)
                ++single;
            if (single >= 3) {
                codes.insert(codes.end(), {0, uint8_t(single)});
                for (int i = 0; i < single; ++i)
                    codes.push_back(index(x + i, y));
                if (single % 2)
                    codes.push_back(0);
                x += single;
                continue;
            }
            const int length = RunAt(index, x, y, width);
            codes.insert(codes.end(), {uint8_t(length), index(x, y)});
            x += length;
        }
        codes.insert(codes.end(), {0, 0});
    }
    codes.insert(codes.end(), {0, 1});
    return codes;
}

// An RLE8 or RLE4 picture of that size and those codes, its palette a ramp;
// by default the paint program's rows above.
Bmp RunLength(int bits, int width, int height, Bytes codes = {})
{
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bits = uint16_t(bits);
    bmp.compression = bits == 8 ? 1 : 2;
    for (uint32_t i = 0; i < (1u << bits); ++i)
        bmp.palette.push_back(i * 0x010203u);
    bmp.pixels = codes.empty() ? RunLengthRows(bits, width, height) : std::move(codes);
    return bmp;
}

// The process id keeps two runs at the same time from sharing files. The returned path is what
// ~Files later unlinks.
std::string WriteFile(const char* name, const Bmp& bmp)
{
    const std::string path = "/tmp/quorvel-bench-" + std::to_string(getpid()) + "-" + name;
    const Bytes bytes = bmpwriter::Build(bmp);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

struct Files : ReaderFileNames {
    Files()
    {
        Bmp bmp;
        bmp.width = bmp.height = kSide;
        bmp.pixels = bmpwriter::PackRows(kSide, kSide, 24, Noise);
        rgb24 = WriteFile("rgb24.bmp", bmp);

        bmp.bits = 8;
        for (uint32_t i = 0; i < 256; ++i)
            bmp.palette.push_back(i * 0x010203u);
        bmp.pixels = bmpwriter::PackRows(kSide, kSide, 8, [](int x, int y) { return Noise(x, y) & 0xFF; });
        pal8 = WriteFile("pal8.bmp", bmp);
        for (const int bits : {4, 1}) {
            Bmp packed = bmp;
            packed.bits = uint16_t(bits);
            packed.palette.resize(size_t(1) << bits);
            packed.pixels =
                bmpwriter::PackRows(kSide, kSide, bits, [=](int x, int y) { return Noise(x, y) & ((1u << bits) - 1); });
            (bits == 4 ? pal4 : pal1) = WriteFile(bits == 4 ? "pal4.bmp" : "pal1.bmp", packed);
        }

        rle8 = WriteFile("rle8.bmp", RunLength(8, kSide, kSide));
        rle4 = WriteFile("rle4.bmp", RunLength(4, kSide, kSide));

        bmp.bits = 32;
        bmp.compression = 3;
        bmp.palette.clear();
        bmp.masks = {0x0000FF00, 0x00FF0000, 0xFF000000};
        bmp.pixels = bmpwriter::PackRows(kSide, kSide, 32, Noise);
        bitfields32 = WriteFile("bitfields32.bmp", bmp);

        // 5-6-5, as cameras' and phones' 16-bit files are.
        bmp.bits = 16;
        bmp.masks = {0xF800, 0x07E0, 0x001F};
        bmp.pixels = bmpwriter::PackRows(kSide, kSide, 16, [](int x, int y) { return Noise(x, y) & 0xFFFF; });
        rgb565 = WriteFile("rgb565.bmp", bmp);
        bmp.headerSize = 124;
        rgb565V5 = WriteFile("rgb565-v5.bmp", bmp);

        // The largest picture the viewer's window shows with its working
        // picture beside it, as a student's photo would be.
        Bmp fitting;
        fitting.width = 320;
        fitting.height = 490;
        fitting.pixels = bmpwriter::PackRows(320, 490, 24, Noise);
        fitting24 = WriteFile("fitting24.bmp", fitting);
        fittingRle8 = WriteFile("fitting-rle8.bmp", RunLength(8, 320, 490));
        fittingRle4 = WriteFile("fitting-rle4.bmp", RunLength(4, 320, 490));

        const struct {
            const char* name;
            std::string ReaderFileNames::*file, ReaderFileNames::*fitting;
            uint8_t (*index)(int, int);
            bool runsOnly;
        } writers[] = {
            {"gimp-photo.bmp", &ReaderFileNames::gimpPhoto, &ReaderFileNames::fittingGimpPhoto, PhotoIndex, false},
            {"gimp-flat.bmp", &ReaderFileNames::gimpFlat, &ReaderFileNames::fittingGimpFlat, FlatIndex, false},
            {"magick-photo.bmp", &ReaderFileNames::magickPhoto, &ReaderFileNames::fittingMagickPhoto, PhotoIndex, true},
            {"magick-flat.bmp", &ReaderFileNames::magickFlat, &ReaderFileNames::fittingMagickFlat, FlatIndex, true},
        };
        for (const auto& w : writers) {
            for (const int side : {kSide, 0}) {
                const int width = side ? side : 320, height = side ? side : 490;
                const Bytes codes =
                    w.runsOnly ? RunsOnly(w.index, width, height) : RunsAndAbsoluteRuns(w.index, width, height);
                this->*(side ? w.file : w.fitting) = WriteFile((std::string(side ? "" : "fitting-") + w.name).c_str(),
                                                               RunLength(8, width, height, codes));
            }
        }
    }
    ~Files()
    {
        for (const std::string& path : {rgb24,
                                        pal8,
                                        pal4,
                                        pal1,
                                        rle8,
                                        rle4,
                                        bitfields32,
                                        rgb565,
                                        fitting24,
                                        fittingRle8,
                                        fittingRle4,
                                        gimpPhoto,
                                        gimpFlat,
                                        magickPhoto,
                                        magickFlat,
                                        fittingGimpPhoto,
                                        fittingGimpFlat,
                                        fittingMagickPhoto,
                                        fittingMagickFlat,
                                        rgb565V5})
            unlink(path.c_str());
    }
};

const Files& TheFiles()
{
    // Written at the first call, which comes inside a benchmark but before its timed loop, so the
    // writing is not measured and a run that reads no files writes none. The destructor removes
    // them when the program exits.
    static const Files files;
    return files;
}

void BM_MemcpyRecord(benchmark::State& state) { BenchmarkMemcpy(state, kRecordBytes); }

// Freeing the record inside the loop is part of the measured time, as is allocating it, and keeps
// memory from growing by a picture with each iteration.
void Read(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        AUX_RGBImageRec* record = auxDIBImageLoadA(path.c_str());
        if (!record) {
            state.SkipWithError("the reader refused the file");
            break;
        }
        benchmark::DoNotOptimize(record->data);
        DeletePixelRecord(record);
    }
}

// The floors: the file read into a buffer already touched and the record's
// bytes copied, as a reader with nothing to decode would take; into a
// buffer already touched (no new memory), or into a new record each time,
// allocated and freed as the reader does it, whose fresh pages every
// reader that returns a new record pays.
enum class Record { Touched, New };

void Floor(benchmark::State& state, const std::string& path, int width, int height, Record record)
{
    const size_t recordBytes = size_t(width) * size_t(height) * 3;
    std::error_code error;
    const size_t fileBytes = size_t(std::filesystem::file_size(path, error));
    std::vector<uint8_t> file(fileBytes + 1), from(recordBytes, 1), to(record == Record::Touched ? recordBytes : 0, 2);
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        const size_t read = f ? std::fread(file.data(), 1, file.size(), f) : 0;
        if (f)
            std::fclose(f);
        if (error || read != fileBytes) {
            state.SkipWithError("the file could not be read whole");
            break;
        }
        AUX_RGBImageRec* fresh = record == Record::New ? NewPixelRecord(width, height) : nullptr;
        uint8_t* const into = fresh ? fresh->data : to.data();
        std::memcpy(into, from.data(), recordBytes);
        benchmark::DoNotOptimize(file.data());
        benchmark::DoNotOptimize(into);
        benchmark::ClobberMemory();
        DeletePixelRecord(fresh);
    }
}

// Registers the floors of a file as BM_Floor and BM_FloorNewRecord, then
// name, and reports name's read (BM_ then name) against both.
void RegisterFloors(const std::string& name, std::string ReaderFileNames::*file, int width, int height,
                    benchmark::TimeUnit unit)
{
    const struct {
        const char* prefix;
        Record record;
    } floors[] = {{"BM_Floor", Record::Touched}, {"BM_FloorNewRecord", Record::New}};
    for (const auto& floor : floors) {
        const Record record = floor.record;
        benchmark::RegisterBenchmark((floor.prefix + name).c_str(), [=](benchmark::State& state) {
            Floor(state, TheFiles().*file, width, height, record);
        })->Unit(unit);
        ReportRatio("BM_" + name, floor.prefix + name, double(width) * height);
    }
}

// The picture that fits beside its working picture, in three forms.
constexpr int kFittingWidth = 320, kFittingHeight = 490;
const struct {
    const char* name;
    std::string ReaderFileNames::*file;
} kFittingForms[] = {
    {"Read320x490", &ReaderFileNames::fitting24},
    {"Read320x490Rle8", &ReaderFileNames::fittingRle8},
    {"Read320x490Rle4", &ReaderFileNames::fittingRle4},
    {"Read320x490GimpPhoto", &ReaderFileNames::fittingGimpPhoto},
    {"Read320x490GimpFlat", &ReaderFileNames::fittingGimpFlat},
    {"Read320x490MagickPhoto", &ReaderFileNames::fittingMagickPhoto},
    {"Read320x490MagickFlat", &ReaderFileNames::fittingMagickFlat},
};

// The same files through the plain loops, against which the processor's
// kernels are measured.
void ReadPlain(benchmark::State& state, const std::string& path)
{
    UseBmpKernelLevel(BmpKernelLevel::Plain);
    Read(state, path);
    // Put back even when the file was refused, since Read then leaves its loop and returns
    // normally. Otherwise the benchmarks that follow would be measured on the plain loops.
    UseBmpKernelLevel(BestBmpKernelLevel());
}
void BM_Read320x490Plain(benchmark::State& state) { ReadPlain(state, TheFiles().fitting24); }

// The 16-bit file read right after a 24-bit one, the 24-bit read untimed:
// the order in which a kernel that left the vector registers' upper halves
// in use slowed the next one down three times over.
void BM_Read16Bit565After24Bit(benchmark::State& state)
{
    const Files& files = TheFiles();
    for (auto _ : state) {
        state.PauseTiming();
        DeletePixelRecord(auxDIBImageLoadA(files.rgb24.c_str()));
        state.ResumeTiming();
        AUX_RGBImageRec* record = auxDIBImageLoadA(files.rgb565.c_str());
        if (!record) {
            state.SkipWithError("the reader refused the file");
            break;
        }
        benchmark::DoNotOptimize(record->data);
        DeletePixelRecord(record);
    }
}

const bool registered = [] {
    benchmark::AddCustomContext("pixel kernels", BmpKernelLevelName(BestBmpKernelLevel()));
    const double pixels = double(kSide) * kSide;
    for (const ReaderForm& form : kReaderForms) {
        const std::string name = std::string("BM_") + form.name;
        RegisterRead(name, form, Read);
        ReportRatio(name, "BM_MemcpyRecord", pixels);
        if (form.kernels) {
            RegisterRead(name + "Plain", form, ReadPlain);
            ReportRatio(name, name + "Plain", pixels);
        }
        RegisterFloors(form.name, form.file, kSide, kSide, benchmark::kMillisecond);
    }
    ReportRatio("BM_Read320x490", "BM_Read320x490Plain", 320.0 * 490);
    ReportRatio("BM_Read16Bit565After24Bit", "BM_FloorRead16Bit565", pixels);
    ReportRatio("BM_Read16Bit565After24Bit", "BM_FloorNewRecordRead16Bit565", pixels);
    for (const auto& form : kFittingForms) {
        const auto file = form.file;
        const std::string name = std::string("BM_") + form.name;
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
            Read(state, TheFiles().*file);
        })->Unit(benchmark::kMicrosecond);
        RegisterFloors(form.name, file, kFittingWidth, kFittingHeight, benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace

// Outside the unnamed namespace so that the other readers' benchmarks reach the same files.
const ReaderFileNames& ReaderFiles() { return TheFiles(); }

BENCHMARK(BM_MemcpyRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read320x490Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read16Bit565After24Bit)->Unit(benchmark::kMillisecond);
