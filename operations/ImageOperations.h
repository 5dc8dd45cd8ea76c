// The image operations: each reads Image and writes NovaImagem.
//
// ConvertBlackAndWhite is the model for a new one: walk the source pixel by
// pixel, decide, write the same pixel of the working picture. Its key is a
// row of the table at the end of ImageOperations.cpp. They need no window,
// so their tests link neither GLUT nor the window system.
#pragma once

#include <cstddef>

#include "ImageClass.h"

// Set by the viewer's init; a test sets them to pictures of its own.
extern ImageClass* Image;      // the picture read from the file
extern ImageClass* NovaImagem; // the working picture, the same size

// Black where the intensity is below 100.0, white elsewhere; every pixel of
// NovaImagem is rewritten, so the result depends only on Image.
void ConvertBlackAndWhite();

// The dark cells (intensity below 200.0) of the 7 x 7 window around (x, y),
// leaving out its rising diagonal, the centre among it: 0 to 42. Cells
// outside the picture are not counted.
int CountNeighbours(int x, int y, ImageClass* image);

// Named for operations still to come, the first exercises: each does
// nothing yet, and no key reaches it until its row is in the table.
void ConvertToGrayScale();
void ConvertToHalftone();
void DetectImageBorders();

// Helpers for writing operations.

// A computed colour component kept to 0..255: DrawPixel(x, y, Clamp(r + 100),
// g, b). An int passed to DrawPixel as a colour is cut to its low 8 bits,
// so 300 would become 44; make test's sanitizer half stops at such a line
// and names the value. A cast, (unsigned char)(r + 100), cuts it just the
// same and silently: clamp instead.
inline unsigned char Clamp(int value)
{
    return static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Whether (x, y) lies inside the picture. Outside it DrawPixel writes
// nothing and ReadPixel and GetPointIntensity give black, which an
// operation that looks at x + 1 or y - 1 would take for a dark pixel.
inline bool Inside(const ImageClass* image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image->SizeX() && y < image->SizeY();
}

// Moves (x, y) to the nearest pixel inside the picture; one inside stays.
inline void MoveInside(const ImageClass* image, int& x, int& y)
{
    x = x < 0 ? 0 : x >= image->SizeX() ? image->SizeX() - 1 : x;
    y = y < 0 ? 0 : y >= image->SizeY() ? image->SizeY() - 1 : y;
}

// The pixel at (x, y) or, outside the picture, the nearest one inside it:
// the edge repeated outwards, as a blur or an edge detector wants it, so
// that one needs no border code of its own (outside, ReadPixel gives black,
// which draws a false edge round the picture).
inline void ReadPixelClamped(const ImageClass* image, int x, int y, unsigned char& r, unsigned char& g,
                             unsigned char& b)
{
    MoveInside(image, x, y);
    image->ReadPixel(x, y, r, g, b);
}

// GetPointIntensity read the same way: the nearest pixel inside.
inline double IntensityClamped(const ImageClass* image, int x, int y)
{
    MoveInside(image, x, y);
    return image->GetPointIntensity(x, y);
}

// The 8 pixels around (x, y), across and diagonally, whose intensity is
// below `below`: 0 to 8, as erosion and dilation ask. Pixels outside the
// picture are not counted, so at an edge at most 5 are and at a corner at
// most 3: an erosion that asks for 8 dark neighbours whitens the picture's
// one-pixel frame. Ask for the neighbours there are, or count with
// IntensityClamped.
int CountNeighbours8(int x, int y, const ImageClass* image, double below);

// A key that runs an operation: the viewer calls it on that key, then
// redraws the window, and --help lists it with its help, in Portuguese too
// where a fourth text gives it (else the one help stands for both).
struct OperationKey {
    constexpr OperationKey(char key, void (*operation)(), const char* help, const char* portugueseHelp = nullptr)
        : key(key), operation(operation), help(help), portugueseHelp(portugueseHelp)
    {
    }
    // Rows that would compile as an aggregate's and crash the viewer on
    // their key or on --help stop the build instead, at their own line:
    OperationKey(char, void (*)()) = delete; // a row needs its help: {'3', YourOperation, "what it does"}
    OperationKey(char, std::nullptr_t, const char*, const char* = nullptr) = delete; // a row needs its operation
    OperationKey(char, void (*)(), std::nullptr_t, const char* = nullptr) = delete;  // a row needs its help

    char key;
    void (*operation)();
    const char* help;
    const char* portugueseHelp;
};

// The table at the end of ImageOperations.cpp, in the order --help lists it.
struct OperationKeyTable {
    const OperationKey* first;
    const OperationKey* last;
    const OperationKey* begin() const { return first; }
    const OperationKey* end() const { return last; }
};
OperationKeyTable OperationKeys();
