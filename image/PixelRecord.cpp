#include "PixelRecord.h"

#include <cstdlib>

#include <sys/mman.h>

namespace {

// Large pictures are aligned to a huge page and the kernel is asked to back
// them with huge pages: a fresh 48 MiB buffer otherwise costs thousands of
// page faults, several times the cost of filling it. Smaller pictures come
// from plain malloc. Both are released by free(), so every record is
// released the same way whatever its size.
constexpr size_t kHugePageBytes = size_t{2} << 20;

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

} // namespace

AUX_RGBImageRec* NewPixelRecord(int32_t sizeX, int32_t sizeY)
{
    if (sizeX < 0 || sizeY < 0)
        return nullptr;
    // Widened before multiplying: 65536 x 65536 is 2^32, more than 32 bits hold, and must reach
    // the limit check intact.
    const uint64_t pixels = uint64_t(sizeX) * uint64_t(sizeY);
    if (pixels > kMaxPicturePixels)
        return nullptr;

    auto* record = static_cast<AUX_RGBImageRec*>(std::malloc(sizeof(AUX_RGBImageRec)));
    if (!record)
        return nullptr;
    record->sizeX = sizeX;
    record->sizeY = sizeY;
    record->data = nullptr;
    if (pixels == 0)
        return record;

    record->data = AllocatePixelBytes(size_t(pixels) * kBytesPerPixel);
    if (!record->data) {
        std::free(record);
        return nullptr;
    }
    return record;
}

void DeletePixelRecord(AUX_RGBImageRec* record)
{
    if (!record)
        return;
    std::free(record->data);
    std::free(record);
}
