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
#include "Window.h"
#include "XSession.h"

namespace {

using namespace xdrive;
using std::chrono::milliseconds;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr uint32_t kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr milliseconds kStartTimeout(20000), kDrawTimeout(10000), kExitTimeout(5000);
constexpr milliseconds kWindowManagerTimeout(60000);

// The program that the environment variable names, or null where it names
// none.
const char* ProgramNamedBy(const char* variable)
{
    const char* program = std::getenv(variable);
    return program && *program ? program : nullptr;
}

// The Windows program under test, or null for the Linux one.
const char* WindowsProgram() { return ProgramNamedBy("QUORVEL_WINDOWS_PROGRAM"); }

// The 64-bit ARM viewer under test, or null.
const char* Arm64Program() { return ProgramNamedBy("QUORVEL_ARM64_PROGRAM"); }

// Why a test skips in the 64-bit ARM run: what it starts is this machine's
// own build of the viewer or of a tool, whose run checks it.
constexpr const char* kNativeRunChecksIt = "it starts this machine's own build; the run of that build checks it";

// The folder of the Windows build under test, with a slash at its end.
std::string WindowsBuildFolder()
{
    const std::string program = WindowsProgram();
    return program.substr(0, program.find_last_of('/') + 1);
}

// The console's text as the program writes it: a Windows program's standard
// streams are in text mode, so each line ends in "\r\n" there.
std::string Console(const std::string& text)
{
    if (!WindowsProgram())
        return text;
    std::string lines;
    for (const char c : text)
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return lines;
}

const std::string kLoaded = Console("Imagem carregada!\n");
const std::string kNotFound = Console("Imagem n\xE3o encontrada. Verifique o nome do Arquivo.\n"
                                      "Pressione ENTRE para encerrar.");
const std::string kNoBmpEnding = Console("ImageClass:Imagem inexistente !\n");

// The line after a refused photo that says how to make a BMP file of it,
// with each system's own tools.
std::string PhotoSteps()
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
std::string FittingSteps()
{
    return WindowsProgram() ? "such as one made in Paint (Resize, by pixels, to at most 320 x 500, then Save as, 24-bit "
                              "Bitmap) or by magick photo.jpg -auto-orient -resize 320x500 photo.bmp\n"
                            : "such as one made by convert photo.jpg -auto-orient -resize 320x500 photo.bmp\n";
}

// The command that starts the viewer with these arguments, and what it needs
// in its environment beside DISPLAY.
std::vector<std::string> ViewerCommand(const std::vector<std::string>& arguments)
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
std::map<std::string, std::string> ViewerEnvironment(const std::string& display)
{
    std::map<std::string, std::string> environment = {{"DISPLAY", display}, {"LC_ALL", "C.UTF-8"}};
    if (WindowsProgram())
        environment["WINEPREFIX"] = WindowsBuildFolder() + "wine";
    return environment;
}

// The viewer with these arguments on a pseudo-terminal of its own, as a
// console gives it (script); a redirection of the shell's may follow.
std::unique_ptr<Process> OnATerminal(const std::vector<std::string>& arguments,
                                     const std::map<std::string, std::string>& environment,
                                     const std::string& redirection = "")
{
    std::string command;
    for (const std::string& part : ViewerCommand(arguments))
        command += "'" + part + "' ";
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
std::optional<int> PressEnterUntilItEnds(Process& terminal)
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

uint32_t BlackOrWhite(uint32_t rgb)
{
    const int weighted = 30 * int(rgb >> 16) + 59 * int(rgb >> 8 & 0xFF) + 11 * int(rgb & 0xFF);
    return weighted < 10000 ? kBlack : kWhite;
}

// A picture as the viewer must show it: 0xRRGGBB, rows from the bottom.
struct Picture {
    int width, height;
    std::function<uint32_t(int, int)> at;
};

Picture Eagle()
{
    auto rgb = std::make_shared<std::vector<uint8_t>>(DrawEagle());
    return {kEagleWidth, kEagleHeight, [rgb](int x, int y) {
                const uint8_t* p = rgb->data() + (size_t(y) * kEagleWidth + size_t(x)) * 3;
                return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            }};
}

// A small picture of the tests' own, other than the eagle: 6 x 5, 24 bits.
Picture Small()
{
    return {6, 5, [](int x, int y) { return uint32_t(x * 40 << 16 | y * 50 << 8 | 0x80); }};
}

bmpwriter::Bytes SmallFile()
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
// own that Apple's GLUT may not: those tests are on paper there.
const char* ClassicGlutCannot(const std::string& test)
{
#ifdef QUORVEL_CLASSIC_GLUT
    static const std::map<std::string, const char*> kOnPaper = {
        {"UpFillsTheScreenAgainAfterTheWindowLeftItFromOutside",
         "freeglut keeps its own full-screen state and ignores glutFullScreen while it believes the window is full "
         "screen; Apple's GLUT is not known to, and is not run here"},
        {"UnderAWindowManagerUpFillsTheScreenAgainAfterItsOwnLeaving",
         "freeglut keeps its own full-screen state and ignores glutFullScreen while it believes the window is full "
         "screen; Apple's GLUT is not known to, and is not run here"},
        {"ARefusedPictureTakesItsWindowAwayAndWaitsForEnter",
         "freeglut defers glutHideWindow to its main loop, which a refusal's wait never reaches; whether Apple's "
         "GLUT hides the window at once is not known here"},
    };
    const auto found = kOnPaper.find(test);
    return found == kOnPaper.end() ? nullptr : found->second;
#else
    (void)test;
    return nullptr;
#endif
}

class Viewer : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* why = ClassicGlutCannot(testing::UnitTest::GetInstance()->current_test_info()->name()))
            GTEST_SKIP() << "with the classic GLUT API on freeglut: " << why;
        server = std::make_unique<VirtualXServer>(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(server->Ready()) << server->Error();
        client = std::make_unique<XClient>(server->Name());
        ASSERT_TRUE(client->Connected());
    }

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

TEST_F(Viewer, ShowsThePictureAndTurnsTheWorkingOneBlackAndWhite)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    client->Key(window, "2");
    expected.blackAndWhite = true;
    ExpectScreen(kWindowWidth, kWindowHeight);
    client->Key(window, "2"); // again: the same picture
    std::this_thread::sleep_for(milliseconds(200));
    ExpectScreen(kWindowWidth, kWindowHeight);
    QuitWithEscape();
}

TEST_F(Viewer, ShowsAPictureGivenOnTheCommandLine)
{
    // 41 x 23, rows padded, written as an image editor writes a file, in a
    // folder named as a Portuguese Windows desktop is.
    auto colour = [](int x, int y) { return uint32_t(x * 6 << 16 | y * 11 << 8 | (x * y) % 256); };
    bmpwriter::Bmp bmp;
    bmp.width = 41;
    bmp.height = 23;
    bmp.pixels = bmpwriter::PackRows(41, 23, 24, colour);
    const std::string desktop = "\xC3\x81rea de Trabalho"; // "Área", in UTF-8 as Linux names it
    const fixtures::TempFolder folder(desktop);
    const fixtures::TempFile file(desktop + "/foto.bmp", bmpwriter::Build(bmp));
    expected.picture = {41, 23, colour};
    ASSERT_NO_FATAL_FAILURE(Open(file.Path()));
    client->Key(window, "2");
    expected.blackAndWhite = true;
    ExpectScreen(kWindowWidth, kWindowHeight);
    QuitWithEscape();
}

