// One RGB picture in memory, with where it is drawn in the OpenGL window.
//
// The object owns its pixel record from construction or Load until Delete
// or a successful reload releases it; there is no destructor. Coordinates
// outside the picture write nothing and read as black, and an object
// without a record has size 0 x 0, draws nothing and ignores pixel calls.
#pragma once

#include <cstdint>

#include "bmp/PixelRecord.h"

class ImageClass {
public:
    // Both constructors set GL_UNPACK_ALIGNMENT to 1 so that OpenGL reads
    // the rows without filler. That setting belongs to the OpenGL context
    // current at the time, so the viewer makes its pictures once its window
    // (and the window's context) exists: a picture made before would be
    // drawn with rows misread. Without any context the call does nothing
    // (OpenGL's libraries turn it into a no-op), which is harmless for a
    // picture that is never drawn, as in the tests.
    ImageClass();
    // An all-white picture; a negative size, one over kMaxPicturePixels or
    // one the heap refuses gives an object without a record.
    ImageClass(int sizeX, int sizeY);

    // The object owns its record and has no destructor, so a copy would
    // share it and a later Delete on either would free it under the other.
    // Moving hands the record over and leaves the source empty.
    ImageClass(const ImageClass&) = delete;
    ImageClass& operator=(const ImageClass&) = delete;
    ImageClass(ImageClass&& other) noexcept;
    ImageClass& operator=(ImageClass&& other) noexcept; // releases the record held before

    // The one test of a path that Load makes before reading: its third
    // character from the end is b or B ("x.bmp", "x.BMP", "x.b12", not "x.dib").
    static bool HasBmpEnding(const char* path);

    int SizeX() const { return Img ? Img->sizeX : 0; }
    int SizeY() const { return Img ? Img->sizeY : 0; }

    void SetPos(int x, int y);
    // 1 when the BMP file was read, else 0 (a null path included). The
    // picture held before is released only once the new one has been read.
    int Load(const char* path);
    void Display();
    void Delete();

    void DrawPixel(int x, int y, unsigned char r, unsigned char g, unsigned char b);
    void ReadPixel(int x, int y, unsigned char& r, unsigned char& g, unsigned char& b) const;
    // 0.3 R + 0.59 G + 0.11 B, with the double weights, summed exactly and
    // rounded once: (110, 80, 180) gives exactly 100.0.
    double GetPointIntensity(int x, int y) const;
    // Row y from column x1 to column x2, and column x from row y1 to row y2:
    // both ends included, in either order; what lies outside is left out.
    void DrawLineH(int y, int x1, int x2, unsigned char r, unsigned char g, unsigned char b);
    void DrawLineV(int x, int y1, int y2, unsigned char r, unsigned char g, unsigned char b);
    void CopyTo(ImageClass* destination) const;
    // Every pixel white.
    void Clear();

private:
    bool Contains(int x, int y) const
    {
        // One unsigned compare per axis also rejects negative coordinates.
        return Img && unsigned(x) < unsigned(Img->sizeX) && unsigned(y) < unsigned(Img->sizeY);
    }
    unsigned char* PixelAt(int x, int y) const
    {
        return Img->data + (size_t(y) * size_t(Img->sizeX) + size_t(x)) * kBytesPerPixel;
    }

    AUX_RGBImageRec* Img;
    int PosX;
    int PosY;
    float ZoomH;
    float ZoomV;
};
