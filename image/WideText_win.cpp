/*
 * Converts names with the system's strict conversions, each called twice: once to measure, once to
 * fill a string of that size. When the strict conversion to UTF-8 fails, a hand-written encoder
 * takes over and keeps lone surrogates. The way back has no such fallback, so their bytes are
 * refused there.
 */
#include "WideText_win.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

constexpr unsigned kHighSurrogate = 0xD800, kLowSurrogate = 0xDC00, kLastSurrogate = 0xDFFF;

bool IsHigh(unsigned unit) { return unit >= kHighSurrogate && unit < kLowSurrogate; }
bool IsLow(unsigned unit) { return unit >= kLowSurrogate && unit <= kLastSurrogate; }

// The first byte tells the length, and each later one carries six bits: 0x3A9 becomes CE A9.
void AppendUtf8(std::string& utf8, unsigned code)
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

// Pairs as code points, and a lone surrogate as if it were one.
std::string KeepingLoneSurrogates(const std::wstring& wide)
{
    std::string utf8;
    for (size_t i = 0; i < wide.size(); ++i) {
        const unsigned unit = unsigned(wide[i]);
        if (IsHigh(unit) && i + 1 < wide.size() && IsLow(unsigned(wide[i + 1]))) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the low half is then skipped.
            AppendUtf8(utf8, 0x10000 + ((unit - kHighSurrogate) << 10) + (unsigned(wide[i + 1]) - kLowSurrogate));
            ++i;
        } else {
            // A lone D800 falls in the three-byte range and becomes ED A0 80.
            AppendUtf8(utf8, unit);
        }
    }
    return utf8;
}

} // namespace

std::string Utf8FromWide(const std::wstring& wide)
{
    if (wide.empty())
        return std::string();
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), int(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    if (length <= 0)
        return KeepingLoneSurrogates(wide);
    std::string utf8(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), int(wide.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

bool WideFromUtf8(const std::string& utf8, std::wstring& wide)
{
    wide.clear();
    // The system call fails on a length of 0, which would make an empty string look like invalid
    // UTF-8.
    if (utf8.empty())
        return true;
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
    // On failure wide stays empty, as cleared above.
    if (length <= 0)
        return false;
    wide.resize(size_t(length));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), wide.data(), length);
    return true;
}
