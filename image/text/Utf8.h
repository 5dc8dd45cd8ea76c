// The one UTF-8 encoder and decoder: the viewer's console writes ISO
// 8859-1 letters with it, the Windows files names kept from UTF-16; names
// are checked and read with it, to be shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Appends code, a code point (or a lone surrogate, which the Windows names
// keep as if it were one), in UTF-8: one to four bytes.
inline void AppendUtf8(std::string& utf8, unsigned code)
{
    if (code < 0x80) {
        utf8 += char(code);
        return;
    }
    if (code < 0x800) {
        utf8 += char(0xC0 | code >> 6);
    } else if (code < 0x10000) {
        utf8 += char(0xE0 | code >> 12);
        utf8 += char(0x80 | (code >> 6 & 0x3F));
    } else {
        utf8 += char(0xF0 | code >> 18);
        utf8 += char(0x80 | (code >> 12 & 0x3F));
        utf8 += char(0x80 | (code >> 6 & 0x3F));
    }
    utf8 += char(0x80 | (code & 0x3F));
}

// ISO 8859-1 text in UTF-8: its bytes are the first 256 code points.
inline std::string Utf8FromLatin1(const char* latin1)
{
    std::string utf8;
    for (const char* c = latin1; *c; ++c)
        AppendUtf8(utf8, static_cast<unsigned char>(*c));
    return utf8;
}

// The length of the UTF-8 sequence starting at text[at], or 0 when the bytes
// there are no character: a stray continuation byte, a sequence cut short,
// an overlong or surrogate form.
inline size_t Utf8CharacterLength(const std::string& text, size_t at)
{
    const uint8_t lead = uint8_t(text[at]);
    size_t length;
    uint8_t low = 0x80, high = 0xBF; // the second byte's range, narrower after some leads
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const uint8_t byte = uint8_t(text[at + i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// The code point of the sequence of that length at text[at].
inline uint32_t DecodeUtf8(const std::string& text, size_t at, size_t length)
{
    static constexpr uint8_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t code = uint8_t(text[at]) & kLeadBits[length];
    for (size_t i = 1; i < length; ++i)
        code = code << 6 | (uint8_t(text[at + i]) & 0x3F);
    return code;
}
