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

#include "Language.h"
#include "PixelRecord.h"

// Every reason the reader gives for refusing a file, once: its name, its
// plain words in each language, side by side, and, where the refused field
// is worth showing, its words around that value in each language, each
// with its own grammar (empty where there is none). Adding a reason is one
// row; a third language, one more column in each of its two lines.
#define QUORVEL_BMP_ERRORS(X) \
    X(None, "read", "lida", \
      "", "") \
    /* refused by ImageClass::Load before anything is read: see HasBmpEnding */ \
    X(NoBmpEnding, "the name does not end in .bmp", "o nome não termina em .bmp", \
      "", "") \
    /* the operating system refused to open it; see systemError */ \
    X(CannotOpen, "the file cannot be opened", "o arquivo não pode ser aberto", \
      "", "") \
    /* a folder, a device, a pipe... */ \
    X(NotAFile, "not a regular file", "não é um arquivo comum", \
      "", "") \
    /* the operating system failed to read it; see systemError */ \
    X(ReadFailed, "the file cannot be read", "o arquivo não pode ser lido", \
      "", "") \
    X(TruncatedHeader, "the file ends inside its headers", "o arquivo termina no meio dos cabeçalhos", \
      "", "") \
    /* not "BM"; the value is its two bytes, as C would write them */ \
    X(BadSignature, "not a BMP file", "não é um arquivo BMP", \
      "not a BMP file (signature \"%s\")", "não é um arquivo BMP (assinatura \"%s\")") \
    /* not "BM" but another format's signature; the value is its PictureFormat */ \
    X(OtherPicture, "not a BMP file but a picture of another format", \
      "não é um arquivo BMP, mas uma imagem de outro formato", \
      "not a BMP file but %s picture; save it as BMP", "não é um arquivo BMP, mas uma imagem %s; salve-a como BMP") \
    X(UnknownHeaderSize, "an unknown kind of BMP header", "um tipo desconhecido de cabeçalho BMP", \
      "an info header of %s bytes belongs to no BMP version", \
      "um cabeçalho de %s bytes não é de nenhuma versão do BMP") \
    X(BadWidth, "the picture's width is zero or negative", "a largura da imagem é zero ou negativa", \
      "", "") \
    /* or too negative to flip */ \
    X(BadHeight, "the picture's height is zero or out of range", "a altura da imagem é zero ou está fora do limite", \
      "", "") \
    X(BadPlanes, "the header says more than one colour plane", "o cabeçalho indica mais de um plano de cor", \
      "%s colour planes, where a BMP file has 1", "%s planos de cor, quando um arquivo BMP tem 1") \
    /* not 1, 2, 4, 8, 16, 24 or 32 bits per pixel */ \
    X(UnsupportedBitDepth, "this number of bits per pixel is not supported", \
      "este número de bits por pixel não é aceito", \
      "%s bits per pixel are not supported", "%s bits por pixel não são aceitos") \
    X(UnknownCompression, "an unknown compression", "uma compressão desconhecida", \
      "compression %s is unknown", "a compressão %s é desconhecida") \
    /* RLE8 not at 8 bits, RLE4 not at 4, bit fields not at 16 or 32 */ \
    X(CompressionDepthMismatch, "the compression does not fit the number of bits per pixel", \
      "a compressão não combina com o número de bits por pixel", \
      "", "") \
    /* a printer format */ \
    X(EmbeddedJpeg, "a JPEG picture inside a BMP file is not supported", \
      "uma imagem JPEG dentro de um arquivo BMP não é aceita", \
      "", "") \
    X(EmbeddedPng, "a PNG picture inside a BMP file is not supported", \
      "uma imagem PNG dentro de um arquivo BMP não é aceita", \
      "", "") \
    X(Os2Huffman, "OS/2 Huffman compression is not supported", "a compressão Huffman do OS/2 não é aceita", \
      "", "") \
    X(Os2Rle24, "OS/2 24-bit run-length compression is not supported", \
      "a compressão RLE de 24 bits do OS/2 não é aceita", \
      "", "") \
    X(TopDownRunLength, "run-length data stored top-down is not allowed", \
      "dados RLE gravados de cima para baixo não são permitidos", \
      "", "") \
    X(BadBitMasks, "the colour bit masks overlap, have gaps or lie outside the pixel", \
      "as máscaras de bits das cores se sobrepõem, têm lacunas ou saem do pixel", \
      "", "") \
    /* more than kMaxPicturePixels */ \
    X(TooLarge, "the picture is too large: more pixels than 8192 x 8192 (67108864)", \
      "a imagem é grande demais: mais pixels do que 8192 x 8192 (67108864)", \
      "the picture is too large: %s pixels, more than 8192 x 8192 (67108864)", \
      "a imagem é grande demais: %s pixels, mais do que 8192 x 8192 (67108864)") \
    X(BadPixelOffset, "the pixel data would start inside the headers or past the file's end", \
      "os dados dos pixels começariam dentro dos cabeçalhos ou depois do fim do arquivo", \
      "", "") \
    /* less than the header promises */ \
    X(TruncatedPixels, "the file ends inside the pixel data", "o arquivo termina no meio dos dados dos pixels", \
      "", "") \
    X(RunOutsidePicture, "the run-length data writes outside the picture", "os dados RLE escrevem fora da imagem", \
      "", "") \
    X(OutOfMemory, "not enough memory for the picture", "não há memória suficiente para a imagem", \
      "", "")

// One reason per check, so that a test can assert why a file was refused.
enum class BmpError {
#define QUORVEL_BMP_ERROR_NAME(name, text, portuguese, withValue, portugueseWithValue) name,
    QUORVEL_BMP_ERRORS(QUORVEL_BMP_ERROR_NAME)
#undef QUORVEL_BMP_ERROR_NAME
};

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

// A refusal in plain words, with what was refused where that helps:
// "not a BMP file (signature "\x89P")", "no such file",
// "64 bits per pixel are not supported"; in UTF-8.
std::string DescribeBmpRefusal(const BmpDecodeResult& result, Language language = Language::English);
