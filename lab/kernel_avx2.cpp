// The kernel for processors with AVX2: 8 lanes of 32 bits.
#define ZAVAV_KERNEL_NS kernel_avx2
#define ZAVAV_KERNEL_LANES 8
#include "lab/kernel_body.h"
