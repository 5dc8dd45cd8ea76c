// What the tests need of the operating system, one implementation per system
// (TestSystem_posix.cpp, TestSystem_win.cpp), chosen by the build.
#pragma once

#include <cstdint>
#include <string>

#include "Language.h"

namespace fixtures {

int ProcessId();

// The language the tests speak to the one who runs them: the user's, as the
// viewer tells it, where their output can show its letters. GoogleTest
// writes the bytes as they are, so that is a UTF-8 locale here, and a
// console that takes UTF-8 on Windows; English elsewhere.
Language TestLanguage();

// Whether the system's own names are UTF-16 (Windows), which allows lone
// surrogates that no UTF-8 spells; elsewhere names are bytes.
bool NamesAreUtf16();

// Whether the reader may use the 32-byte kernels here: not on Windows, where
// GCC may spill 32-byte vectors to a stack aligned to 16 bytes.
bool SystemAllowsAvx2();

// Sets an environment variable of this process, or unsets it where value is
// null; on Windows the value is UTF-8, set through the wide functions.
void SetEnvironment(const char* name, const char* value);

// The test's temporary folder as GoogleTest's TempDir finds it (TEST_TMPDIR,
// then TEMP on Windows and TMPDIR elsewhere), ending in a separator. On
// Windows it is UTF-8, read through the wide functions: GoogleTest reads
// TEMP in the ANSI code page, which loses letters such as C:\Users\João's.
std::string TemporaryFolder();

// A device that opens without waiting and reads as empty: /dev/null, NUL.
const char* NullDevice();

// A named pipe that nobody writes to, for as long as the object lives.
class Pipe {
public:
    explicit Pipe(const std::string& name);
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool Made() const { return made_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    // Windows' handle; elsewhere the pipe is its path alone.
    [[maybe_unused]] intptr_t handle_ = -1;
    bool made_ = false;
};

// Bytes of address space this process uses now, or 0 where that is not known.
uint64_t AddressSpaceInUse();

// Whether this system limits a process's address space when asked: not
// Windows, nor a program under an emulator; and what a test says when not.
bool CanLimitAddressSpace();

// Limits this process's address space to bytes, so that allocations over it
// fail; false where the system cannot.
bool LimitAddressSpace(uint64_t bytes);

// Gives this process a console of its own, showing text in the given code
// page, as its standard output; false where the system has no such consoles.
bool UseNewConsole(unsigned codePage);

// The code page that console shows text in now.
unsigned ConsoleCodePage();

// What that console shows, its lines one after the other with their
// trailing blanks left out, in UTF-8.
std::string ConsoleScreen();

} // namespace fixtures
