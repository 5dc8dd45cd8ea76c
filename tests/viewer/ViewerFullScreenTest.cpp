// Full screen: Up fills the screen, again after the window left it, with and
// without a window manager; Down leaves the open window as it is.
#include "ViewerDriving.h"

namespace {

using namespace driving;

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

} // namespace
