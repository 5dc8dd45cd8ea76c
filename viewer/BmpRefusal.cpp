#include "BmpRefusal.h"

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "Sentences.h"
#include "bmp/BmpSystem.h"
#include "bmp/PictureFormat.h"

namespace {

// Each reason's words (Sentences.tsv's rows kReasonNAME), by BmpError.
constexpr const Words* kReasons[] = {
#define QUORVEL_BMP_ERROR_ROW(name) &sentences::kReason##name,
    QUORVEL_BMP_ERRORS(QUORVEL_BMP_ERROR_ROW)
#undef QUORVEL_BMP_ERROR_ROW
};

// The words of the system's refusals that users meet most, by CommonRefusal.
constexpr const Words* kCommonRefusals[] = {nullptr, &sentences::kNoSuchFile, &sentences::kPermissionDenied,
                                            &sentences::kNameNotUnicode};

// The reasons that show the refused field as a number, with their words.
struct NumberRow {
    BmpError error;
    const Words* words;
};
constexpr NumberRow kWithNumber[] = {
    {BmpError::UnknownHeaderSize, &sentences::kReasonUnknownHeaderSizeWithValue},
    {BmpError::BadPlanes, &sentences::kReasonBadPlanesWithValue},
    {BmpError::UnsupportedBitDepth, &sentences::kReasonUnsupportedBitDepthWithValue},
    {BmpError::UnknownCompression, &sentences::kReasonUnknownCompressionWithValue},
};

// The signature's two bytes as C would write them, as the file shows them.
std::string SignatureText(uint32_t value)
{
    std::string shown;
    for (const uint8_t byte : {uint8_t(value), uint8_t(value >> 8)}) {
        if (std::isprint(byte) && byte != '"' && byte != '\\') {
            shown += char(byte);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

// The words around the refused value, and the value as they show it, for a
// reason whose refused field is worth showing; null for the others.
const Words* WithValue(const BmpDecodeResult& result, Language language, std::string& value)
{
    switch (result.error) {
    case BmpError::BadSignature:
        value = SignatureText(result.refusedValue);
        return &sentences::kReasonBadSignatureWithValue;
    case BmpError::OtherPicture:
        // English names the format with its article; Portuguese's words
        // hold theirs ("uma imagem").
        if (const char* format = PictureFormatName(PictureFormat(result.refusedValue)); !format)
            value = std::to_string(result.refusedValue);
        else if (language == Language::Portuguese)
            value = format;
        else
            value = std::string(std::strchr("AEIOU", format[0]) ? "an " : "a ") + format;
        return &sentences::kReasonOtherPictureWithValue;
    case BmpError::TooLarge:
        // A refusal recorded without the header's size says it without one.
        if (result.width <= 0)
            return nullptr;
        value = std::to_string(result.width) + " x " + std::to_string(result.height);
        return &sentences::kReasonTooLargeWithValue;
    default:
        for (const NumberRow& row : kWithNumber) {
            if (row.error == result.error) {
                value = std::to_string(result.refusedValue);
                return row.words;
            }
        }
        return nullptr;
    }
}

} // namespace

std::string DescribeBmpRefusal(const BmpDecodeResult& result, Language language)
{
    if (result.error == BmpError::CannotOpen) {
        if (const CommonRefusal common = CommonRefusalOf(result.systemError); common != CommonRefusal::Other)
            return kCommonRefusals[size_t(common)]->In(language);
    }
    std::string value;
    if (const Words* withValue = WithValue(result, language, value))
        return Fill(*withValue, language, value.c_str());
    std::string described = kReasons[size_t(result.error)]->In(language);
    if (result.systemError != 0) {
        // The system's words start a sentence; here they end one.
        std::string system = SystemErrorText(result.systemError);
        if (!system.empty())
            system[0] = char(std::tolower(uint8_t(system[0])));
        described += ": " + system;
    }
    return described;
}
