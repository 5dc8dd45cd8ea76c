#include "PrintableName.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

constexpr uint8_t kEscape = 0x1B, kDelete = 0x7F;
// C1 control codes, 0x80 to 0x9F where each byte stands alone: some
// terminals take 0x9B as the start of a command.
constexpr uint8_t kFirstC1 = 0x80, kLastC1 = 0x9F;

struct CodeRange {
    uint32_t first, last;
};

// What shows nothing or steers the text rather than being read: C1
// controls, bidirectional controls (U+202E turns the rest of a line
// around), zero widths, tags, line and paragraph separators, and what
// Unicode lets print as nothing (Hangul fillers, variation selectors).
constexpr CodeRange kInvisible[] = {
#include "InvisibleCharacters.inc"
};

bool IsInvisible(uint32_t code)
{
    const CodeRange* after = std::upper_bound(std::begin(kInvisible), std::end(kInvisible), code,
                                              [](uint32_t c, const CodeRange& range) { return c < range.first; });
    return after != std::begin(kInvisible) && code <= (after - 1)->last;
}

void AppendEscaped(std::string& out, uint8_t byte)
{
    switch (byte) {
    case kEscape: out += "\\e"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    out += text;
}

bool IsControl(uint8_t byte) { return byte < 0x20 || byte == kDelete; }

// The length of the UTF-8 sequence starting at name[at], or 0 when the bytes
// there are no character: a stray continuation byte, a sequence cut short,
// an overlong or surrogate form.
size_t Utf8CharacterLength(const std::string& name, size_t at)
{
    const uint8_t lead = uint8_t(name[at]);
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
    if (name.size() - at < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const uint8_t byte = uint8_t(name[at + i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

uint32_t DecodeUtf8(const std::string& name, size_t at, size_t length)
{
    static constexpr uint8_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t code = uint8_t(name[at]) & kLeadBits[length];
    for (size_t i = 1; i < length; ++i)
        code = code << 6 | (uint8_t(name[at + i]) & 0x3F);
    return code;
}

} // namespace

std::string PrintableName(const std::string& name, bool utf8)
{
    std::string out;
    for (size_t at = 0; at < name.size();) {
        const uint8_t byte = uint8_t(name[at]);
        if (byte < kFirstC1) {
            if (IsControl(byte))
                AppendEscaped(out, byte);
            else
                out += char(byte);
            ++at;
        } else if (!utf8) {
            if (byte <= kLastC1)
                AppendEscaped(out, byte);
            else
                out += char(byte);
            ++at;
        } else if (const size_t length = Utf8CharacterLength(name, at)) {
            if (const uint32_t code = DecodeUtf8(name, at, length); IsInvisible(code)) {
                char text[12];
                std::snprintf(text, sizeof text, "\\u{%04X}", unsigned(code));
                out += text;
            } else {
                out.append(name, at, length);
            }
            at += length;
        } else {
            AppendEscaped(out, byte);
            ++at;
        }
    }
    return out;
}
