#include "SystemWords.h"

#include <cstring>

bool IsSystemHelpOption(const char* argument)
{
    return std::strcmp(argument, "/?") == 0;
}

// Paint is on every Windows PC; ImageMagick 7 is magick there, since
// convert is Windows' own disk tool.
std::string HowToMakeAFittingPicture(int width, int height)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return "such as one made in Paint (Resize, by pixels, to at most " + std::to_string(width) + " x " +
           std::to_string(height) + ", then Save as, 24-bit Bitmap) or by magick photo.jpg -resize " + size +
           " photo.bmp";
}
