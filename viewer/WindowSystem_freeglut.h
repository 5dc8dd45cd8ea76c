// What freeglut's full screen (WindowSystem_freeglut.cpp) asks of the window
// system of each freeglut build (WindowSystem_x11.cpp, WindowSystem_win.cpp).
#pragma once

// Makes the current window full screen again while freeglut believes it
// is, and so ignores glutFullScreen: as freeglut itself would, by asking a
// window manager or by stretching the window over the screen.
void FullScreenAgain();
