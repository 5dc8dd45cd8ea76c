#include <gtest/gtest.h>

#include "System.h"
#include "TestSystem.h"

namespace {

// A Windows console is given characters, whatever its code page: the
// messages' "ã" (the byte 0xE3, which code page 850, Western Europe's
// default, shows as "Ò"), and names in any script, letters that ISO 8859-1
// lacks (Š, €) among them. The code page itself is left as it was.
TEST(Console, AWindowsConsoleShowsLettersOfEveryScript)
{
    constexpr unsigned kWesternEurope = 850;
    if (!fixtures::UseNewConsole(kWesternEurope))
        GTEST_SKIP() << "this system's terminals have no code page to set; the Windows build runs this test";
    PrepareConsole();
    WriteMessage("Imagem n\xE3o encontrada.\n");
    EXPECT_TRUE(WriteText(stdout, "quorvel: \xC5\xA0\xE2\x82\xAC \xCE\xA9mega \xCE\xA6\xCF\x89\xCF\x84\xCE\xBF.bmp\n"));
    EXPECT_EQ(fixtures::ConsoleScreen(),
              "Imagem n\xC3\xA3o encontrada.\n"
              "quorvel: \xC5\xA0\xE2\x82\xAC \xCE\xA9mega \xCE\xA6\xCF\x89\xCF\x84\xCE\xBF.bmp\n\n");
    EXPECT_EQ(fixtures::ConsoleCodePage(), kWesternEurope);
}

} // namespace
