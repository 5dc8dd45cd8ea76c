/*
 * Builds a picture's record and pixel bytes as two heap blocks, checking the size first, and frees
 * both together.
 */
#include "PixelRecord.h"

#include <cstdlib>

#include "BmpSystem.h"

AUX_RGBImageRec* NewPixelRecord(int32_t sizeX, int32_t sizeY)
{
    if (sizeX < 0 || sizeY < 0)
        return nullptr;
    // Widened before multiplying: 65536 x 65536 is 2^32, which would overflow 32-bit arithmetic
    // before the limit is checked.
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
    // An empty picture's data is null, which free ignores.
    std::free(record->data);
    std::free(record);
}
