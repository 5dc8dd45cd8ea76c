// What a file that is not a BMP file is, told by its first bytes, so that a
// photo renamed to .bmp is refused with words a student can act on.
#pragma once

#include <cstddef>
#include <cstdint>

enum class PictureFormat { Unknown, Jpeg, Png, Gif, Tiff, WebP, Heic, Avif };

// The format whose signature bytes[0, length) starts with; Unknown when it
// is none of these or too short to tell.
PictureFormat RecognisePictureFormat(const uint8_t* bytes, size_t length);

// "JPEG", "PNG", ...; null for Unknown.
const char* PictureFormatName(PictureFormat format);
