/*
 * Supplies the POSIX help option test and picture-making advice.
 */
#include "SystemWords.h"

bool IsSystemHelpOption(const char*)
{
    return false;
}

// ImageMagick, which every distribution packages.
std::string HowToMakeAFittingPicture(int width, int height)
{
    // convert keeps the photo's proportions within this size.
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return "such as one made by convert photo.jpg -resize " + size + " photo.bmp";
}
