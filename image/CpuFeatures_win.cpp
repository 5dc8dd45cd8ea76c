#include "CpuFeatures.h"

// The 16-byte kernels only. GCC's 64-bit Windows code may spill 32-byte
// vectors with aligned moves to a stack that Windows aligns to 16 bytes
// (GCC bug 54412), which crashes on some calls and not on others; Wine's
// stacks can hide it. Visual Studio's build gets the plain loops.
CpuFeatures DetectCpuFeatures()
{
#if defined(__GNUC__) && defined(__x86_64__)
    __builtin_cpu_init();
    return {__builtin_cpu_supports("ssse3") != 0, false};
#else
    return {false, false};
#endif
}
