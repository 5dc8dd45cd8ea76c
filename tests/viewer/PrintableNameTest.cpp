#include <string>

#include <gtest/gtest.h>

#include "PrintableName.h"

namespace {

// Each name as a UTF-8 system shows it, and as one with a single byte a
// character (Windows' ANSI code pages) does.
TEST(PrintableName, ControlsAndStrayBytesAreEscapedAndTextStays)
{
    const struct {
        std::string name, utf8, singleByte;
    } cases[] = {
        {"/home/me/my pictures/a.bmp", "/home/me/my pictures/a.bmp", "/home/me/my pictures/a.bmp"},
        {"C:\\Users\\Aluno\\foto.bmp", "C:\\Users\\Aluno\\foto.bmp", "C:\\Users\\Aluno\\foto.bmp"},
        {"\x1B]0;PWNED\a\x1B[?25l\x1B[8mx.bmp", "\\e]0;PWNED\\x07\\e[?25l\\e[8mx.bmp",
         "\\e]0;PWNED\\x07\\e[?25l\\e[8mx.bmp"},
        {"a\nb\rc\td\x7F.bmp", "a\\nb\\rc\\td\\x7F.bmp", "a\\nb\\rc\\td\\x7F.bmp"},
        // "Área" and "não" in UTF-8, and "Área" in Windows-1252.
        {"\xC3\x81rea/n\xC3\xA3o.bmp", "\xC3\x81rea/n\xC3\xA3o.bmp", "\xC3\\x81rea/n\xC3\xA3o.bmp"},
        {"\xC1rea.bmp", "\\xC1rea.bmp", "\xC1rea.bmp"},
        // U+20AC, U+1F600, and the C1 control U+009B (a command's start).
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", "\xE2\x82\xAC \xF0\x9F\x98\x80", "\xE2\\x82\xAC \xF0\\x9F\\x98\\x80"},
        {"\xC2\x9B" "2J", "\\xC2\\x9B2J", "\xC2\\x9B" "2J"},
        // Cut short, overlong, a surrogate, past U+10FFFF, a stray continuation.
        {"\xE2\x82", "\\xE2\\x82", "\xE2\\x82"},
        {"\xC0\xAF", "\\xC0\\xAF", "\xC0\xAF"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80", "\xED\xA0\\x80"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", "\xF4\\x90\\x80\\x80"},
        {"\xBF", "\\xBF", "\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintableName(c.name, true), c.utf8) << c.utf8;
        EXPECT_EQ(PrintableName(c.name, false), c.singleByte) << c.singleByte;
    }
}

} // namespace
