// libFuzzer target: any bytes as a BMP file, read the way the viewer reads
// one, through the file reader and its bounded pieces. It must refuse or
// decode, never read outside its buffers, leak or misbehave, and a decoded
// record must have every byte written. The processor's fastest pixel
// kernels must give the plain loops' answer and bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#include "bmp/BmpTesting.h"

#if defined(__has_feature)
#if __has_feature(memory_sanitizer)
#include <sanitizer/msan_interface.h>
#define QUORVEL_MSAN 1
#endif
#endif

namespace {

// One file in memory, rewritten for every input and opened by its name.
// (No std::string: the memory sanitizer cannot see into the standard
// library's compiled parts.)
struct MemoryFile {
    MemoryFile() : fd(memfd_create("fuzz.bmp", MFD_CLOEXEC))
    {
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    }
    int fd;
    char path[32];
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemoryFile file;
    if (file.fd < 0 || ftruncate(file.fd, 0) != 0 || pwrite(file.fd, data, size, 0) != ssize_t(size))
        __builtin_trap();
    const BmpDecodeResult result = ReadBmpFile(file.path);
    if (BestBmpKernelLevel() != BmpKernelLevel::Plain) {
        UseBmpKernelLevel(BmpKernelLevel::Plain);
        const BmpDecodeResult plain = ReadBmpFile(file.path);
        UseBmpKernelLevel(BestBmpKernelLevel());
        if (plain.error != result.error || !plain.record != !result.record ||
            (plain.record && std::memcmp(plain.record->data, result.record->data, PixelBytes(*plain.record)) != 0))
            __builtin_trap();
        DeletePixelRecord(plain.record);
    }
    if (result.record) {
#ifdef QUORVEL_MSAN
        __msan_check_mem_is_initialized(result.record->data, PixelBytes(*result.record));
#else
        // Touch every byte so that the address sanitizer sees the whole record.
        volatile uint8_t sum = 0;
        for (size_t i = 0; i < PixelBytes(*result.record); ++i)
            sum = uint8_t(sum + result.record->data[i]);
#endif
    }
    DeletePixelRecord(result.record);
    return 0;
}
