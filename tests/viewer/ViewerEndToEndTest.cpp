// The real viewer in its own X server, used as a person uses it: keys sent to
// its window, its pixels read back from the screen, its console and exit
// status checked. Expected pixels come from the picture generator and the
// integer threshold rule, never from the project's reader or conversion.
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "EaglePicture.h"
#include "PngFile.h"
#include "TempFile.h"
#include "XSession.h"

namespace {

using namespace xdrive;
using std::chrono::milliseconds;

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr int kGap = 10;
constexpr uint32_t kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr milliseconds kStartTimeout(20000), kDrawTimeout(10000), kExitTimeout(5000);
const std::string kLoaded = "Imagem carregada!\n";
const std::string kNotFound = "Imagem n\xE3o encontrada. Verifique o nome do Arquivo.\n"
                              "Pressione ENTRE para encerrar.";

uint32_t EaglePixel(const std::vector<uint8_t>& rgb, int x, int y)
{
    const uint8_t* p = rgb.data() + (size_t(y) * kEagleWidth + size_t(x)) * 3;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

uint32_t BlackOrWhite(uint32_t rgb)
{
    const int weighted = 30 * int(rgb >> 16) + 59 * int(rgb >> 8 & 0xFF) + 11 * int(rgb & 0xFF);
    return weighted < 10000 ? kBlack : kWhite;
}

// What the window must show: the picture at (0, 0), the working picture
// (white, or the picture in black and white) at (width + 10, 0), blue around.
struct Expected {
    bool blackAndWhite = false;
    std::vector<uint8_t> eagle = DrawEagle();

    uint32_t At(int x, int y) const
    {
        if (y >= kEagleHeight)
            return kBlue;
        if (x < kEagleWidth)
            return EaglePixel(eagle, x, y);
        const int wx = x - kEagleWidth - kGap;
        if (wx >= 0 && wx < kEagleWidth)
            return blackAndWhite ? BlackOrWhite(EaglePixel(eagle, wx, y)) : kWhite;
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

class Viewer : public testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<VirtualXServer>(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(server->Ready()) << server->Error();
        client = std::make_unique<XClient>(server->Name());
        ASSERT_TRUE(client->Connected());
    }

    std::unique_ptr<Process> Start(const char* program)
    {
        return std::make_unique<Process>(std::vector<std::string>{program},
                                         std::map<std::string, std::string>{{"DISPLAY", server->Name()}});
    }

    // Starts the viewer and waits for its first frame.
    void Open()
    {
        viewer = Start(QUORVEL_VIEWER);
        ASSERT_TRUE(viewer->WaitForOutput(kLoaded, kStartTimeout)) << viewer->Output();
        window = client->FindWindow("Quorvel", kStartTimeout);
        ASSERT_NE(window, 0u);
        ExpectScreen(650, 500);
    }

    void ExpectScreen(int width, int height)
    {
        const Capture c = client->GrabUntil(
            window, [&](const Capture& c) { return expected.Differences(c, width, height).empty(); }, kDrawTimeout);
        EXPECT_EQ(expected.Differences(c, width, height), "");
    }

    void QuitWithEscape()
    {
        client->Key(window, "Escape");
        EXPECT_EQ(viewer->WaitForExit(kExitTimeout), std::optional<int>(0));
        EXPECT_EQ(viewer->Output(), kLoaded);
    }

    // Declared first so that it is destroyed last, after the viewer.
    std::unique_ptr<VirtualXServer> server;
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
    ExpectScreen(650, 500);
    client->Key(window, "2"); // again: the same picture
    std::this_thread::sleep_for(milliseconds(200));
    ExpectScreen(650, 500);
    QuitWithEscape();
}

TEST_F(Viewer, ResizingKeepsBothPicturesAtTheLowerLeftAtFullScale)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Narrower than the working picture's place: it is not drawn at all.
    // Smaller than the picture: it is cut at the right and top.
    const int sizes[][2] = {{700, 520}, {400, 300}, {300, 200}, {650, 500}};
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
    ExpectScreen(650, 500);
    client->Key(window, "Up");
    ExpectScreen(kScreenWidth, kScreenHeight);
    client->Key(window, "Down"); // full screen stays full screen
    std::this_thread::sleep_for(milliseconds(300));
    ExpectScreen(kScreenWidth, kScreenHeight);
    QuitWithEscape();
}

TEST_F(Viewer, MissingPictureWaitsForEnterAndExitsWithOne)
{
    std::unique_ptr<Process> missing = Start(QUORVEL_VIEWER_MISSING);
    EXPECT_TRUE(missing->WaitForOutput(kNotFound, kStartTimeout)) << missing->Output();
    std::this_thread::sleep_for(milliseconds(1000));
    EXPECT_EQ(missing->WaitForExit(milliseconds(0)), std::nullopt) << "it must wait for Enter";
    missing->Write("\n");
    EXPECT_EQ(missing->WaitForExit(kExitTimeout), std::optional<int>(1));
    EXPECT_EQ(missing->Output(), kNotFound);
}

TEST_F(Viewer, PathWithoutBmpEndingSaysSoFirst)
{
    std::unique_ptr<Process> png = Start(QUORVEL_VIEWER_PNG);
    const std::string all = "ImageClass:Imagem inexistente !\n" + kNotFound;
    EXPECT_TRUE(png->WaitForOutput(all, kStartTimeout)) << png->Output();
    png->CloseInput(); // the end of input counts as Enter
    EXPECT_EQ(png->WaitForExit(kExitTimeout), std::optional<int>(1));
    EXPECT_EQ(png->Output(), all);
}

// make screenshot saves the first frame as drawn and the frame after 2,
// never the window before it was painted (black) or half a frame. Three
// runs, since a grab that comes too early comes early only now and then.
TEST(Screenshot, SavesTheFirstFrameAndTheFrameAfterTwo)
{
    for (int run = 0; run < 3; ++run) {
        const fixtures::TempFile before("before.png", {}), after("after.png", {});
        Process tool({QUORVEL_SCREENSHOT, QUORVEL_VIEWER, before.Path(), after.Path()}, {});
        ASSERT_EQ(tool.WaitForExit(kStartTimeout + kStartTimeout), std::optional<int>(0)) << tool.Output();
        Expected expected;
        for (const auto* file : {&before, &after}) {
            fixtures::Png png;
            ASSERT_TRUE(fixtures::ReadPng(file->c_str(), png)) << file->Path();
            Capture capture{png.width, png.height, {}};
            for (int y = 0; y < png.height; ++y)
                for (int x = 0; x < png.width; ++x)
                    capture.rgb.push_back(png.RgbAt(x, y));
            EXPECT_EQ(expected.Differences(capture, 650, 500), "") << (file == &before ? "before" : "after") << ", run " << run;
            expected.blackAndWhite = true;
        }
    }
}

} // namespace
