// Writes the Windows program's icon, the sample eagle at 16, 32, 48 and 256
// pixels square: make_icon path/to/quorvel.ico. Integer arithmetic only, so
// that every build makes the same bytes.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "EaglePicture.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kSizes[] = {16, 32, 48, 256};
// Samples per icon pixel along each axis: each icon pixel is the mean of
// the picture's points under it, transparent where they fall beside it.
constexpr int kSamples = 16;
// The picture stands in a square as tall as it is, centred.
constexpr int kSquare = kEagleHeight;
constexpr int kLeftMargin = (kSquare - kEagleWidth) / 2;

constexpr size_t kIconDirBytes = 6, kIconEntryBytes = 16, kInfoHeaderBytes = 40;

void PutU16(Bytes& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void PutU32(Bytes& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// The point of the square under sample i of icon pixel d, of size pixels.
int SquareAt(int d, int i, int size) { return (2 * (d * kSamples + i) + 1) * kSquare / (2 * size * kSamples); }

// One icon image as a DIB: its header, twice as tall as the icon for the
// colour and mask planes; blue, green, red, alpha rows from the bottom; then
// the mask, one bit a pixel, set where the icon is transparent, rows padded
// to 32 bits.
Bytes IconImage(const Bytes& rgb, int size)
{
    Bytes colours, mask;
    const size_t maskRowBytes = size_t(size + 31) / 32 * 4;
    for (int y = 0; y < size; ++y) {
        Bytes maskRow(maskRowBytes, 0);
        for (int x = 0; x < size; ++x) {
            uint32_t sum[3] = {0, 0, 0}, inside = 0;
            for (int j = 0; j < kSamples; ++j) {
                const int py = SquareAt(y, j, size);
                for (int i = 0; i < kSamples; ++i) {
                    const int px = SquareAt(x, i, size) - kLeftMargin;
                    if (px < 0 || px >= kEagleWidth)
                        continue;
                    const uint8_t* p = rgb.data() + (size_t(py) * kEagleWidth + size_t(px)) * 3;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c];
                    ++inside;
                }
            }
            const uint32_t all = kSamples * kSamples;
            for (int c = 2; c >= 0; --c)
                colours.push_back(uint8_t(inside ? (sum[c] + inside / 2) / inside : 0));
            colours.push_back(uint8_t((inside * 255 + all / 2) / all));
            if (inside == 0)
                maskRow[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        }
        mask.insert(mask.end(), maskRow.begin(), maskRow.end());
    }
    Bytes image;
    PutU32(image, kInfoHeaderBytes);
    PutU32(image, uint32_t(size));
    PutU32(image, uint32_t(2 * size));
    PutU16(image, 1);  // planes
    PutU16(image, 32); // bits per pixel
    PutU32(image, 0);  // no compression
    PutU32(image, uint32_t(colours.size() + mask.size()));
    for (int unused = 0; unused < 4; ++unused) // density and palette: none
        PutU32(image, 0);
    image.insert(image.end(), colours.begin(), colours.end());
    image.insert(image.end(), mask.begin(), mask.end());
    return image;
}

Bytes EagleIcon(const Bytes& rgb)
{
    std::vector<Bytes> images;
    for (const int size : kSizes)
        images.push_back(IconImage(rgb, size));
    Bytes icon;
    PutU16(icon, 0); // reserved
    PutU16(icon, 1); // an icon, not a cursor
    PutU16(icon, uint32_t(images.size()));
    size_t offset = kIconDirBytes + kIconEntryBytes * images.size();
    for (size_t i = 0; i < images.size(); ++i) {
        icon.push_back(uint8_t(kSizes[i] % 256)); // 0 stands for 256
        icon.push_back(uint8_t(kSizes[i] % 256));
        icon.push_back(0); // no palette
        icon.push_back(0);
        PutU16(icon, 1);
        PutU16(icon, 32);
        PutU32(icon, uint32_t(images[i].size()));
        PutU32(icon, uint32_t(offset));
        offset += images[i].size();
    }
    for (const Bytes& image : images)
        icon.insert(icon.end(), image.begin(), image.end());
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.ICO\n", argv[0]);
        return 2;
    }
    const Bytes icon = EagleIcon(DrawEagle());
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(icon.data(), 1, icon.size(), out) != icon.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
