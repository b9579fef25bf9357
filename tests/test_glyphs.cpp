#include <gtest/gtest.h>

#include "picture/glyphs.h"
#include "tests/picture_fixture.h"

namespace zavav {
namespace {

class Glyphs : public testing::Test {
  protected:
    void SetUp() override { InitGlyphs(glyphs); }
    GlyphTable glyphs;
    SegmentList list;
    TrialTable table = {};
};

// Points (two per segment) of each digit's glyph.
constexpr int kPoints[10] = {8, 2, 10, 8, 6, 10, 10, 4, 10, 10};

// Points of the three-digit trial numbers first..first+count-1.
int NumberPoints(int first, int count) {
    int points = 0;
    for (int n = first; n < first + count; ++n) {
        points += kPoints[n / 100] + kPoints[(n / 10) % 10] + kPoints[n % 10];
    }
    return points;
}

TEST_F(Glyphs, PointsPerDigit) {
    for (int d = 0; d < 10; ++d) {
        list.Clear();
        AddGlyph(list, glyphs, 0, 0, d);
        EXPECT_EQ(list.segCount, kPoints[d]) << d;
        EXPECT_EQ(glyphs.strokes[d][kPoints[d] * 2], GlyphTable::kEnd) << d;
    }
}

TEST_F(Glyphs, DigitTwoInTableOrder) {
    AddGlyph(list, glyphs, 0, 0, 2);
    EXPECT_EQ(SegmentsOf(list), (std::vector<Segment>{{105, 40, 109, 40},
                                                      {105, 49, 109, 49},
                                                      {105, 44, 109, 44},
                                                      {105, 45, 105, 49},
                                                      {109, 40, 109, 45}}));
}

TEST_F(Glyphs, TrialNumber123OnPage4) {
    AddTrialNumbers(list, glyphs, 4);
    // Columns 0..2 are 120, 121, 122: skip their points.
    const std::vector<Segment> digits = SegmentsOf(list, NumberPoints(120, 3), 1 + 5 + 4);
    EXPECT_EQ(digits[0], (Segment{195 + 4, 40, 195 + 4, 49}));  // glyph 1 at 195
    EXPECT_EQ(digits[1], (Segment{202, 40, 206, 40}));          // glyph 2 at 202
    EXPECT_EQ(digits[6], (Segment{209, 40, 213, 40}));          // glyph 3 at 209
}

TEST_F(Glyphs, TrialNumbersPerPage) {
    struct Case {
        int page;
        int first;
        int columns;
    };
    for (const Case& c : {Case{0, 0, 30}, Case{3, 90, 30}, Case{32, 960, 30}, Case{33, 990, 10}}) {
        list.Clear();
        AddTrialNumbers(list, glyphs, c.page);
        EXPECT_EQ(list.segCount, NumberPoints(c.first, c.columns)) << c.page;
        // Every page ends on a trial number ending in 9, whose glyph ends with its
        // upper left stroke, in the units place of the last column.
        const int x = 119 + 30 * (c.columns - 1);
        EXPECT_EQ(SegmentsOf(list).back(), (Segment{x, 40, x, 45})) << c.page;
    }
}

TEST_F(Glyphs, Page3ChangesTheHundredsDigitAtColumn10) {
    AddTrialNumbers(list, glyphs, 3);
    // Column 10 (trial 100) begins with the hundreds glyph 1: one stroke at x 105+300+4.
    EXPECT_EQ(SegmentsOf(list, NumberPoints(90, 10), 1)[0], (Segment{409, 40, 409, 49}));
}

TEST_F(Glyphs, DigitRowsShowValuesOneHigher) {
    table.common[0] = 0;
    table.measureL[0] = 0;
    table.common[1] = 7;
    AddDigitRow(list, glyphs, table, DigitRow::kCommon, 0, 0);
    EXPECT_EQ(SegmentsOf(list, 0, 1)[0], (Segment{116, 70, 116, 79}));
    // Column 1 shows 8: five segments starting with the top bar.
    EXPECT_EQ(SegmentsOf(list, 2, 5), (std::vector<Segment>{{142, 70, 146, 70},
                                                            {142, 79, 146, 79},
                                                            {142, 70, 142, 79},
                                                            {146, 70, 146, 79},
                                                            {142, 74, 146, 74}}));
    list.Clear();
    AddDigitRow(list, glyphs, table, DigitRow::kMeasureL, 0, 0);
    EXPECT_EQ(SegmentsOf(list, 0, 1)[0], (Segment{116, 100, 116, 109}));
    list.Clear();
    AddDigitRow(list, glyphs, table, DigitRow::kMeasureR, 0, 0);
    EXPECT_EQ(SegmentsOf(list, 0, 1)[0], (Segment{116, 130, 116, 139}));
}

TEST_F(Glyphs, DigitRowsStopAfterColumn9OnTheLastPage) {
    // Every value 0 shows glyph 1: 2 points per column.
    for (DigitRow row : {DigitRow::kCommon, DigitRow::kMeasureL, DigitRow::kMeasureR}) {
        list.Clear();
        AddDigitRow(list, glyphs, table, row, 990, 33);
        EXPECT_EQ(list.segCount, 20);
        list.Clear();
        AddDigitRow(list, glyphs, table, row, 960, 32);
        EXPECT_EQ(list.segCount, 60);
    }
}

}  // namespace
}  // namespace zavav
