#include "System.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <string>

#include <windows.h>
#include <shellapi.h>

#include "bmp/BmpSystem.h"
#include "Sentences.h"
#include "Utf8.h"

// --- The console.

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

} // namespace

// The viewer takes its command line and its own path from Windows as UTF-16
// and keeps them in UTF-8, so that no name is lost to the ANSI code page.
bool NamesAreUtf8() { return true; }

namespace {

Language language = Language::English;

} // namespace

// Consoles are written in characters (WriteConsoleW), so any language shows:
// what is found out is the user's interface language. A Windows program
// started without a standard stream gets an invalid or null handle, and no
// file it opens later takes that stream's place, so nothing is opened for
// one. How a write to it ends depends on who started the program: Windows'
// own launchers (not run here) leave the handle invalid and the write fails;
// Wine ends the program at its first write to a stream that Linux closed,
// so the Wine runner of the tests opens those on /dev/null first.
void PrepareConsole()
{
    language = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_PORTUGUESE ? Language::Portuguese : Language::English;
}

Language UserLanguage() { return language; }

// freeglut takes DISPLAY for the name of the display on every system, and on
// Windows hands it to CreateDC, which fails and says so. There it can only
// be an X server's name, set for X programs or by Wine: not ours.
void PrepareDisplayName() { _putenv("DISPLAY="); }

bool OwnsItsConsole()
{
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

// A console takes the words as characters, a pipe or a file as UTF-8, as it
// takes names.
std::string LocalText(const std::string& utf8) { return utf8; }

// A console gets the letters as characters, a pipe or a file the ISO 8859-1
// bytes.
void WriteMessage(const char* latin1)
{
    if (ConsoleOf(stdout))
        WriteText(stdout, Utf8FromLatin1(latin1));
    else
        WriteBytes(stdout, latin1);
}

bool WriteText(std::FILE* stream, const std::string& text)
{
    std::wstring characters;
    if (const HANDLE console = ConsoleOf(stream); console && WideFromUtf8(text, characters))
        return WriteCharacters(console, stream, characters);
    return WriteBytes(stream, text);
}

// --- The command line.

// The narrow argv stands in only where Windows cannot split its own command
// line.
ProgramArguments::ProgramArguments(int argc, char** argv)
{
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            strings_.push_back(Utf8FromWide(wide[i]));
        LocalFree(wide);
    } else {
        strings_.assign(argv, argv + argc);
    }
    PointAtStrings();
}

// --- Words and options.

bool IsSystemHelpOption(const char* argument) { return std::strcmp(argument, "/?") == 0; }

// Paint, which is on every Windows PC, and ImageMagick 7.
std::string HowToMakeAFittingPicture(int width, int height)
{
    return Fill(sentences::kFittingPictureWindows, UserLanguage(), width, height, width, height);
}

std::string HowToMakeABmp(int width, int height)
{
    return Fill(sentences::kPhotoStepsWindows, UserLanguage(), width, height, width, height);
}

// --- The default picture: it travels with the program, EAGLE.BMP in the
// folder that holds quorvel.exe, wherever that folder was unpacked or
// copied to.

namespace {

constexpr const char* kPictureName = "EAGLE.BMP";

std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring Lowered(std::wstring text)
{
    for (wchar_t& c : text)
        c = wchar_t(std::towlower(std::wint_t(c)));
    return text;
}

std::wstring TemporaryFolder()
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

// A path in its long form: Windows gives the temporary folder in its 8.3
// form (C:\Users\JOAO~1\...) where the user's name is long or has spaces,
// and the program's own path in its long one.
std::wstring LongForm(const std::wstring& path)
{
    const DWORD length = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (length == 0)
        return path;
    std::wstring longer(length, L'\0');
    const DWORD written = GetLongPathNameW(path.c_str(), longer.data(), length);
    if (written == 0 || written >= length)
        return path;
    longer.resize(written);
    return longer;
}

// A program opened inside a zip is copied alone, without the picture beside
// it, into a folder of the temporary folder: Explorer's is named for the zip
// (Temp1_quorvel-windows.zip), 7-Zip's 7zO and a number, WinRAR's Rar$EX and
// a number.
bool RunsFromAnUnextractedZip()
{
    const std::wstring program = Lowered(LongForm(ProgramPath()));
    const std::wstring temporary = Lowered(LongForm(TemporaryFolder()));
    if (temporary.empty() || program.compare(0, temporary.size(), temporary) != 0)
        return false;
    const std::wstring inside = program.substr(temporary.size());
    return inside.find(L".zip\\") != std::wstring::npos || inside.rfind(L"7zo", 0) == 0 ||
           inside.rfind(L"rar$ex", 0) == 0;
}

} // namespace

const char* DefaultPicturePath()
{
    static const std::string path = [] {
        const std::string program = Utf8FromWide(ProgramPath());
        return program.substr(0, program.find_last_of("\\/") + 1) + kPictureName;
    }();
    return path.c_str();
}

std::string DefaultPictureAdvice()
{
    if (!RunsFromAnUnextractedZip())
        return std::string();
    return sentences::kExtractTheZip.In(UserLanguage());
}
