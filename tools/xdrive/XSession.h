// A private X server (Xvfb) and a client connection to it that finds
// windows by title, reads their pixels back and sends them keys.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Process.h"

typedef struct _XDisplay Display;

namespace xdrive {

// Xvfb on a display number it picks itself (-displayfd), so that parallel
// runs cannot collide; 24-bit screen, no window manager.
class VirtualXServer {
public:
    VirtualXServer(int width, int height);
    bool Ready() const { return !display_.empty(); }
    const std::string& Name() const { return display_; } // ":N"
    const std::string& Error() const { return error_; }

private:
    std::unique_ptr<Process> server_;
    std::string display_;
    std::string error_;
};

// Window pixels, rows from the top as X stores them; At counts y from the
// bottom, as OpenGL and the pictures do.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB

    uint32_t At(int x, int yFromBottom) const
    {
        return rgb[size_t(height - 1 - yFromBottom) * size_t(width) + size_t(x)];
    }
};

class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool Connected() const { return display_ != nullptr; }
    // The mapped top-level window whose title is title, waiting up to timeout.
    unsigned long FindWindow(const std::string& title, milliseconds timeout);
    // Whether no mapped top-level window is titled title, waiting up to
    // timeout for the last to go.
    bool WaitUntilNoWindow(const std::string& title, milliseconds timeout);
    // Starts noting the top-level windows mapped from now on. Without a
    // window manager only: one maps its own frames instead.
    void WatchMappedWindows();
    // Whether a window titled title was mapped since WatchMappedWindows,
    // waiting up to timeout for one, even if it is gone again.
    bool WasMapped(const std::string& title, milliseconds timeout);
    Capture Grab(unsigned long window);
    // Grabs until accept says yes or the time is up; returns the last grab.
    Capture GrabUntil(unsigned long window, const std::function<bool(const Capture&)>& accept, milliseconds timeout);
    // One pixel, counted from the window's lower-left corner; 0xFFFFFFFF
    // when it cannot be read.
    uint32_t PixelAt(unsigned long window, int x, int yFromBottom);
    void Key(unsigned long window, const char* keysymName);
    // Whether X has a key of that name ("2", "g", "Up", "Escape").
    static bool IsKeyName(const char* keysymName);
    // X's name for the key that types a character, "plus" for '+', or ""
    // for a character with no key of its own.
    static std::string KeyNameOf(char character);
    void Resize(unsigned long window, int width, int height);
    // Whether a window manager runs and frames new windows, waiting up to
    // timeout for one to start.
    bool WaitForWindowManager(milliseconds timeout);
    // Asks the window manager to take the window out of full screen, as its
    // own key or menu would.
    void LeaveFullScreen(unsigned long window);
    // The window's icons as it gives them to window managers (_NET_WM_ICON):
    // each its width, its height, then its pixels as 0xAARRGGBB, top row
    // first; empty when it has none.
    std::vector<uint32_t> Icons(unsigned long window);

private:
    Display* display_;
};

} // namespace xdrive
