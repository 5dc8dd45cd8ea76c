/*
 * Loads, edits and draws one RGB picture whose pixels lie in a single heap record. Load and the
 * sizing constructor obtain the record; pixel and line calls then change it in place, and Display
 * hands the same bytes to OpenGL without a copy. A null record is a normal state, left by a
 * refused size, a move or Delete, so the methods test for it before touching pixels.
 */
#include "ImageClass.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bmp/BmpReader.h"
#include "Gl.h"

namespace {

constexpr unsigned char kWhite = 255;

// The weights 0.3, 0.59 and 0.11 as the nearest doubles, each written as an
// integer times 2^-56. 2^-56 is the ulp of the smallest weight, so the sum of
// the three products is an integer below 2^64 and is formed without any
// rounding.
constexpr uint64_t kRedWeight = 0x4CCCCCCCCCCCCC;
constexpr uint64_t kGreenWeight = 0x970A3D70A3D708;
constexpr uint64_t kBlueWeight = 0x1C28F5C28F5C29;
constexpr double kWeightUnit = 0x1p-56;
static_assert(double(kRedWeight) * kWeightUnit == 0.3, "red weight");
static_assert(double(kGreenWeight) * kWeightUnit == 0.59, "green weight");
static_assert(double(kBlueWeight) * kWeightUnit == 0.11, "blue weight");

// The exact sum, an integer count of 2^-56, rounded to a double once: the
// conversion rounds, and the scaling by a power of two is exact.
inline double RoundWeightedSum(uint64_t sum) { return double(sum) * kWeightUnit; }

} // namespace

ImageClass::ImageClass() : Img(nullptr), PosX(0), PosY(0), ZoomH(1.0f), ZoomV(1.0f)
{
    // A picture 3 pixels wide has rows of 9 bytes; at OpenGL's default alignment of 4 it would
    // step 12 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

ImageClass::ImageClass(int sizeX, int sizeY) : ImageClass()
{
    Img = NewPixelRecord(sizeX, sizeY);
    Clear();
}

ImageClass::ImageClass(ImageClass&& other) noexcept
    : Img(other.Img), PosX(other.PosX), PosY(other.PosY), ZoomH(other.ZoomH), ZoomV(other.ZoomV)
{
    other.Img = nullptr;
}

ImageClass& ImageClass::operator=(ImageClass&& other) noexcept
{
    // Without this test, moving an object onto itself would free its record and end with Img null.
    if (this != &other) {
        DeletePixelRecord(Img);
        Img = other.Img;
        PosX = other.PosX, PosY = other.PosY;
        ZoomH = other.ZoomH, ZoomV = other.ZoomV;
        other.Img = nullptr;
    }
    return *this;
}

bool ImageClass::HasBmpEnding(const char* path)
{
    const size_t length = path ? std::strlen(path) : 0;
    return length >= 3 && (path[length - 3] == 'b' || path[length - 3] == 'B');
}

void ImageClass::SetPos(int x, int y)
{
    PosX = x;
    PosY = y;
}

int ImageClass::Load(const char* path)
{
    if (!HasBmpEnding(path)) {
        std::printf("ImageClass:Imagem inexistente !\n");
        std::fflush(stdout);
        // auxDIBImageLoadA is not reached on this path, so the reason has to be recorded here for
        // BmpLastFailure to report it.
        RecordBmpRefusal(BmpError::NoBmpEnding);
        return 0;
    }

    AUX_RGBImageRec* loaded = auxDIBImageLoadA(path);
    if (!loaded)
        return 0;
    DeletePixelRecord(Img);
    Img = loaded;
    return 1;
}

void ImageClass::Display()
{
    // A record with zero pixels exists but has null data, hence both tests.
    if (!Img || !Img->data)
        return;
    glPixelZoom(ZoomH, ZoomV);
    // The current matrices transform this position; if the result is clipped, OpenGL draws none of
    // the picture, not just the part outside.
    glRasterPos2f(float(PosX), float(PosY));
    glDrawPixels(Img->sizeX, Img->sizeY, GL_RGB, GL_UNSIGNED_BYTE, Img->data);
}

void ImageClass::Delete()
{
    DeletePixelRecord(Img);
    Img = nullptr;
}

void ImageClass::DrawPixel(int x, int y, unsigned char r, unsigned char g, unsigned char b)
{
    if (!Contains(x, y))
        return;
    unsigned char* pixel = PixelAt(x, y);
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
}

void ImageClass::ReadPixel(int x, int y, unsigned char& r, unsigned char& g, unsigned char& b) const
{
    if (!Contains(x, y)) {
        r = g = b = 0;
        return;
    }
    const unsigned char* pixel = PixelAt(x, y);
    r = pixel[0];
    g = pixel[1];
    b = pixel[2];
}

double ImageClass::GetPointIntensity(int x, int y) const
{
    unsigned char r, g, b;
    ReadPixel(x, y, r, g, b);
    // White gives 255 * (2^56 - 3), which the conversion rounds to 255 * 2^56, so the result is
    // exactly 255.0.
    return RoundWeightedSum(r * kRedWeight + g * kGreenWeight + b * kBlueWeight);
}

void ImageClass::DrawLineH(int y, int x1, int x2, unsigned char r, unsigned char g, unsigned char b)
{
    // A line wholly outside the picture, or the part of one beyond it,
    // costs nothing.
    if (unsigned(y) >= unsigned(SizeY()))
        return;
    if (x1 > x2)
        std::swap(x1, x2);
    // In a picture 10 wide, ends 12 and -3 are swapped and cut to 0 to 9; ends 12 and 15 become 12
    // to 9, and the loop does not run.
    x1 = std::max(x1, 0);
    x2 = std::min(x2, SizeX() - 1);
    for (int x = x1; x <= x2; ++x)
        DrawPixel(x, y, r, g, b);
}

void ImageClass::DrawLineV(int x, int y1, int y2, unsigned char r, unsigned char g, unsigned char b)
{
    // Without a record SizeX is 0, so this refuses every column.
    if (unsigned(x) >= unsigned(SizeX()))
        return;
    if (y1 > y2)
        std::swap(y1, y2);
    y1 = std::max(y1, 0);
    y2 = std::min(y2, SizeY() - 1);
    for (int y = y1; y <= y2; ++y)
        DrawPixel(x, y, r, g, b);
}

void ImageClass::CopyTo(ImageClass* destination) const
{
    if (!Img || !destination || !destination->Img)
        return;
    // Bytes are copied in sequence, regardless of width: rows line up only when both widths match.
    // Whatever the destination holds beyond the shorter length stays as it was.
    const size_t bytes = std::min(PixelBytes(*Img), PixelBytes(*destination->Img));
    if (bytes > 0)
        std::memmove(destination->Img->data, Img->data, bytes);
}

void ImageClass::Clear()
{
    if (Img && Img->data)
        std::memset(Img->data, kWhite, PixelBytes(*Img));
}
