// The reader on a file: the decoder over a source that reads the file with
// pread, one bounded piece at a time. No mmap: a file cut short while mapped
// would kill the viewer with SIGBUS instead of being refused.
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BmpHeader.h"

namespace {

class FileSource final : public BmpSource {
public:
    FileSource(int fd, uint64_t length) : BmpSource(length), fd_(fd) {}
    bool InMemory() const override { return false; }

    const uint8_t* Read(uint64_t offset, size_t count, uint8_t* into) override
    {
        for (size_t done = 0; done < count;) {
            const ssize_t got = pread(fd_, into + done, count - done, off_t(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                systemError_ = got < 0 ? errno : 0;
                return nullptr;
            }
            done += size_t(got);
        }
        return into;
    }

private:
    int fd_;
};

class FileDescriptor {
public:
    // Without blocking on a pipe or a device, and without ever becoming the
    // controlling terminal.
    explicit FileDescriptor(const char* path) : fd_(open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

BmpDecodeResult ReadBmpFile(const char* path)
{
    FileDescriptor file(path);
    if (file.get() < 0)
        return {nullptr, BmpError::CannotOpen, errno};
    struct stat status;
    if (fstat(file.get(), &status) != 0)
        return {nullptr, BmpError::ReadFailed, errno};
    if (!S_ISREG(status.st_mode))
        return {nullptr, BmpError::NotAFile, 0};
    FileSource source(file.get(), uint64_t(status.st_size));
    return DecodeBmpSource(source);
}

namespace {
thread_local BmpDecodeResult lastFailure = {nullptr, BmpError::None, 0};
} // namespace

AUX_RGBImageRec* auxDIBImageLoadA(const char* path)
{
    const BmpDecodeResult result = ReadBmpFile(path);
    lastFailure = result;
    lastFailure.record = nullptr;
    return result.record;
}

BmpDecodeResult BmpLastFailure()
{
    return lastFailure;
}
