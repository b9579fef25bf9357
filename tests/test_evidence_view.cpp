#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "evidence/evidence_view.h"
#include "lab/local_tail.h"

namespace zavav {
namespace {

// Delft's table line by line: alike and unlike, E, the minus at (1,1), the wins.
TEST(EvidenceView, TheTableIsWorkedOutLineByLine) {
    const EvidenceTable table = MakeEvidenceTable();
    ASSERT_NE(table.record, nullptr);
    EXPECT_STREQ(table.record->name, "Delft");
    struct Line {
        uint64_t alike, unlike;
        double correlation;
        bool subtracted;
        uint64_t wins;
    };
    const Line lines[4] = {{46, 7, 39.0 / 53, false, 46},
                           {63, 16, 47.0 / 79, false, 63},
                           {46, 16, 30.0 / 62, false, 46},
                           {10, 41, -31.0 / 51, true, 41}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const EvidenceRow& row = table.rows[i];
        EXPECT_EQ(row.left, i / 2);
        EXPECT_EQ(row.right, i % 2);
        EXPECT_EQ(row.alike, lines[i].alike);
        EXPECT_EQ(row.unlike, lines[i].unlike);
        EXPECT_EQ(row.trials, row.alike + row.unlike);
        EXPECT_DOUBLE_EQ(row.correlation, lines[i].correlation);
        EXPECT_EQ(row.subtracted, lines[i].subtracted);
        EXPECT_EQ(row.winsAlike, !lines[i].subtracted);
        EXPECT_EQ(row.wins, lines[i].wins);
    }
    EXPECT_NEAR(table.s, 2.42249987, 5e-8);
    EXPECT_EQ(table.trials, 245u);
    EXPECT_EQ(table.wins, 196u);
    EXPECT_DOUBLE_EQ(table.winRate, 0.8);
    EXPECT_NEAR(table.localTail, 0.039078, 5e-6);
}

// Binomial(n, 3/4) with the experiment's 80 % marked: 196 of 245, 800 of 1000, 8000 of
// 10000; the shaded bars are the tail, and the tail shrinks as n grows.
TEST(EvidenceView, LucksChartMarksTheExperimentsWinRateAtEachN) {
    const EvidenceTable table = MakeEvidenceTable();
    const uint64_t marks[] = {196, 800, 8000};
    double tail = 1;
    for (int i = 0; i < 3; ++i) {
        const LuckChart chart = MakeLuckChart(table, kLuckTrialChoices[i]);
        SCOPED_TRACE(chart.trials);
        EXPECT_EQ(chart.mark, marks[i]);
        EXPECT_LT(chart.tail, tail);
        tail = chart.tail;
        double shown = 0;
        double shaded = 0;
        for (const LuckBar& bar : chart.bars) {
            shown += bar.chance;
            shaded += bar.tail ? bar.chance : 0;
            EXPECT_EQ(bar.tail, bar.wins >= chart.mark);
            EXPECT_LE(bar.chance, chart.chanceTop);
        }
        EXPECT_NEAR(shown, 1, 1e-6);  // five spreads each way
        EXPECT_NEAR(shaded, chart.tail, 1e-6 + chart.tail * 1e-9);
        EXPECT_LE(chart.bars.front().wins, chart.mean);
        EXPECT_GE(chart.bars.back().wins, chart.mark);
        EXPECT_GT(chart.winsStep, 0u);
    }
    EXPECT_NEAR(MakeLuckChart(table, 245).tail, 0.039078, 5e-6);
    EXPECT_LT(tail, 1e-25);
}

// The histogram's runs: as many as the budget allows, never more than the engine
// takes; bins wide enough for few trials.
TEST(EvidenceView, LucksRunsFitTheirBudget) {
    const EvidenceTable table = MakeEvidenceTable();
    const struct {
        uint64_t trials, budget, runs;
        double binWidth;
    } cases[] = {
        {245, kDesktopLuckBudget, 1000000, 0.05},  {1000, kDesktopLuckBudget, 1000000, 0.02},
        {10000, kDesktopLuckBudget, 100000, 0.01}, {245, kPageLuckBudget, 204081, 0.05},
        {10000, kPageLuckBudget, 5000, 0.01},
    };
    for (const auto& c : cases) {
        const ChshLuckRequest request = MakeLuckRequest(table, c.trials, c.budget, 7);
        SCOPED_TRACE(c.trials);
        EXPECT_EQ(request.runs, c.runs);
        EXPECT_LE(request.runs * request.trialsPerRun, c.budget);
        EXPECT_DOUBLE_EQ(request.binWidth, c.binWidth);
        EXPECT_EQ(request.mark, table.s);
        EXPECT_FALSE(CheckChshLuck(request));
    }
}

TEST(EvidenceView, TheHistogramShowsTheSpreadAndTheMark) {
    const EvidenceTable table = MakeEvidenceTable();
    ChshLuckRequest request = MakeLuckRequest(table, 245, 2000000, 3);
    ChshLuck luck;
    SimulateChshLuck(request, luck);
    const LuckHistogramView view = MakeLuckHistogram(luck, table.s);
    EXPECT_LT(view.low, 2 - 0.8);
    EXPECT_GT(view.high, table.s);
    uint64_t shown = 0;
    for (const LuckHistogramBar& bar : view.bars) {
        EXPECT_GE(bar.from + view.binWidth, view.low);
        EXPECT_LE(bar.from, view.high);
        EXPECT_EQ(bar.atLeastMark, bar.from >= table.s);
        shown += bar.runs;
    }
    EXPECT_GT(shown, view.runs * 999 / 1000);
    EXPECT_DOUBLE_EQ(view.shareAtLeastMark,
                     static_cast<double>(luck.atLeastMark) / static_cast<double>(luck.runs));
    // About as often as the binomial's tail says a local mix reaches Delft's S.
    EXPECT_GT(view.shareAtLeastMark, 0.01);
    EXPECT_LT(view.shareAtLeastMark, 0.1);
}

// The page's histogram is the desktop's first runs for a seed, with the model with memory
// as with the eight strategies: the request differs in the model alone, and its runs
// done in parts add up to the same histogram, which says whose runs it holds.
TEST(EvidenceView, TheModelWithMemoryRunsAlikeOnBothSurfaces) {
    const EvidenceTable table = MakeEvidenceTable();
    const ChshLuckRequest desktop = MakeLuckRequest(table, 245, kDesktopLuckBudget, 9, true);
    ChshLuckRequest page = MakeLuckRequest(table, 245, kPageLuckBudget, 9, true);
    EXPECT_TRUE(desktop.memory);
    EXPECT_FALSE(MakeLuckRequest(table, 245, kPageLuckBudget, 9).memory);
    EXPECT_EQ(page.binWidth, desktop.binWidth);
    page.runs = 4000;
    ChshLuck whole;
    ASSERT_EQ(SimulateChshLuck(page, whole), SimulationStatus::kDone);
    ChshLuck parts;
    for (uint64_t first = 0; first < page.runs; first += 1500) {
        ChshLuckRequest part = page;
        part.firstRun = first;
        part.runs = std::min<uint64_t>(1500, page.runs - first);
        ChshLuck luck;
        ASSERT_EQ(SimulateChshLuck(part, luck), SimulationStatus::kDone);
        parts.bins.resize(luck.bins.size());
        for (size_t b = 0; b < luck.bins.size(); ++b) {
            parts.bins[b] += luck.bins[b];
        }
        parts.runs += luck.runs;
        parts.atLeastMark += luck.atLeastMark;
    }
    EXPECT_EQ(parts.bins, whole.bins);
    EXPECT_EQ(parts.atLeastMark, whole.atLeastMark);
    EXPECT_TRUE(whole.memory);
    EXPECT_TRUE(MakeLuckHistogram(whole, table.s).memory);
}

TEST(EvidenceView, ARunsSurpriseNeedsFreeSettings) {
    const Surprise hidden = SurpriseOf(Model::kHidden, 1000, 500);
    EXPECT_EQ(hidden.kind, SurpriseKind::kTail);
    EXPECT_NEAR(hidden.tail, 2.381e-4, 1e-7);
    EXPECT_NEAR(SurpriseOf(Model::kHidden, 1000, 556).tail, 0.5, 0.05);
    const Surprise quantum = SurpriseOf(Model::kQuantum, 1000, 500);
    EXPECT_EQ(quantum.kind, SurpriseKind::kSettingsNotFree);
    EXPECT_EQ(quantum.unlike, 500u);
}

TEST(EvidenceView, NiceStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    EXPECT_DOUBLE_EQ(NiceStep(1, 5), 0.2);
    EXPECT_DOUBLE_EQ(NiceStep(3, 6), 0.5);
    EXPECT_DOUBLE_EQ(NiceStep(700, 8), 100);
    EXPECT_DOUBLE_EQ(NiceStep(0.05, 5), 0.01);
}

}  // namespace
}  // namespace zavav
