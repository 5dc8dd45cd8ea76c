#include "FullScreen.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool FillsTheScreen()
{
    return glutGet(GLUT_WINDOW_WIDTH) >= glutGet(GLUT_SCREEN_WIDTH) &&
           glutGet(GLUT_WINDOW_HEIGHT) >= glutGet(GLUT_SCREEN_HEIGHT);
}

// Whether a window manager makes windows full screen on request
// (_NET_WM_STATE_FULLSCREEN); freeglut asks it when there is one and
// resizes the window itself when there is none.
bool WindowManagerDoesFullScreen()
{
    Display* display = glXGetCurrentDisplay();
    if (!display)
        return false;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (supported == None || fullScreen == None)
        return false;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success && data && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == fullScreen;
    }
    if (data)
        XFree(data);
    return found;
}

} // namespace

// freeglut remembers that it made the window full screen and from then on
// ignores glutFullScreen, even once the window manager or another program
// has taken the window out of full screen. Only then is more needed. With a
// window manager, freeglut's toggle asks it again. Without one, the window
// is stretched over the screen as freeglut itself does it, straight through
// X: glutReshapeWindow would first leave full screen, which restores the
// window's old size.
//
// After that toggle freeglut believes the opposite, so whether the window
// already is full screen is judged by its size, never by that belief.
void FullScreen()
{
    if (FillsTheScreen())
        return;
    if (!glutGet(GLUT_FULL_SCREEN)) {
        glutFullScreen();
    } else if (WindowManagerDoesFullScreen()) {
        glutFullScreenToggle();
    } else if (Display* display = glXGetCurrentDisplay()) {
        XMoveResizeWindow(display, glXGetCurrentDrawable(), 0, 0, unsigned(glutGet(GLUT_SCREEN_WIDTH)),
                          unsigned(glutGet(GLUT_SCREEN_HEIGHT)));
        XFlush(display);
    }
}

