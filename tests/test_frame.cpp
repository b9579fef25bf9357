/*
 * Pins the picture's frame down to single pixels: the grid, the legend beside it and the area that
 * an erase turns white. The tests draw through DrawGrid, DrawLegend and ErasePicture, then read
 * pixels back through px(). The expected edges follow the rule that a line leaves out its end
 * point, so a shift of one pixel in the drawing code shows here.
 */
#include <gtest/gtest.h>

#include "picture/frame.h"
#include "tests/picture_fixture.h"

namespace zavav {
namespace {

constexpr uint32_t kBlack = PixelSurface::kBlack;
constexpr uint32_t kWhite = PixelSurface::kWhite;

class Frame : public testing::Test, protected PictureFixture {
  protected:
    const PixelSurface& px() { return surface.Pixels(); }
};

// The bottom line reaches x = 999 and the right line y = 299, which leaves (1000, 300) white.
// (115, 45) lies inside a cell, (130, 45) on the next vertical line.
TEST_F(Frame, GridLinesAndTheUnpaintedCorner) {
    DrawGrid(surface);
    EXPECT_EQ(px().At(100, 30), kBlack);
    EXPECT_EQ(px().At(999, 300), kBlack);
    EXPECT_EQ(px().At(1000, 299), kBlack);
    EXPECT_EQ(px().At(1000, 300), kWhite);
    EXPECT_EQ(px().At(115, 45), kWhite);
    EXPECT_EQ(px().At(130, 45), kBlack);
}

TEST_F(Frame, DrawingTwiceChangesNothing) {
    DrawGrid(surface);
    DrawLegend(surface, glyphs);
    const uint64_t once = PixelHash(px());
    DrawGrid(surface);
    DrawLegend(surface, glyphs);
    EXPECT_EQ(PixelHash(px()), once);
}

// The erased area ends at x = 999, so the grid line at x = 1000 stays while the one at x = 100
// goes.
TEST_F(Frame, EraseKeepsTheLegendAndTheRightGridLine) {
    DrawGrid(surface);
    DrawLegend(surface, glyphs);
    ErasePicture(surface);
    EXPECT_EQ(px().At(9, 20), kBlack);   // label of set 0
    EXPECT_EQ(px().At(20, 20), kBlack);  // box of set 0
    for (int y = 30; y < 300; ++y) {
        ASSERT_EQ(px().At(1000, y), kBlack) << y;
        ASSERT_EQ(px().At(100, y), kWhite) << y;
    }
    for (int x = 100; x < 1000; ++x) {
        ASSERT_EQ(px().At(x, 30), kWhite) << x;
        ASSERT_EQ(px().At(x, 300), kWhite) << x;
    }
}

TEST_F(Frame, EraseWhitensExactlyItsArea) {
    // Start from black so that every pixel the erase touches shows.
    CDC* dc = surface.GetDC();
    for (int y = 0; y < kPictureHeight; ++y) {
        dc->MoveTo(0, y);
        // LineTo leaves out its end point, so this blackens up to kPictureWidth - 1, the last
        // pixel of the row.
        dc->LineTo(kPictureWidth, y);
    }
    surface.ReleaseDC(dc);
    ErasePicture(surface);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const bool inside = x >= 100 && x <= 999 && y >= 20 && y <= 319;
            ASSERT_EQ(px().At(x, y), inside ? kWhite : kBlack) << x << "," << y;
        }
    }
}

TEST_F(Frame, LegendLabelsBoxesAndBounds) {
    DrawLegend(surface, glyphs);
    // Set 0's label is the one stroke of digit 1, (9, 20) to (9, 29).
    for (int y = 20; y <= 28; ++y) {
        EXPECT_EQ(px().At(9, y), kBlack) << y;
    }
    EXPECT_EQ(px().At(9, 29), kWhite);
    EXPECT_EQ(px().At(5, 20), kWhite);
    // Inside each box's squares: filled squares are black in the middle, hollow white.
    const bool hollow[8][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0},
                               {1, 1, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
    for (int i = 0; i < 8; ++i) {
        const int t = 20 + 30 * i;
        for (int k = 0; k < 3; ++k) {
            // For set 1, t is 50 and the third square has m = 55: its inside, read at (57, 57), is
            // white, while its outline at (55, 55) is black as for a filled square.
            const int m = 25 + 15 * k;
            EXPECT_EQ(px().At(m + 2, t + 7), hollow[i][k] ? kWhite : kBlack) << i << "," << k;
            EXPECT_EQ(px().At(m, t + 5), kBlack) << i << "," << k;
        }
    }
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            if (px().At(x, y) == kBlack) {
                ASSERT_TRUE(x >= 5 && x <= 65 && y >= 20 && y <= 245) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace zavav
