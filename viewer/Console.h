// The console the viewer's messages go to. One implementation per system
// (Console_posix.cpp, Console_win.cpp), chosen by the build.
#pragma once

// Makes the console show the messages' ISO 8859-1 bytes as the letters they
// are, where it would not; the bytes written stay the same.
void PrepareConsole();