// A name is shown as itself in any script, never as the file a code page's
// look-alike letters would name (Windows' best fit makes Ω an O and a
// fullwidth backslash a folder's): each look-alike beside it holds another
// picture.
TEST_F(Viewer, NamesInAnyScriptShowTheirOwnPicture)
{
    bmpwriter::Bmp decoy;
    decoy.width = decoy.height = 9;
    decoy.pixels = bmpwriter::PackRows(9, 9, 24, [](int, int) { return kBlack; });
    const fixtures::TempFolder folder("names");
    expected.picture = Small();
    for (const fixtures::ScriptName& c : fixtures::ScriptNames()) {
        SCOPED_TRACE(c.name);
        const fixtures::TempFile file("names/" + c.name, SmallFile());
        const std::unique_ptr<fixtures::TempFile> lookAlike(
            c.lookAlike.empty() ? nullptr : new fixtures::TempFile("names/" + c.lookAlike, bmpwriter::Build(decoy)));
        ASSERT_NO_FATAL_FAILURE(Open(file.Path()));
        QuitWithEscape();
        viewer.reset();
        WineSession::End();
    }
}

// The zip a teacher hands out, unpacked into an empty folder whose name no
// ANSI code page holds, and started in its folder quorvel/ with nothing on
// the command line, shows the picture that came in it.
TEST_F(Viewer, TheWindowsZipShowsItsOwnPicture)
{
    if (!WindowsProgram())
        GTEST_SKIP() << "the Linux viewer's own picture is the build's choice (VIEWER_PICTURE_PATH); "
                        "the Windows run checks the zip's";
    const std::string zip = WindowsBuildFolder() + QUORVEL_WINDOWS_ZIP;
    const fixtures::TempFolder folder("\xCE\xA9mega \xE7\x85\xA7\xE7\x89\x87"); // Ωmega 照片
    Process unpack({"/bin/sh", "-c", "cd \"$1\" && cmake -E tar xf \"$2\"", "sh", folder.Path(), zip}, {});
    ASSERT_EQ(unpack.WaitForExit(kStartTimeout), std::optional<int>(0)) << zip;
    ASSERT_NO_FATAL_FAILURE(Opened(std::make_unique<Process>(
        std::vector<std::string>{"/bin/sh", "-c", "cd \"$1/quorvel\" && exec \"$2\" quorvel.exe", "sh", folder.Path(),
                                 QUORVEL_WINE_RUN},
        ViewerEnvironment(server->Name()), Process::StandardError::Kept)));
    QuitWithEscape();
}

// A Windows program as its build left it, started with nothing on the
// command line from another folder, shows the picture beside it.
std::unique_ptr<Process> StartFromElsewhere(const std::string& program, const std::string& display)
{
    return std::make_unique<Process>(
        std::vector<std::string>{"/bin/sh", "-c", "cd / && exec \"$1\" \"$2\"", "sh", QUORVEL_WINE_RUN, program},
        ViewerEnvironment(display), Process::StandardError::Kept);
}

// Visual Studio's layout, Debug\ and Release\ side by side: each
// configuration's program shows the picture beside it, its own copy, not
// the other's nor the build folder's.
TEST_F(Viewer, EachConfigurationsProgramShowsItsOwnPicture)
{
    const std::string built = QUORVEL_WINDOWS_MULTI_CONFIG;
    if (!WindowsProgram() || built.empty())
        GTEST_SKIP() << "needs a multi-configuration Windows build; make test-windows makes one";
    const fixtures::TempFolder copy("multi");
    Process copied({"/bin/cp", "-r", built + "/Release", built + "/Debug", copy.Path()}, {});
    ASSERT_EQ(copied.WaitForExit(kStartTimeout), std::optional<int>(0));
    // Debug's copy becomes another picture.
    const fixtures::TempFile changed("multi/Debug/EAGLE.BMP", SmallFile());
    for (const char* configuration : {"Release", "Debug"}) {
        SCOPED_TRACE(configuration);
        expected.picture = std::string(configuration) == "Debug" ? Small() : Eagle();
        ASSERT_NO_FATAL_FAILURE(
            Opened(StartFromElsewhere(copy.Path() + "/" + configuration + "/quorvel.exe", server->Name())));
        QuitWithEscape();
        viewer.reset();
        WineSession::End();
    }
}

// freeglut as a DLL, as vcpkg and MSYS2 install it: the build copies it
// beside the program, and it needs no MinGW runtime DLL of its own.
TEST_F(Viewer, TheProgramBuiltAgainstFreeglutsDllStartsWithIt)
{
    const std::string program = QUORVEL_WINDOWS_SHARED_PROGRAM;
    if (!WindowsProgram() || program.empty())
        GTEST_SKIP() << "needs a Windows build against freeglut's DLL; make test-windows makes one";
    const std::string folder = program.substr(0, program.find_last_of('/') + 1);
    Process imports({"/bin/sh", "-c", "x86_64-w64-mingw32-objdump -p \"$1\"*freeglut*.dll", "sh", folder}, {},
                    Process::StandardError::Kept);
    ASSERT_EQ(imports.WaitForExit(kStartTimeout), std::optional<int>(0)) << "no freeglut DLL in " << folder;
    EXPECT_NE(imports.Output().find("DLL Name: OPENGL32.dll"), std::string::npos) << imports.Output();
    for (const char* runtime : {"libgcc_s", "libwinpthread", "libstdc++"})
        EXPECT_EQ(imports.Output().find(runtime), std::string::npos) << runtime;
    ASSERT_NO_FATAL_FAILURE(Opened(StartFromElsewhere(program, server->Name())));
    QuitWithEscape();
}

