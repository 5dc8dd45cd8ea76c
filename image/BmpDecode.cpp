#include "BmpHeader.h"

BmpDecodeResult DecodeBmp(const uint8_t* bytes, size_t length)
{
    BmpHeader header;
    if (BmpError e = ParseBmpHeader(bytes, length, length, header); e != BmpError::None)
        return {nullptr, e};
    AUX_RGBImageRec* record = NewPixelRecord(header.width, header.height);
    if (!record)
        return {nullptr, BmpError::OutOfMemory};
    if (BmpError e = DecodeBmpPixels(header, bytes + header.pixelOffset, record); e != BmpError::None) {
        DeletePixelRecord(record);
        return {nullptr, e};
    }
    return {record, BmpError::None};
}

const char* BmpErrorName(BmpError error)
{
    switch (error) {
    case BmpError::None: return "None";
    case BmpError::TruncatedHeader: return "TruncatedHeader";
    case BmpError::BadSignature: return "BadSignature";
    case BmpError::UnknownHeaderSize: return "UnknownHeaderSize";
    case BmpError::BadWidth: return "BadWidth";
    case BmpError::BadHeight: return "BadHeight";
    case BmpError::BadPlanes: return "BadPlanes";
    case BmpError::UnsupportedBitDepth: return "UnsupportedBitDepth";
    case BmpError::UnknownCompression: return "UnknownCompression";
    case BmpError::CompressionDepthMismatch: return "CompressionDepthMismatch";
    case BmpError::EmbeddedJpeg: return "EmbeddedJpeg";
    case BmpError::EmbeddedPng: return "EmbeddedPng";
    case BmpError::Os2Huffman: return "Os2Huffman";
    case BmpError::Os2Rle24: return "Os2Rle24";
    case BmpError::TopDownRunLength: return "TopDownRunLength";
    case BmpError::BadBitMasks: return "BadBitMasks";
    case BmpError::TooLarge: return "TooLarge";
    case BmpError::BadPixelOffset: return "BadPixelOffset";
    case BmpError::TruncatedPixels: return "TruncatedPixels";
    case BmpError::RunOutsidePicture: return "RunOutsidePicture";
    case BmpError::OutOfMemory: return "OutOfMemory";
    }
    return "?";
}
