// The reader's reasons in words, beside their table (BmpReader.h): their
// names, their plain words, and a refusal described with the value refused.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "BmpSystem.h"
#include "BmpTesting.h"
#include "PictureFormat.h"

namespace {

struct ReasonRow {
    const char* name;
    Words text;
    Words withValue;
};

constexpr ReasonRow kReasons[] = {
#define QUORVEL_BMP_ERROR_ROW(name, text, portuguese, withValue, portugueseWithValue) \
    {#name, {text, portuguese}, {withValue, portugueseWithValue}},
    QUORVEL_BMP_ERRORS(QUORVEL_BMP_ERROR_ROW)
#undef QUORVEL_BMP_ERROR_ROW
};

// The words of the system's refusals that users meet most, by CommonRefusal.
constexpr Words kCommonRefusals[] = {
    {"", ""},
    {"no such file", "arquivo não encontrado"},
    {"permission denied", "permissão negada"},
    {"the name is not valid Unicode, so it is not opened", "o nome não é Unicode válido, então não é aberto"},
};

const ReasonRow& Reason(BmpError error)
{
    return kReasons[size_t(error)];
}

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

} // namespace

const char* BmpErrorName(BmpError error)
{
    return Reason(error).name;
}

const char* BmpErrorText(BmpError error)
{
    return Reason(error).text.In(Language::English);
}

std::string DescribeBmpRefusal(const BmpDecodeResult& result, Language language)
{
    if (result.error == BmpError::CannotOpen) {
        if (const CommonRefusal common = CommonRefusalOf(result.systemError); common != CommonRefusal::Other)
            return kCommonRefusals[size_t(common)].In(language);
    }
    const ReasonRow& reason = Reason(result.error);
    // A refusal recorded without the header's size says it without one.
    const bool sized = result.error != BmpError::TooLarge || result.width > 0;
    if (const char* withValue = reason.withValue.In(language); *withValue && sized) {
        std::string value;
        if (result.error == BmpError::BadSignature)
            value = SignatureText(result.refusedValue);
        else if (result.error == BmpError::TooLarge)
            value = std::to_string(result.width) + " x " + std::to_string(result.height);
        else if (const char* format = PictureFormatName(PictureFormat(result.refusedValue));
                 result.error == BmpError::OtherPicture && format)
            // English names the format with its article; Portuguese's words
            // hold theirs ("uma imagem").
            value = language == Language::Portuguese ? format
                                                     : std::string(std::strchr("AEIOU", format[0]) ? "an " : "a ") + format;
        else
            value = std::to_string(result.refusedValue);
        char text[200];
        std::snprintf(text, sizeof text, withValue, value.c_str());
        return text;
    }
    std::string described = reason.text.In(language);
    if (result.systemError != 0) {
        // The system's words start a sentence; here they end one.
        std::string system = SystemErrorText(result.systemError);
        if (!system.empty())
            system[0] = char(std::tolower(uint8_t(system[0])));
        described += ": " + system;
    }
    return described;
}