// Explorer opens a program inside a zip by copying it alone into the
// temporary folder, in a folder named for the zip: the missing picture's
// reason then says to extract the zip. Copied alone anywhere else, it says
// only what is missing.
TEST_F(Viewer, TheWindowsProgramOpenedInsideItsZipSaysToExtractIt)
{
    if (!WindowsProgram())
        GTEST_SKIP() << "only Windows' Explorer runs a program from inside a zip; the Windows run checks it";
    const std::string advice = "quorvel: quorvel.exe was started from inside the zip";
    const std::string zipFolder = "Temp1_quorvel-windows-" + std::to_string(fixtures::ProcessId()) + ".zip";
    const fixtures::TempFolder elsewhere("alone");
    // Wine's temporary folder is C:\users\NAME\Temp, inside its Wine folder.
    // With "short", the temporary folder is one with a long name, and the
    // user's TEMP and TMP (which Wine takes from its registry, not from the
    // environment) name it in the 8.3 form Wine gives it, as Windows names a
    // long or spaced user's: the program's own path keeps the long form.
    const std::string copyAndRun =
        "set -e; for temp in \"$WINEPREFIX\"/drive_c/users/*/Temp; do :; done; zip=$2; restore=; "
        "if [ \"$5\" = short ]; then temp=\"$temp/Long Temporary Folder\"; mkdir -p \"$temp\"; "
        "  short=$(winepath -s \"$(winepath -w \"$temp\")\" | tr -d '\\r'); restore=$(winepath -w \"${temp%/*}\" | tr -d '\\r'); "
        "  for name in TEMP TMP; do wine reg add 'HKCU\\Environment' /v $name /d \"$short\" /f >/dev/null; done; fi; "
        "[ \"$5\" = zip-old ] && zip=notes.zip-old; [ \"$5\" = 7-zip ] && zip=7zO8A3C1D2E; "
        "[ \"$5\" = winrar ] && zip='Rar$EXa4128.17402'; "
        "folder=${1:-$temp/$zip/quorvel}; mkdir -p \"$folder\"; cp \"$3\" \"$folder/\"; cd \"$folder\"; "
        "trap 'rm -rf \"$temp/$zip\"; [ -z \"$restore\" ] || for name in TEMP TMP; do "
        "wine reg add \"HKCU\\\\Environment\" /v $name /d \"$restore\" /f >/dev/null; done' EXIT; \"$4\" quorvel.exe";
    const struct {
        const char* what;
        std::string folder;
        const char* temporary;
        bool advised;
    } cases[] = {
        {"inside the zip", "", "", true},
        {"inside the zip, the temporary folder named in its 8.3 form", "", "short", true},
        {"inside the zip, opened by 7-Zip", "", "7-zip", true},
        {"inside the zip, opened by WinRAR", "", "winrar", true},
        {"alone elsewhere", elsewhere.Path(), "", false},
        {"in a folder named for the zip outside the temporary folder", elsewhere.Path() + "/" + zipFolder + "/quorvel",
         "", false},
        // A folder of the temporary folder whose name only holds ".zip".
        {"in a folder notes.zip-old of the temporary folder", "", "zip-old", false},
    };
    std::map<std::string, std::string> environment = ViewerEnvironment(server->Name());
    environment["WINEDEBUG"] = "-all";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Process> started = std::make_unique<Process>(
            std::vector<std::string>{"/bin/sh", "-c", copyAndRun, "sh", c.folder, zipFolder, WindowsProgram(),
                                     QUORVEL_WINE_RUN, c.temporary},
            environment, Process::StandardError::Kept);
        EXPECT_TRUE(started->WaitForOutput(kNotFound, kStartTimeout)) << started->Output() << started->Errors();
        started->Write("\n");
        EXPECT_EQ(started->WaitForExit(kExitTimeout), std::optional<int>(1));
        EXPECT_NE(started->Errors().find("EAGLE.BMP: no such file"), std::string::npos) << started->Errors();
        EXPECT_EQ(started->Errors().find(advice) != std::string::npos, c.advised) << started->Errors();
        WineSession::End();
    }
}

// The 32 x 32 image of the program's icon file, 0xAARRGGBB, top row first,
// as a window manager gets it: the file's rows are bottom first, BGRA.
std::vector<uint32_t> IconFile32()
{
    std::ifstream in(QUORVEL_ICON, std::ios::binary);
    const std::vector<uint8_t> ico((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr size_t kDirectory = 6, kEntry = 16, kInfoHeader = 40;
    constexpr int kSize = 32;
    auto u32 = [&](size_t at) { return uint32_t(ico[at]) | uint32_t(ico[at + 1]) << 8 | uint32_t(ico[at + 2]) << 16 |
                                       uint32_t(ico[at + 3]) << 24; };
    const size_t images = ico.size() >= kDirectory ? size_t(ico[4] | ico[5] << 8) : 0;
    for (size_t i = 0; i < images; ++i) {
        const size_t entry = kDirectory + i * kEntry;
        if (ico[entry] != kSize)
            continue;
        const size_t pixels = u32(entry + 12) + kInfoHeader;
        std::vector<uint32_t> image;
        for (int y = kSize - 1; y >= 0; --y) {
            for (int x = 0; x < kSize; ++x) {
                const uint8_t* p = &ico[pixels + (size_t(y) * kSize + size_t(x)) * 4];
                image.push_back(uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
            }
        }
        return image;
    }
    return {};
}

// freeglut gives its windows the icon named GLUT_ICON, else Windows' own:
// the viewer's window shows the eagle, as Wine hands it to the X server.
TEST_F(Viewer, TheWindowShowsTheEagleAsItsIcon)
{
    if (!WindowsProgram())
        GTEST_SKIP() << "a Windows program's icon; the Windows run checks it";
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::vector<uint32_t> expected = IconFile32();
    ASSERT_EQ(expected.size(), 32u * 32u) << "no 32 x 32 image in " << QUORVEL_ICON;
    const std::vector<uint32_t> icons = client->Icons(window);
    bool found = false;
    for (size_t at = 0; at + 2 <= icons.size(); at += 2 + size_t(icons[at]) * icons[at + 1]) {
        if (icons[at] != 32 || icons[at + 1] != 32 || at + 2 + expected.size() > icons.size())
            continue;
        found = true;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), icons.begin() + long(at) + 2))
            << "the window's 32 x 32 icon is not the eagle's";
    }
    EXPECT_TRUE(found) << "the window has no 32 x 32 icon (" << icons.size() << " values)";
    QuitWithEscape();
}

TEST_F(Viewer, ResizingKeepsBothPicturesAtTheLowerLeftAtFullScale)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Narrower than the working picture's place: it is not drawn at all.
    // Smaller than the picture: it is cut at the right and top.
    const int sizes[][2] = {{700, 520}, {400, 300}, {300, 200}, {kWindowWidth, kWindowHeight}};
    for (const auto& size : sizes) {
        client->Resize(window, size[0], size[1]);
        ExpectScreen(size[0], size[1]);
    }
    QuitWithEscape();
}

TEST_F(Viewer, UpFillsTheScreenAndDownLeavesTheWindowAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    client->Key(window, "Down");
    std::this_thread::sleep_for(milliseconds(300));
    ExpectScreen(kWindowWidth, kWindowHeight);
    client->Key(window, "Up");
    ExpectScreen(kScreenWidth, kScreenHeight);
    client->Key(window, "Down"); // full screen stays full screen
    std::this_thread::sleep_for(milliseconds(300));
    ExpectScreen(kScreenWidth, kScreenHeight);
    QuitWithEscape();
}

TEST_F(Viewer, UpFillsTheScreenAgainAfterTheWindowLeftItFromOutside)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const int outside[][2] = {{400, 300}, {kWindowWidth, kWindowHeight}};
    for (const auto& size : outside) {
        client->Key(window, "Up");
        ExpectScreen(kScreenWidth, kScreenHeight);
        client->Resize(window, size[0], size[1]);
        ExpectScreen(size[0], size[1]);
    }
    client->Key(window, "Up");
    ExpectScreen(kScreenWidth, kScreenHeight);
    QuitWithEscape();
}

TEST_F(Viewer, UnderAWindowManagerUpFillsTheScreenAgainAfterItsOwnLeaving)
{
    // The window manager, started after the server and ended before it.
    Process manager({"/usr/bin/openbox"}, {{"DISPLAY", server->Name()}}, Process::StandardError::Dropped);
    ASSERT_TRUE(manager.Started());
    ASSERT_TRUE(client->WaitForWindowManager(kWindowManagerTimeout)) << "openbox did not start (is it installed?)";
    ASSERT_NO_FATAL_FAILURE(Open());
    for (int round = 0; round < 2; ++round) {
        client->Key(window, "Up");
        ExpectScreen(kScreenWidth, kScreenHeight);
        client->LeaveFullScreen(window);
        ExpectLeftFullScreen();
    }
    client->Key(window, "Up");
    ExpectScreen(kScreenWidth, kScreenHeight);
    client->Key(window, "Up"); // full screen stays full screen
    std::this_thread::sleep_for(milliseconds(300));
    ExpectScreen(kScreenWidth, kScreenHeight);
    QuitWithEscape();
}

