/*
 * Holds one descriptor from constructor to destructor, even when the state is not Opened. State
 * and length are settled once, at construction; reads pass their own offsets and so depend on no
 * file position. A failed call leaves its errno in systemError_, a code the two text functions put
 * into words.
 */
#include "RegularFile.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::RegularFile(const char* path)
    // Without blocking on a pipe or a device, and without ever becoming the
    // controlling terminal.
    : handle_(open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
{
    if (handle_ < 0) {
        systemError_ = errno;
        return;
    }
    // Asked of the descriptor, not the path, so the answer fits the opened file even if its name
    // now leads elsewhere.
    struct stat status;
    if (fstat(int(handle_), &status) != 0) {
        state_ = Opening::CannotMeasure;
        systemError_ = errno;
    } else if (!S_ISREG(status.st_mode)) {
        state_ = Opening::NotAFile;
    } else {
        state_ = Opening::Opened;
        length_ = uint64_t(status.st_size);
    }
}

RegularFile::~RegularFile()
{
    if (handle_ >= 0)
        close(int(handle_));
}

bool RegularFile::ReadAt(uint64_t offset, size_t count, uint8_t* into)
{
    // pread may return less than asked: of 100 bytes, 60 may come first, then 40 from offset + 60.
    for (size_t done = 0; done < count;) {
        const ssize_t got = pread(int(handle_), into + done, count - done, off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            systemError_ = got < 0 ? errno : 0;
            return false;
        }
        done += size_t(got);
    }
    return true;
}

const char* CommonSystemErrorText(int systemError)
{
    switch (systemError) {
    case ENOENT: return "no such file";
    case EACCES: return "permission denied";
    default: return nullptr;
    }
}

std::string SystemErrorText(int systemError)
{
    std::string text = std::strerror(systemError);
    if (!text.empty())
        text[0] = char(std::tolower(uint8_t(text[0])));
    return text;
}
