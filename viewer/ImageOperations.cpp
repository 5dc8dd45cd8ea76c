// Yours to change: the operations below, and new ones in their style. The
// viewer's own part is only the two globals and the thresholds; each key
// that calls an operation is a row of the table in Keys.cpp.
#include "ImageOperations.h"

ImageClass* Image;
ImageClass* NovaImagem;

namespace {

constexpr double kBlackBelow = 100.0;
constexpr double kDarkBelow = 200.0;
constexpr int kNeighbourReach = 3;

} // namespace

void ConvertBlackAndWhite()
{
    for (int x = 0; x < Image->SizeX(); ++x) {
        for (int y = 0; y < Image->SizeY(); ++y) {
            if (Image->GetPointIntensity(x, y) < kBlackBelow)
                NovaImagem->DrawPixel(x, y, 0, 0, 0);
            else
                NovaImagem->DrawPixel(x, y, 255, 255, 255);
        }
    }
}

int CountNeighbours(int x, int y, ImageClass* image)
{
    int count = 0;
    for (int dx = -kNeighbourReach; dx <= kNeighbourReach; ++dx) {
        for (int dy = -kNeighbourReach; dy <= kNeighbourReach; ++dy) {
            if (dx == dy)
                continue;
            // Outside the picture a read gives black, which would count.
            const int cx = x + dx, cy = y + dy;
            if (cx < 0 || cy < 0 || cx >= image->SizeX() || cy >= image->SizeY())
                continue;
            if (image->GetPointIntensity(cx, cy) < kDarkBelow)
                ++count;
        }
    }
    return count;
}

void ConvertToGrayScale() {}

void ConvertToHalftone() {}

void DetectImageBorders() {}
