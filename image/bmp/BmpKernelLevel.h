// The pixel kernels' levels: the plain loops, x86's 16- and 32-byte
// shuffles, and ARM's NEON.
#pragma once

enum class BmpKernelLevel { Plain, Ssse3, Avx2, Neon };
