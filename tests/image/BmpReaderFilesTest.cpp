// The reader's tests of files: what is not a regular file, names in any
// script, a file that shrinks while read, and the words of a refusal.
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bmp/BmpSystem.h"
#include "BmpReaderChecks.h"
#include "BmpRefusal.h"
#include "ScriptNames.h"
#include "TestSentences.h"
#include "TestSystem.h"

namespace {

using namespace bmp_checks;

TEST(BmpReaderFiles, WhatIsNotARegularFileIsRefusedWithItsReason)
{
    const fixtures::Pipe pipe("pipe.bmp");
    ASSERT_TRUE(pipe.Made());
    const struct {
        std::string path;
        BmpError error;
        std::string described;
    } cases[] = {
        {"/no/such/file.bmp", BmpError::CannotOpen, "no such file"},
        {fixtures::TemporaryFolder(), BmpError::NotAFile, "not a regular file"},
        {pipe.Path(), BmpError::NotAFile, "not a regular file"}, // nobody writes to it: opening must not wait
        {fixtures::NullDevice(), BmpError::NotAFile, "not a regular file"},
    };
    for (const auto& c : cases) {
        const BmpDecodeResult result = ReadBmpFile(c.path.c_str());
        EXPECT_EQ(result.record, nullptr) << c.path;
        EXPECT_EQ(BmpErrorName(result.error), std::string(BmpErrorName(c.error))) << c.path;
        EXPECT_EQ(DescribeBmpRefusal(result), c.described) << c.path;
        EXPECT_EQ(auxDIBImageLoadA(c.path.c_str()), nullptr) << c.path;
    }
}

// A name is read as itself, in any script, or refused: never as the file
// that a code page's nearest letters would name (Windows maps a narrow
// name's missing letters to look-alikes: Ω to O, a fullwidth backslash to a
// folder's). Each real file is 5 x 3 and each look-alike beside it 2 x 2.
TEST(BmpReaderFiles, NamesInAnyScriptAreReadAsThemselves)
{
    const Bytes real = ValidFile();
    Bmp decoy;
    decoy.width = decoy.height = 2;
    decoy.pixels = PackRows(2, 2, 24, Colour);
    const fixtures::TempFolder folder("names");
    for (const fixtures::ScriptName& c : fixtures::ScriptNames()) {
        const fixtures::TempFile file("names/" + c.name, real);
        const std::unique_ptr<fixtures::TempFile> lookAlike(
            c.lookAlike.empty() ? nullptr : new fixtures::TempFile("names/" + c.lookAlike, Build(decoy)));
        const BmpDecodeResult result = ReadBmpFile(file.c_str());
        ASSERT_NE(result.record, nullptr) << c.name << ": " << DescribeBmpRefusal(result);
        EXPECT_EQ(result.record->sizeX, 5) << c.name;
        DeletePixelRecord(result.record);
    }
}

// Windows allows a lone surrogate in a name, which no UTF-8 spells: it comes
// to the reader in UTF-8's form of its code, and is refused rather than read
// as the file with U+FFFD in its place.
TEST(BmpReaderFiles, ANameWithALoneSurrogateIsRefused)
{
    if (!fixtures::NamesAreUtf16())
        GTEST_SKIP() << Say(test_sentences::kSkipNamesAreBytes);
    const fixtures::TempFolder folder("surrogate");
    const std::wstring wideFolder = fixtures::FileSystemPath(folder.Path()).wstring() + L"\\";
    std::ofstream(std::filesystem::path(wideFolder + L"\xD800x.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(ValidFile().data()), long(ValidFile().size()));
    const fixtures::TempFile replacement("surrogate/\xEF\xBF\xBDx.bmp", ValidFile()); // U+FFFD
    const std::string named = folder.Path() + "/\xED\xA0\x80x.bmp";
    const BmpDecodeResult result = ReadBmpFile(named.c_str());
    EXPECT_EQ(result.record, nullptr);
    EXPECT_EQ(DescribeBmpRefusal(result), "the name is not valid Unicode, so it is not opened");
}

// A file cut short after it was opened and measured: a read past its new end
// finds nothing, which ends the read as a failure at once (never a loop
// waiting for bytes), with no system error, so that the reader says the file
// ends early.
TEST(BmpReaderFiles, AFileThatShrinksAfterOpeningEndsTheRead)
{
    const Bytes valid = ValidFile();
    const fixtures::TempFile file("shrinks.bmp", valid);
    RegularFile opened(file.c_str());
    ASSERT_EQ(opened.State(), RegularFile::Opening::Opened);
    ASSERT_EQ(opened.Length(), valid.size());
    std::filesystem::resize_file(fixtures::FileSystemPath(file.Path()), 10);
    std::vector<uint8_t> into(valid.size());
    EXPECT_FALSE(opened.ReadAt(0, valid.size(), into.data()));
    EXPECT_EQ(opened.SystemError(), 0);
    EXPECT_FALSE(opened.ReadAt(20, 4, into.data()));
    EXPECT_EQ(opened.SystemError(), 0);
    EXPECT_TRUE(opened.ReadAt(0, 10, into.data()));
    EXPECT_EQ(into[0], 'B');
}

TEST(BmpReaderFiles, RefusalsAreDescribedInPlainWords)
{
    const Bytes valid = ValidFile();
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1};
    const struct {
        const char* what;
        Bytes file;
        std::string text;
    } cases[] = {
        {"a PNG file", png, "not a BMP file but a PNG picture; save it as BMP"},
        {"an AVIF file",
         {0, 0, 0, 0x14, 'f', 't', 'y', 'p', 'a', 'v', 'i', 'f', 0, 0, 0, 0, 'a', 'v', 'i', 'f'},
         "not a BMP file but an AVIF picture; save it as BMP"},
        {"two bytes of a JPEG", {0xFF, 0xD8}, "not a BMP file (signature \"\\xFF\\xD8\")"},
        {"two zero bytes", {0, 0}, "not a BMP file (signature \"\\x00\\x00\")"},
        {"one byte", {0xFF}, "the file ends inside its headers"},
        {"64 bits", WithU16(valid, 28, 64), "64 bits per pixel are not supported"},
        {"cut short", Bytes(valid.begin(), valid.end() - 20), "the file ends inside the pixel data"},
        {"compression 9", WithU32(valid, 30, 9), "compression 9 is unknown"},
        {"header of 66 bytes", WithU32(valid, 14, 66), "an info header of 66 bytes belongs to no BMP version"},
        {"2 planes", WithU16(valid, 26, 2), "2 colour planes, where a BMP file has 1"},
        // The limit counts pixels: one column of them is refused too.
        {"1 x 67108865", WithU32(WithU32(valid, 18, 1), 22, 67108865),
         "the picture is too large: 1 x 67108865 pixels, more than 8192 x 8192 (67108864)"},
        {"8192 x -8193, top-down", WithU32(WithU32(valid, 18, 8192), 22, uint32_t(-8193)),
         "the picture is too large: 8192 x 8193 pixels, more than 8192 x 8192 (67108864)"},
    };
    for (const auto& c : cases) {
        const fixtures::TempFile file("described.bmp", c.file);
        EXPECT_EQ(auxDIBImageLoadA(file.c_str()), nullptr) << c.what;
        EXPECT_EQ(DescribeBmpRefusal(BmpLastFailure()), c.text) << c.what;
    }
    EXPECT_EQ(auxDIBImageLoadA("/no/such/file.bmp"), nullptr);
    EXPECT_EQ(DescribeBmpRefusal(BmpLastFailure()), "no such file");

    const fixtures::TempFile good("good.bmp", valid);
    AUX_RGBImageRec* record = auxDIBImageLoadA(good.c_str());
    EXPECT_NE(record, nullptr);
    EXPECT_EQ(BmpLastFailure().error, BmpError::None);
    DeletePixelRecord(record);
}

// A system's refusal that users seldom meet is given in the system's own
// words, which end the line: lower case first, no full stop or line break
// (POSIX's ENOTDIR, Windows' ERROR_DIRECTORY).
TEST(BmpReaderFiles, TheSystemsOwnWordsEndTheLine)
{
    const int uncommon = fixtures::NamesAreUtf16() ? 267 : ENOTDIR;
    const std::string text = DescribeBmpRefusal({nullptr, BmpError::CannotOpen, uncommon});
    const std::string start = "the file cannot be opened: ";
    ASSERT_GT(text.size(), start.size()) << text;
    EXPECT_EQ(text.substr(0, start.size()), start) << text;
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(text[start.size()]))) << text;
    EXPECT_EQ(text.find_first_of(".\r\n"), std::string::npos) << text;
}

} // namespace
