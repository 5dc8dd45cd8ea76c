#include <gtest/gtest.h>

#include "Console.h"
#include "TestSystem.h"

namespace {

// The messages' "ã" is the byte 0xE3: a Windows console shows it as "ã" in
// ISO 8859-1 (28591) and Windows-1252, and as "Ò" in 850, Western Europe's
// default.
TEST(Console, AWindowsConsoleShowsTheMessagesLetters)
{
    constexpr unsigned kWesternEurope = 850, kLatin1 = 28591, kWindowsLatin1 = 1252;
    if (!fixtures::UseNewConsole(kWesternEurope))
        GTEST_SKIP() << "this system's terminals have no code page to set; the Windows build runs this test";
    PrepareConsole();
    const unsigned shown = fixtures::ConsoleCodePage();
    EXPECT_TRUE(shown == kLatin1 || shown == kWindowsLatin1) << shown;
}

} // namespace
