#include "PixelAllocation.h"

#include <cstdlib>

// Windows backs the heap with large pages only for processes that hold the
// lock-pages privilege, which a student's account does not: the plain heap.
unsigned char* AllocatePixelBytes(size_t bytes)
{
    return static_cast<unsigned char*>(std::malloc(bytes));
}
