// Where a record's pixel bytes come from. One implementation per system
// (PixelAllocation_posix.cpp, PixelAllocation_win.cpp), chosen by the build.
#pragma once

#include <cstddef>

// Room for bytes pixel bytes, or null when the heap refuses; released with
// std::free, whatever the size.
unsigned char* AllocatePixelBytes(size_t bytes);
