// The one UTF-8 encoder: the viewer's console writes ISO 8859-1 letters
// with it, the Windows files names kept from UTF-16.
#pragma once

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
