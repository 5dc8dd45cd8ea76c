// Words on the contact sheet, which is a picture: a 5 x 7 pixel font of
// printable ASCII, the classic one of character displays. Letters beyond
// ASCII are shown without their accents (ã as a), others as ?.
#pragma once

#include <cstdint>
#include <string>

#include "RgbPicture.h"

namespace classtool {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = 6; // a column of space after each

// The text's characters, one a byte, as the font has them.
std::string SheetLetters(const std::string& utf8);

// Draws the first `count` of SheetLetters(text) (all where count < 0) with
// its top left at (x, y), each font pixel a square of `scale`; what falls
// outside the picture is left out. Returns the width drawn.
int DrawText(RgbPicture& picture, int x, int y, const std::string& text, int scale, uint32_t rgb, int count = -1);

} // namespace classtool
