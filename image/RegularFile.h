// The few things the reader asks of the operating system: open a regular
// file for reading without ever waiting, tell its length, read bytes at an
// offset, and say in words why the system refused. One implementation per
// system (RegularFile_posix.cpp, RegularFile_win.cpp), chosen by the build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

// The plain words for the two refusals users meet most, "no such file" and
// "permission denied", or null for any other code.
const char* CommonSystemErrorText(int systemError);

// The system's own message for a code, starting in lower case, with no full
// stop or line break at its end.
std::string SystemErrorText(int systemError);