TEST_F(Viewer, RefusedPictureGivesItsReasonAndWaitsForEnter)
{
    const fixtures::TempFile png("renamed.bmp", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H',
                                                 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1});
    const std::string missing = testing::TempDir() + "no-such-folder/EAGLE.BMP";
    bmpwriter::Bmp huge;
    huge.width = huge.height = 9000;
    const fixtures::TempFile tooLarge("huge.bmp", bmpwriter::Build(huge));
    const struct {
        std::vector<std::string> arguments;
        std::string output, reason;
    } cases[] = {
        {{missing}, kNotFound, Console("quorvel: " + missing + ": no such file\n")},
        {{png.Path()}, kNotFound,
         Console("quorvel: " + png.Path() + ": not a BMP file but a PNG picture; save it as BMP\n" + PhotoSteps())},
        {{"picture.png"}, kNoBmpEnding + kNotFound,
         Console("quorvel: picture.png: the name does not end in .bmp\n" + PhotoSteps())},
        // Too large a picture: its size, and how to make one that fits.
        {{tooLarge.Path()}, kNotFound,
         Console("quorvel: " + tooLarge.Path() +
                 ": the picture is too large: 9000 x 9000 pixels, more than 8192 x 8192 (67108864)\n"
                 "quorvel: use a picture of at most 320 x 500 instead, which fits the window, " + FittingSteps())},
        // A name of no photo gets no steps.
        {{"notes.txt"}, kNoBmpEnding + kNotFound, Console("quorvel: notes.txt: the name does not end in .bmp\n")},
        // After "--" every argument is the picture's name.
        {{"--", "-x.bmp"}, kNotFound, Console("quorvel: -x.bmp: no such file\n")},
        {{"--", "--help"}, kNoBmpEnding + kNotFound, Console("quorvel: --help: the name does not end in .bmp\n")},
        // A name that would set the terminal's title, hide its cursor and
        // its text, or forge a line of its own, is shown escaped on one line.
        {{"\x1B]0;PWNED\a\x1B[?25l\x1B[8mx.bmp"}, kNotFound,
         Console("quorvel: \\e]0;PWNED\\x07\\e[?25l\\e[8mx.bmp: no such file\n")},
        {{"a.bmp\nImagem carregada!\nb.bmp"}, kNotFound,
         Console("quorvel: a.bmp\\nImagem carregada!\\nb.bmp: no such file\n")},
    };
    for (const auto& c : cases) {
        const std::string named = c.arguments.back();
        std::unique_ptr<Process> refused = Start(c.arguments);
        EXPECT_TRUE(refused->WaitForOutput(c.output, kStartTimeout)) << refused->Output();
        std::this_thread::sleep_for(milliseconds(500));
        EXPECT_EQ(refused->WaitForExit(milliseconds(0)), std::nullopt) << "it must wait for Enter";
        refused->Write("\n");
        EXPECT_EQ(refused->WaitForExit(kExitTimeout), std::optional<int>(1)) << named;
        EXPECT_EQ(refused->Output(), c.output) << named;
        EXPECT_EQ(refused->Errors(), c.reason);
    }
}

// A refused picture takes its window off the screen before the messages, so
// that the console with the reason is what the user sees, not a window that
// nothing serves (which Windows marks "Not Responding").
TEST_F(Viewer, ARefusedPictureTakesItsWindowAwayAndWaitsForEnter)
{
    client->WatchMappedWindows();
    std::unique_ptr<Process> refused = Start({testing::TempDir() + "no-such-folder/EAGLE.BMP"});
    EXPECT_TRUE(refused->WaitForOutput(kNotFound, kStartTimeout)) << refused->Output();
    EXPECT_TRUE(client->WasMapped(kWindowTitle, kStartTimeout)) << "the window was never shown";
    EXPECT_TRUE(client->WaitUntilNoWindow(kWindowTitle, kDrawTimeout)) << "the window stays on the screen";
    EXPECT_EQ(refused->WaitForExit(milliseconds(0)), std::nullopt) << "it must wait for Enter";
    refused->Write("\n");
    EXPECT_EQ(refused->WaitForExit(kExitTimeout), std::optional<int>(1));
}

// Where the heap has room for the picture but not for its working picture
// beside it, the picture is refused with the reason, as an unreadable one
// is, rather than shown beside blue with keys that do nothing. The heap is
// one with room for the largest picture there may be and a little, its
// large blocks counted (HeapRoomPreload.cpp): a 60-byte file claims that
// picture.
TEST_F(Viewer, NoRoomForTheWorkingPictureIsARefusal)
{
    if (WindowsProgram())
        GTEST_SKIP() << "the heap with a room of its own is a Linux library; the Linux run checks this";
    if (Arm64Program())
        GTEST_SKIP() << kNativeRunChecksIt;
    if (!*QUORVEL_HEAP_ROOM_PRELOAD)
        GTEST_SKIP() << "the heap with a room of its own is built on Linux alone";
    constexpr int kSide = 8192; // 192 MiB
    bmpwriter::Bmp bmp;
    bmp.width = bmp.height = kSide;
    bmp.bits = 8;
    bmp.compression = 1;                       // RLE8
    bmp.palette = {0x000000, 0xFFFFFF};
    bmp.pixels = {0, 1};                       // the end of the picture at once
    const fixtures::TempFile file("big.bmp", bmpwriter::Build(bmp));
    std::map<std::string, std::string> environment = ViewerEnvironment(server->Name());
    environment["LD_PRELOAD"] = QUORVEL_HEAP_ROOM_PRELOAD;
    environment["QUORVEL_TEST_HEAP_ROOM"] = std::to_string((uint64_t{192} + 96) << 20);
    Process refused({QUORVEL_VIEWER, "--", file.Path()}, environment, Process::StandardError::Kept);
    EXPECT_TRUE(refused.WaitForOutput(kNotFound, kStartTimeout)) << refused.Output() << refused.Errors();
    refused.Write("\n");
    EXPECT_EQ(refused.WaitForExit(kExitTimeout), std::optional<int>(1));
    EXPECT_EQ(refused.Output(), kNotFound);
    EXPECT_EQ(refused.Errors(),
              "quorvel: " + file.Path() + ": there is not enough memory for the working picture beside it\n");

    // The same heap with room for both: the picture is shown.
    environment["QUORVEL_TEST_HEAP_ROOM"] = std::to_string((uint64_t{192} * 2 + 96) << 20);
    Process shown({QUORVEL_VIEWER, "--", file.Path()}, environment, Process::StandardError::Kept);
    EXPECT_TRUE(shown.WaitForOutput(kLoaded, kStartTimeout)) << shown.Output() << shown.Errors();
    const unsigned long big = client->FindWindow(kWindowTitle, kStartTimeout);
    ASSERT_NE(big, 0u);
    client->Key(big, "Escape");
    EXPECT_EQ(shown.WaitForExit(kExitTimeout), std::optional<int>(0));
}

