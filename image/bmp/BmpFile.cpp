// The reader on a file: the decoder over a source that reads the file one
// bounded piece at a time with a positional read. No mapping: a file cut
// short while mapped would kill the viewer instead of being refused.
#include "BmpDecoding.h"
#include "BmpSystem.h"

namespace {

class FileSource final : public BmpSource {
public:
    explicit FileSource(RegularFile& file) : BmpSource(file.Length()), file_(file) {}
    bool InMemory() const override { return false; }

    const uint8_t* Read(uint64_t offset, size_t count, uint8_t* into) override
    {
        if (file_.ReadAt(offset, count, into))
            return into;
        systemError_ = file_.SystemError();
        return nullptr;
    }

private:
    RegularFile& file_;
};

} // namespace

BmpDecodeResult ReadBmpFile(const char* path)
{
    RegularFile file(path);
    switch (file.State()) {
    case RegularFile::Opening::CannotOpen: return {nullptr, BmpError::CannotOpen, file.SystemError()};
    case RegularFile::Opening::CannotMeasure: return {nullptr, BmpError::ReadFailed, file.SystemError()};
    case RegularFile::Opening::NotAFile: return {nullptr, BmpError::NotAFile, 0};
    case RegularFile::Opening::Opened: break;
    }
    FileSource source(file);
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

BmpDecodeResult BmpLastFailure() { return lastFailure; }

void RecordBmpRefusal(BmpError error) { lastFailure = {nullptr, error, 0}; }
