// What full screen needs beyond freeglut, from the window system itself.
// One implementation per system (ScreenWindow_x11.cpp, ScreenWindow_win.cpp),
// chosen by the build.
#pragma once

// Whether a window manager makes windows full screen on request, so that
// freeglut's toggle asks it again rather than restoring the old size.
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
