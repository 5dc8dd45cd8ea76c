// Full screen: Up fills the screen, and fills it again after each way a
// window leaves it (resized from outside, its window manager's own leaving),
// with and without a window manager; Down leaves the open window as it is.
#include "ViewerDriving.h"

namespace {

using namespace driving;

// What a step does to the window.
enum class Action { Up, Down, Resize, ManagerLeaves };

// A step and the size the screen shows after it: the size the window is
// resized to, for Resize; none for ManagerLeaves, whose size is the window
// manager's choice, smaller than the screen.
struct Step {
    Action action;
    int width = 0, height = 0;
};

// One way of leaving full screen, named as its test's row; under openbox
// when the window manager takes part.
struct Leaving {
    const char* name;
    bool underAWindowManager;
    std::vector<Step> steps;
};

const Step kUp = {Action::Up, kScreenWidth, kScreenHeight};
const Step kLeft = {Action::ManagerLeaves};

const Leaving kLeavings[] = {
    {"UpFillsTheScreenAndDownLeavesTheWindowAsItIs",
     false,
     {{Action::Down, kWindowWidth, kWindowHeight}, kUp, {Action::Down, kScreenWidth, kScreenHeight}}},
    {"UpFillsTheScreenAgainAfterTheWindowLeftItFromOutside",
     false,
     {kUp, {Action::Resize, 400, 300}, kUp, {Action::Resize, kWindowWidth, kWindowHeight}, kUp}},
    {"UnderAWindowManagerUpFillsTheScreenAgainAfterItsOwnLeaving", true, {kUp, kLeft, kUp, kLeft, kUp, kUp}},
};

// ctest names each case by what GoogleTest prints of it.
void PrintTo(const Leaving& leaving, std::ostream* out) { *out << leaving.name; }

class FullScreen : public Viewer, public testing::WithParamInterface<Leaving> {
protected:
    std::string Name() const override { return GetParam().name; }
};

TEST_P(FullScreen, IsLeftAndFilledAgain)
{
    const Leaving& leaving = GetParam();
    // The window manager, started after the server and ended before it.
    std::unique_ptr<Process> manager;
    if (leaving.underAWindowManager) {
        manager = std::make_unique<Process>(std::vector<std::string>{"/usr/bin/openbox"},
                                            std::map<std::string, std::string>{{"DISPLAY", server->Name()}},
                                            Process::StandardError::Dropped);
        ASSERT_TRUE(manager->Started()) << leaving.name;
        ASSERT_TRUE(client->WaitForWindowManager(kWindowManagerTimeout))
            << leaving.name << ": openbox did not start (is it installed?)";
    }
    ASSERT_NO_FATAL_FAILURE(Open());
    int shownWidth = kWindowWidth, shownHeight = kWindowHeight;
    for (size_t i = 0; i < leaving.steps.size(); ++i) {
        const Step& step = leaving.steps[i];
        SCOPED_TRACE(std::string(leaving.name) + ", step " + std::to_string(i + 1));
        switch (step.action) {
        case Action::Up: client->Key(window, "Up"); break;
        case Action::Down: client->Key(window, "Down"); break;
        case Action::Resize: client->Resize(window, step.width, step.height); break;
        case Action::ManagerLeaves: client->LeaveFullScreen(window); break;
        }
        if (step.action == Action::ManagerLeaves) {
            ExpectLeftFullScreen();
            shownWidth = shownHeight = 0;
            continue;
        }
        // A key that must change nothing is given time to change something.
        if (step.width == shownWidth && step.height == shownHeight)
            std::this_thread::sleep_for(milliseconds(300));
        ExpectScreen(step.width, step.height);
        shownWidth = step.width;
        shownHeight = step.height;
    }
    QuitWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Viewer, FullScreen, testing::ValuesIn(kLeavings));

} // namespace
