// What the processor offers that the pixel kernels may use, as far as this
// system lets them use it. One implementation per system
// (CpuFeatures_posix.cpp, CpuFeatures_win.cpp).
#pragma once

struct CpuFeatures {
    bool ssse3; // 16-byte byte shuffles (pshufb)
    bool avx2;  // the same on 32 bytes
};

CpuFeatures DetectCpuFeatures();
