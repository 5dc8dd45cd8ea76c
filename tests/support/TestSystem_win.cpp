/*
 * Answers the tests' questions about the system through Win32 calls. Environment values and the
 * temporary folder pass through the wide functions and are converted here, so callers deal in
 * UTF-8. The console functions share the process's standard output handle: UseNewConsole points it
 * at a new console's screen, and ConsoleScreen reads back the screen that handle names. The
 * address space functions only report that nothing is known or can be limited.
 */
#include "TestSystem.h"

#include <cstdlib>
#include <string>

#include <windows.h>

#include "bmp/BmpSystem.h"

namespace fixtures {

Language TestLanguage()
{
    // PRIMARYLANGID drops the country, so the Portuguese of Brazil and of Portugal both count.
    // Without a console GetConsoleOutputCP gives 0, and the answer is English.
    return GetConsoleOutputCP() == CP_UTF8 && PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_PORTUGUESE
               ? Language::Portuguese
               : Language::English;
}

int ProcessId() { return int(GetCurrentProcessId()); }

bool NamesAreUtf16() { return true; }

bool SystemAllowsAvx2() { return false; }

// An empty value unsets a variable on Windows.
void SetEnvironment(const char* name, const char* value)
{
    std::wstring wideName, wideValue;
    WideFromUtf8(name, wideName);
    WideFromUtf8(value ? value : "", wideValue);
    _wputenv_s(wideName.c_str(), wideValue.c_str());
}

std::string TemporaryFolder()
{
    for (const wchar_t* variable : {L"TEST_TMPDIR", L"TEMP"}) {
        std::wstring folder(MAX_PATH, L'\0');
        DWORD length = GetEnvironmentVariableW(variable, folder.data(), DWORD(folder.size()));
        // A buffer too small returns the size needed, closing null included; a fitting one returns
        // the length without it. A value of 300 letters gives 301 first, then 300.
        if (length > folder.size()) {
            folder.resize(length);
            length = GetEnvironmentVariableW(variable, folder.data(), DWORD(folder.size()));
        }
        // Unset or empty: the next variable is tried.
        if (length == 0 || length > folder.size())
            continue;
        folder.resize(length);
        if (folder.back() != L'\\')
            folder += L'\\';
        return Utf8FromWide(folder);
    }
    return "\\temp\\"; // GoogleTest's, where neither is set
}

const char* NullDevice() { return "NUL"; }

// Pipes live in their own namespace, not in a folder.
Pipe::Pipe(const std::string& name) : path_("\\\\.\\pipe\\" + std::to_string(GetCurrentProcessId()) + "-" + name)
{
    const HANDLE pipe =
        CreateNamedPipeA(path_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    made_ = pipe != INVALID_HANDLE_VALUE;
    handle_ = made_ ? reinterpret_cast<intptr_t>(pipe) : -1;
}

Pipe::~Pipe()
{
    if (made_)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

uint64_t AddressSpaceInUse() { return 0; }

// A job object can cap committed memory, but not the address space the
// tests mean; they are left to the systems that have one.
bool CanLimitAddressSpace() { return false; }

bool LimitAddressSpace(uint64_t) { return false; }

bool UseNewConsole(unsigned codePage)
{
    FreeConsole();
    if (!AllocConsole())
        return false;
    const HANDLE output = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    return output != INVALID_HANDLE_VALUE && SetStdHandle(STD_OUTPUT_HANDLE, output) && SetConsoleOutputCP(codePage);
}

unsigned ConsoleCodePage() { return GetConsoleOutputCP(); }

std::string ConsoleScreen()
{
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!GetConsoleScreenBufferInfo(output, &screen))
        return std::string();
    std::wstring shown;
    // The cursor's own row counts too: after text that ends in a newline it is blank and adds one
    // more newline.
    for (SHORT row = 0; row <= screen.dwCursorPosition.Y; ++row) {
        std::wstring line(size_t(screen.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(output, line.data(), DWORD(line.size()), COORD{0, row}, &read);
        line.resize(read);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
        // is erased.
        line.erase(line.find_last_not_of(L' ') + 1);
        shown += line + L"\n";
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, shown.data(), int(shown.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, shown.data(), int(shown.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

} // namespace fixtures
