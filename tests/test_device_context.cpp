/*
 * Checks line drawing through CDC on a PixelSurface, pen selection, the lending of contexts by a
 * surface window, and the scaling of dialog units to pixels. The drawing tests run MoveTo and then
 * LineTo, and read the result back from the surface, which starts white. WalkLine, which hands
 * each pixel to a callback, serves as the reference for lines that LineTo draws by a shorter
 * route. A line covers its start and leaves out its end, so joined strokes don't colour the shared
 * point twice.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "draw/device_context.h"
#include "draw/dialog_units.h"
#include "draw/surface_wnd.h"

namespace zavav {
namespace {

// Counts exact kBlack matches only, so a pixel drawn with a pen of another colour is not included.
int CountBlack(const PixelSurface& s) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            n += s.At(x, y) == PixelSurface::kBlack;
        }
    }
    return n;
}

TEST(LineTo, VerticalStrokeLeavesOutItsEndPixel) {
    PixelSurface surface(20, 60);
    CDC dc(surface);
    dc.MoveTo(5, 40);
    dc.LineTo(5, 49);
    for (int y = 40; y <= 48; ++y) {
        EXPECT_EQ(surface.At(5, y), PixelSurface::kBlack) << y;
    }
    EXPECT_EQ(surface.At(5, 49), PixelSurface::kWhite);
    // Rows 40 to 48 make nine pixels; the total also shows that nothing was coloured outside the
    // stroke.
    EXPECT_EQ(CountBlack(surface), 9);
}

TEST(LineTo, SwappedPointsLeaveTheOtherEndBlank) {
    PixelSurface surface(20, 20);
    CDC dc(surface);
    dc.MoveTo(10, 3);
    dc.LineTo(2, 3);
    EXPECT_EQ(surface.At(10, 3), PixelSurface::kBlack);
    EXPECT_EQ(surface.At(2, 3), PixelSurface::kWhite);
    EXPECT_EQ(surface.At(3, 3), PixelSurface::kBlack);
}

TEST(LineTo, DiagonalsStepOnePixelBothWays) {
    PixelSurface surface(20, 20);
    CDC dc(surface);
    dc.MoveTo(15, 3);
    dc.LineTo(10, 8);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(surface.At(15 - i, 3 + i), PixelSurface::kBlack) << i;
    }
    EXPECT_EQ(surface.At(10, 8), PixelSurface::kWhite);
    EXPECT_EQ(CountBlack(surface), 5);
}

TEST(LineTo, AnyLineIsConnectedAndCoversMajorAxisLength) {
    // A fixed seed lets a failing line be reproduced on the same standard library.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(0, 49);
    for (int n = 0; n < 500; ++n) {
        const int x0 = coord(random), y0 = coord(random), x1 = coord(random), y1 = coord(random);
        std::vector<std::pair<int, int>> pixels;
        WalkLine(x0, y0, x1, y1, [&](int x, int y) { pixels.emplace_back(x, y); });
        // The longer axis sets the pixel count: (2,3) to (10,5) gives max(8,2) = 8, with the end
        // left out.
        const int length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        ASSERT_EQ(static_cast<int>(pixels.size()), length);
        // Equal end points yield no pixels, and calling front() on the empty vector would be
        // undefined.
        if (length == 0) {
            continue;
        }
        EXPECT_EQ(pixels.front(), std::make_pair(x0, y0));
        // Each next pixel is a neighbour, and the end point would be the next one.
        pixels.emplace_back(x1, y1);
        for (size_t i = 1; i < pixels.size(); ++i) {
            ASSERT_LE(std::abs(pixels[i].first - pixels[i - 1].first), 1);
            ASSERT_LE(std::abs(pixels[i].second - pixels[i - 1].second), 1);
        }
    }
}

TEST(LineTo, StraightLinesColourTheSamePixelsAsTheWalk) {
    // Straight lines take a faster path; it must agree with the general walk,
    // in both directions and where the line leaves the surface.
    const int ends[] = {-3, 0, 1, 5, 11, 12, 15};
    // On a surface spanning 0 to 11, these ends fall before, on and past both borders. Pairs with
    // a == b test zero-length lines, and fixed values of -1 and 12 put the whole line outside.
    for (int a : ends) {
        for (int b : ends) {
            for (int fixed : {-1, 0, 6, 11, 12}) {
                for (bool horizontal : {true, false}) {
                    PixelSurface fast(12, 12);
                    PixelSurface walked(12, 12);
                    CDC dc(fast);
                    const int x0 = horizontal ? a : fixed, y0 = horizontal ? fixed : a;
                    const int x1 = horizontal ? b : fixed, y1 = horizontal ? fixed : b;
                    dc.MoveTo(x0, y0);
                    dc.LineTo(x1, y1);
                    WalkLine(x0, y0, x1, y1,
                             [&](int x, int y) { walked.Set(x, y, PixelSurface::kBlack); });
                    ASSERT_EQ(fast, walked) << x0 << "," << y0 << " -> " << x1 << "," << y1;
                }
            }
        }
    }
}

TEST(LineTo, ClipsToTheSurfaceAndMovesThePosition) {
    PixelSurface surface(10, 10);
    CDC dc(surface);
    dc.MoveTo(-5, 4);
    EXPECT_TRUE(dc.LineTo(20, 4));
    // The line runs over x = -5 to 19, but only 0 to 9 lie on the surface.
    EXPECT_EQ(CountBlack(surface), 10);
    // MoveTo returns the position it replaces, which reveals that LineTo stored the unclipped end
    // point.
    EXPECT_EQ(dc.MoveTo(0, 0), (CPoint{20, 4}));
}

TEST(Pens, SelectObjectReturnsThePreviousPenAndColours) {
    PixelSurface surface(10, 10);
    CDC dc(surface);
    CPen white(RGB(255, 255, 255));
    CPen red(RGB(255, 0, 0));
    CPen* stock = dc.SelectObject(&red);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->Color(), RGB(0, 0, 0));
    dc.MoveTo(0, 0);
    dc.LineTo(3, 0);
    EXPECT_EQ(surface.At(1, 0), 0xFFFF0000u);
    EXPECT_EQ(dc.SelectObject(&white), &red);
    // Puts the stock pen back before the local pens are destroyed, which happens before dc goes.
    EXPECT_EQ(dc.SelectObject(stock), &white);
}

class CountingWnd : public CSurfaceWnd {
  public:
    CountingWnd() : CSurfaceWnd(8, 8) {}
    int changes = 0;

  protected:
    void OnSurfaceChanged() override { ++changes; }
};

TEST(SurfaceWnd, ContextsComeFreshAndReleaseSignalsAChange) {
    CountingWnd wnd;
    CDC* dc = wnd.GetDC();
    CPen white(RGB(255, 255, 255));
    dc->SelectObject(&white);
    dc->MoveTo(3, 3);
    EXPECT_EQ(wnd.ReleaseDC(dc), 1);
    EXPECT_EQ(wnd.changes, 1);
    EXPECT_EQ(wnd.OpenContexts(), 0);
    dc = wnd.GetDC();
    // The white pen and the position (3,3) from the earlier use must not carry over.
    EXPECT_EQ(dc->SelectedPen()->Color(), RGB(0, 0, 0));
    EXPECT_EQ(dc->MoveTo(1, 1), (CPoint{0, 0}));
    wnd.ReleaseDC(dc);
    EXPECT_EQ(wnd.ReleaseDC(dc), 0);  // released twice
}

TEST(DialogUnits, PictureControlIsTheTablesSize) {
    // Sizes are differences of rounded edges: 9 + 1006 = 1015 on the right and 68 + 307 = 375 at
    // the bottom.
    EXPECT_EQ(DluToPixels({5, 45, 575, 205}), (PixelRect{9, 68, 1006, 307}));
    // Edge by edge: neighbours share an edge although each alone would round apart.
    const PixelRect a = DluToPixels({1, 0, 1, 1});
    const PixelRect b = DluToPixels({2, 0, 1, 1});
    EXPECT_EQ(a.x + a.width, b.x);
}

}  // namespace
}  // namespace zavav
