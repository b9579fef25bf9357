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

TEST_P(SeedOneRun, ProducesTheReferenceResults) {
    const SeedOneCase& c = GetParam();
    RunState state;
    state.results.commonCounts.Assign("earlier");
    ResetRun(state, 1);
    RunTrials(state, c.choices);
    EXPECT_EQ(state.results.commonCounts.View(), c.common ? c.common : "earlier");
    EXPECT_EQ(state.results.measureLCounts.View(), c.left);
    EXPECT_EQ(state.results.measureRCounts.View(), c.right);
    EXPECT_EQ(state.results.unlikeCount.View(), c.unlikeCount);
    EXPECT_EQ(state.results.unlikeRate, c.unlikeRate);
}

INSTANTIATE_TEST_SUITE_P(Choices, SeedOneRun,
                         testing::Values(SeedOneCase{"hidden_all",
                                                     {Model::kHidden, Sets::kAll},
                                                     "114 126 123 111 142 131 116 137",
                                                     "321 314 365",
                                                     "333 328 339",
                                                     "672",
                                                     67 * 0.01},
                                         SeedOneCase{"hidden_excluded",
                                                     {Model::kHidden, Sets::kExcluded},
                                                     "0 165 166 161 0 172 155 181",
                                                     "315 320 365",
                                                     "331 336 333",
                                                     "540",
                                                     54 * 0.01},
                                         SeedOneCase{"quantum_excluded",
                                                     {Model::kQuantum, Sets::kExcluded},
                                                     nullptr,
                                                     "344 339 317",
                                                     "325 302 373",
                                                     "491",
                                                     49 * 0.01},
                                         SeedOneCase{"quantum_all",
                                                     {Model::kQuantum, Sets::kAll},
                                                     nullptr,
                                                     "344 339 317",
                                                     "325 302 373",
                                                     "491",
                                                     49 * 0.01}),
                         [](const testing::TestParamInfo<SeedOneCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Run, NoModelChangesNothingButTheSeed) {
    RunState state;
    ResetRun(state, 5);
    RunTrials(state, {Model::kHidden, Sets::kAll});
    const RunState before = state;
    ResetRun(state, 9);
    RunTrials(state, {Model::kNone, Sets::kExcluded});
    EXPECT_EQ(state.rand.State(), 9u);
    EXPECT_EQ(std::memcmp(&state.table, &before.table, sizeof before.table), 0);
    EXPECT_EQ(state.results.commonCounts, before.results.commonCounts);
    EXPECT_EQ(state.results.unlikeCount, before.results.unlikeCount);
    EXPECT_EQ(state.results.unlikeRate, before.results.unlikeRate);
}

TEST(Run, QuantumKeepsHiddenArraysOfTheLastHiddenRun) {
    RunState state;
    ResetRun(state, 1);
    RunTrials(state, {Model::kHidden, Sets::kAll});
    TrialTable hidden = state.table;
    ResetRun(state, 2);
    RunTrials(state, {Model::kQuantum, Sets::kAll});
    EXPECT_EQ(std::memcmp(state.table.common, hidden.common, kTrialCount), 0);
    EXPECT_EQ(std::memcmp(state.table.varL, hidden.varL, kTrialCount), 0);
    EXPECT_EQ(std::memcmp(state.table.varR, hidden.varR, kTrialCount), 0);
    EXPECT_EQ(state.results.commonCounts.View(), "114 126 123 111 142 131 116 137");
}

TEST(Run, SameSeedSameTableBitForBit) {
    for (Model model : {Model::kHidden, Model::kQuantum}) {
        RunState a;
        RunState b;
        ResetRun(a, 424242);
        RunTrials(a, {model, Sets::kExcluded});
        ResetRun(b, 424242);
        RunTrials(b, {model, Sets::kExcluded});
        EXPECT_EQ(std::memcmp(&a.table, &b.table, sizeof a.table), 0) << static_cast<int>(model);
    }
}

TEST(Run, RatesStayNearTheoryOverManySeeds) {
    // 5/9 without the uniform sets, 2/3 with them, 1/2 without hidden variables.
    struct Case {
        RunChoices choices;
        double expected;
    };
    for (const Case& c : {Case{{Model::kHidden, Sets::kExcluded}, 5.0 / 9},
                          Case{{Model::kHidden, Sets::kAll}, 2.0 / 3},
                          Case{{Model::kQuantum, Sets::kExcluded}, 0.5}}) {
        double sum = 0;
        const int seeds = 200;
        for (int seed = 0; seed < seeds; ++seed) {
            RunState state;
            ResetRun(state, static_cast<uint32_t>(seed) * 7919u);
            RunTrials(state, c.choices);
            sum += std::atoi(state.results.unlikeCount.c_str()) / 1000.0;
        }
        EXPECT_NEAR(sum / seeds, c.expected, 0.01)
            << static_cast<int>(c.choices.model) << static_cast<int>(c.choices.sets);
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
        Model model;
        std::vector<RunStep> expected;
    };
    const Case cases[] = {
        {Model::kHidden,
         {S::kResetRun, S::kPickCommon, S::kPickMeasureL, S::kPickMeasureR,
          S::kApplyInstructionSets, S::kSpinsFromVariables, S::kMarkUnlike, S::kCountUnlike,
          S::kCountCommon, S::kCountMeasureL, S::kCountMeasureR}},
        {Model::kQuantum,
         {S::kResetRun, S::kPickMeasureL, S::kPickMeasureR, S::kPickQuantumSpins, S::kMarkUnlike,
          S::kAdjustRightSetting, S::kCountUnlike, S::kCountMeasureL, S::kCountMeasureR}},
        {Model::kNone, {S::kResetRun}},
    };
    for (const Case& c : cases) {
        RunState state;
        Recorder recorder;
        ResetRun(state, 1, &recorder);
        RunTrials(state, {c.model, Sets::kAll}, &recorder);
        EXPECT_EQ(recorder.steps, c.expected) << static_cast<int>(c.model);
    }
}

}  // namespace
}  // namespace zavav
