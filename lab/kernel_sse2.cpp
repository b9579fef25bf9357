// The kernel for processors with SSE2: 4 lanes of 32 bits.
#define ZAVAV_KERNEL_NS kernel_sse2
#define ZAVAV_KERNEL_LANES 4
#include "lab/kernel_body.h"
