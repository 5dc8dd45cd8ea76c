#include "WindowSystem.h"

#include <windows.h>

#include "Glut.h"
#include "WindowSystem_freeglut.h"

void StartGlut(int* argc, char** argv) { glutInit(argc, argv); }

// On Windows freeglut makes a window full screen itself, as a frameless
// window over the monitor, and its toggle, once it believes the window is
// full screen, brings the old frame and size back: so the window keeps the
// frameless style freeglut gave it, and only its place and size are set
// again, over the monitor it is on.
void FullScreenAgain()
{
    const HWND window = WindowFromDC(wglGetCurrentDC());
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!window || !GetMonitorInfo(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& r = monitor.rcMonitor;
    SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
}

void WithdrawWindow()
{
    if (const HWND window = WindowFromDC(wglGetCurrentDC()))
        ShowWindow(window, SW_HIDE);
}
