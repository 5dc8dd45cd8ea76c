#include "XSession.h"

#include <functional>
#include <thread>

#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace xdrive {

namespace {

constexpr milliseconds kServerStartTimeout(15000);
constexpr milliseconds kPollInterval(20);

// Searches depth first, the window itself before its children, because a window manager may have
// put the wanted window inside a frame. A match counts only when viewable, that is, mapped with
// all its ancestors mapped; otherwise the search goes on below it. Gives 0 when nothing fits.
unsigned long FindByTitle(Display* display, Window window, const std::string& title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool match = title == name;
        XFree(name);
        XWindowAttributes attributes;
        if (match && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            return window;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    unsigned long found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindByTitle(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

// Asks done every poll interval: true once it says yes, false when the time
// is up first.
bool PollUntil(milliseconds timeout, const std::function<bool()>& done)
{
    const auto end = Clock::now() + timeout;
    for (;;) {
        // Asked before the clock is read, so a timeout of 0 still gets one try.
        if (done())
            return true;
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

} // namespace

VirtualXServer::VirtualXServer(int width, int height)
{
    // Xvfb writes the display number it chose on the descriptor we name,
    // here its standard output.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = std::make_unique<Process>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, Process::StandardError::Dropped);
    // The line end shows that the whole display number has arrived, not just its first digits.
    if (!server_->Started() || !server_->WaitForOutput("\n", kServerStartTimeout)) {
        error_ = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    // The output "42\n" becomes the display name ":42".
    display_ = ":" + server_->Output().substr(0, server_->Output().find('\n'));
}

namespace {

// A window that a window manager is just remapping or moving cannot be read
// for a moment (BadMatch); Xlib's default handler would end the process.
// The grab then comes back empty and is tried again.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

} // namespace

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str()))
{
    // Xlib keeps one error handler for the whole process, so this covers other connections too.
    XSetErrorHandler(IgnoreError);
}

XClient::~XClient()
{
    if (display_)
        XCloseDisplay(display_);
}

unsigned long XClient::FindWindow(const std::string& title, milliseconds timeout)
{
    unsigned long found = 0;
    // The lambda stores the id as it tests it, so found outlives the poll and stays 0 on a
    // timeout.
    PollUntil(timeout, [&] { return (found = FindByTitle(display_, DefaultRootWindow(display_), title)) != 0; });
    return found;
}

bool XClient::WaitUntilNoWindow(const std::string& title, milliseconds timeout)
{
    return PollUntil(timeout, [&] { return FindByTitle(display_, DefaultRootWindow(display_), title) == 0; });
}

void XClient::WatchMappedWindows()
{
    // Asks for news of the root's direct children. Only windows mapped after this call are
    // reported, so it has to come before the program under test maps its own.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
}

bool XClient::WasMapped(const std::string& title, milliseconds timeout)
{
    return PollUntil(timeout, [&] {
        // Events queue up between polls, so a window mapped and soon unmapped is still noticed if
        // it exists when its name is fetched. Events read here are gone for later calls.
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            char* name = nullptr;
            if (event.type == MapNotify && XFetchName(display_, event.xmap.window, &name) && name) {
                const bool match = title == name;
                XFree(name);
                if (match)
                    return true;
            }
        }
        return false;
    });
}

Capture XClient::Grab(unsigned long window)
{
    Capture capture;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes))
        return capture;
    XImage* image =
        XGetImage(display_, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return capture;
    capture.width = attributes.width;
    capture.height = attributes.height;
    capture.rgb.resize(size_t(capture.width) * size_t(capture.height));
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
            capture.rgb[size_t(y) * size_t(capture.width) + size_t(x)] = uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
    XDestroyImage(image);
    return capture;
}

Capture XClient::GrabUntil(unsigned long window, const std::function<bool(const Capture&)>& accept,
                           milliseconds timeout)
{
    Capture capture;
    PollUntil(timeout, [&] {
        capture = Grab(window);
        // An empty grab never reaches accept, so accept may rely on having pixels.
        return capture.width > 0 && accept(capture);
    });
    // The last grab is returned whether or not it was accepted; after a timeout it may also be
    // empty.
    return capture;
}

uint32_t XClient::PixelAt(unsigned long window, int x, int yFromBottom)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes) || yFromBottom >= attributes.height)
        return 0xFFFFFFFF;
    // X counts rows from the top: in a window 480 high, yFromBottom 0 reads row 479.
    XImage* image = XGetImage(display_, window, x, attributes.height - 1 - yFromBottom, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0xFFFFFFFF;
    const uint32_t pixel = uint32_t(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

void XClient::Key(unsigned long window, const char* keysymName)
{
    // With no window manager the focus is set by hand.
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    const KeySym keysym = XStringToKeysym(keysymName);
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    // A key's keysyms by level, in the core keyboard map's columns: the
    // first alone, the second with Shift ("plus" on the key of "equal", a
    // capital), then the second group's two (Mode_switch), then the third
    // level's two (ISO_Level3_Shift, AltGr). The keysym's column says which
    // modifiers its key is pressed with, as a person would type it.
    int columns = 0;
    KeySym* keysyms = XGetKeyboardMapping(display_, code, 1, &columns);
    int column = 0;
    while (keysyms && column < columns && keysyms[column] != keysym)
        ++column;
    if (keysyms)
        XFree(keysyms);
    std::vector<KeyCode> modifiers;
    const auto hold = [&](KeySym modifier) {
        if (const KeyCode held = XKeysymToKeycode(display_, modifier))
            modifiers.push_back(held);
    };
    if (column < columns) {
        if (column == 2 || column == 3)
            hold(XK_Mode_switch);
        if (column == 4 || column == 5)
            hold(XK_ISO_Level3_Shift);
        if (column % 2 == 1)
            hold(XK_Shift_L);
    }
    for (const KeyCode modifier : modifiers)
        XTestFakeKeyEvent(display_, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        XTestFakeKeyEvent(display_, *modifier, False, CurrentTime);
    XSync(display_, False);
}

bool XClient::IsKeyName(const char* keysymName) { return XStringToKeysym(keysymName) != NoSymbol; }

std::string XClient::KeyNameOf(char character)
{
    // X's keysyms for ASCII's printable characters are their codes.
    const unsigned char code = static_cast<unsigned char>(character);
    if (code <= ' ' || code >= 0x7F)
        return "";
    const char* name = XKeysymToString(KeySym(code));
    return name ? name : "";
}

void XClient::Resize(unsigned long window, int width, int height)
{
    XResizeWindow(display_, window, unsigned(width), unsigned(height));
    XSync(display_, False);
}

bool XClient::WaitForWindowManager(milliseconds timeout)
{
    // A window manager is at work once it has taken a new window into a
    // frame of its own. Its start-up may take a while the first time (the
    // font cache, say), and until then a program that maps a window waits.
    const Window root = DefaultRootWindow(display_);
    // The probe starts as a child of the root; a parent other than the root later means that it
    // was framed.
    const Window probe = XCreateSimpleWindow(display_, root, 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(display_, probe);
    XSync(display_, False);
    const bool framed = PollUntil(timeout, [&] {
        Window rootOfTree, parent = root, *children = nullptr;
        unsigned count = 0;
        const bool queried = XQueryTree(display_, probe, &rootOfTree, &parent, &children, &count);
        if (children)
            XFree(children);
        return queried && parent != root;
    });
    // Removed whether or not it was framed, so that it does not stay among the windows searched
    // afterwards.
    XDestroyWindow(display_, probe);
    XSync(display_, False);
    return framed;
}

void XClient::LeaveFullScreen(unsigned long window)
{
    constexpr long kRemove = 0, kFromApplication = 1;
    // Zeroed, so that data.l[2], the place for a second property to change, says there is none.
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = kRemove;
    event.xclient.data.l[1] = long(XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = kFromApplication;
    // The state of a mapped window is the window manager's to change, so the request goes to the
    // root with the masks under which a window manager listens.
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
}

std::vector<uint32_t> XClient::Icons(unsigned long window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<uint32_t> icons;
    const Atom icon = XInternAtom(display_, "_NET_WM_ICON", False);
    // The length is counted in 32-bit items, and False leaves the property in place. A window
    // without it gives an empty list.
    if (XGetWindowProperty(display_, window, icon, 0, 1 << 24, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const long* items = reinterpret_cast<const long*>(data);
        // Where a long has 64 bits, each still holds one item, so the cast keeps the low 32 bits.
        for (unsigned long i = 0; i < count; ++i)
            icons.push_back(uint32_t(items[i]));
    }
    if (data)
        XFree(data);
    return icons;
}

} // namespace xdrive
