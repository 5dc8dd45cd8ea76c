// auxDIBImageLoadA: the BMP reader on a file.
//
// The headers are read and checked first; then only the pixel data the header
// accounts for is read. An ordinary 24-bit file whose rows need no filler is
// read straight into the new record and its bytes swapped where they lie,
// which saves a copy of the picture.
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BmpHeader.h"

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(const char* path) : fd_(open(path, O_RDONLY | O_CLOEXEC)) {}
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

// pread until count bytes arrived; false on an error or an early end.
bool ReadFully(int fd, uint8_t* into, uint64_t count, uint64_t offset)
{
    while (count > 0) {
        const ssize_t got = pread(fd, into, size_t(count), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got, offset += uint64_t(got), count -= uint64_t(got);
    }
    return true;
}

// Run-length data is read whole: where a row starts is known only by
// decoding the rows before it.
bool ReadRunLength(int fd, const BmpHeader& header, AUX_RGBImageRec* record)
{
    auto* codes = static_cast<uint8_t*>(std::malloc(size_t(header.pixelBytes)));
    const bool ok = codes && ReadFully(fd, codes, header.pixelBytes, header.pixelOffset) &&
                    DecodeBmpPixels(header, codes, record) == BmpError::None;
    std::free(codes);
    return ok;
}

// Uncompressed rows are read and decoded in bands small enough to stay in
// cache between the two steps: through one small buffer or, when the rows
// decode in place, straight into the record.
constexpr uint64_t kBandBytes = uint64_t{256} << 10;

bool ReadRows(int fd, const BmpHeader& header, AUX_RGBImageRec* record)
{
    const bool inPlace = BmpDecodesInPlace(header);
    const uint64_t bandRows = std::max<uint64_t>(1, kBandBytes / header.stride);
    const uint64_t bufferBytes = inPlace ? 0 : std::min(header.pixelBytes, bandRows * header.stride);
    auto* buffer = static_cast<uint8_t*>(inPlace ? nullptr : std::malloc(size_t(bufferBytes)));
    if (!inPlace && !buffer)
        return false;
    bool ok = true;
    for (uint64_t row = 0; ok && row < uint64_t(header.height); row += bandRows) {
        const uint64_t rows = std::min(bandRows, uint64_t(header.height) - row);
        const uint64_t start = row * header.stride;
        uint8_t* band = inPlace ? record->data + start : buffer;
        ok = ReadFully(fd, band, std::min(rows * header.stride, header.pixelBytes - start), header.pixelOffset + start);
        if (ok)
            DecodeBmpRows(header, band, int32_t(row), int32_t(rows), record);
    }
    std::free(buffer);
    return ok;
}

} // namespace

AUX_RGBImageRec* auxDIBImageLoadA(const char* path)
{
    FileDescriptor file(path);
    struct stat status;
    if (file.get() < 0 || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    const uint64_t fileLength = uint64_t(status.st_size);

    uint8_t head[kBmpHeaderProbeBytes];
    const uint64_t headLength = fileLength < sizeof head ? fileLength : sizeof head;
    BmpHeader header;
    if (!ReadFully(file.get(), head, headLength, 0) ||
        ParseBmpHeader(head, size_t(headLength), fileLength, header) != BmpError::None)
        return nullptr;

    AUX_RGBImageRec* record = NewPixelRecord(header.width, header.height);
    const bool runLength = IsRunLength(header.compression);
    if (record && !(runLength ? ReadRunLength(file.get(), header, record) : ReadRows(file.get(), header, record))) {
        DeletePixelRecord(record);
        return nullptr;
    }
    return record;
}
