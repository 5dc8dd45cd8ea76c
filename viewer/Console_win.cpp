#include "Console.h"

#include <algorithm>
#include <cstdint>

#include "WideText_win.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// WriteConsoleW's buffer has a limit of its own; longer text goes in steps.
constexpr size_t kLargestConsoleWrite = 8192;

// The console a standard stream writes to, or null for a pipe or a file.
HANDLE ConsoleOf(std::FILE* stream)
{
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// A console takes characters, whatever its code page: nothing is switched,
// so nothing is left behind when the program is killed.
bool WriteCharacters(HANDLE console, std::FILE* stream, const std::wstring& text)
{
    std::fflush(stream); // what the C runtime still holds comes first
    for (size_t at = 0; at < text.size();) {
        DWORD written = 0;
        const DWORD count = DWORD(std::min(text.size() - at, kLargestConsoleWrite));
        if (!WriteConsoleW(console, text.data() + at, count, &written, nullptr) || written == 0)
            return false;
        at += written;
    }
    return true;
}

bool WriteBytes(std::FILE* stream, const std::string& text)
{
    // Wine's msvcrt lets fflush succeed after a failed write and only marks
    // the stream.
    return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0 && !std::ferror(stream);
}

} // namespace

// A Windows program started without a standard stream gets an invalid or
// null handle, and no file it opens later takes that stream's place. How a
// write to it ends depends on who started the program: Windows' own
// launchers (not run here) leave the handle invalid and the write fails;
// Wine ends the program at its first write to a stream that Linux closed,
// so the Wine runner of the tests opens those on /dev/null first.
void KeepStandardStreamsOpen() {}

// The viewer takes its command line and its own path from Windows as UTF-16
// and keeps them in UTF-8, so that no name is lost to the ANSI code page.
bool NamesAreUtf8()
{
    return true;
}

// Consoles are written in characters (WriteConsoleW): there is nothing to
// find out first.
void PrepareConsole() {}

void WriteMessage(const char* latin1)
{
    const HANDLE console = ConsoleOf(stdout);
    if (!console) {
        WriteBytes(stdout, latin1);
        return;
    }
    // ISO 8859-1 is the first 256 code points.
    std::wstring text;
    for (const char* c = latin1; *c; ++c)
        text += wchar_t(uint8_t(*c));
    WriteCharacters(console, stdout, text);
}

bool WriteText(std::FILE* stream, const std::string& text)
{
    std::wstring characters;
    if (const HANDLE console = ConsoleOf(stream); console && WideFromUtf8(text, characters))
        return WriteCharacters(console, stream, characters);
    return WriteBytes(stream, text);
}
