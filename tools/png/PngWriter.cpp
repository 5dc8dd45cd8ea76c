/*
 * Streams rows from the callback through libpng one at a time; once the file is open, success and
 * failure share one cleanup path.
 */
#include "PngWriter.h"

#include <cstdio>

#include <png.h>

bool WritePngRows(const char* path, int width, int height, const std::function<const uint8_t*(int y)>& row,
                  int compression)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // A libpng error jumps back here with a nonzero value, which skips to the cleanup with ok
    // still false.
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        if (compression >= 0)
            png_set_compression_level(png, compression);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, row(y));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that it runs even after a failure; its last flush can fail too.
    return std::fclose(file) == 0 && ok;
}
