// What the reader asks of the operating system, in sections: files, pixel
// memory, and on Windows the UTF-16 of names. (What the processor offers
// is the x86 kernels' own question: BmpPixelKernels_x86.cpp.) One file per
// system defines them all (BmpSystem_posix.cpp, BmpSystem_win.cpp), chosen by
// the build; no other file of the picture library includes a system header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// --- Files: open a regular file for reading without ever waiting, tell its
// length, read bytes at an offset, and say in words why the system refused.
class RegularFile {
public:
    enum class Opening { Opened, CannotOpen, NotAFile, CannotMeasure };

    // Opens path, the file's name as the system's own bytes on POSIX systems
    // and in UTF-8 on Windows. A folder, a device or a pipe is closed again
    // at once and reported as NotAFile: opening one must not wait for a
    // writer or a terminal.
    explicit RegularFile(const char* path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    Opening State() const { return state_; }
    uint64_t Length() const { return length_; }
    // The system's error code (errno, or GetLastError on Windows) of the
    // last failure, or 0 when a read just met the end of the file.
    int SystemError() const { return systemError_; }

    // Reads exactly count bytes at offset into `into`; false when the file
    // ends first (it may have shrunk since it was measured) or cannot be read.
    bool ReadAt(uint64_t offset, size_t count, uint8_t* into);

private:
    intptr_t handle_;
    Opening state_ = Opening::CannotOpen;
    uint64_t length_ = 0;
    int systemError_ = 0;
};

// The refusals users meet most, which get plain words of the reader's own
// (BmpErrors.cpp) rather than the system's.
enum class CommonRefusal { Other, NoSuchFile, PermissionDenied, NotUnicode };
CommonRefusal CommonRefusalOf(int systemError);

// The system's own message for a code, with no full stop or line break at
// its end.
std::string SystemErrorText(int systemError);

// --- Pixel memory.
// Room for bytes pixel bytes, or null when the heap refuses; released with
// std::free, whatever the size.
unsigned char* AllocatePixelBytes(size_t bytes);

// --- Names on Windows, defined there alone: Windows' UTF-16 names and the
// UTF-8 that the reader and the viewer keep them in.
// UTF-16 as UTF-8. A lone surrogate, which Windows allows in a name, has no
// UTF-8 form: it is kept as the three bytes its code would take, which no
// UTF-8 decoder accepts, so that the name is refused where it is opened and
// shown escaped, never read as another name.
std::string Utf8FromWide(const std::wstring& wide);

// UTF-8 as UTF-16; false, with GetLastError telling why, for bytes that are
// no UTF-8.
bool WideFromUtf8(const std::string& utf8, std::wstring& wide);