// A viewer started with a standard stream closed (by a script, a launcher,
// an editor's run button) must not let its X connection take that number:
// it would write its messages into the connection and hang.
TEST_F(Viewer, ClosedStandardStreamsNeitherHangNorCorruptTheWindow)
{
    const std::vector<std::vector<int>> cases = {{0}, {1}, {2}, {0, 1}};
    for (const std::vector<int>& closed : cases) {
        auto isClosed = [&](int stream) { return std::find(closed.begin(), closed.end(), stream) != closed.end(); };
        std::string named;
        for (const int stream : closed)
            named += std::to_string(stream) + " ";
        SCOPED_TRACE("descriptors " + named + "closed");
        ASSERT_NO_FATAL_FAILURE(Opened(Start({QUORVEL_EAGLE_BMP}, closed), !isClosed(1)));
        client->Key(window, "2");
        expected.blackAndWhite = true;
        ExpectScreen(kWindowWidth, kWindowHeight);
        client->Key(window, "Escape");
        EXPECT_EQ(viewer->WaitForExit(kExitTimeout), std::optional<int>(0));
        expected.blackAndWhite = false;
        WineSession::End();

        // A missing picture: the messages, then 1 after Enter, or at once
        // when there is no input to wait for.
        std::unique_ptr<Process> missing = Start({"/no/such/folder/EAGLE.BMP"}, closed);
        if (isClosed(0)) {
            EXPECT_EQ(missing->WaitForExit(kStartTimeout), std::optional<int>(1));
        } else {
            if (!isClosed(1)) {
                EXPECT_TRUE(missing->WaitForOutput(kNotFound, kStartTimeout)) << missing->Output();
            } else {
                std::this_thread::sleep_for(milliseconds(2000)); // no output to wait for
            }
            missing->Write("\n");
            EXPECT_EQ(missing->WaitForExit(kExitTimeout), std::optional<int>(1));
        }
        if (!isClosed(1)) {
            EXPECT_EQ(missing->Output(), kNotFound);
        }
        WineSession::End();
    }
}

// A picture so big that its working picture lies outside the window gets
// one line that says so; one that fits gets none.
TEST_F(Viewer, APictureTooBigForTheWindowIsExplained)
{
    const std::string fix =
        " window; press Up for full screen to see more of it, or use a picture of at most 320 x 500, " + FittingSteps();
    const struct {
        int width, height;
        std::string reason;
    } cases[] = {
        {640, 480, "quorvel: the picture is 640 x 480, so the working picture beside it lies outside the 650 x 500" + fix},
        {3000, 2000,
         "quorvel: the picture is 3000 x 2000, so the working picture beside it lies outside the 650 x 500" + fix},
        // The limit, and one pixel past it either way.
        {320, 500, ""},
        {321, 500, "quorvel: the picture is 321 x 500, so the working picture beside it lies outside the 650 x 500" + fix},
        {320, 501, "quorvel: the picture is 320 x 501, so the working picture beside it lies outside the 650 x 500" + fix},
    };
    for (const auto& c : cases) {
        bmpwriter::Bmp bmp;
        bmp.width = c.width;
        bmp.height = c.height;
        bmp.pixels = bmpwriter::PackRows(c.width, c.height, 24, [](int x, int y) { return uint32_t(x ^ y); });
        const fixtures::TempFile file("big.bmp", bmpwriter::Build(bmp));
        viewer = Start({file.Path()});
        ASSERT_TRUE(viewer->WaitForOutput(kLoaded, kStartTimeout)) << viewer->Errors();
        window = client->FindWindow(kWindowTitle, kStartTimeout);
        ASSERT_NE(window, 0u);
        client->Key(window, "Escape");
        EXPECT_EQ(viewer->WaitForExit(kExitTimeout), std::optional<int>(0));
        EXPECT_EQ(viewer->Errors(), Console(c.reason)) << c.width << " x " << c.height;
        viewer.reset();
        WineSession::End();
    }
}

// make run shows the reason before the messages, as the viewer writes them,
// and nothing of its own where the display answers, named with its screen
// too (":1.0").
TEST_F(Viewer, UnderMakeRunTheReasonComesFirst)
{
    if (WindowsProgram())
        GTEST_SKIP() << "make run starts the Linux viewer; the Linux run of this test checks it";
    if (Arm64Program())
        GTEST_SKIP() << kNativeRunChecksIt;
    for (const std::string& display : {server->Name(), server->Name() + ".0"}) {
        SCOPED_TRACE("DISPLAY=" + display);
        Process run({"/bin/sh", "-c", "exec \"$@\" 2>&1", "sh", "/bin/bash", QUORVEL_RUN_VIEWER, QUORVEL_VIEWER,
                     "picture.png"},
                    ViewerEnvironment(display), Process::StandardError::Kept);
        const std::string expected =
            kNoBmpEnding + "quorvel: picture.png: the name does not end in .bmp\n" + PhotoSteps() + kNotFound;
        EXPECT_TRUE(run.WaitForOutput(kNotFound, kStartTimeout)) << run.Output();
        run.Write("\n");
        EXPECT_EQ(run.WaitForExit(kExitTimeout), std::optional<int>(1));
        EXPECT_EQ(run.Output(), expected);
    }
}

// On a terminal whose locale is UTF-8 the a with a tilde is written in UTF-8;
// elsewhere, as in every pipe, as the one byte of ISO 8859-1. A locale's name
// that says UTF-8 counts even where that locale is not installed. Names keep
// every letter, those that ISO 8859-1 lacks (Š, €) included, but where each
// byte stands alone a byte that would start a terminal's command (0x9B, the
// second byte of Û in UTF-8) is escaped. Under Wine a Windows program's
// console is the terminal, which Wine writes in the locale's character set:
// an installed UTF-8 locale is the case that counts there.
TEST_F(Viewer, NaoReadsRightOnAUtf8Terminal)
{
    const fixtures::TempFolder locales("locales");
    std::string latin1Locale;
    if (!WindowsProgram()) {
        // No ISO 8859-1 locale is installed on a usual system: one of the
        // tests' own, in a folder of their own.
        Process make({"/usr/bin/localedef", "-i", "pt_BR", "-f", "ISO-8859-1", locales.Path() + "/pt_BR.ISO-8859-1"},
                     {}, Process::StandardError::Kept);
        ASSERT_LE(make.WaitForExit(kStartTimeout).value_or(9), 1) << "localedef (the locales package): " << make.Errors();
        latin1Locale = "pt_BR.ISO-8859-1";
    }
    const std::string utf8Name = "/no/such/folder/\xC5\xA0\xE2\x82\xAC \xC3\x9B" "31m.bmp"; // Š€ Û31m
    const struct {
        const char* what;
        std::map<std::string, std::string> locale;
        std::string word, notWord, name, shown, notShown, reason;
    } cases[] = {
        {"C.UTF-8", {{"LC_ALL", "C.UTF-8"}}, "n\xC3\xA3o", "n\xE3o", utf8Name, utf8Name, "\\x9B", "no such file"},
        {"a UTF-8 locale that is not installed", {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "xx_YY.utf8"}},
         "n\xC3\xA3o", "n\xE3o", utf8Name, utf8Name, "\\x9B", "no such file"},
        {"one with a modifier", {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "xx_XX.UTF-8@euro"}},
         "n\xC3\xA3o", "n\xE3o", utf8Name, utf8Name, "\\x9B", "no such file"},
        {"C", {{"LC_ALL", "C"}}, "n\xE3o", "n\xC3\xA3o", utf8Name,
         "/no/such/folder/\xC5\xA0\xE2\\x82\xAC \xC3\\x9B" "31m.bmp", "\xC3\x9B", "no such file"},
        // Portuguese, and its words in ISO 8859-1 too.
        {"ISO 8859-1", {{"LC_ALL", latin1Locale}, {"LOCPATH", locales.Path()}}, "n\xE3o", "n\xC3\xA3o",
         "/no/such/folder/\xC1rea \x9B" "31m.bmp", "/no/such/folder/\xC1rea \\x9B" "31m.bmp", "\x9B" "31m",
         "arquivo n\xE3o encontrado"},
    };
    for (const auto& c : cases) {
        // Wine reads the locale for the terminal's character set itself,
        // and only when it is installed.
        if (WindowsProgram() && std::string(c.what) != "C.UTF-8")
            continue;
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> environment = ViewerEnvironment(server->Name());
        for (const auto& [name, value] : c.locale)
            environment[name] = value;
        const std::unique_ptr<Process> terminal = OnATerminal({c.name}, environment);
        EXPECT_TRUE(terminal->WaitForOutput("Pressione ENTRE para encerrar.", kStartTimeout)) << terminal->Output();
        EXPECT_EQ(PressEnterUntilItEnds(*terminal), std::optional<int>(1));
        const std::string& shown = terminal->Output();
        EXPECT_NE(shown.find("Imagem " + c.word + " encontrada."), std::string::npos) << shown;
        EXPECT_EQ(shown.find(c.notWord), std::string::npos) << shown;
        EXPECT_NE(shown.find("quorvel: " + c.shown + ": " + c.reason), std::string::npos) << shown;
        EXPECT_EQ(shown.find(c.notShown), std::string::npos) << shown;
        WineSession::End();
    }
    // Standard error in a file leaves standard output on the terminal, which
    // still gets its letters in UTF-8.
    if (WindowsProgram())
        return;
    const fixtures::TempFile errors("errors.txt", {});
    const std::unique_ptr<Process> terminal =
        OnATerminal({"/no/such/folder/x.bmp"}, ViewerEnvironment(server->Name()), "2>'" + errors.Path() + "'");
    EXPECT_TRUE(terminal->WaitForOutput("Pressione ENTRE para encerrar.", kStartTimeout)) << terminal->Output();
    EXPECT_EQ(PressEnterUntilItEnds(*terminal), std::optional<int>(1));
    EXPECT_NE(terminal->Output().find("Imagem n\xC3\xA3o encontrada."), std::string::npos) << terminal->Output();
    std::ifstream file(errors.Path(), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "quorvel: /no/such/folder/x.bmp: no such file\n");
}

