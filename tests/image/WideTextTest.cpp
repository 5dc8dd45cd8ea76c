// Windows' UTF-16 names in UTF-8: built and run on Windows only.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "TempFile.h"
#include "TestSystem.h"
#include "bmp/BmpSystem.h"

namespace {

TEST(WideText, NamesKeepEveryCharacterAndALoneSurrogateStaysRefusable)
{
    const struct {
        std::wstring wide;
        std::string utf8;
    } cases[] = {
        {L"EAGLE.BMP", "EAGLE.BMP"},
        {L"\u00C1rea \u03A9mega \u7167\u7247", "\xC3\x81rea \xCE\xA9mega \xE7\x85\xA7\xE7\x89\x87"},
        {L"\xD83D\xDE00.bmp", "\xF0\x9F\x98\x80.bmp"}, // a pair: one character, U+1F600
        {L"\xD800x.bmp", "\xED\xA0\x80x.bmp"},         // lone, high
        {L"x\xDC00", "x\xED\xB0\x80"},                 // lone, low
        // Each length's last and first code, beside a lone surrogate, which
        // sends the whole name through the project's own encoder.
        {L"\x07FF\x0800\xFFFF\xD800\xDC00\xD800", "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xED\xA0\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8FromWide(c.wide), c.utf8);

    std::wstring back;
    EXPECT_TRUE(WideFromUtf8("\xCE\xA9mega", back));
    EXPECT_EQ(back, L"\u03A9mega");
    EXPECT_FALSE(WideFromUtf8("\xED\xA0\x80x.bmp", back)); // no UTF-8 decoder takes a surrogate's code
}

// A temporary folder whose letters the ANSI code page lacks, as Windows
// gives TEMP in a user's folder such as C:\Users\João.
TEST(WideText, TheTestsFilesGoInATemporaryFolderOfAnyName)
{
    const std::string temp = fixtures::TemporaryFolder();
    const std::string folder = temp + std::to_string(fixtures::ProcessId()) + "-Jo\xC3\xA3o \xCE\xBE\\";
    std::filesystem::create_directory(fixtures::FileSystemPath(folder));
    fixtures::SetEnvironment("TEMP", folder.c_str());
    {
        const fixtures::TempFile file("picture.bmp", {'B', 'M'});
        EXPECT_EQ(file.Path().substr(0, folder.size()), folder);
        EXPECT_TRUE(std::filesystem::is_regular_file(fixtures::FileSystemPath(file.Path()))) << file.Path();
    }
    fixtures::SetEnvironment("TEMP", temp.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(fixtures::FileSystemPath(folder), ignored);
}

} // namespace
