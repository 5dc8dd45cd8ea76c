// Up's full screen with freeglut.
#include "WindowSystem_freeglut.h"

#include "Glut.h"
#include "WindowSystem.h"

namespace {

bool FillsTheScreen()
{
    return glutGet(GLUT_WINDOW_WIDTH) >= glutGet(GLUT_SCREEN_WIDTH) &&
           glutGet(GLUT_WINDOW_HEIGHT) >= glutGet(GLUT_SCREEN_HEIGHT);
}

} // namespace

// freeglut remembers that it made the window full screen and from then on
// ignores glutFullScreen, even once the window manager or another program
// has taken the window out of full screen. Only then is more needed, which
// the window system's file does. Whether the window already is full screen
// is judged by its size, never by freeglut's belief.
void FullScreen()
{
    if (FillsTheScreen())
        return;
    if (!glutGet(GLUT_FULL_SCREEN))
        glutFullScreen();
    else
        FullScreenAgain();
}
