#include "BmpSystem.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// --- Files.

RegularFile::RegularFile(const char* path)
    // Without blocking on a pipe or a device, and without ever becoming the
    // controlling terminal.
    : handle_(open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
{
    if (handle_ < 0) {
        systemError_ = errno;
        return;
    }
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

CommonRefusal CommonRefusalOf(int systemError)
{
    switch (systemError) {
    case ENOENT: return CommonRefusal::NoSuchFile;
    case EACCES: return CommonRefusal::PermissionDenied;
    default: return CommonRefusal::Other;
    }
}

std::string SystemErrorText(int systemError) { return std::strerror(systemError); }

// --- Pixel memory.

namespace {

// Large pictures are aligned to a huge page and the kernel is asked to back
// them with huge pages: a fresh 48 MiB buffer otherwise costs thousands of
// page faults, several times the cost of filling it. Smaller pictures come
// from plain malloc; posix_memalign's blocks, too, are released by free().
constexpr size_t kHugePageBytes = size_t{2} << 20;

} // namespace

unsigned char* AllocatePixelBytes(size_t bytes)
{
    if (bytes < kHugePageBytes)
        return static_cast<unsigned char*>(std::malloc(bytes));

    void* block = nullptr;
    if (posix_memalign(&block, kHugePageBytes, bytes) != 0)
        return nullptr;
#ifdef MADV_HUGEPAGE
    // Only the whole huge pages inside the block; a refusal is harmless.
    madvise(block, bytes / kHugePageBytes * kHugePageBytes, MADV_HUGEPAGE);
#endif
    return static_cast<unsigned char*>(block);
}
