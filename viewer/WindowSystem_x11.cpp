#include "WindowSystem.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "Glut.h"
#include "WindowSystem_freeglut.h"

void StartGlut(int* argc, char** argv) { glutInit(argc, argv); }

namespace {

// A window manager that does full screen lists _NET_WM_STATE_FULLSCREEN among
// what it supports.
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
                           &count, &after, &data) == Success &&
        data && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == fullScreen;
    }
    if (data)
        XFree(data);
    return found;
}

} // namespace

// As freeglut does: its toggle asks a window manager again where there is
// one; where there is none the window is stretched straight through X, since
// glutReshapeWindow would first leave full screen, which restores the
// window's old size.
void FullScreenAgain()
{
    if (WindowManagerDoesFullScreen()) {
        glutFullScreenToggle();
    } else if (Display* display = glXGetCurrentDisplay()) {
        XMoveResizeWindow(display, glXGetCurrentDrawable(), 0, 0, unsigned(glutGet(GLUT_SCREEN_WIDTH)),
                          unsigned(glutGet(GLUT_SCREEN_HEIGHT)));
        XFlush(display);
    }
}

void WithdrawWindow()
{
    if (Display* display = glXGetCurrentDisplay()) {
        XWithdrawWindow(display, glXGetCurrentDrawable(), DefaultScreen(display));
        XSync(display, False); // gone before the program goes on to wait
    }
}