// A reader that leaves the pipe the viewer writes to ends neither the viewer
// nor its window: Escape still ends it with 0. The usage that cannot be
// written is a failure, and says so.
TEST_F(Viewer, AReaderThatLeavesThePipeEndsNothing)
{
    // bash's pipefail gives the viewer's status, unless it is 0; the sleep
    // lets the reader leave first.
    auto piped = [](const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {"/bin/bash", "-c", "set -o pipefail; (sleep 1; exec \"$@\") | true",
                                            "bash"};
        for (const std::string& part : ViewerCommand(arguments))
            command.push_back(part);
        return command;
    };
    viewer = std::make_unique<Process>(piped({QUORVEL_EAGLE_BMP}), ViewerEnvironment(server->Name()),
                                       Process::StandardError::Kept);
    window = client->FindWindow(kWindowTitle, kStartTimeout);
    ASSERT_NE(window, 0u) << viewer->Errors();
    ExpectScreen(kWindowWidth, kWindowHeight);
    client->Key(window, "Escape");
    EXPECT_EQ(viewer->WaitForExit(kExitTimeout), std::optional<int>(0));
    EXPECT_EQ(viewer->Errors(), "");
    WineSession::End();

    Process help(piped({"--help"}), ViewerEnvironment(""), Process::StandardError::Kept);
    EXPECT_EQ(help.WaitForExit(kStartTimeout), std::optional<int>(1));
    EXPECT_NE(help.Errors().find("quorvel: the usage could not be written"), std::string::npos) << help.Errors();
}

// What a descriptor of a process is open on ("pipe:[1234]"), or "" where it
// cannot be read.
std::string OpenOn(const std::string& process, int descriptor)
{
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/proc/" + process + "/fd/" + std::to_string(descriptor), error);
    return error ? std::string() : target.string();
}

// Wine's own processes (its services, the hosts of its device drivers) start
// with a session's first program and would keep that program's standard
// streams: a crash of theirs under load would read as the viewer's own
// words, and a check of those words could not tell the two apart. None of
// them writes where the viewer does.
TEST_F(Viewer, WinesOwnProcessesWriteElsewhere)
{
    if (!WindowsProgram())
        GTEST_SKIP() << "Wine's own processes are the Windows run's";
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string viewerId = std::to_string(viewer->Id());
    const std::string output = OpenOn(viewerId, 1), errors = OpenOn(viewerId, 2);
    ASSERT_NE(errors, "");
    int wines = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string id = entry.path().filename().string();
        std::ifstream commandLine(entry.path() / "cmdline");
        std::string program;
        if (id == viewerId || !std::getline(commandLine, program, '\0'))
            continue;
        for (char& c : program)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (program.rfind("c:\\windows\\system32\\", 0) != 0)
            continue;
        ++wines;
        for (const int stream : {1, 2}) {
            // A process may end between the listing and the reading.
            const std::string on = OpenOn(id, stream);
            EXPECT_TRUE(on.empty() || (on != output && on != errors))
                << program << "'s descriptor " << stream << " is the viewer's " << on;
        }
    }
    EXPECT_GT(wines, 0) << "no process of Wine's own was found beside the viewer";
    QuitWithEscape();
}

// The program's own name, as it was started, is shown escaped like any other
// (an exec can start it under any name): in its usage, and in freeglut's
// messages, here the one for a display that cannot be opened.
TEST_F(Viewer, TheProgramsNameIsShownEscaped)
{
    if (WindowsProgram())
        GTEST_SKIP() << "Wine names a Windows program by its own path; the Linux run checks this";
    if (Arm64Program())
        GTEST_SKIP() << kNativeRunChecksIt;
    const struct {
        std::string display;
        int status;
        std::string shown;
    } cases[] = {
        {server->Name(), 2, "usage: \\e]0;PWNED\\x07 [PICTURE]"},
        {"", 1, "freeglut (\\e]0;PWNED\\x07): failed to open display"},
    };
    for (const auto& c : cases) {
        Process started({"/bin/bash", "-c", "exec -a $'\\e]0;PWNED\\a' \"$@\"", "bash", QUORVEL_VIEWER, "a.bmp", "b.bmp"},
                        ViewerEnvironment(c.display), Process::StandardError::Kept);
        EXPECT_EQ(started.WaitForExit(kStartTimeout), std::optional<int>(c.status)) << started.Errors();
        EXPECT_EQ(started.Errors().find('\x1B'), std::string::npos) << started.Errors();
        EXPECT_NE(started.Errors().find(c.shown), std::string::npos) << started.Errors();
    }
}

