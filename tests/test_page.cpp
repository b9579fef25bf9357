#include <gtest/gtest.h>

#include "picture/frame.h"
#include "picture/symbols.h"
#include "tests/picture_fixture.h"

namespace zavav {
namespace {

class Page : public testing::Test, protected PictureFixture {
  protected:
    void Run(uint32_t seed, Model model, Sets sets = Sets::kAll) {
        RunThenPageForward(seed, {model, sets});
    }
};

TEST_F(Page, DensestPageFitsTheList) {
    // Every common variable shown by a five-segment glyph (2, 5, 6, 8), settings
    // shown as 2 (five segments), variables 0, unlike spins.
    const uint8_t commons[4] = {1, 4, 5, 7};
    for (int i = 0; i < kTrialCount; ++i) {
        state.table.common[i] = commons[i % 4];
        state.table.measureL[i] = 1;
        state.table.measureR[i] = 1;
        state.table.varL[i] = 0;
        state.table.varR[i] = 0;
        state.table.spinL[i] = 0;
        state.table.spinR[i] = 1;
        state.table.unlike[i] = 1;
    }
    for (int page : {8, 18, 28}) {
        ShowPage(Picture(), page, Model::kHidden);
        EXPECT_EQ(segments.segCount, 2894) << page;
    }
    ShowPage(Picture(), 8, Model::kQuantum);
    EXPECT_EQ(segments.segCount, 1994) << "quantum";  // no common or variable rows
}

TEST_F(Page, SameRunSamePixelsAndSegments) {
    // Seed 1, all sets: the worked example whose reference values the tests fix.
    Run(1, Model::kHidden);
    EXPECT_EQ(state.results.unlikeCount.View(), "672");
    PictureFixture again;
    again.RunThenPageForward(1, {Model::kHidden, Sets::kAll});
    EXPECT_EQ(again.surface.Pixels(), surface.Pixels());
    EXPECT_EQ(SegmentsOf(again.segments), SegmentsOf(segments));
}

TEST_F(Page, RunsFirstPageEqualsShowPageInBothModels) {
    for (Model model : {Model::kHidden, Model::kQuantum}) {
        PictureFixture run;
        run.RunThenPageForward(12345, {model, Sets::kExcluded});
        PictureFixture shown;
        shown.state.table = run.state.table;
        if (model == Model::kHidden) {
            DrawLegend(shown.surface, shown.glyphs);  // the run's legend stays while paging
        }
        ShowPage(shown.Picture(), 0, model);
        EXPECT_EQ(run.surface.Pixels(), shown.surface.Pixels()) << static_cast<int>(model);
        EXPECT_EQ(run.segments.segCount, shown.segments.segCount) << static_cast<int>(model);
    }
}

TEST_F(Page, QuantumRunAppendsSettingRowsLast) {
    Run(1, Model::kQuantum);
    // Trial numbers first; then spins, unlike marks, and the adjusted settings.
    SegmentList expected;
    AddTrialNumbers(expected, glyphs, 0);
    AddSpinRows(expected, state.table, 0, 0);
    AddUnlikeRow(expected, state.table, 0, 0);
    AddDigitRow(expected, glyphs, state.table, DigitRow::kMeasureL, 0, 0);
    AddDigitRow(expected, glyphs, state.table, DigitRow::kMeasureR, 0, 0);
    EXPECT_EQ(SegmentsOf(segments), SegmentsOf(expected));
}

TEST(Paging, StaysWithinPageZeroAndTheLastPage) {
    int page = 0;
    EXPECT_FALSE(StepPageBack(page));
    EXPECT_EQ(page, 0);
    for (int p = 1; p <= 33; ++p) {
        ASSERT_TRUE(StepPageForward(page));
        ASSERT_EQ(page, p);
    }
    EXPECT_FALSE(StepPageForward(page));
    EXPECT_EQ(page, 33);
    EXPECT_TRUE(StepPageBack(page));
    EXPECT_EQ(page, 32);
}

TEST_F(Page, ForwardThenBackShowsTheRunsPageAgain) {
    for (Model model : {Model::kHidden, Model::kQuantum}) {
        PictureFixture f;
        f.RunThenPageForward(99, {model, Sets::kAll});
        const PixelSurface first = f.surface.Pixels();
        StepPageForward(f.page);
        ShowPage(f.Picture(), f.page, model);
        EXPECT_NE(f.surface.Pixels(), first);
        StepPageBack(f.page);
        ShowPage(f.Picture(), f.page, model);
        EXPECT_EQ(f.surface.Pixels(), first) << static_cast<int>(model);
    }
}

TEST_F(Page, LastPageShowsTenColumnsAndAnEmptyGrid) {
    Run(1, Model::kHidden);
    ShowPage(Picture(), 33, Model::kHidden);
    const PixelSurface& px = surface.Pixels();
    // Column 10 onwards: only the grid lines.
    for (int y = 31; y < 300; ++y) {
        for (int x = 401; x < 1000; ++x) {
            if (x % 30 == 10 || y % 30 == 0) {
                continue;
            }
            ASSERT_EQ(px.At(x, y), PixelSurface::kWhite) << x << "," << y;
        }
    }
    // Back to 32: thirty full columns again, up to the spin arrows of column 29.
    ShowPage(Picture(), 32, Model::kHidden);
    SegmentList numbers;
    AddTrialNumbers(numbers, glyphs, 32);
    EXPECT_EQ(SegmentsOf(segments, 0, numbers.segCount / 2), SegmentsOf(numbers));
    EXPECT_EQ(px.At(985, 225), PixelSurface::kBlack);
}

TEST_F(Page, QuantumPageLeavesHiddenRowsEmpty) {
    Run(7, Model::kHidden);  // fills the hidden-variable arrays
    Run(8, Model::kQuantum);
    const PixelSurface& px = surface.Pixels();
    for (int x = 101; x < 1000; ++x) {
        if (x % 30 == 10) {
            continue;
        }
        for (int y : {61, 75, 89, 151, 165, 179, 181, 195, 209}) {
            ASSERT_EQ(px.At(x, y), PixelSurface::kWhite) << x << "," << y;
        }
    }
    // The earlier legend is neither drawn nor erased by the quantum run.
    EXPECT_EQ(px.At(9, 20), PixelSurface::kBlack);
}

TEST_F(Page, EveryDrawingReleasesItsContext) {
    Run(3, Model::kHidden);
    EXPECT_EQ(surface.OpenContexts(), 0);
    ShowPage(Picture(), 5, Model::kQuantum);
    EXPECT_EQ(surface.OpenContexts(), 0);
}

TEST_F(Page, PageHashesArePinned) {
    // Visually checked once; any change to a stroke, order or rule shows here.
    struct Case {
        RunChoices choices;
        int page;
        uint64_t hash;
    };
    const Case cases[] = {
        {{Model::kHidden, Sets::kAll}, 0, 3578050735997595980ull},
        {{Model::kQuantum, Sets::kExcluded}, 33, 3549590133474337341ull},
    };
    for (const Case& c : cases) {
        PictureFixture f;
        f.RunThenPageForward(1, c.choices, c.page);
        EXPECT_EQ(PixelHash(f.surface.Pixels()), c.hash) << "page " << c.page;
    }
}

}  // namespace
}  // namespace zavav
