#include "EaglePicture.h"

#include <cmath>

#include "BmpWriter.h"

namespace {

struct Colour {
    uint8_t r, g, b;
};

// Two colours sit exactly on the black-and-white threshold
// (30 R + 59 G + 11 B = 10000), so the conversion's strict comparison shows.
constexpr Colour kMountain{110, 80, 180};
constexpr Colour kMeadow{0, 168, 8};
constexpr Colour kSkyTop{40, 80, 160};
constexpr Colour kSkyHorizon{185, 215, 240};
constexpr Colour kSun{255, 230, 120};
constexpr Colour kSnow{235, 235, 245};
constexpr Colour kForest{30, 110, 40};
constexpr Colour kFeathersDark{70, 45, 25};
constexpr Colour kFeathersLight{120, 80, 45};
constexpr Colour kHead{245, 245, 238};
constexpr Colour kHeadShade{200, 200, 195};
constexpr Colour kBeak{240, 190, 40};
constexpr Colour kBeakShade{200, 140, 20};
constexpr Colour kMouth{60, 40, 20};
constexpr Colour kIris{230, 180, 30};
constexpr Colour kPupil{10, 10, 10};
constexpr Colour kBrow{90, 90, 90};

// Only +, -, *, / and sqrt, which IEEE arithmetic rounds the same way
// everywhere, so every machine draws the same bytes.
bool InEllipse(double x, double y, double cx, double cy, double rx, double ry)
{
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

bool InPolygon(double x, double y, const double (*points)[2], int count)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const double xi = points[i][0], yi = points[i][1], xj = points[j][0], yj = points[j][1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

Colour Mix(Colour a, Colour b, double t)
{
    auto channel = [t](uint8_t p, uint8_t q) { return uint8_t(p + (q - p) * t + 0.5); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// The colour at column x, row v counted from the top.
Colour PixelAt(double x, double v)
{
    // The eagle, in profile, looking left.
    const double eye[2] = {188, 178};
    if (InEllipse(x, v, eye[0], eye[1], 4, 4))
        return kPupil;
    if (InEllipse(x, v, eye[0], eye[1], 9, 9))
        return kIris;
    const double brow[][2] = {{170, 164}, {205, 160}, {212, 168}, {176, 170}};
    if (InPolygon(x, v, brow, 4))
        return kBrow;
    const double upperBeak[][2] = {{150, 180}, {112, 188}, {92, 200}, {86, 218}, {96, 232}, {100, 218},
                                   {112, 212}, {150, 214}};
    const double lowerBeak[][2] = {{150, 214}, {112, 212}, {104, 222}, {118, 232}, {150, 228}};
    if (InPolygon(x, v, upperBeak, 8))
        return v > 206 && x < 130 ? kBeakShade : kBeak;
    if (InPolygon(x, v, lowerBeak, 5))
        return v < 216 ? kMouth : kBeakShade;
    // The white head ends in a ragged edge of feathers over the dark body.
    const double tooth = std::fabs(std::fmod(x, 24.0) - 12.0);
    const bool head = InEllipse(x, v, 205, 205, 70, 82) || InEllipse(x, v, 225, 270, 78, 70);
    if (head && v < 300 + tooth * 1.5)
        return InEllipse(x, v, 290, 262, 48, 72) ? kHeadShade : kHead;
    if (InEllipse(x, v, 235, 470, 150, 190))
        return std::fmod(x + v, 18.0) < 4.0 ? kFeathersLight : kFeathersDark;

    // The landscape behind.
    if (InEllipse(x, v, 58, 62, 26, 26))
        return kSun;
    const double horizon = 250;
    const double ridge = 150 + std::fabs(std::fmod(x + 40, 110.0) - 55.0) * 1.4;
    if (v < horizon && v >= ridge)
        return v < ridge + 14 && ridge < 175 ? kSnow : kMountain;
    if (v < horizon)
        return Mix(kSkyTop, kSkyHorizon, v / horizon);
    if (v < 300)
        return kMeadow;
    return kForest;
}

} // namespace

std::vector<uint8_t> DrawEagle()
{
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(kEagleWidth) * kEagleHeight * 3);
    for (int y = 0; y < kEagleHeight; ++y) {
        for (int x = 0; x < kEagleWidth; ++x) {
            const Colour c = PixelAt(x + 0.5, (kEagleHeight - 1 - y) + 0.5);
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    }
    return rgb;
}

std::vector<uint8_t> EncodeEagleBmp(const std::vector<uint8_t>& rgb)
{
    // As image editors write it: 24 bits, bottom-up rows, 72 dots per inch.
    fixtures::Bmp bmp;
    bmp.width = kEagleWidth;
    bmp.height = kEagleHeight;
    bmp.pixelsPerMetre = 2835;
    bmp.pixels = fixtures::PackRows(kEagleWidth, kEagleHeight, 24, [&](int x, int y) {
        const uint8_t* p = rgb.data() + (size_t(y) * kEagleWidth + size_t(x)) * 3;
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    });
    return fixtures::Build(bmp);
}
