// Reads PNG files with libpng: the BMP Suite's reference pictures and the
// screenshot tool's output.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <png.h>

namespace fixtures {

struct Png {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // 8 bits a channel, rows from the top

    uint32_t RgbAt(int x, int yFromTop) const
    {
        const uint8_t* p = rgba.data() + 4 * (size_t(yFromTop) * size_t(width) + size_t(x));
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

// Grey and palette pictures come out as RGB, a missing alpha as 255, and
// 16-bit channels as round(v * 255 / 65535).
inline bool ReadPng(const char* path, Png& out)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_read_png(png, info, PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_GRAY_TO_RGB, nullptr);
        out.width = int(png_get_image_width(png, info));
        out.height = int(png_get_image_height(png, info));
        const int channels = png_get_channels(png, info);
        const int depth = png_get_bit_depth(png, info);
        png_bytepp rows = png_get_rows(png, info);
        out.rgba.clear();
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                for (int c = 0; c < 4; ++c) {
                    if (c >= channels) {
                        out.rgba.push_back(255);
                    } else if (depth == 16) {
                        const png_bytep p = rows[y] + 2 * (x * channels + c);
                        out.rgba.push_back(uint8_t(((p[0] << 8 | p[1]) * 255 + 32767) / 65535));
                    } else {
                        out.rgba.push_back(rows[y][x * channels + c]);
                    }
                }
            }
        }
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok;
}

} // namespace fixtures
