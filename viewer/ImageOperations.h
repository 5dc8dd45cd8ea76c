// The image operations: each reads Image and writes NovaImagem.
//
// ConvertBlackAndWhite is the model for a new one: walk the source pixel by
// pixel, decide, write the same pixel of the working picture. They need no
// window, so their tests link neither GLUT nor the window system.
#pragma once

#include "ImageClass.h"

// Set by the viewer's init; a test sets them to pictures of its own.
extern ImageClass* Image;      // the picture read from the file
extern ImageClass* NovaImagem; // the working picture, the same size

// Black where the intensity is below 100.0, white elsewhere; every pixel of
// NovaImagem is rewritten, so the result depends only on Image.
void ConvertBlackAndWhite();

// A computed colour component kept to 0..255, since an int passed to
// DrawPixel as a colour would wrap (300 becomes 44): DrawPixel(x, y,
// Clamp(r + 100), g, b). This file is built with conversions as errors, so
// that such an int stops the build at its line.
inline unsigned char Clamp(int value)
{
    return static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// The dark cells (intensity below 200.0) of the 7 x 7 window around (x, y),
// leaving out its rising diagonal, the centre among it: 0 to 42. Cells
// outside the picture are not counted.
int CountNeighbours(int x, int y, ImageClass* image);

// Named for operations still to come; they do nothing yet.
void ConvertToGrayScale();
void ConvertToHalftone();
void DetectImageBorders();
