// make screenshot's keys as X delivers them, read by a window of the
// test's own through Xlib, as freeglut reads them.
#include "ViewerDriving.h"

// Last: X's macros (None, Status) would rename what the headers above declare.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace driving;

// The keys are pressed as a person types them: a sign on a key's upper
// half, and a capital, with Shift. What a window of the test's own receives
// is read as freeglut reads it (XLookupString), on a server of the test's
// own.
TEST_F(Screenshot, ShiftedSignsAndCapitalsAreTypedWithShift)
{
    const VirtualXServer server(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(server.Ready()) << server.Error();
    Display* const display = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(display, nullptr);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 100, 100, 0, 0, 0);
    XSelectInput(display, window, KeyPressMask);
    XStoreName(display, window, "keys");
    XMapWindow(display, window);
    XSync(display, False);
    XClient client(server.Name());
    ASSERT_TRUE(client.Connected());
    const unsigned long found = client.FindWindow("keys", kStartTimeout);
    ASSERT_EQ(found, window);
    const struct {
        const char* key;
        const char* typed;
    } cases[] = {{"plus", "+"}, {"A", "A"}, {"equal", "="}, {"a", "a"}, {"2", "2"}, {"minus", "-"}, {"asterisk", "*"}};
    for (const auto& c : cases) {
        client.Key(found, c.key);
        std::string typed;
        for (const auto end = Clock::now() + kDrawTimeout; typed.empty() && Clock::now() < end;) {
            if (!XPending(display)) {
                std::this_thread::sleep_for(milliseconds(20));
                continue;
            }
            XEvent event;
            XNextEvent(display, &event);
            char text[8];
            KeySym keysym;
            if (event.type == KeyPress) {
                const int length = XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
                typed.assign(text, size_t(length > 0 ? length : 0));
            }
        }
        EXPECT_EQ(typed, c.typed) << c.key;
    }
    XCloseDisplay(display);
}

} // namespace
