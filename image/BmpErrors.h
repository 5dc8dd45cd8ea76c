// Every reason the reader gives for refusing a file, once: its name, its
// plain words, and, where the refused field is worth showing, its words
// around that value (empty where there is none). Adding a reason is one row.
#pragma once

#define QUORVEL_BMP_ERRORS(X)                                                                                       \
    X(None, "read", "")                                                                                               \
    /* refused by ImageClass::Load before anything is read: see HasBmpEnding */                                       \
    X(NoBmpEnding, "the name does not end in .bmp", "")                                                               \
    /* the operating system refused to open it; see systemError */                                                    \
    X(CannotOpen, "the file cannot be opened", "")                                                                    \
    X(NotAFile, "not a regular file", "") /* a folder, a device, a pipe... */                                         \
    /* the operating system failed to read it; see systemError */                                                     \
    X(ReadFailed, "the file cannot be read", "")                                                                      \
    X(TruncatedHeader, "the file ends inside its headers", "")                                                        \
    /* not "BM"; the value is its two bytes, as C would write them */                                                 \
    X(BadSignature, "not a BMP file", "not a BMP file (signature \"%s\")")                                            \
    /* not "BM" but the signature of another format; the value is its PictureFormat */                                \
    X(OtherPicture, "not a BMP file but a picture of another format",                                                 \
      "not a BMP file but %s picture; save it as BMP")                                                                \
    X(UnknownHeaderSize, "an unknown kind of BMP header", "an info header of %s bytes belongs to no BMP version")     \
    X(BadWidth, "the picture's width is zero or negative", "")                                                        \
    X(BadHeight, "the picture's height is zero or out of range", "") /* or too negative to flip */                    \
    X(BadPlanes, "the header says more than one colour plane", "%s colour planes, where a BMP file has 1")            \
    /* not 1, 2, 4, 8, 16, 24 or 32 bits per pixel */                                                                 \
    X(UnsupportedBitDepth, "this number of bits per pixel is not supported", "%s bits per pixel are not supported")   \
    X(UnknownCompression, "an unknown compression", "compression %s is unknown")                                      \
    /* RLE8 not at 8 bits, RLE4 not at 4, bit fields not at 16 or 32 */                                               \
    X(CompressionDepthMismatch, "the compression does not fit the number of bits per pixel", "")                      \
    X(EmbeddedJpeg, "a JPEG picture inside a BMP file is not supported", "") /* a printer format */                   \
    X(EmbeddedPng, "a PNG picture inside a BMP file is not supported", "")                                            \
    X(Os2Huffman, "OS/2 Huffman compression is not supported", "")                                                    \
    X(Os2Rle24, "OS/2 24-bit run-length compression is not supported", "")                                            \
    X(TopDownRunLength, "run-length data stored top-down is not allowed", "")                                         \
    X(BadBitMasks, "the colour bit masks overlap, have gaps or lie outside the pixel", "")                            \
    X(TooLarge, "the picture is too large (more than 2^28 pixels)", "") /* more than kMaxPicturePixels */             \
    X(BadPixelOffset, "the pixel data would start inside the headers or past the file's end", "")                     \
    X(TruncatedPixels, "the file ends inside the pixel data", "") /* less than the header promises */                 \
    X(RunOutsidePicture, "the run-length data writes outside the picture", "")                                        \
    X(OutOfMemory, "not enough memory for the picture", "")
