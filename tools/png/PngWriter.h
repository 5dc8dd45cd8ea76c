// The one PNG writer, of the screenshots and of the class pages' pictures:
// 8-bit RGB, with libpng.
#pragma once

#include <cstdint>
#include <functional>

// Writes a width x height picture whose rows, top first as PNG stores them,
// `row(y)` gives (3 bytes a pixel, valid until the next call), at zlib's
// `compression` level (0 to 9; -1 for zlib's default). False where the file
// cannot be made or written; what was written of it then stays.
bool WritePngRows(const char* path, int width, int height, const std::function<const uint8_t*(int y)>& row,
                  int compression = -1);
