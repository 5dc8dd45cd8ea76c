#include "Console.h"

#include <cstdlib>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// ISO 8859-1, the messages' own; Windows-1252 agrees with it on every letter
// and is there wherever that one is not installed.
constexpr UINT kLatin1 = 28591, kWindowsLatin1 = 1252;

UINT consoleCodePage = 0;

// The code page belongs to the console window, which outlives the program.
void RestoreCodePage()
{
    SetConsoleOutputCP(consoleCodePage);
}

} // namespace

// A Windows program started without a standard stream gets an invalid handle,
// which a write ignores; no other file can take its place.
void KeepStandardStreamsOpen() {}

// The narrow names are in the ANSI code page: one byte a character, unless
// the system was set to use UTF-8 for it.
bool NamesAreUtf8()
{
    return GetACP() == CP_UTF8;
}

// A console shows bytes in its code page, by default the OEM one (850 in
// Western Europe, where 0xE3 is a capital O with a grave, not an a with a
// tilde). A pipe or a file gets the bytes as they are.
void PrepareConsole()
{
    DWORD mode;
    if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode))
        return;
    consoleCodePage = GetConsoleOutputCP();
    if (consoleCodePage == kLatin1 || consoleCodePage == kWindowsLatin1)
        return;
    if (SetConsoleOutputCP(kLatin1) || SetConsoleOutputCP(kWindowsLatin1))
        std::atexit(RestoreCodePage);
}

std::string ConsoleText(const char* latin1)
{
    return latin1;
}
