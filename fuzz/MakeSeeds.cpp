// Writes the fuzzer's starting inputs, one small file of each kind the reader
// knows: make_seeds FOLDER
#include <cstdio>
#include <string>

#include "BmpWriter.h"

using namespace bmpwriter;

namespace {

// Builds a palette picture whose pixel at (x, y) holds index x + y, wrapped to the depth: at 2
// bits, x 4 and y 2 give 6 % 4 = 2. A negative height asks for top-down storage.
Bytes Indexed(uint32_t headerSize, uint16_t bits, int width, int height)
{
    Bmp bmp;
    bmp.headerSize = headerSize;
    bmp.bits = bits;
    bmp.width = width;
    bmp.height = height;
    // At 8 bits only 16 of the 256 possible entries are written, which is enough: the largest
    // index the seeds use is 4 + 2 = 6.
    for (int i = 0; i < (1 << bits) && i < 16; ++i)
        bmp.palette.push_back(uint32_t(i) * 0x0F1F2F);
    // The header keeps the sign of the height, but the row count must be positive.
    bmp.pixels = PackRows(width, height < 0 ? -height : height, bits,
                          [&](int x, int y) { return uint32_t(x + y) % (1u << bits); });
    return Build(bmp);
}

Bytes Direct(uint16_t bits, uint32_t compression, std::vector<uint32_t> masks, uint32_t headerSize = 40)
{
    Bmp bmp;
    bmp.bits = bits;
    bmp.compression = compression;
    bmp.masks = std::move(masks);
    bmp.headerSize = headerSize;
    bmp.width = 5;
    bmp.height = 3;
    // The largest value, at x 4 and y 2, is 54727018: it fits an int, yet needs more than 24 bits.
    bmp.pixels = PackRows(5, 3, bits, [](int x, int y) { return uint32_t(x * 0x3F21A7 + y * 0x1234567); });
    return Build(bmp);
}

Bytes RunLength(uint32_t compression, Bytes codes)
{
    Bmp bmp;
    bmp.compression = compression;
    // ParseBmpHeader refuses RLE8 at any depth but 8 and RLE4 at any but 4.
    bmp.bits = compression == 1 ? 8 : 4;
    bmp.width = 6;
    bmp.height = 3;
    bmp.palette = {0x800080, 0x112233, 0x445566, 0x778899};
    bmp.pixels = std::move(codes);
    return Build(bmp);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // Each name becomes a file name. In "rle8", 2, 1 is a run of two pixels of index 1; 0, 3
    // introduces three literal pixels and a padding byte; 0, 0 ends the row; 0, 2, 1, 1 moves one
    // right and one up; 0, 1 ends the picture.
    const std::pair<const char*, Bytes> seeds[] = {
        {"pal1", Indexed(40, 1, 5, 3)},
        {"pal2", Indexed(40, 2, 5, 3)},
        {"pal4", Indexed(40, 4, 5, 3)},
        {"pal8", Indexed(40, 8, 5, 3)},
        {"pal8-topdown", Indexed(40, 8, 5, -3)},
        {"pal8-core", Indexed(12, 8, 3, 2)},
        {"pal8-os2", Indexed(64, 8, 3, 2)},
        {"pal8-os2-short", Indexed(16, 8, 3, 2)},
        {"pal8-v5", Indexed(124, 8, 3, 2)},
        {"rgb24", Direct(24, 0, {})},
        {"rgb16", Direct(16, 0, {})},
        {"rgb32", Direct(32, 0, {})},
        {"rgb16-565", Direct(16, 3, {0xF800, 0x07E0, 0x001F})},
        {"rgba16-4444", Direct(16, 6, {0x0F00, 0x00F0, 0x000F, 0xF000})},
        {"rgb32-v3", Direct(32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}, 56)},
        {"rle8", RunLength(1, {2, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 1, 1, 3, 0, 1})},
        {"rle4", RunLength(2, {3, 0x12, 0, 3, 0x32, 0x10, 0, 0, 0, 2, 2, 0, 2, 0x33, 0, 1})},
        // As ImageMagick writes it, with runs over each row's filler, and as
        // an encoder that skips pixels with deltas does.
        {"rle8-filler", RunLength(1, {8, 1, 0, 0, 8, 2, 0, 0, 3, 3, 5, 0, 0, 0, 0, 1})},
        {"rle8-deltas", RunLength(1, {0, 2, 1, 0, 1, 2, 0, 2, 3, 1, 2, 3, 0, 1})},
    };
    for (const auto& [name, bytes] : seeds) {
        const std::string path = std::string(argv[1]) + "/" + name + ".bmp";
        // The folder must already exist; a seed of the same name is overwritten.
        std::FILE* out = std::fopen(path.c_str(), "wb");
        // fclose is checked too, since buffered bytes may fail to reach the disk only then.
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
            std::perror(path.c_str());
            return 1;
        }
    }
    return 0;
}
