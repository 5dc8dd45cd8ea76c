// The console the viewer's messages go to. One implementation per system
// (Console_posix.cpp, Console_win.cpp), chosen by the build.
#pragma once

#include <cstdio>
#include <string>

// Opens each of standard input, output and error that the program was
// started without on the null device, before anything else opens a file:
// otherwise the next file opened, such as the connection to the X server,
// takes its number, and the messages are written into it.
void KeepStandardStreamsOpen();

// Whether the names the program shows (paths, arguments) are read as
// UTF-8, rather than one byte a character: on Windows always, elsewhere
// where the locale's character set is UTF-8. PrepareConsole finds out.
bool NamesAreUtf8();

// Finds out how standard output shows letters: a terminal whose locale is
// UTF-8 gets the messages' ISO 8859-1 letters in UTF-8. Where a write to a
// pipe whose reader has left would end the program, it fails instead.
void PrepareConsole();

// Writes one of the viewer's messages, ISO 8859-1 text, to standard output
// and flushes it. A pipe or a file gets the ISO 8859-1 bytes as they stand;
// a console or terminal gets the letters as it shows them.
void WriteMessage(const char* latin1);

// Writes text made of the program's names and plain ASCII words (the usage,
// a reason on standard error) and flushes it; false when it could not be
// written. A Windows console gets it as characters, a pipe or a file as the
// bytes of the names.
bool WriteText(std::FILE* stream, const std::string& text);
