// Reads BMP files into pixel records.
//
// auxDIBImageLoadA keeps the name and contract of the loader that classic
// OpenGL teaching code calls: a path in, a new record or null out.
// ReadBmpFile is the same reader but also says why it refused a file, and
// DecodeBmp decodes a file already in memory. All three go through one
// decoder; only where the bytes come from differs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "BmpErrors.h"
#include "PixelRecord.h"

// One reason per check, so that a test can assert why a file was refused;
// the reasons and their words are listed in BmpErrors.h.
enum class BmpError {
#define QUORVEL_BMP_ERROR_NAME(name, text, withValue) name,
    QUORVEL_BMP_ERRORS(QUORVEL_BMP_ERROR_NAME)
#undef QUORVEL_BMP_ERROR_NAME
};

// The enumerator's name, "TruncatedPixels", for tests and logs.
const char* BmpErrorName(BmpError error);

// The reason in plain words, one line without a full stop, such as "the file
// ends inside the pixel data".
const char* BmpErrorText(BmpError error);

struct BmpDecodeResult {
    AUX_RGBImageRec* record; // null unless error is BmpError::None
    BmpError error;
    int systemError;         // the system's code (errno, GetLastError) for CannotOpen and ReadFailed, else 0
    uint32_t refusedValue = 0; // the field refused: the signature's two bytes (or,
                               // for another picture format, its PictureFormat),
                               // header size, planes, bits per pixel or compression
};

// Decodes the whole file held in bytes[0, length). The record is released
// with DeletePixelRecord.
BmpDecodeResult DecodeBmp(const uint8_t* bytes, size_t length);

// Reads the BMP file at path (UTF-8 on Windows, whatever the ANSI code page),
// in bounded pieces. It opens without blocking
// and refuses anything but a regular file, so a pipe or a device named
// x.bmp cannot hang it.
BmpDecodeResult ReadBmpFile(const char* path);

// ReadBmpFile without the reason: null when the file cannot be opened, read
// or decoded.
AUX_RGBImageRec* auxDIBImageLoadA(const char* path);

// Why the last auxDIBImageLoadA on this thread gave null, as errno tells
// why a system call failed; error None after one that succeeded. A caller
// that refuses a file before reading it records its reason here too, so
// that whoever explains a refusal asks in one place.
BmpDecodeResult BmpLastFailure();
void RecordBmpRefusal(BmpError error);

// A refusal in plain words, with what was refused where that helps:
// "not a BMP file (signature "\x89P")", "no such file",
// "64 bits per pixel are not supported".
std::string DescribeBmpRefusal(const BmpDecodeResult& result);
