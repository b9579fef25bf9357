#include "lab/kernel.h"

namespace zavav {

bool KernelTargetSupported(KernelTarget target) {
    // __builtin_cpu_supports also checks that the system saves the wide registers.
    switch (target) {
        case KernelTarget::kSse2:
            return true;
        case KernelTarget::kAvx2:
            return __builtin_cpu_supports("avx2");
        case KernelTarget::kAvx512:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                   __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
    }
    return false;
}

KernelTarget BestKernelTarget() {
    static const KernelTarget best = [] {
        if (KernelTargetSupported(KernelTarget::kAvx512)) {
            return KernelTarget::kAvx512;
        }
        return KernelTargetSupported(KernelTarget::kAvx2) ? KernelTarget::kAvx2
                                                          : KernelTarget::kSse2;
    }();
    return best;
}

const char* KernelTargetName(KernelTarget target) {
    switch (target) {
        case KernelTarget::kSse2:
            return "sse2";
        case KernelTarget::kAvx2:
            return "avx2";
        case KernelTarget::kAvx512:
            return "avx512";
    }
    return "?";
}

void RunKernel(KernelTarget target, const KernelJob& job, KernelTotals& totals) {
    switch (target) {
        case KernelTarget::kSse2:
            kernel_sse2::Run(job, totals);
            return;
        case KernelTarget::kAvx2:
            kernel_avx2::Run(job, totals);
            return;
        case KernelTarget::kAvx512:
            kernel_avx512::Run(job, totals);
            return;
    }
}

}  // namespace zavav
