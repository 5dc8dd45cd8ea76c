#include <string>

#include <gtest/gtest.h>

#include "Utf8.h"

namespace {

// One to four bytes: each length's first and last code, and a surrogate's
// code, which the Windows names keep as if it were a character.
TEST(Utf8, EachCodeTakesTheBytesOfItsRange)
{
    const struct {
        unsigned code;
        std::string utf8;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE3, "\xC3\xA3"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD800, "\xED\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        std::string out = "x";
        AppendUtf8(out, c.code);
        EXPECT_EQ(out, "x" + c.utf8) << std::hex << c.code;
    }
}

} // namespace
