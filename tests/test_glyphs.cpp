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

TEST_F(Glyphs, PointsPerDigit) {
    const int points[10] = {8, 2, 10, 8, 6, 10, 10, 4, 10, 10};
    for (int d = 0; d < 10; ++d) {
        list.Clear();
        AddGlyph(list, glyphs, 0, 0, d);
        EXPECT_EQ(list.m_segCount, points[d]) << d;
        EXPECT_EQ(glyphs.m_glyphs[d][points[d] * 2], GlyphTable::kEnd) << d;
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
    int skip = 0;
    for (int d : {1, 2, 0, 1, 2, 1, 1, 2, 2}) {
        SegmentList one;
        AddGlyph(one, glyphs, 0, 0, d);
        skip += one.m_segCount;
    }
    const std::vector<Segment> digits = SegmentsOf(list, skip, 1 + 5 + 4);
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
        SegmentList expected;
        for (int col = 0; col < c.columns; ++col) {
            const int n = c.first + col;
            AddGlyph(expected, glyphs, col, 0, n / 100);
            AddGlyph(expected, glyphs, col, 1, (n / 10) % 10);
            AddGlyph(expected, glyphs, col, 2, n % 10);
        }
        EXPECT_EQ(SegmentsOf(list), SegmentsOf(expected)) << c.page;
    }
}

TEST_F(Glyphs, Page3ChangesTheHundredsDigitAtColumn10) {
    AddTrialNumbers(list, glyphs, 3);
    // Column 10 (trial 100) begins with the hundreds glyph 1: one stroke at x 105+300+4.
    int before = 0;
    for (int n = 90; n < 100; ++n) {
        SegmentList one;
        AddGlyph(one, glyphs, 0, 0, n / 100);
        AddGlyph(one, glyphs, 0, 1, (n / 10) % 10);
        AddGlyph(one, glyphs, 0, 2, n % 10);
        before += one.m_segCount;
    }
    EXPECT_EQ(SegmentsOf(list, before, 1)[0], (Segment{409, 40, 409, 49}));
}

TEST_F(Glyphs, DigitRowsShowValuesOneHigher) {
    table.m_common[0] = 0;
    table.m_measureL[0] = 0;
    table.m_common[1] = 7;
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
        EXPECT_EQ(list.m_segCount, 20);
        list.Clear();
        AddDigitRow(list, glyphs, table, row, 960, 32);
        EXPECT_EQ(list.m_segCount, 60);
    }
}

}  // namespace
}  // namespace zavav
