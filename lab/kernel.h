#pragma once

#include <cstdint>

#include "lab/run_summary.h"

namespace zavav {

// The per-run kernel: counts runs of consecutive seeds, one seed per SIMD lane.
// It is compiled once per instruction set; the best one the processor has is
// chosen at run time, so the program runs on any x86-64.
enum class KernelTarget { kSse2, kAvx2, kAvx512 };
inline constexpr KernelTarget kAllKernelTargets[] = {KernelTarget::kSse2, KernelTarget::kAvx2,
                                                     KernelTarget::kAvx512};

bool KernelTargetSupported(KernelTarget target);
KernelTarget BestKernelTarget();
const char* KernelTargetName(KernelTarget target);

// Totals over runs, in the meaning of RunSummary (quantum right settings after the moves).
struct KernelTotals {
    uint64_t m_common[kInstructionSetCount] = {};
    uint64_t m_pairTrials[kSettingCount][kSettingCount] = {};
    uint64_t m_pairUnlike[kSettingCount][kSettingCount] = {};
};

struct KernelJob {
    uint32_t m_firstSeed = 0;
    uint32_t m_count = 0;  // seeds m_firstSeed .. m_firstSeed + m_count - 1, wrapping
    int m_model = 0;       // 0 hidden variables, 1 quantum
    bool m_allSets = false;
    uint16_t* m_unlikeCounts = nullptr;  // m_count entries, always written
    RunSummary* m_summaries = nullptr;   // m_count entries, written when given
};

// Adds the job's runs to totals. The target must be supported.
void RunKernel(KernelTarget target, const KernelJob& job, KernelTotals& totals);

// One entry point per compiled instruction set (kernel_<target>.cpp).
namespace kernel_sse2 {
void Run(const KernelJob& job, KernelTotals& totals);
}
namespace kernel_avx2 {
void Run(const KernelJob& job, KernelTotals& totals);
}
namespace kernel_avx512 {
void Run(const KernelJob& job, KernelTotals& totals);
}

}  // namespace zavav
