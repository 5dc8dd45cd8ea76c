// The viewer's window: the picture and its working picture at 1:1, after 2,
// on a resize, from any name, with its standard streams closed.
#include "ViewerDriving.h"

namespace {

using namespace driving;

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

TEST_F(Viewer, EndOfInputCountsAsEnter)
{
    std::unique_ptr<Process> missing = Start({"/no/such/folder/EAGLE.BMP"});
    EXPECT_TRUE(missing->WaitForOutput(kNotFound, kStartTimeout)) << missing->Output();
    missing->CloseInput();
    EXPECT_EQ(missing->WaitForExit(kExitTimeout), std::optional<int>(1));
}

} // namespace
