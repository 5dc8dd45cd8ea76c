// What the window needs from the window system itself, beyond GLUT. One
// file per window system (WindowSystem_x11.cpp, WindowSystem_win.cpp, and
// WindowSystem_glut.cpp for the classic GLUT API alone, macOS's), chosen by
// the build, defines them all; freeglut's full screen is shared by its two
// (WindowSystem_freeglut.cpp).
#pragma once

// glutInit, with whatever the window system needs around it.
void StartGlut(int* argc, char** argv);

// Up's full screen, which must work again after the window left it.
void FullScreen();

// Takes the current window off the screen at once, where freeglut would
// only queue the request for a main loop: a window that is never served
// would otherwise freeze on top of the console that explains why.
void WithdrawWindow();
