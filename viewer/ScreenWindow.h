// What the window needs from the window system itself, beyond GLUT. One
// implementation per window system (ScreenWindow_x11.cpp,
// ScreenWindow_win.cpp, and ScreenWindow_glut.cpp for the classic GLUT API
// alone, macOS's), chosen by the build.
#pragma once

// Up's full screen, which must work again after the window left it: with
// freeglut in FullScreen_freeglut.cpp, with the classic GLUT API alone in
// ScreenWindow_glut.cpp.
void FullScreen();

// For freeglut's full screen (FullScreen_freeglut.cpp): whether a window
// manager makes windows full screen on request, so that freeglut's toggle
// asks it again rather than restoring the old size.
bool WindowManagerDoesFullScreen();

// Stretches the current window over the screen, as freeglut does when it
// goes full screen itself, without touching what freeglut believes.
void StretchOverScreen();

// Takes the current window off the screen at once, where freeglut would
// only queue the request for a main loop: a window that is never served
// would otherwise freeze on top of the console that explains why.
void WithdrawWindow();

// Before glutInit: whatever the window system needs set up first.
void PrepareWindowSystem();

// Just after glutInit: what it may have changed, set back.
void WindowSystemStarted();
