#include "EaglePicture.h"

#include <cmath>

#include "BmpWriter.h"

namespace {

struct Colour {
    uint8_t r, g, b;
};

// Colours that sit exactly on the viewer's thresholds, so that the strict
// comparisons show: 30 R + 59 G + 11 B = 10000 (intensity 100, black and
// white) and = 20000 (intensity 200, the neighbour count).
constexpr Colour kRock{110, 80, 180};
constexpr Colour kMeadow{0, 168, 8};
constexpr Colour kLake{74, 254, 254};

// The rest, chosen so that the black-and-white version still shows the
// eagle: a dusk sky that stays dark behind a white head with a dark outline,
// pale mountains with dark strata, a dark body with pale feather tips.
constexpr Colour kSkyTop{18, 28, 85};
constexpr Colour kSkyHorizon{75, 100, 165};
constexpr Colour kSun{255, 226, 120};
constexpr Colour kStrata{85, 62, 140};
constexpr Colour kSnow{238, 238, 248};
constexpr Colour kLakeRipple{150, 255, 255};
constexpr Colour kGrassTuft{0, 140, 10};
constexpr Colour kForest{26, 96, 36};
constexpr Colour kForestLight{44, 128, 52};
constexpr Colour kFeathersDark{62, 40, 22};
constexpr Colour kFeathersDeep{40, 26, 14};
constexpr Colour kFeatherTip{165, 124, 82};
constexpr Colour kHeadLight{250, 250, 244};
constexpr Colour kHeadShade{188, 188, 182};
constexpr Colour kOutline{80, 80, 86};
constexpr Colour kBeakLight{252, 208, 64};
constexpr Colour kBeakShade{212, 146, 24};
constexpr Colour kMouth{60, 40, 20};
constexpr Colour kIris{232, 182, 32};
constexpr Colour kPupil{10, 10, 10};
constexpr Colour kGlint{255, 255, 255};
constexpr Colour kBrow{78, 78, 84};

// Only +, -, *, /, sqrt, fabs and fmod, which IEEE arithmetic gives exactly
// the same everywhere, and integer arithmetic, so every machine draws the
// same bytes.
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
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    auto channel = [t](uint8_t p, uint8_t q) { return uint8_t(p + (q - p) * t + 0.5); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Colour Darker(Colour c, int by)
{
    auto channel = [by](uint8_t v) { return uint8_t(v > by ? v - by : 0); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// A few bits of noise per pixel, from integers alone.
uint32_t Noise(double x, double v)
{
    uint32_t h = uint32_t(int(x)) * 73856093u ^ uint32_t(int(v)) * 19349663u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return h ^ (h >> 15);
}

// The head: two overlapping ellipses, ending below in a ragged edge of
// feathers over the body.
bool InHead(double x, double v)
{
    const double tooth = std::fabs(std::fmod(x, 22.0) - 11.0);
    return (InEllipse(x, v, 208, 196, 68, 80) || InEllipse(x, v, 232, 262, 74, 66)) && v < 296 + tooth * 1.6;
}

Colour HeadAt(double x, double v)
{
    // An outline where the head ends, three pixels wide.
    constexpr double kRim = 3;
    if (!InHead(x - kRim, v) || !InHead(x + kRim, v) || !InHead(x, v - kRim) || !InHead(x, v + kRim))
        return kOutline;
    // Lit from the upper left; fine strands of feathers.
    const double dx = x - 170, dv = v - 140;
    Colour c = Mix(kHeadLight, kHeadShade, std::sqrt(dx * dx + dv * dv) / 190);
    if (std::fmod(x * 0.7 + v * 0.25, 6.0) < 1.0)
        c = Darker(c, 14);
    return c;
}

Colour BodyAt(double x, double v)
{
    // Scale-like rows of feathers, each with a pale tip, darker lower down.
    const int row = int(v / 14);
    const double sx = std::fmod(x + (row % 2 ? 10.0 : 0.0), 20.0), sv = std::fmod(v, 14.0);
    const Colour base = Mix(kFeathersDark, kFeathersDeep, (v - 290) / 130);
    if (sv > 9 + std::fabs(sx - 10) * 0.45)
        return Mix(kFeatherTip, base, std::fabs(sx - 10) / 10);
    return base;
}

Colour EyeOrBeakAt(double x, double v, bool& found)
{
    found = true;
    const double eye[2] = {190, 172};
    if (InEllipse(x, v, eye[0] - 2, eye[1] - 2, 1.6, 1.6))
        return kGlint;
    if (InEllipse(x, v, eye[0], eye[1], 4, 4))
        return kPupil;
    if (InEllipse(x, v, eye[0], eye[1], 9, 9))
        return kIris;
    if (InEllipse(x, v, eye[0], eye[1], 11, 11))
        return kOutline;
    const double brow[][2] = {{168, 158}, {206, 152}, {216, 162}, {176, 166}};
    if (InPolygon(x, v, brow, 4))
        return kBrow;
    const double upperBeak[][2] = {{152, 176}, {114, 184}, {92, 198},  {84, 218},
                                   {94, 234},  {100, 218}, {112, 210}, {152, 212}};
    const double lowerBeak[][2] = {{152, 212}, {112, 210}, {104, 220}, {118, 230}, {152, 226}};
    if (InPolygon(x, v, upperBeak, 8))
        return Mix(kBeakLight, kBeakShade, (v - 176) / 50);
    if (InPolygon(x, v, lowerBeak, 5))
        return v < 214 ? kMouth : Mix(kBeakShade, kBeakLight, (230 - v) / 40);
    found = false;
    return {};
}

Colour LandscapeAt(double x, double v)
{
    constexpr double kHorizon = 262;
    const double sunDistance = std::sqrt((x - 62) * (x - 62) + (v - 58) * (v - 58));
    const Colour sky = Mix(kSkyTop, kSkyHorizon, v / kHorizon);
    // Mountains: a jagged ridge of rock with strata, snow on the high peaks.
    const double ridge = 168 + std::fabs(std::fmod(x + 40, 116.0) - 58.0) * 1.3 + std::fmod(x * 7, 9.0);
    if (v < kHorizon && v >= ridge) {
        if (v < ridge + 12 + std::fmod(x * 3, 7.0) && ridge < 192)
            return kSnow;
        if (std::fmod(v + x * 0.35 + std::fmod(x, 5.0), 17.0) < 4.0)
            return kStrata;
        return kRock;
    }
    if (v < kHorizon) {
        if (sunDistance <= 24)
            return kSun;
        if (sunDistance <= 36)
            return Mix(kSun, sky, (sunDistance - 24) / 12);
        return sky;
    }
    // A lake in the meadow, and the forest's tree line in front.
    const double treeLine = 322 - std::fabs(std::fmod(x, 26.0) - 13.0) * 1.3;
    if (v >= treeLine)
        return std::fabs(std::fmod(x, 26.0) - 13.0) < (v - treeLine) * 0.2 && std::fmod(v, 6.0) < 2.0 ? kForestLight
                                                                                                      : kForest;
    if (InEllipse(x, v, 72, 286, 56, 9))
        return std::fmod(x + v * 3, 14.0) < 2.0 ? kLakeRipple : kLake;
    // Tufts of grass, each a short stroke.
    return (Noise(x, v - std::fmod(v, 4.0)) & 127) == 0 ? kGrassTuft : kMeadow;
}

// The colour at column x, row v counted from the top.
Colour PixelAt(double x, double v)
{
    bool found;
    const Colour feature = EyeOrBeakAt(x, v, found);
    if (found)
        return feature;
    if (InHead(x, v))
        return HeadAt(x, v);
    if (InEllipse(x, v, 238, 474, 152, 192))
        return BodyAt(x, v);
    return LandscapeAt(x, v);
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
    bmpwriter::Bmp bmp;
    bmp.width = kEagleWidth;
    bmp.height = kEagleHeight;
    bmp.pixelsPerMetre = 2835;
    bmp.pixels = bmpwriter::PackRows(kEagleWidth, kEagleHeight, 24, [&](int x, int y) {
        const uint8_t* p = rgb.data() + (size_t(y) * kEagleWidth + size_t(x)) * 3;
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    });
    return bmpwriter::Build(bmp);
}