// freeglut names a display it cannot open as it was given, by DISPLAY or by
// -display: the viewer hands it on escaped.
TEST(ViewerCommandLine, ADisplaysNameIsShownEscaped)
{
    if (WindowsProgram())
        GTEST_SKIP() << "a Windows program has no X display to name; the Linux run checks this";
    const std::string hostile = "\x1B]0;PWNED\a:0";
    const struct {
        std::map<std::string, std::string> environment;
        std::vector<std::string> arguments;
    } cases[] = {
        {{{"DISPLAY", hostile}}, {"a.bmp"}},
        {{{"DISPLAY", ""}}, {"-display", hostile, "a.bmp"}},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> environment = ViewerEnvironment("");
        for (const auto& [name, value] : c.environment)
            environment[name] = value;
        Process started(ViewerCommand(c.arguments), environment, Process::StandardError::Kept);
        EXPECT_EQ(started.WaitForExit(kStartTimeout), std::optional<int>(1)) << started.Errors();
        EXPECT_EQ(started.Errors().find_first_of("\x1B\a"), std::string::npos) << started.Errors();
        EXPECT_NE(started.Errors().find("failed to open display '\\e]0;PWNED\\x07:0'"), std::string::npos)
            << started.Errors();
    }
}

TEST_F(Viewer, EndOfInputCountsAsEnter)
{
    std::unique_ptr<Process> missing = Start({"/no/such/folder/EAGLE.BMP"});
    EXPECT_TRUE(missing->WaitForOutput(kNotFound, kStartTimeout)) << missing->Output();
    missing->CloseInput();
    EXPECT_EQ(missing->WaitForExit(kExitTimeout), std::optional<int>(1));
}

TEST(ViewerCommandLine, HelpNeedsNoDisplayAndExitsWithZero)
{
    const WineSession wine;
    std::vector<std::string> options = {"--help", "-h"};
    if (WindowsProgram())
        options.push_back("/?"); // Windows' own; elsewhere a name like any other
    for (const std::string& option : options) {
        std::map<std::string, std::string> environment = ViewerEnvironment("");
        environment["WAYLAND_DISPLAY"] = "";
        Process help(ViewerCommand({option}), environment, Process::StandardError::Kept);
        EXPECT_EQ(help.WaitForExit(kExitTimeout), std::optional<int>(0)) << option;
        EXPECT_EQ(help.Output().rfind("usage: ", 0), 0u) << help.Output();
        // Each key on a line of its own, its name and then its help; a key
        // a student adds joins them.
        const std::string keys[][2] = {
            {"2", "the working picture becomes the picture in black and white"},
            {"Up arrow", "full screen"},
            {"Down arrow", "sets the size of windows opened later to 700 x 500"},
            {"Escape", "quits"},
        };
        for (const auto& key : keys) {
            const std::regex line("\n  " + key[0] + " +" + key[1] + Console("\n"));
            EXPECT_TRUE(std::regex_search(help.Output(), line)) << key[0] << " in " << help.Output();
        }
        EXPECT_EQ(help.Errors(), "");
    }
    // A usage that cannot be written is a failure, and says so.
    std::vector<std::string> full = {"/bin/sh", "-c", "exec \"$@\" >/dev/full", "sh"};
    for (const std::string& part : ViewerCommand({"--help"}))
        full.push_back(part);
    Process help(full, ViewerEnvironment(""), Process::StandardError::Kept);
    EXPECT_EQ(help.WaitForExit(kExitTimeout), std::optional<int>(1));
    EXPECT_NE(help.Errors().find("quorvel: the usage could not be written"), std::string::npos) << help.Errors();
}

TEST_F(Viewer, TwoPicturesAreOneTooMany)
{
    std::unique_ptr<Process> extra = Start({"a.bmp", "b.bmp"});
    EXPECT_EQ(extra->WaitForExit(kStartTimeout), std::optional<int>(2));
    EXPECT_EQ(extra->Output(), "");
    EXPECT_EQ(extra->Errors().rfind("usage: ", 0), 0u) << extra->Errors();
}

// Two pictures dropped on quorvel.exe: Explorer's console is the program's
// own and closes as it ends, so the usage waits for Enter there, saying
// first, above the usage, to drag one picture. Under Wine a program started
// from a terminal owns its console too.
TEST_F(Viewer, TwoPicturesInAConsoleOfItsOwnWaitForEnter)
{
    if (!WindowsProgram())
        GTEST_SKIP() << "only Windows closes a program's console with it; the Windows run checks it";
    const std::unique_ptr<Process> terminal = OnATerminal({"a.bmp", "b.bmp"}, ViewerEnvironment(server->Name()));
    EXPECT_TRUE(terminal->WaitForOutput("Pressione ENTRE para encerrar.", kStartTimeout)) << terminal->Output();
    const size_t drag = terminal->Output().find("quorvel: drag one picture at a time onto quorvel.exe");
    EXPECT_NE(drag, std::string::npos) << terminal->Output();
    EXPECT_LT(drag, terminal->Output().find("usage: ")) << terminal->Output();
    EXPECT_EQ(PressEnterUntilItEnds(*terminal), std::optional<int>(2));
}

// Started from a console that another program holds too (a Prompt de
// Comando, here Wine's cmd), two pictures get the usage alone and end at
// once: the console stays open for its owner to read.
TEST_F(Viewer, TwoPicturesInASharedConsoleEndAtOnce)
{
    if (!WindowsProgram())
        GTEST_SKIP() << "only Windows closes a program's console with it; the Windows run checks it";
    const std::string command = "cd '" + WindowsBuildFolder() + "' && '" + QUORVEL_WINE_RUN +
                                "' cmd.exe /c quorvel.exe a.bmp b.bmp </dev/null";
    Process terminal({"/usr/bin/script", "-qfec", command, "/dev/null"}, ViewerEnvironment(server->Name()),
                     Process::StandardError::Kept);
    EXPECT_EQ(terminal.WaitForExit(kStartTimeout), std::optional<int>(2)) << terminal.Output();
    EXPECT_NE(terminal.Output().find("usage: "), std::string::npos) << terminal.Output();
    EXPECT_EQ(terminal.Output().find("drag one picture"), std::string::npos) << terminal.Output();
    EXPECT_EQ(terminal.Output().find("Pressione ENTRE"), std::string::npos) << terminal.Output();
}

