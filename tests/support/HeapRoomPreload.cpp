// A heap with room for so many bytes of large blocks, loaded into a program
// with LD_PRELOAD: QUORVEL_TEST_HEAP_ROOM=bytes. Blocks of at least
// kLargeBlockBytes are granted while their sum stays within the room and
// refused beyond it, as a heap refuses; smaller ones, the GL driver's and
// the C library's, always pass. What a program is refused then depends on
// its own requests alone, not on the address space its libraries and the
// machine's load happen to take, as a limit of the whole address space
// would.
//
// glibc's own entry points do the allocating, so that nothing here needs the
// dynamic loader, which allocates in its turn; free() stays glibc's.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace {

constexpr size_t kLargeBlockBytes = size_t{16} << 20;

// The room left, from the environment at the first large block; SIZE_MAX
// where none is set. The GL driver's threads allocate too.
std::atomic<size_t>& RoomLeft()
{
    static std::atomic<size_t> room = [] {
        const char* bytes = std::getenv("QUORVEL_TEST_HEAP_ROOM");
        return bytes && *bytes ? size_t(std::strtoull(bytes, nullptr, 10)) : SIZE_MAX;
    }();
    return room;
}

bool Grant(size_t bytes)
{
    if (bytes < kLargeBlockBytes)
        return true;
    std::atomic<size_t>& room = RoomLeft();
    for (size_t left = room.load(); left != SIZE_MAX;) {
        if (bytes > left) {
            errno = ENOMEM;
            return false;
        }
        if (room.compare_exchange_weak(left, left - bytes))
            return true;
    }
    return true;
}

} // namespace

extern "C" {

void* malloc(size_t bytes) { return Grant(bytes) ? __libc_malloc(bytes) : nullptr; }

void* calloc(size_t count, size_t size)
{
    size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes))
        return __libc_calloc(count, size); // glibc's own refusal
    return Grant(bytes) ? __libc_calloc(count, size) : nullptr;
}

void* realloc(void* block, size_t bytes) { return Grant(bytes) ? __libc_realloc(block, bytes) : nullptr; }

void* memalign(size_t alignment, size_t bytes) { return Grant(bytes) ? __libc_memalign(alignment, bytes) : nullptr; }

void* aligned_alloc(size_t alignment, size_t bytes) { return memalign(alignment, bytes); }

int posix_memalign(void** block, size_t alignment, size_t bytes)
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    if (!Grant(bytes))
        return ENOMEM;
    void* granted = __libc_memalign(alignment, bytes);
    if (!granted)
        return ENOMEM;
    *block = granted;
    return 0;
}

} // extern "C"
