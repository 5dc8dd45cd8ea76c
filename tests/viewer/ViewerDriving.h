// The real viewer in its own X server, used as a person uses it: keys sent to
// its window, its pixels read back from the screen, its console and exit
// status checked. Expected pixels come from the picture generator, the
// tests' BMP writer and the integer threshold rule, never from the project's
// reader or conversion.
//
// With QUORVEL_WINDOWS_PROGRAM naming a quorvel.exe, the same tests drive
// that program under Wine, with the Wine folder "wine" beside it; Wine's
// windows are X windows like any other. With QUORVEL_ARM64_PROGRAM naming a
// viewer built for 64-bit ARM, they drive that viewer under qemu, its
// libraries in the arm64 Debian root the build names (QUORVEL_ARM64_ROOT).
//
// This header is what those tests share: the program under test and how it
// is started, the picture it must show, and the fixture that gives each test
// an X server of its own, and make screenshot's. The tests, by subject, are
// the Viewer*Test.cpp files beside it, ScreenshotTest.cpp and
// ScreenshotKeys_x11.cpp.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "BmpWriter.h"
#include "EaglePicture.h"
#include "Keys.h"
#include "PngFile.h"
#include "ScriptNames.h"
#include "TempFile.h"
#include "TestSentences.h"
#include "Window.h"
#include "XSession.h"