// Where the user's language is Portuguese, every line of the program's own
// is Portuguese: a refusal, the line for a picture too big, the usage. The
// four messages stay as they are. Wine takes its interface language from
// the locale only where glibc has it, so the tests make pt_BR.UTF-8 in a
// folder of their own.
TEST_F(Viewer, SpeaksPortugueseWhereTheUserDoes)
{
    const fixtures::TempFolder locales("locales");
    Process make({"/usr/bin/localedef", "-i", "pt_BR", "-f", "UTF-8", locales.Path() + "/pt_BR.UTF-8"}, {},
                 Process::StandardError::Kept);
    ASSERT_LE(make.WaitForExit(kStartTimeout).value_or(9), 1) << "localedef (the locales package): " << make.Errors();
    std::map<std::string, std::string> environment = ViewerEnvironment(server->Name());
    environment["LC_ALL"] = "pt_BR.UTF-8";
    environment["LOCPATH"] = locales.Path();

    const std::string missing = testing::TempDir() + "no-such-folder/EAGLE.BMP";
    Process refused(ViewerCommand({missing}), environment, Process::StandardError::Kept);
    EXPECT_TRUE(refused.WaitForOutput(kNotFound, kStartTimeout)) << refused.Output();
    refused.Write("\n");
    EXPECT_EQ(refused.WaitForExit(kExitTimeout), std::optional<int>(1));
    EXPECT_EQ(refused.Output(), kNotFound);
    EXPECT_EQ(refused.Errors(), Console("quorvel: " + missing + ": arquivo n\xC3\xA3o encontrado\n"));
    WineSession::End();

    bmpwriter::Bmp bmp;
    bmp.width = 640;
    bmp.height = 480;
    bmp.pixels = bmpwriter::PackRows(640, 480, 24, [](int x, int y) { return uint32_t(x ^ y); });
    const fixtures::TempFile big("big.bmp", bmpwriter::Build(bmp));
    viewer = std::make_unique<Process>(ViewerCommand({big.Path()}), environment, Process::StandardError::Kept);
    ASSERT_TRUE(viewer->WaitForOutput(kLoaded, kStartTimeout)) << viewer->Errors();
    window = client->FindWindow(kWindowTitle, kStartTimeout);
    ASSERT_NE(window, 0u);
    client->Key(window, "Escape");
    EXPECT_EQ(viewer->WaitForExit(kExitTimeout), std::optional<int>(0));
    const std::string fix = WindowsProgram() ? "como uma feita no Paint (Redimensionar, em pixels, para no m\xC3\xA1ximo "
                                               "320 x 500, depois Salvar como, Bitmap de 24 bits) ou com magick foto.jpg "
                                               "-auto-orient -resize 320x500 foto.bmp"
                                             : "como uma feita com convert foto.jpg -auto-orient -resize 320x500 foto.bmp";
    EXPECT_EQ(viewer->Errors(),
              Console("quorvel: a imagem tem 640 x 480, ent\xC3\xA3o a imagem de trabalho ao lado dela fica fora da "
                      "janela de 650 x 500; pressione a seta para cima para ver mais dela em tela cheia, ou use uma "
                      "imagem de no m\xC3\xA1ximo 320 x 500, " + fix + "\n"));
    viewer.reset();
    WineSession::End();

    Process help(ViewerCommand({WindowsProgram() ? "/?" : "--help"}), environment, Process::StandardError::Kept);
    EXPECT_EQ(help.WaitForExit(kExitTimeout), std::optional<int>(0));
    EXPECT_EQ(help.Output().rfind("uso: ", 0), 0u) << help.Output();
    EXPECT_NE(help.Output().find(Console("\nteclas:\n")), std::string::npos) << help.Output();
    EXPECT_TRUE(std::regex_search(help.Output(), std::regex("\n  Esc +encerra o programa" + Console("\n"))))
        << help.Output();
}

// make screenshot's tool starts this machine's own Linux viewer, whatever
// program the other runs drive.
class Screenshot : public testing::Test {
protected:
    void SetUp() override
    {
        if (WindowsProgram())
            GTEST_SKIP() << "make screenshot shows the Linux viewer; the Linux run of this test checks it";
        if (Arm64Program())
            GTEST_SKIP() << kNativeRunChecksIt;
    }
};

// A misspelt key would be pressed as no key, and the pictures would be the
// same with nothing said: the tool refuses it, by name (as text, whatever
// it holds), before it starts; a sign, by the name X gives it.
TEST_F(Screenshot, RefusesAKeyThatXDoesNotKnow)
{
    const struct {
        const char* keys;
        const char* says;
    } cases[] = {
        {"2 bogus", "no key is named \"bogus\"; name keys as X does"},
        {"+", "no key is named \"+\"; X names this key \"plus\""},
        {"\x1B]0;PWNED\x07", "no key is named \"\\e]0;PWNED\\x07\""},
    };
    for (const auto& c : cases) {
        Process tool({QUORVEL_SCREENSHOT, "--keys", c.keys, QUORVEL_VIEWER, "before.png", "after.png"}, {},
                     Process::StandardError::Kept);
        EXPECT_EQ(tool.WaitForExit(kStartTimeout), std::optional<int>(2)) << c.keys;
        EXPECT_NE(tool.Errors().find(c.says), std::string::npos) << tool.Errors();
    }
}

// make screenshot saves the first frame as drawn and the frame after 2,
// never the window before it was painted (black) or half a frame. Three
// runs, since a grab that comes too early comes early only now and then.
TEST_F(Screenshot, SavesTheFirstFrameAndTheFrameAfterTwo)
{
    for (int run = 0; run < 3; ++run) {
        const fixtures::TempFile before("before.png", {}), after("after.png", {});
        // The last run names its keys, as make screenshot KEYS="Down 2" does.
        std::vector<std::string> command = {QUORVEL_SCREENSHOT};
        if (run == 2)
            command.insert(command.end(), {"--keys", "Down 2"});
        command.insert(command.end(), {QUORVEL_VIEWER, before.Path(), after.Path(), QUORVEL_EAGLE_BMP});
        Process tool(command, {});
        ASSERT_EQ(tool.WaitForExit(kStartTimeout + kStartTimeout), std::optional<int>(0)) << tool.Output();
        Expected expected;
        for (const auto* file : {&before, &after}) {
            fixtures::Png png;
            ASSERT_TRUE(fixtures::ReadPng(file->c_str(), png)) << file->Path();
            Capture capture{png.width, png.height, {}};
            for (int y = 0; y < png.height; ++y)
                for (int x = 0; x < png.width; ++x)
                    capture.rgb.push_back(png.RgbAt(x, y));
            EXPECT_EQ(expected.Differences(capture, kWindowWidth, kWindowHeight), "")
                << (file == &before ? "before" : "after") << ", run " << run;
            expected.blackAndWhite = true;
        }
    }
}

// A digit or letter that no key of the viewer's table is bound to, as X
// names it: a student's tree binds 3, or any other, to an operation of
// their own.
std::string UnboundKey()
{
    for (const char* key = "0123456789abcdefghijklmnopqrstuvwxyz"; *key; ++key) {
        if (!FindKey(KeyBinding::Character, *key))
            return std::string(1, *key);
    }
    return "";
}

// A key that ends the viewer, as an operation that crashes does, leaves no
// frame to save: the tool fails and says so. A key that changes nothing is
// saved with a warning, since it looks like a key without its operation;
// but the viewer's own Up and Down, which change no pixel there, are not
// called keys without their rows.
TEST_F(Screenshot, SaysWhenTheViewerEndedOrTheKeysChangedNothing)
{
    const std::string unbound = UnboundKey();
    ASSERT_NE(unbound, "") << "every digit and letter has a key binding";
    const struct {
        std::string keys;
        int status;
        const char* says;
    } cases[] = {
        {"Escape", 1, "the viewer ended with status 0 after the keys, before its frame was taken"},
        {unbound, 0, "warning: the keys changed nothing on screen; a key without its row in kOperationKeys"},
        {"Up Down", 0, "note: Up and Down change no pixel here"},
    };
    for (const auto& c : cases) {
        const fixtures::TempFile before("before.png", {}), after("after.png", {});
        Process tool({QUORVEL_SCREENSHOT, "--keys", c.keys, QUORVEL_VIEWER, before.Path(), after.Path(),
                      QUORVEL_EAGLE_BMP},
                     {}, Process::StandardError::Kept);
        EXPECT_EQ(tool.WaitForExit(kStartTimeout + kStartTimeout), std::optional<int>(c.status)) << c.keys;
        EXPECT_NE(tool.Errors().find(c.says), std::string::npos) << c.keys << ": " << tool.Errors();
        EXPECT_EQ(tool.Errors().find("kOperationKeys") != std::string::npos, c.keys == unbound) << c.keys;
        EXPECT_EQ(tool.Output().find("Saved") != std::string::npos, c.status == 0) << c.keys;
    }
}

} // namespace
