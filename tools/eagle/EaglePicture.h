// The project's own sample picture: a bald eagle's head before mountains,
// drawn from shapes so that anyone can make it again and tests can compare
// the viewer's screen with it without reading any file.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kEagleWidth = 318; // not a multiple of 4: the file's rows are padded
constexpr int kEagleHeight = 420;

// kEagleWidth x kEagleHeight pixels, RGB, bottom row first.
std::vector<uint8_t> DrawEagle();

// The picture as a 24-bit BMP file.
std::vector<uint8_t> EncodeEagleBmp(const std::vector<uint8_t>& rgb);