namespace driving {

using namespace xdrive;
using std::chrono::milliseconds;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr uint32_t kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr milliseconds kStartTimeout(20000), kDrawTimeout(10000), kExitTimeout(5000);
constexpr milliseconds kWindowManagerTimeout(60000);

// The program that the environment variable names, or null where it names
// none.
inline const char* ProgramNamedBy(const char* variable)
{
    const char* program = std::getenv(variable);
    return program && *program ? program : nullptr;
}

// The Windows program under test, or null for the Linux one.
inline const char* WindowsProgram() { return ProgramNamedBy("QUORVEL_WINDOWS_PROGRAM"); }

// The 64-bit ARM viewer under test, or null.
inline const char* Arm64Program() { return ProgramNamedBy("QUORVEL_ARM64_PROGRAM"); }

// The folder of the Windows build under test, with a slash at its end.
inline std::string WindowsBuildFolder()
{
    const std::string program = WindowsProgram();
    return program.substr(0, program.find_last_of('/') + 1);
}

// The console's text as the program writes it: a Windows program's standard
// streams are in text mode, so each line ends in "\r\n" there.
inline std::string Console(const std::string& text)
{
    if (!WindowsProgram())
        return text;
    std::string lines;
    for (const char c : text)
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return lines;
}

inline const std::string kLoaded = Console("Imagem carregada!\n");
inline const std::string kNotFound = Console("Imagem n\xE3o encontrada. Verifique o nome do Arquivo.\n"
                                             "Pressione ENTRE para encerrar.");
inline const std::string kNoBmpEnding = Console("ImageClass:Imagem inexistente !\n");

// The line after a refused photo that says how to make a BMP file of it,
// with each system's own tools.
inline std::string PhotoSteps()
{
    return WindowsProgram() ? "quorvel: to make a BMP file of a photo, open it in Paint, choose Resize, by pixels, to "
                              "at most 320 x 500, then Save as, 24-bit Bitmap; or use magick photo.jpg -auto-orient "
                              "-resize 320x500 photo.bmp\n"
                            : "quorvel: to make a BMP file of a photo: convert photo.jpg -auto-orient -resize 320x500 "
                              "photo.bmp (ImageMagick)\n";
}

// How to make a picture that fits the window, with each system's own tools
// (on Windows convert is the disk tool, and ImageMagick is magick), at the
// end of a sentence.
inline std::string FittingSteps()
{
    return WindowsProgram()
               ? "such as one made in Paint (Resize, by pixels, to at most 320 x 500, then Save as, 24-bit "
                 "Bitmap) or by magick photo.jpg -auto-orient -resize 320x500 photo.bmp\n"
               : "such as one made by convert photo.jpg -auto-orient -resize 320x500 photo.bmp\n";
}

// The command that starts the viewer with these arguments, and what it needs
// in its environment beside DISPLAY.
inline std::vector<std::string> ViewerCommand(const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {QUORVEL_VIEWER};
    if (WindowsProgram())
        command = {QUORVEL_WINE_RUN, WindowsProgram()};
    else if (Arm64Program())
        command = {QUORVEL_QEMU_AARCH64, "-L", QUORVEL_ARM64_ROOT, Arm64Program()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// The locale is the tests' own, so that the suite's result does not depend on
// the developer's; tests of other locales set theirs.
inline std::map<std::string, std::string> ViewerEnvironment(const std::string& display)
{
    std::map<std::string, std::string> environment = {{"DISPLAY", display}, {"LC_ALL", "C.UTF-8"}};
    if (WindowsProgram())
        environment["WINEPREFIX"] = WindowsBuildFolder() + "wine";
    return environment;
}

// A word as the shell reads it back: in '...', each ' within as '\''.
inline std::string ShellQuoted(const std::string& word)
{
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The viewer with these arguments on a pseudo-terminal of its own, as a
// console gives it (script); a redirection of the shell's may follow, its
// file's name ShellQuoted.
inline std::unique_ptr<Process> OnATerminal(const std::vector<std::string>& arguments,
                                            const std::map<std::string, std::string>& environment,
                                            const std::string& redirection = "")
{
    std::string command;
    for (const std::string& part : ViewerCommand(arguments))
        command += ShellQuoted(part) + " ";
    return std::make_unique<Process>(
        std::vector<std::string>{"/usr/bin/script", "-qfec", command + redirection, "/dev/null"}, environment,
        Process::StandardError::Kept);
}

// Presses Enter, as a terminal sends it, and waits for the program to end.
// Wine's console turns the terminal's line editing off only a moment after
// the program's first words; an Enter that comes before then reaches it as
// a line feed, which it does not take for Enter. So under Wine Enter is
// pressed again, as a person would who saw nothing happen. The terminal
// stays open until Wine's own server, which lingers a few seconds after its
// last program, has left it too.
inline std::optional<int> PressEnterUntilItEnds(Process& terminal)
{
    terminal.Write("\r");
    std::optional<int> status = terminal.WaitForExit(kExitTimeout);
    for (const auto end = Clock::now() + kStartTimeout; WindowsProgram() && !status && Clock::now() < end;) {
        terminal.Write("\r");
        status = terminal.WaitForExit(milliseconds(1000));
    }
    return status;
}

// Wine runs a server beside its programs, and a desktop process that keeps
// the X display of the program that started it; both outlive the viewer for
// a while. Ending them before and after each test lets every test start on
// its own X server. The Wine folder is the tests' own, so nothing else runs
// in it.
class WineSession {
public:
    WineSession() { End(); }
    ~WineSession() { End(); }

    static void End()
    {
        if (!WindowsProgram())
            return;
        Process end({"/usr/bin/wineserver", "-k"}, ViewerEnvironment(""), Process::StandardError::Dropped);
        end.WaitForExit(milliseconds(10000));
    }
};

inline uint32_t BlackOrWhite(uint32_t rgb)
{
    const int weighted = 30 * int(rgb >> 16) + 59 * int(rgb >> 8 & 0xFF) + 11 * int(rgb & 0xFF);
    return weighted < 10000 ? kBlack : kWhite;
}

// A picture as the viewer must show it: 0xRRGGBB, rows from the bottom.
struct Picture {
    int width, height;
    std::function<uint32_t(int, int)> at;
};

inline Picture Eagle()
{
    auto rgb = std::make_shared<std::vector<uint8_t>>(DrawEagle());
    return {kEagleWidth, kEagleHeight, [rgb](int x, int y) {
                const uint8_t* p = rgb->data() + (size_t(y) * kEagleWidth + size_t(x)) * 3;
                return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            }};
}

// A small picture of the tests' own, other than the eagle: 6 x 5, 24 bits.
inline Picture Small()
{
    return {6, 5, [](int x, int y) { return uint32_t(x * 40 << 16 | y * 50 << 8 | 0x80); }};
}

inline bmpwriter::Bytes SmallFile()
{
    const Picture small = Small();
    bmpwriter::Bmp bmp;
    bmp.width = small.width;
    bmp.height = small.height;
    bmp.pixels = bmpwriter::PackRows(small.width, small.height, 24, small.at);
    return bmpwriter::Build(bmp);
}

// What the window must show: the picture at (0, 0), the working picture
// (white, or the picture in black and white) 10 pixels to its right, blue
// around.
struct Expected {
    Picture picture = Eagle();
    bool blackAndWhite = false;

    uint32_t At(int x, int y) const
    {
        if (y >= picture.height)
            return kBlue;
        if (x < picture.width)
            return picture.at(x, y);
        const int wx = x - picture.width - kGapBetweenPictures;
        if (wx >= 0 && wx < picture.width)
            return blackAndWhite ? BlackOrWhite(picture.at(wx, y)) : kWhite;
        return kBlue;
    }

    // An empty string when the capture shows exactly this, else the first
    // difference and how many pixels differ.
    std::string Differences(const Capture& c, int width, int height) const
    {
        if (c.width != width || c.height != height)
            return "window is " + std::to_string(c.width) + "x" + std::to_string(c.height);
        std::string first;
        long wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (c.At(x, y) != At(x, y) && wrong++ == 0) {
                    char text[96];
                    std::snprintf(text, sizeof text, "at (%d, %d) %06X instead of %06X", x, y, c.At(x, y), At(x, y));
                    first = text;
                }
            }
        }
        return wrong ? std::to_string(wrong) + " pixels differ, first " + first : "";
    }
};

// A viewer built against the classic GLUT API alone (QUORVEL_CLASSIC_GLUT),
// as it is on macOS, runs here on freeglut, which does some things of its
// own that Apple's GLUT may not: those tests are skipped there.
inline const test_sentences::Words* ClassicGlutCannot(const std::string& test)
{
#ifdef QUORVEL_CLASSIC_GLUT
    static const std::map<std::string, const test_sentences::Words*> kSkipped = {
        {"UpFillsTheScreenAgainAfterTheWindowLeftItFromOutside", &test_sentences::kClassicFullScreenState},
        {"UnderAWindowManagerUpFillsTheScreenAgainAfterItsOwnLeaving", &test_sentences::kClassicFullScreenState},
        {"ARefusedPictureTakesItsWindowAwayAndWaitsForEnter", &test_sentences::kClassicDeferredHide},
    };
    const auto found = kSkipped.find(test);
    return found == kSkipped.end() ? nullptr : found->second;
#else
    (void)test;
    return nullptr;
#endif
}

class Viewer : public testing::Test {
protected:
    void SetUp() override
    {
        if (const auto* why = ClassicGlutCannot(Name()))
            GTEST_SKIP() << Say(test_sentences::kSkipClassicGlut, Say(*why).c_str());
        server = std::make_unique<VirtualXServer>(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(server->Ready()) << server->Error();
        client = std::make_unique<XClient>(server->Name());
        ASSERT_TRUE(client->Connected());
    }

    // The test's name; a table's case gives its row's.
    virtual std::string Name() const { return testing::UnitTest::GetInstance()->current_test_info()->name(); }

    std::unique_ptr<Process> Start(const std::vector<std::string>& arguments, const std::vector<int>& closed = {})
    {
        return std::make_unique<Process>(ViewerCommand(arguments), ViewerEnvironment(server->Name()),
                                         Process::StandardError::Kept, closed);
    }

    // Starts the viewer on a picture and waits for its first frame.
    void Open(const std::string& picture = QUORVEL_EAGLE_BMP) { ASSERT_NO_FATAL_FAILURE(Opened(Start({picture}))); }

    // Waits for a started viewer's first frame, and for its message first
    // unless its standard output is closed.
    void Opened(std::unique_ptr<Process> started, bool saysLoaded = true)
    {
        viewer = std::move(started);
        if (saysLoaded) {
            ASSERT_TRUE(viewer->WaitForOutput(kLoaded, kStartTimeout))
                << "printed \"" << viewer->Output() << "\", and on standard error \"" << viewer->Errors() << "\"";
        }
        window = client->FindWindow(kWindowTitle, kStartTimeout);
        ASSERT_NE(window, 0u);
        ExpectScreen(kWindowWidth, kWindowHeight);
    }

    void ExpectScreen(int width, int height)
    {
        const Capture c = client->GrabUntil(
            window, [&](const Capture& c) { return expected.Differences(c, width, height).empty(); }, kDrawTimeout);
        EXPECT_EQ(expected.Differences(c, width, height), "");
    }

    // After the window manager took the window out of full screen: the
    // window as it was before. Wine gives a Windows program's window back
    // the size of its frame, which its full-screen style no longer draws, so
    // there the size is whatever the window came back with.
    void ExpectLeftFullScreen()
    {
        const Capture c = client->GrabUntil(
            window, [](const Capture& c) { return c.width < kScreenWidth || c.height < kScreenHeight; }, kDrawTimeout);
        if (WindowsProgram())
            ExpectScreen(c.width, c.height);
        else
            ExpectScreen(kWindowWidth, kWindowHeight);
        EXPECT_LT(c.width, kScreenWidth);
    }

    void QuitWithEscape()
    {
        client->Key(window, "Escape");
        EXPECT_EQ(viewer->WaitForExit(kExitTimeout), std::optional<int>(0));
        EXPECT_EQ(viewer->Output(), kLoaded);
        EXPECT_EQ(viewer->Errors(), "");
    }

    // Declared first so that it is destroyed last, after the viewer and
    // Wine's own processes.
    std::unique_ptr<VirtualXServer> server;
    WineSession wine;
    std::unique_ptr<XClient> client;
    std::unique_ptr<Process> viewer;
    unsigned long window = 0;
    Expected expected;
};

// make screenshot's tool starts this machine's own Linux viewer, whatever
// program the other runs drive.
class Screenshot : public testing::Test {
protected:
    void SetUp() override
    {
        if (WindowsProgram())
            GTEST_SKIP() << Say(test_sentences::kSkipScreenshotIsLinux);
        if (Arm64Program())
            GTEST_SKIP() << Say(test_sentences::kSkipNativeRunChecksIt);
    }
};

} // namespace driving
