#include <gtest/gtest.h>

#include "picture/frame.h"
#include "picture/symbols.h"
#include "tests/picture_fixture.h"

namespace zavav {
namespace {

class Page : public testing::Test, protected PictureFixture {
  protected:
    void Run(uint32_t seed, int model, int setChoice = 1) {
        RunWithPicture(state, seed, {model, setChoice}, Parts());
    }
    void Show(int model) { ShowPage(Parts(), state.m_page, model); }
};

TEST_F(Page, DensestPageFitsTheList) {
    // Every common variable shown by a five-segment glyph (2, 5, 6, 8), settings
    // shown as 2 (five segments), variables 0, unlike spins.
    const uint8_t commons[4] = {1, 4, 5, 7};
    for (int i = 0; i < kTrialCount; ++i) {
        state.m_table.m_common[i] = commons[i % 4];
        state.m_table.m_measureL[i] = 1;
        state.m_table.m_measureR[i] = 1;
        state.m_table.m_varL[i] = 0;
        state.m_table.m_varR[i] = 0;
        state.m_table.m_spinL[i] = 0;
        state.m_table.m_spinR[i] = 1;
        state.m_table.m_unlike[i] = 1;
    }
    for (int page : {8, 18, 28}) {
        ShowPage(Parts(), page, kModelHidden);
        EXPECT_EQ(segments.m_segCount, 2894) << page;
    }
    ShowPage(Parts(), 8, kModelQuantum);
    EXPECT_EQ(segments.m_segCount, 1994) << "quantum";  // no common or variable rows
}

TEST_F(Page, SameRunSamePixelsAndSegments) {
    // Seed 1, all sets: the published worked example on page 0.
    Run(1, kModelHidden);
    EXPECT_EQ(state.m_results.m_unlikeCount.View(), "672");
    PictureFixture again;
    RunWithPicture(again.state, 1, {kModelHidden, 1}, again.Parts());
    EXPECT_EQ(again.picture.Surface(), picture.Surface());
    EXPECT_EQ(SegmentsOf(again.segments), SegmentsOf(segments));
}

TEST_F(Page, RunsFirstPageEqualsShowPageInBothModels) {
    for (int model : {kModelHidden, kModelQuantum}) {
        PictureFixture run;
        RunWithPicture(run.state, 12345, {model, 0}, run.Parts());
        PictureFixture shown;
        shown.state.m_table = run.state.m_table;
        if (model == kModelHidden) {
            DrawLegend(shown.picture, shown.glyphs);  // the run's legend stays while paging
        }
        ShowPage(shown.Parts(), 0, model);
        EXPECT_EQ(run.picture.Surface(), shown.picture.Surface()) << model;
        EXPECT_EQ(run.segments.m_segCount, shown.segments.m_segCount) << model;
    }
}

TEST_F(Page, QuantumRunAppendsSettingRowsLast) {
    Run(1, kModelQuantum);
    // Trial numbers first; then spins, unlike marks, and the adjusted settings.
    SegmentList expected;
    AddTrialNumbers(expected, glyphs, 0);
    AddSpinRows(expected, state.m_table, 0, 0);
    AddUnlikeRow(expected, state.m_table, 0, 0);
    AddDigitRow(expected, glyphs, state.m_table, DigitRow::kMeasureL, 0, 0);
    AddDigitRow(expected, glyphs, state.m_table, DigitRow::kMeasureR, 0, 0);
    EXPECT_EQ(SegmentsOf(segments), SegmentsOf(expected));
}

TEST_F(Page, PagingBounds) {
    Run(1, kModelHidden);
    EXPECT_FALSE(StepPageBack(state.m_page, state.m_pageNumber));
    EXPECT_EQ(state.m_page, 0);
    for (int p = 1; p <= 33; ++p) {
        ASSERT_TRUE(StepPageForward(state.m_page, state.m_pageNumber));
        ASSERT_EQ(state.m_page, p);
        ASSERT_EQ(state.m_pageNumber, p);
    }
    EXPECT_FALSE(StepPageForward(state.m_page, state.m_pageNumber));
    EXPECT_EQ(state.m_page, 33);
    EXPECT_TRUE(StepPageBack(state.m_page, state.m_pageNumber));
    EXPECT_EQ(state.m_pageNumber, 32);
}

TEST_F(Page, ForwardThenBackShowsTheRunsPageAgain) {
    for (int model : {kModelHidden, kModelQuantum}) {
        PictureFixture f;
        RunWithPicture(f.state, 99, {model, 1}, f.Parts());
        const PixelSurface first = f.picture.Surface();
        StepPageForward(f.state.m_page, f.state.m_pageNumber);
        ShowPage(f.Parts(), f.state.m_page, model);
        EXPECT_NE(f.picture.Surface(), first);
        StepPageBack(f.state.m_page, f.state.m_pageNumber);
        ShowPage(f.Parts(), f.state.m_page, model);
        EXPECT_EQ(f.picture.Surface(), first) << model;
    }
}

TEST_F(Page, LastPageShowsTenColumnsAndAnEmptyGrid) {
    Run(1, kModelHidden);
    ShowPage(Parts(), 33, kModelHidden);
    const PixelSurface& px = picture.Surface();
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
    ShowPage(Parts(), 32, kModelHidden);
    SegmentList numbers;
    AddTrialNumbers(numbers, glyphs, 32);
    EXPECT_EQ(SegmentsOf(segments, 0, numbers.m_segCount / 2), SegmentsOf(numbers));
    EXPECT_EQ(px.At(985, 225), PixelSurface::kBlack);
}

TEST_F(Page, QuantumPageLeavesHiddenRowsEmpty) {
    Run(7, kModelHidden);  // fills the hidden-variable arrays
    Run(8, kModelQuantum);
    const PixelSurface& px = picture.Surface();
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

TEST_F(Page, FlushKeepsTheCount) {
    Run(3, kModelHidden);
    const int count = segments.m_segCount;
    FlushSegments(segments, picture);
    EXPECT_EQ(segments.m_segCount, count);
    EXPECT_GT(count, 0);
    EXPECT_EQ(picture.OpenContexts(), 0);
}

TEST_F(Page, PageHashesArePinned) {
    // Visually checked once; any change to a stroke, order or rule shows here.
    struct Case {
        int model;
        int setChoice;
        int page;
        uint64_t hash;
    };
    const Case cases[] = {
        {kModelHidden, 1, 0, 3578050735997595980ull},
        {kModelQuantum, 0, 33, 3549590133474337341ull},
    };
    for (const Case& c : cases) {
        PictureFixture f;
        RunWithPicture(f.state, 1, {c.model, c.setChoice}, f.Parts());
        for (int p = 0; p < c.page; ++p) {
            StepPageForward(f.state.m_page, f.state.m_pageNumber);
            ShowPage(f.Parts(), f.state.m_page, c.model);
        }
        EXPECT_EQ(PixelHash(f.picture.Surface()), c.hash) << c.model << " page " << c.page;
    }
}

}  // namespace
}  // namespace zavav
