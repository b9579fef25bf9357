#pragma once

#include <cstdint>

#include "lab/run_summary.h"
#include "sim/choices.h"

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
    uint64_t common[kInstructionSetCount] = {};
    uint64_t pairTrials[kSettingCount][kSettingCount] = {};
    uint64_t pairUnlike[kSettingCount][kSettingCount] = {};
};

struct KernelJob {
    uint32_t firstSeed = 0;
    uint32_t count = 0;                // seeds firstSeed .. firstSeed + count - 1, wrapping
    RunChoices choices;                // model Model::kHidden or Model::kQuantum
    uint16_t* unlikeCounts = nullptr;  // count entries, always written
    RunSummary* summaries = nullptr;   // count entries, written when given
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
