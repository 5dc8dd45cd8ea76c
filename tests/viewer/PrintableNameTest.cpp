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
        {"\xC2\x9B"
         "2J",
         "\\u{009B}2J",
         "\xC2\\x9B"
         "2J"},
        // Û, Ü and Ý are letters in UTF-8; their second bytes alone are C1
        // controls, 0x9B a command's start.
        {"x\xC3\x9B"
         "31m\xC3\x9C\xC3\x9D",
         "x\xC3\x9B"
         "31m\xC3\x9C\xC3\x9D",
         "x\xC3\\x9B31m\xC3\\x9C\xC3\\x9D"},
        // Cut short, overlong, a surrogate, past U+10FFFF, a stray continuation.
        {"\xE2\x82", "\\xE2\\x82", "\xE2\\x82"},
        {"\xC0\xAF", "\\xC0\\xAF", "\xC0\xAF"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80", "\xED\xA0\\x80"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", "\xF4\\x90\\x80\\x80"},
        {"\xBF", "\\xBF", "\xBF"},
        // Lead bytes that no UTF-8 character has.
        {"\xF5\x80\x80\x80", "\\xF5\\x80\\x80\\x80", "\xF5\\x80\\x80\\x80"},
        {"\xF7\xBF\xBF\xBF", "\\xF7\\xBF\\xBF\\xBF", "\xF7\xBF\xBF\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintableName(c.name, true), c.utf8) << c.utf8;
        EXPECT_EQ(PrintableName(c.name, false), c.singleByte) << c.singleByte;
    }
}

// In UTF-8, what shows nothing or steers the text is escaped by code point:
// one row for each range of the table, at its ends. A name that a
// right-to-left override would turn around stays as it reads.
TEST(PrintableName, InvisibleCharactersAreEscapedByCodePoint)
{
    const struct {
        std::string name, shown;
    } cases[] = {
        {"\xC2\x80|\xC2\x9F", "\\u{0080}|\\u{009F}"}, // C1 controls
        {"\xC2\xAD", "\\u{00AD}"},                    // soft hyphen
        {"\xD8\x80|\xD8\x85", "\\u{0600}|\\u{0605}"}, // Arabic number signs
        {"\xD8\x9C", "\\u{061C}"},                    // Arabic letter mark
        {"\xDB\x9D", "\\u{06DD}"},
        {"\xDC\x8F", "\\u{070F}"},
        {"\xE0\xA2\x90|\xE0\xA2\x91", "\\u{0890}|\\u{0891}"},
        {"\xE0\xA3\xA2", "\\u{08E2}"},
        {"\xCD\x8F", "\\u{034F}"},                            // combining grapheme joiner
        {"\xE1\x85\x9F|\xE1\x85\xA0", "\\u{115F}|\\u{1160}"}, // Hangul fillers
        {"\xE1\x9E\xB4|\xE1\x9E\xB5", "\\u{17B4}|\\u{17B5}"}, // Khmer inherent vowels
        {"\xE1\xA0\x8B|\xE1\xA0\x8F", "\\u{180B}|\\u{180F}"}, // Mongolian selectors, separator
        {"\xE2\x80\x8B|\xE2\x80\x8F", "\\u{200B}|\\u{200F}"}, // zero widths, marks
        {"\xE2\x80\xA8|\xE2\x80\xAE", "\\u{2028}|\\u{202E}"}, // separators, embeddings, overrides
        {"\xE2\x81\xA0|\xE2\x81\xAF", "\\u{2060}|\\u{206F}"}, // word joiner to deprecated formats
        {"\xE3\x85\xA4", "\\u{3164}"},                        // Hangul filler
        {"\xEF\xB8\x80|\xEF\xB8\x8F", "\\u{FE00}|\\u{FE0F}"}, // variation selectors
        {"\xEF\xBB\xBF", "\\u{FEFF}"},                        // byte order mark
        {"\xEF\xBE\xA0", "\\u{FFA0}"},                        // halfwidth Hangul filler
        {"\xEF\xBF\xB0|\xEF\xBF\xBB", "\\u{FFF0}|\\u{FFFB}"}, // unassigned, annotation
        {"\xF0\x91\x82\xBD", "\\u{110BD}"},
        {"\xF0\x91\x83\x8D", "\\u{110CD}"},
        {"\xF0\x93\x90\xB0|\xF0\x93\x90\xBF", "\\u{13430}|\\u{1343F}"}, // Egyptian format controls
        {"\xF0\x9B\xB2\xA0|\xF0\x9B\xB2\xA3", "\\u{1BCA0}|\\u{1BCA3}"}, // shorthand format controls
        {"\xF0\x9D\x85\xB3|\xF0\x9D\x85\xBA", "\\u{1D173}|\\u{1D17A}"}, // musical format controls
        {"\xF3\xA0\x80\x80|\xF3\xA0\xBF\xBF", "\\u{E0000}|\\u{E0FFF}"}, // tags, variation selectors
        {"a\xF3\xA0\x84\x80"
         "b",
         "a\\u{E0100}b"}, // a selector, as ab reads
        // Just outside the ranges: text.
        {"\xC2\xA0\xC2\xAC\xC2\xAE\xE2\x80\x8A\xE2\x80\xAF\xEF\xBF\xBC",
         "\xC2\xA0\xC2\xAC\xC2\xAE\xE2\x80\x8A\xE2\x80\xAF\xEF\xBF\xBC"},
        {"photo\xE2\x80\xAEpmb.exe", "photo\\u{202E}pmb.exe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintableName(c.name, true), c.shown) << c.shown;
}

} // namespace
