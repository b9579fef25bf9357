#include <gtest/gtest.h>

#include <vector>

#include "lab/kernel.h"
#include "tests/lab_reference.h"

namespace zavav {
namespace {

// Seeds whose runs every kernel must reproduce: the lowest ones, and the highest
// ones running on past 4294967295 to 0 (one SIMD group straddles the wrap). The
// counts are no multiples of any lane count, so part-filled groups are covered.
struct SeedBlock {
    uint32_t first;
    uint32_t count;
};
constexpr SeedBlock kBlocks[] = {{0, 5003}, {4294967296u - 4900, 5013}};

class LabKernel : public testing::TestWithParam<LabChoiceCase> {};

TEST_P(LabKernel, EveryInstructionSetReproducesTheDialogsRunsExactly) {
    const RunChoices choices = GetParam().choices;
    std::vector<RunSummary> expected;
    for (const SeedBlock& b : kBlocks) {
        for (uint32_t i = 0; i < b.count; ++i) {
            expected.push_back(ReferenceSummary(b.first + i, choices));
        }
    }
    int targetsRun = 0;
    for (KernelTarget target : kAllKernelTargets) {
        if (!KernelTargetSupported(target)) {
            continue;
        }
        ++targetsRun;
        SCOPED_TRACE(KernelTargetName(target));
        size_t next = 0;
        KernelTotals expectedTotals;
        KernelTotals totals;
        for (const SeedBlock& b : kBlocks) {
            std::vector<uint16_t> unlike(b.count);
            std::vector<RunSummary> summaries(b.count);
            KernelJob job;
            job.firstSeed = b.first;
            job.count = b.count;
            job.choices = choices;
            job.unlikeCounts = unlike.data();
            job.summaries = summaries.data();
            RunKernel(target, job, totals);
            int failures = 0;
            for (uint32_t i = 0; i < b.count && failures < 3; ++i) {
                const RunSummary& want = expected[next++];
                EXPECT_EQ(summaries[i], want) << "seed " << b.first + i;
                EXPECT_EQ(unlike[i], want.unlikeCount) << "seed " << b.first + i;
                failures += !(summaries[i] == want) || unlike[i] != want.unlikeCount;
                for (int l = 0; l < kSettingCount; ++l) {
                    for (int r = 0; r < kSettingCount; ++r) {
                        expectedTotals.pairTrials[l][r] += want.pairTrials[l][r];
                        expectedTotals.pairUnlike[l][r] += want.pairUnlike[l][r];
                    }
                }
                for (int c = 0; c < kInstructionSetCount; ++c) {
                    expectedTotals.common[c] += want.commonCounts[c];
                }
            }
            ASSERT_EQ(failures, 0);
        }
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                EXPECT_EQ(totals.pairTrials[l][r], expectedTotals.pairTrials[l][r]);
                EXPECT_EQ(totals.pairUnlike[l][r], expectedTotals.pairUnlike[l][r]);
            }
        }
        for (int c = 0; c < kInstructionSetCount; ++c) {
            EXPECT_EQ(totals.common[c], expectedTotals.common[c]);
        }
    }
    // The portable build runs everywhere; this machine should offer a wider one too.
    EXPECT_GE(targetsRun, 1);
    if (targetsRun == 1) {
        std::cout << "note: only the SSE2 kernel runs on this processor\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, LabKernel, testing::ValuesIn(kLabChoices));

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
