// Writes the project's sample picture: make_eagle path/to/EAGLE.BMP
#include <cstdio>

#include "EaglePicture.h"

// Draws the picture in memory, encodes it and writes the bytes out, returning 2 for wrong usage
// and 1 for failed output.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.BMP\n", argv[0]);
        return 2;
    }
    const std::vector<uint8_t> file = EncodeEagleBmp(DrawEagle());
    std::FILE* out = std::fopen(argv[1], "wb");
    // fclose counts too, since buffered bytes may fail to reach the disk only there.
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
