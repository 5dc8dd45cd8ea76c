// The BMP reader's API and its error codes: what the picture class and the
// viewer use of it.
//
// auxDIBImageLoadA keeps the name and contract of the loader that classic
// OpenGL teaching code calls: a path in, a new record or null out.
// ReadBmpFile is the same reader but also says why it refused a file.
// Inside, a file goes through four steps, each in its own file: it is
// opened and read in pieces (BmpFile.cpp, BmpSystem_*.cpp), its headers
// become a plan (BmpHeaders.cpp), the pixels are decoded as the plan says
// (BmpDecode.cpp, BmpPixels.cpp, BmpRunLength.cpp) and converted by the
// kernels (BmpPixelKernels.cpp). BmpTesting.h has the API for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "PixelRecord.h"

// Every reason the reader gives for refusing a file, once, by name. The
// reader says what went wrong and with which values (BmpDecodeResult), in
// no language: the viewer words it (viewer/BmpRefusal.h, its rows
// kReasonNAME in viewer/Sentences.tsv). Adding a reason is one row here and
// one there.
#define QUORVEL_BMP_ERRORS(X)                                                     \
    X(None)                                                                       \
    /* refused by ImageClass::Load before anything is read: see HasBmpEnding */   \
    X(NoBmpEnding)                                                                \
    /* the operating system refused to open it; see systemError */                \
    X(CannotOpen)                                                                 \
    /* a folder, a device, a pipe... */                                           \
    X(NotAFile)                                                                   \
    /* the operating system failed to read it; see systemError */                 \
    X(ReadFailed)                                                                 \
    X(TruncatedHeader)                                                            \
    /* not "BM"; the value is its two bytes, as C would write them */             \
    X(BadSignature)                                                               \
    /* not "BM" but another format's signature; the value is its PictureFormat */ \
    X(OtherPicture)                                                               \
    X(UnknownHeaderSize)                                                          \
    X(BadWidth)                                                                   \
    /* or too negative to flip */                                                 \
    X(BadHeight)                                                                  \
    X(BadPlanes)                                                                  \
    /* not 1, 2, 4, 8, 16, 24 or 32 bits per pixel */                             \
    X(UnsupportedBitDepth)                                                        \
    X(UnknownCompression)                                                         \
    /* RLE8 not at 8 bits, RLE4 not at 4, bit fields not at 16 or 32 */           \
    X(CompressionDepthMismatch)                                                   \
    /* a printer format */                                                        \
    X(EmbeddedJpeg)                                                               \
    X(EmbeddedPng)                                                                \
    X(Os2Huffman)                                                                 \
    X(Os2Rle24)                                                                   \
    X(TopDownRunLength)                                                           \
    X(BadBitMasks)                                                                \
    /* more than kMaxPicturePixels */                                             \
    X(TooLarge)                                                                   \
    X(BadPixelOffset)                                                             \
    /* less than the header promises */                                           \
    X(TruncatedPixels)                                                            \
    X(RunOutsidePicture)                                                          \
    X(OutOfMemory)

// One reason per check, so that a test can assert why a file was refused.
enum class BmpError {
#define QUORVEL_BMP_ERROR_NAME(name) name,
    QUORVEL_BMP_ERRORS(QUORVEL_BMP_ERROR_NAME)
#undef QUORVEL_BMP_ERROR_NAME
};

struct BmpDecodeResult {
    AUX_RGBImageRec* record; // null unless error is BmpError::None
    BmpError error;
    int systemError;               // the system's code (errno, GetLastError) for CannotOpen and ReadFailed, else 0
    uint32_t refusedValue = 0;     // the field refused: the signature's two bytes (or,
                                   // for another picture format, its PictureFormat),
                                   // header size, planes, bits per pixel or compression
    int32_t width = 0, height = 0; // the picture's size, where a refusal names it (TooLarge)
};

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
