// The kernel for processors with AVX512: 16 lanes of 32 bits.
#define ZAVAV_KERNEL_NS kernel_avx512
#define ZAVAV_KERNEL_LANES 16
#include "lab/kernel_body.h"
