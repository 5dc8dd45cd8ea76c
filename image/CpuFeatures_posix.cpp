#include "CpuFeatures.h"

// GCC's and clang's own detection, on x86; other processors and compilers
// get the plain loops.
CpuFeatures DetectCpuFeatures()
{
#if defined(__GNUC__) && defined(__x86_64__)
    __builtin_cpu_init();
    return {__builtin_cpu_supports("ssse3") != 0, __builtin_cpu_supports("avx2") != 0};
#else
    return {false, false};
#endif
}
