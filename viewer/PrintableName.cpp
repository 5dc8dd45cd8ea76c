#include "PrintableName.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Utf8.h"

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
