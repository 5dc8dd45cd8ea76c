// Yours to change: the operations below, new ones in their style, and the
// table of their keys at the end. A new operation written above the table
// needs no declaration anywhere else. Another .cpp file of operations goes
// in this folder, operations/, whose every .cpp file is built in.
#include "ImageOperations.h"

#include <iterator>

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
            if (Inside(image, x + dx, y + dy) && image->GetPointIntensity(x + dx, y + dy) < kDarkBelow)
                ++count;
        }
    }
    return count;
}

int CountNeighbours8(int x, int y, const ImageClass* image, double below)
{
    int count = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            if (Inside(image, x + dx, y + dy) && image->GetPointIntensity(x + dx, y + dy) < below)
                ++count;
        }
    }
    return count;
}

void ConvertToGrayScale() {}

void ConvertToHalftone() {}

void DetectImageBorders() {}

// The keys of the operations: a new operation gets its key by a row here,
// {'3', YourOperation, "what it does, for --help"}. The viewer's own keys
// (Up, Down, Escape) come after these.
const OperationKey kOperationKeys[] = {
    {'2', ConvertBlackAndWhite, "the working picture becomes the picture in black and white",
     "a imagem de trabalho passa a ser a imagem em preto e branco"},
};

OperationKeyTable OperationKeys()
{
    return {std::begin(kOperationKeys), std::end(kOperationKeys)};
}
