// The pixel kernels' levels: the plain loops, and 16- and 32-byte shuffles.
#pragma once

enum class BmpKernelLevel { Plain, Ssse3, Avx2 };
