#include "CommandLine.h"

#include <cstring>

#include "Viewer.h"
#include "Window.h"

bool AsksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0)
            return true;
    }
    return false;
}

void PrintUsage(std::FILE* out, const char* program)
{
    std::fprintf(out,
                 "usage: %s [PICTURE]\n"
                 "Shows a BMP picture and, beside it, a working picture that the keys fill.\n"
                 "PICTURE defaults to %s.\n"
                 "\n"
                 "keys:\n"
                 "  2           the working picture becomes the picture in black and white\n"
                 "  Up arrow    full screen\n"
                 "  Down arrow  sets the size of windows opened later to %d x %d\n"
                 "  Escape      quits\n",
                 program, DefaultPicturePath(), kLaterWindowWidth, kLaterWindowHeight);
}

bool TakePictureArgument(int argc, char** argv)
{
    if (argc > 2)
        return false;
    if (argc == 2)
        PicturePath = argv[1];
    return true;
}
