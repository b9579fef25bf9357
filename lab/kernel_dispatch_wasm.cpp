// The browser has one kernel: the four-lane one, on WebAssembly's 128-bit vectors
// (kernel_sse2.cpp, with the WebAssembly operations of lab/kernel_ops.h). The wider
// ones need x86.
#include "lab/kernel.h"

namespace zavav {

bool KernelTargetSupported(KernelTarget target) {
    return target == KernelTarget::kSse2;
}

KernelTarget BestKernelTarget() {
    return KernelTarget::kSse2;
}

const char* KernelTargetName(KernelTarget target) {
    return target == KernelTarget::kSse2 ? "wasm-simd128" : "?";
}

void RunKernel(KernelTarget target, const KernelJob& job, KernelTotals& totals) {
    (void)target;
    kernel_sse2::Run(job, totals);
}

}  // namespace zavav
