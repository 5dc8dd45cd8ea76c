// The console the viewer's messages go to. One implementation per system
// (Console_posix.cpp, Console_win.cpp), chosen by the build.
#pragma once

#include <string>

// Opens each of standard input, output and error that the program was
// started without on the null device, before anything else opens a file:
// otherwise the next file opened, such as the connection to the X server,
// takes its number, and the messages are written into it.
void KeepStandardStreamsOpen();

// Whether the system's names (paths, arguments) are UTF-8, rather than one
// byte a character.
bool NamesAreUtf8();

// Makes the console show the messages' ISO 8859-1 letters as they are: a
// Windows console is switched to that code page; a terminal that takes
// UTF-8 gets the letters in UTF-8 (ConsoleText). A pipe or a file gets the
// ISO 8859-1 bytes as they stand.
void PrepareConsole();

// A message in ISO 8859-1 as standard output takes it.
std::string ConsoleText(const char* latin1);
