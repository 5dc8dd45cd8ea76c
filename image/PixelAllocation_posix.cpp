#include "PixelAllocation.h"

#include <cstdlib>

#include <sys/mman.h>

namespace {

// Large pictures are aligned to a huge page and the kernel is asked to back
// them with huge pages: a fresh 48 MiB buffer otherwise costs thousands of
// page faults, several times the cost of filling it. Smaller pictures come
// from plain malloc; posix_memalign's blocks, too, are released by free().
constexpr size_t kHugePageBytes = size_t{2} << 20;

} // namespace

unsigned char* AllocatePixelBytes(size_t bytes)
{
    if (bytes < kHugePageBytes)
        return static_cast<unsigned char*>(std::malloc(bytes));

    void* block = nullptr;
    if (posix_memalign(&block, kHugePageBytes, bytes) != 0)
        return nullptr;
#ifdef MADV_HUGEPAGE
    // Only the whole huge pages inside the block; a refusal is harmless.
    madvise(block, bytes / kHugePageBytes * kHugePageBytes, MADV_HUGEPAGE);
#endif
    return static_cast<unsigned char*>(block);
}
