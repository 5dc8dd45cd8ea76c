#include "TestSystem.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace fixtures {

int ProcessId() { return int(GetCurrentProcessId()); }

const char* NullDevice() { return "NUL"; }

// Pipes live in their own namespace, not in a folder.
Pipe::Pipe(const std::string& name) : path_("\\\\.\\pipe\\" + std::to_string(GetCurrentProcessId()) + "-" + name)
{
    const HANDLE pipe = CreateNamedPipeA(path_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096,
                                         0, nullptr);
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

} // namespace fixtures
