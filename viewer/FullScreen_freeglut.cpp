// Up's full screen with freeglut.
#include "Glut.h"
#include "ScreenWindow.h"

namespace {

bool FillsTheScreen()
{
    return glutGet(GLUT_WINDOW_WIDTH) >= glutGet(GLUT_SCREEN_WIDTH) &&
           glutGet(GLUT_WINDOW_HEIGHT) >= glutGet(GLUT_SCREEN_HEIGHT);
}

} // namespace

// freeglut remembers that it made the window full screen and from then on
// ignores glutFullScreen, even once the window manager or another program
// has taken the window out of full screen. Only then is more needed. With a
// window manager, freeglut's toggle asks it again. Without one, the window
// is stretched over the screen as freeglut itself does it.
//
// After that toggle freeglut believes the opposite, so whether the window
// already is full screen is judged by its size, never by that belief.
void FullScreen()
{
    if (FillsTheScreen())
        return;
    if (!glutGet(GLUT_FULL_SCREEN))
        glutFullScreen();
    else if (WindowManagerDoesFullScreen())
        glutFullScreenToggle();
    else
        StretchOverScreen();
}
