#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "lab/kernel.h"
#include "tests/lab_reference.h"

namespace zavav {

// Found by argument lookup: names the target in the tests' parameters.
void PrintTo(KernelTarget target, std::ostream* os) {
    *os << KernelTargetName(target);
}

namespace {

// Seeds whose runs every kernel must reproduce: the lowest ones, and the highest
// ones running on past 4294967295 to 0 (one SIMD group straddles the wrap). The
// counts are no multiples of any lane count, so part-filled groups are covered.
struct SeedBlock {
    uint32_t first;
    uint32_t count;
};
constexpr SeedBlock kBlocks[] = {{0, 5003}, {4294967296u - 4900, 5013}};

// The dialog's runs of those seeds, one after another, and their sums; computed once
// per choice for all targets.
struct ReferenceRuns {
    std::vector<RunSummary> runs;
    BatchResult sums;
};

const ReferenceRuns& ReferenceRunsOf(const LabChoiceCase& c) {
    static std::map<std::string, ReferenceRuns> computed;
    ReferenceRuns& reference = computed[c.name];
    if (reference.runs.empty()) {
        for (const SeedBlock& b : kBlocks) {
            for (uint32_t i = 0; i < b.count; ++i) {
                reference.runs.push_back(ReferenceSummary(b.first + i, c.choices));
                AddReferenceRun(reference.sums, b.first + i, reference.runs.back());
            }
        }
    }
    return reference;
}

using KernelCase = std::tuple<KernelTarget, LabChoiceCase>;

class LabKernel : public testing::TestWithParam<KernelCase> {};

// Each compiled kernel that this processor can run; the others are skipped by name.
TEST_P(LabKernel, ReproducesTheDialogsRunsExactly) {
    const auto& [target, choice] = GetParam();
    if (!KernelTargetSupported(target)) {
        GTEST_SKIP() << "the " << KernelTargetName(target)
                     << " kernel: this processor cannot run it";
    }
    const ReferenceRuns& reference = ReferenceRunsOf(choice);
    size_t next = 0;
    KernelTotals totals;
    for (const SeedBlock& b : kBlocks) {
        std::vector<uint16_t> unlike(b.count);
        std::vector<RunSummary> summaries(b.count);
        KernelJob job;
        job.firstSeed = b.first;
        job.count = b.count;
        job.choices = choice.choices;
        job.unlikeCounts = unlike.data();
        job.summaries = summaries.data();
        RunKernel(target, job, totals);
        int failures = 0;
        for (uint32_t i = 0; i < b.count && failures < 3; ++i) {
            const RunSummary& want = reference.runs[next++];
            EXPECT_EQ(summaries[i], want) << "seed " << b.first + i;
            EXPECT_EQ(unlike[i], want.unlikeCount) << "seed " << b.first + i;
            failures += !(summaries[i] == want) || unlike[i] != want.unlikeCount;
        }
        ASSERT_EQ(failures, 0);
    }
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            EXPECT_EQ(totals.pairTrials[l][r], reference.sums.pairTrials[l][r]);
            EXPECT_EQ(totals.pairUnlike[l][r], reference.sums.pairUnlike[l][r]);
        }
    }
    for (int c = 0; c < kInstructionSetCount; ++c) {
        EXPECT_EQ(totals.common[c], reference.sums.commonTotals[c]);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, LabKernel,
                         testing::Combine(testing::ValuesIn(kAllKernelTargets),
                                          testing::ValuesIn(kLabChoices)),
                         [](const testing::TestParamInfo<KernelCase>& info) {
                             return std::string(KernelTargetName(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST(LabKernelDispatch, ChoosesTheWidestSupportedTarget) {
    EXPECT_TRUE(KernelTargetSupported(KernelTarget::kSse2));
    const KernelTarget best = BestKernelTarget();
    EXPECT_TRUE(KernelTargetSupported(best));
    if (KernelTargetSupported(KernelTarget::kAvx512)) {
        EXPECT_EQ(best, KernelTarget::kAvx512);
    } else if (KernelTargetSupported(KernelTarget::kAvx2)) {
        EXPECT_EQ(best, KernelTarget::kAvx2);
    }
}

}  // namespace
}  // namespace zavav
