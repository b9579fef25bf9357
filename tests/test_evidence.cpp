#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <optional>
#include <vector>

#include "evidence/experiments.h"
#include "evidence/tail_bounds.h"
#include "lab/local_tail.h"
#include "sim/run.h"

namespace zavav {
namespace {

const ExperimentRecord& Record(std::string_view name) {
    for (const ExperimentRecord& r : Experiments()) {
        if (r.name == name) {
            return r;
        }
    }
    ADD_FAILURE() << "no record " << name;
    return Experiments().front();
}

// Delft's counts give what its paper published: S = 2.42 from E = 39/53, 47/79, 30/62 and
// −31/51; 196 games won of 245; and the local tail P(X ≥ 196 | 245, 3/4), which is the
// paper's P ≤ 0.039.
TEST(Evidence, DelftCountsGiveThePublishedFigures) {
    const ExperimentRecord& delft = Record("Delft");
    const std::optional<CountsFindings> f = FindingsOf(delft);
    ASSERT_TRUE(f.has_value());
    const ChshEstimate& e = f->estimate;
    EXPECT_EQ(e.trials, 245u);
    EXPECT_EQ(e.wins, 196u);
    EXPECT_DOUBLE_EQ(e.correlations[0][0], 39.0 / 53);
    EXPECT_DOUBLE_EQ(e.correlations[0][1], 47.0 / 79);
    EXPECT_DOUBLE_EQ(e.correlations[1][0], 30.0 / 62);
    EXPECT_DOUBLE_EQ(e.correlations[1][1], -31.0 / 51);
    EXPECT_NEAR(e.s, 2.42249987, 5e-5);
    // The exact sum of the binomial terms (by rational arithmetic): 0.0390776713896572.
    EXPECT_NEAR(f->localTail, 0.0390776713896572, 1e-15);
    // And the counts agree with the figures published beside them.
    ASSERT_TRUE(delft.published.s && delft.published.sError);
    EXPECT_NEAR(e.s, *delft.published.s, 0.005);
    EXPECT_NEAR(e.sError, *delft.published.sError, 0.005);
    EXPECT_NEAR(f->localTail, delft.published.p, 0.0005);
}

TEST(Evidence, OnlyPublishedCountsAreRecorded) {
    std::vector<std::string> withCounts;
    for (const ExperimentRecord& r : Experiments()) {
        if (r.counts) {
            withCounts.push_back(r.name);
            EXPECT_NE(std::string(r.counts->source), "") << r.name;
        }
        EXPECT_EQ(FindingsOf(r).has_value(), r.counts.has_value()) << r.name;
        EXPECT_GT(r.published.p, 0) << r.name;
        EXPECT_LT(r.published.p, 1) << r.name;
        EXPECT_EQ(r.published.s.has_value(), r.published.sError.has_value()) << r.name;
    }
    EXPECT_EQ(withCounts, std::vector<std::string>{"Delft"});
}

TEST(Evidence, CitationReadsAsOneLine) {
    EXPECT_EQ(CitationText(Record("Delft").citation),
              "B. Hensen et al., “Loophole-free Bell inequality violation using electron spins "
              "separated by 1.3 kilometres”, Nature 526, 682–686 (2015), doi:10.1038/nature15759");
}

// A few tails of the sizes the tool reports, against their exact sums by rational
// arithmetic: 1000 trials at 0.500 under 5/9 (a run of the model without hidden variables),
// the worst run at S = 2.4 below 706 trials, and a typical run with hidden variables.
TEST(Evidence, RunSizedTailsMatchTheirExactSums) {
    EXPECT_NEAR(ThreeSettingLocalTail(1000, 500), 2.3810902807134778e-4, 1e-12 * 2.4e-4);
    EXPECT_NEAR(ChshLocalTail(705, 564), 0.0010056543375721364, 1e-12 * 1e-3);
    EXPECT_NEAR(ChshLocalTail(706, 565), 0.0009382732929405443, 1e-12 * 1e-3);
    EXPECT_NEAR(ThreeSettingLocalTail(786, 393), 0.0010006180670692456, 1e-12 * 1e-3);
}

// How many trials a certainty of 0.001 needs. The Delft paper: "reaching a value of P =
// 0.001 would require approximately 700 trials for an observed S = 2.4". At S = 2.4 (a
// win rate of 0.8) the first n whose tail reaches 0.001 is 674, but 16 runs longer than
// that, the last of 705 trials, miss it again (the count ⌈0.8n⌉ rounds); from 706 on,
// every run does. Likewise 787 for an unlike rate of 1/2 in the three-setting
// experiment (769 first reaches it; 786 is the last to miss).
TEST(Evidence, TrialsNeededHoldFromThereOn) {
    EXPECT_EQ(ChshTrialsNeeded(2.4, 0.001), 706u);
    EXPECT_LE(ChshLocalTail(674, 540), 0.001);
    EXPECT_GT(ChshLocalTail(705, 564), 0.001);
    EXPECT_EQ(ThreeSettingTrialsNeeded(0.5, 0.001), 787u);
    EXPECT_LE(ThreeSettingLocalTail(769, 384), 0.001);
    EXPECT_GT(ThreeSettingLocalTail(786, 393), 0.001);
    for (uint64_t m = 706; m < 1200; ++m) {
        ASSERT_LE(ChshLocalTail(m, (4 * m + 4) / 5), 0.001) << m;
    }
    for (uint64_t m = 787; m < 1200; ++m) {
        ASSERT_LE(ThreeSettingLocalTail(m, m / 2), 0.001) << m;
    }
    // A very sure certainty.
    EXPECT_GT(ChshTrialsNeeded(2.4, 1e-9).value_or(0), 706u);
}

TEST(Evidence, TrialsNeededRefusesWhatNoRunCanReach) {
    EXPECT_EQ(ChshTrialsNeeded(2, 0.001), std::nullopt);    // the local bound itself
    EXPECT_EQ(ChshTrialsNeeded(1.5, 0.001), std::nullopt);  // below it
    EXPECT_EQ(ChshTrialsNeeded(2.4, 0), std::nullopt);
    EXPECT_EQ(ChshTrialsNeeded(2.4, 1), std::nullopt);
    EXPECT_EQ(ChshTrialsNeeded(2.4, std::nan("")), std::nullopt);
    EXPECT_EQ(ThreeSettingTrialsNeeded(5.0 / 9, 0.001), std::nullopt);
    EXPECT_EQ(ThreeSettingTrialsNeeded(0.6, 0.001), std::nullopt);
    EXPECT_EQ(ThreeSettingTrialsNeeded(-0.1, 0.001), std::nullopt);
    // So near the bound that the search would pass its end.
    EXPECT_EQ(ChshTrialsNeeded(2.001, 1e-6), std::nullopt);
}

// The main window's runs: a tail for the model with hidden variables, counted from the
// table; none for the model without them, whose right setting moves after its spins.
TEST(Evidence, DialogRunsHaveATailOnlyWithHiddenVariables) {
    RunState state;
    ResetRun(state, 1);
    RunTrials(state, {Model::kHidden, Sets::kExcluded});
    ASSERT_EQ(state.results.unlikeCount.View(), "540");
    const std::optional<double> tail = DialogRunLocalTail(Model::kHidden, state.table);
    ASSERT_TRUE(tail.has_value());
    EXPECT_DOUBLE_EQ(*tail, ThreeSettingLocalTail(1000, 540));
    ResetRun(state, 1);
    RunTrials(state, {Model::kQuantum, Sets::kExcluded});
    EXPECT_EQ(DialogRunLocalTail(Model::kQuantum, state.table), std::nullopt);
}

}  // namespace
}  // namespace zavav
