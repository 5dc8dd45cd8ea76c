// Up's full screen, which must work again after the window left it.
#pragma once

// glutFullScreen, and what it takes to get there once freeglut wrongly
// believes the window is still full screen.
void FullScreen();
