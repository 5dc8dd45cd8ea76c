// Result pictures that the class tool's tests make by hand, as the runs
// would leave them: 24-bit BMP files from the project's writer.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "BmpWriter.h"

namespace fixtures {

// rgbAt(x, y) with y from the top, as the picture is seen.
inline void WriteResultBmp(const std::string& path, int width, int height,
                           const std::function<uint32_t(int, int)>& rgbAt)
{
    bmpwriter::Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.pixels = bmpwriter::PackRows(width, height, 24, [&](int x, int row) { return rgbAt(x, height - 1 - row); });
    const bmpwriter::Bytes bytes = bmpwriter::Build(bmp);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

} // namespace fixtures
