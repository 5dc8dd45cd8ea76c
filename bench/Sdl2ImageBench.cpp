// SDL2_image's IMG_Load, the reader of SDL's games and teaching programs, on
// the same files as ours: its own surface, in the file's own pixel format.
#include <SDL_image.h>

#include "ReaderFiles.h"

namespace {

void Load(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        SDL_Surface* surface = IMG_Load(path.c_str());
        if (!surface) {
            state.SkipWithError("SDL2_image refused the file");
            break;
        }
        benchmark::DoNotOptimize(surface->pixels);
        SDL_FreeSurface(surface);
    }
}

PeerPicture Decode(const std::string& path)
{
    PeerPicture picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!rgb)
        return picture;
    picture.width = rgb->w;
    picture.height = rgb->h;
    for (int y = 0; y < rgb->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgb->pixels) + size_t(y) * size_t(rgb->pitch);
        picture.rgb.insert(picture.rgb.end(), row, row + size_t(rgb->w) * 3);
    }
    SDL_FreeSurface(rgb);
    return picture;
}

const bool registered = RegisterOtherReader("Sdl2Image", true, Load, Decode);

} // namespace
