// A picture in memory as the pages' pictures and the contact sheet's
// letters draw it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace classtool {

// RGB, 8 bits a channel, the top row first as PNG stores it.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int yFromTop) { return rgb.data() + 3 * (size_t(yFromTop) * size_t(width) + size_t(x)); }
    const uint8_t* At(int x, int yFromTop) const
    {
        return rgb.data() + 3 * (size_t(yFromTop) * size_t(width) + size_t(x));
    }
};

} // namespace classtool
