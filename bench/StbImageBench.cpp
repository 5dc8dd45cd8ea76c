// stb_image, a reader that many programs embed, on the same files as ours,
// each decoded to 3 bytes a pixel as ours are. It reads no run-length
// compressed BMP files.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb_image.h>

#include "ReaderFiles.h"

namespace {

void Load(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!pixels) {
            state.SkipWithError("stb_image refused the file");
            break;
        }
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
}

PeerPicture Decode(const std::string& path)
{
    PeerPicture picture;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (pixels)
        picture.rgb.assign(pixels, pixels + size_t(picture.width) * size_t(picture.height) * 3);
    stbi_image_free(pixels);
    return picture;
}

const bool registered = RegisterOtherReader("Stb", false, Load, Decode);

} // namespace
