#include "PictureFormat.h"

#include <cstring>

namespace {

bool StartsWith(const uint8_t* bytes, size_t length, const char* signature, size_t signatureLength)
{
    return length >= signatureLength && std::memcmp(bytes, signature, signatureLength) == 0;
}

template <size_t N>
bool StartsWith(const uint8_t* bytes, size_t length, const char (&signature)[N])
{
    return StartsWith(bytes, length, signature, N - 1); // without the string's terminating zero
}

uint32_t ReadBigEndianU32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// HEIC and AVIF are both ISO media files: a leading "ftyp" box whose major
// and compatible brands say what it holds (a generic "mif1" major brand is
// common, with the real one among the compatible brands). A video file has
// other brands and stays unknown.
constexpr size_t kBoxTypeAt = 4, kMajorBrandAt = 8, kCompatibleBrandsAt = 16, kBrandBytes = 4;

PictureFormat BrandFormat(const uint8_t* brand)
{
    static const struct {
        char brand[kBrandBytes + 1];
        PictureFormat format;
    } kBrands[] = {
        {"avif", PictureFormat::Avif}, {"avis", PictureFormat::Avif}, {"heic", PictureFormat::Heic},
        {"heix", PictureFormat::Heic}, {"heim", PictureFormat::Heic}, {"heis", PictureFormat::Heic},
        {"hevc", PictureFormat::Heic}, {"hevx", PictureFormat::Heic},
    };
    for (const auto& known : kBrands) {
        if (std::memcmp(brand, known.brand, kBrandBytes) == 0)
            return known.format;
    }
    return PictureFormat::Unknown;
}

PictureFormat IsoMediaFormat(const uint8_t* bytes, size_t length)
{
    if (length < kCompatibleBrandsAt || std::memcmp(bytes + kBoxTypeAt, "ftyp", kBrandBytes) != 0)
        return PictureFormat::Unknown;
    if (const PictureFormat major = BrandFormat(bytes + kMajorBrandAt); major != PictureFormat::Unknown)
        return major;
    const uint64_t boxEnd = ReadBigEndianU32(bytes);
    for (uint64_t at = kCompatibleBrandsAt; at + kBrandBytes <= boxEnd && at + kBrandBytes <= length;
         at += kBrandBytes) {
        if (const PictureFormat compatible = BrandFormat(bytes + at); compatible != PictureFormat::Unknown)
            return compatible;
    }
    return PictureFormat::Unknown;
}

// WebP is a RIFF file, as WAV and AVI are: only its form type tells.
constexpr size_t kRiffFormAt = 8;

} // namespace

PictureFormat RecognisePictureFormat(const uint8_t* bytes, size_t length)
{
    if (StartsWith(bytes, length, "\xFF\xD8\xFF"))
        return PictureFormat::Jpeg;
    if (StartsWith(bytes, length, "\x89PNG\r\n\x1A\n"))
        return PictureFormat::Png;
    if (StartsWith(bytes, length, "GIF87a") || StartsWith(bytes, length, "GIF89a"))
        return PictureFormat::Gif;
    // Little- and big-endian, classic and BigTIFF.
    if (StartsWith(bytes, length, "II*\0", 4) || StartsWith(bytes, length, "MM\0*", 4) ||
        StartsWith(bytes, length, "II+\0", 4) || StartsWith(bytes, length, "MM\0+", 4))
        return PictureFormat::Tiff;
    if (StartsWith(bytes, length, "RIFF") && length >= kRiffFormAt + 4 &&
        std::memcmp(bytes + kRiffFormAt, "WEBP", 4) == 0)
        return PictureFormat::WebP;
    return IsoMediaFormat(bytes, length);
}

const char* PictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Png: return "PNG";
    case PictureFormat::Gif: return "GIF";
    case PictureFormat::Tiff: return "TIFF";
    case PictureFormat::WebP: return "WebP";
    case PictureFormat::Heic: return "HEIC";
    case PictureFormat::Avif: return "AVIF";
    case PictureFormat::Unknown: break;
    }
    return nullptr;
}
