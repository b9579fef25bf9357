#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sim/run.h"

namespace zavav {
namespace {

struct SeedOneCase {
    const char* name;
    RunChoices choices;
    const char* common;  // nullptr: the quantum model leaves it as it was
    const char* left;
    const char* right;
    const char* unlikeCount;
    double unlikeRate;
};

void PrintTo(const SeedOneCase& c, std::ostream* os) {
    *os << c.name;
}

class SeedOneRun : public testing::TestWithParam<SeedOneCase> {};

TEST_P(SeedOneRun, ProducesPublishedResults) {
    const SeedOneCase& c = GetParam();
    RunState state;
    state.m_results.m_commonCounts.Assign("earlier");
    ResetRun(state, 1);
    RunTrials(state, c.choices);
    EXPECT_EQ(state.m_results.m_commonCounts.View(), c.common ? c.common : "earlier");
    EXPECT_EQ(state.m_results.m_measureLCounts.View(), c.left);
    EXPECT_EQ(state.m_results.m_measureRCounts.View(), c.right);
    EXPECT_EQ(state.m_results.m_unlikeCount.View(), c.unlikeCount);
    EXPECT_EQ(state.m_results.m_unlikeRate, c.unlikeRate);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, SeedOneRun,
    testing::Values(
        SeedOneCase{"hidden_all",
                    {0, 1},
                    "114 126 123 111 142 131 116 137",
                    "321 314 365",
                    "333 328 339",
                    "672",
                    67 * 0.01},
        SeedOneCase{"hidden_set_choice_minus_one",
                    {0, -1},
                    "114 126 123 111 142 131 116 137",
                    "321 314 365",
                    "333 328 339",
                    "672",
                    67 * 0.01},
        SeedOneCase{"hidden_excluded",
                    {0, 0},
                    "0 165 166 161 0 172 155 181",
                    "315 320 365",
                    "331 336 333",
                    "540",
                    54 * 0.01},
        SeedOneCase{
            "quantum_excluded", {1, 0}, nullptr, "344 339 317", "325 302 373", "491", 49 * 0.01},
        SeedOneCase{
            "quantum_all", {1, 1}, nullptr, "344 339 317", "325 302 373", "491", 49 * 0.01}),
    [](const testing::TestParamInfo<SeedOneCase>& info) { return std::string(info.param.name); });

TEST(Run, ResetSetsPageZeroAndSeeds) {
    RunState state;
    state.m_page = 17;
    state.m_pageNumber = 17;
    ResetRun(state, 1234);
    EXPECT_EQ(state.m_page, 0);
    EXPECT_EQ(state.m_pageNumber, 0);
    EXPECT_EQ(state.m_rand.State(), 1234u);
}

TEST(Run, NoModelSelectedChangesNothingButSeedAndPage) {
    RunState state;
    ResetRun(state, 5);
    RunTrials(state, {0, 1});
    const RunState before = state;
    state.m_page = 3;
    ResetRun(state, 9);
    RunTrials(state, {-1, 0});
    EXPECT_EQ(state.m_rand.State(), 9u);
    EXPECT_EQ(state.m_page, 0);
    EXPECT_EQ(std::memcmp(&state.m_table, &before.m_table, sizeof before.m_table), 0);
    EXPECT_EQ(state.m_results.m_commonCounts, before.m_results.m_commonCounts);
    EXPECT_EQ(state.m_results.m_unlikeCount, before.m_results.m_unlikeCount);
    EXPECT_EQ(state.m_results.m_unlikeRate, before.m_results.m_unlikeRate);
}

TEST(Run, QuantumKeepsHiddenArraysOfTheLastHiddenRun) {
    RunState state;
    ResetRun(state, 1);
    RunTrials(state, {0, 1});
    TrialTable hidden = state.m_table;
    ResetRun(state, 2);
    RunTrials(state, {1, 1});
    EXPECT_EQ(std::memcmp(state.m_table.m_common, hidden.m_common, kTrialCount), 0);
    EXPECT_EQ(std::memcmp(state.m_table.m_varL, hidden.m_varL, kTrialCount), 0);
    EXPECT_EQ(std::memcmp(state.m_table.m_varR, hidden.m_varR, kTrialCount), 0);
    EXPECT_EQ(state.m_results.m_commonCounts.View(), "114 126 123 111 142 131 116 137");
}

TEST(Run, SameSeedSameTableBitForBit) {
    for (int model : {0, 1}) {
        RunState a;
        RunState b;
        ResetRun(a, 424242);
        RunTrials(a, {model, 0});
        ResetRun(b, 424242);
        RunTrials(b, {model, 0});
        EXPECT_EQ(std::memcmp(&a.m_table, &b.m_table, sizeof a.m_table), 0) << model;
    }
}

TEST(Run, RatesStayNearTheoryOverManySeeds) {
    // 5/9 without the uniform sets, 2/3 with them, 1/2 without hidden variables.
    struct Case {
        RunChoices choices;
        double expected;
    };
    for (const Case& c : {Case{{0, 0}, 5.0 / 9}, Case{{0, 1}, 2.0 / 3}, Case{{1, 0}, 0.5}}) {
        double sum = 0;
        const int seeds = 200;
        for (int seed = 0; seed < seeds; ++seed) {
            RunState state;
            ResetRun(state, static_cast<uint32_t>(seed) * 7919u);
            RunTrials(state, c.choices);
            sum += std::atoi(state.m_results.m_unlikeCount.c_str()) / 1000.0;
        }
        EXPECT_NEAR(sum / seeds, c.expected, 0.01) << c.choices.m_modelChoice;
    }
}

class Recorder : public RunObserver {
  public:
    void StepDone(RunStep step) override { steps.push_back(step); }
    std::vector<RunStep> steps;
};

TEST(Run, ObserverSeesStepsInRunOrder) {
    using S = RunStep;
    struct Case {
        int model;
        std::vector<RunStep> expected;
    };
    const Case cases[] = {
        {0,
         {S::kResetRun, S::kPickCommon, S::kPickMeasureL, S::kPickMeasureR,
          S::kApplyInstructionSets, S::kSpinsFromVariables, S::kMarkUnlike, S::kCountUnlike,
          S::kCountCommon, S::kCountMeasureL, S::kCountMeasureR}},
        {1,
         {S::kResetRun, S::kPickMeasureL, S::kPickMeasureR, S::kPickQuantumSpins, S::kMarkUnlike,
          S::kAdjustRightSetting, S::kCountUnlike, S::kCountMeasureL, S::kCountMeasureR}},
        {-1, {S::kResetRun}},
    };
    for (const Case& c : cases) {
        RunState state;
        Recorder recorder;
        ResetRun(state, 1, &recorder);
        RunTrials(state, {c.model, 1}, &recorder);
        EXPECT_EQ(recorder.steps, c.expected) << c.model;
    }
}

}  // namespace
}  // namespace zavav
