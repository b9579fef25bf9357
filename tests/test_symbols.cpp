/*
 * Checks the line segments that draw a page of 30 trials as squares and arrows. Each test fills a
 * trial table, has one of the Add functions append its segments to a list, and compares point
 * counts or exact pixel coordinates. The list grows with every Add call, so it must be cleared
 * before a second drawing is checked from its start.
 */
#include <gtest/gtest.h>

#include "picture/symbols.h"
#include "tests/picture_fixture.h"

namespace zavav {
namespace {

class Symbols : public testing::Test {
  protected:
    SegmentList list;
    // Zeroed, so a test sets only the trials it cares about; 0 draws a filled square, an upward
    // arrow, or nothing in the unlike row.
    TrialTable table = {};
};

TEST_F(Symbols, PointsPerCall) {
    struct Case {
        const char* name;
        uint8_t value;
        void (*add)(SegmentList&, const TrialTable&, int, int);
        int page;
        // Two points for each segment.
        int points;
    };
    // A filled square takes 5 segments, a hollow one 4 and an arrow 3. Two full rows of filled
    // squares thus give 30 * 2 * 5 * 2 = 600 points. Page 33 starts at trial 990 and draws only 10
    // columns, a third of that.
    const Case cases[] = {
        {"variables all 0", 0, AddVariableRows, 0, 600},
        {"variables all 1", 1, AddVariableRows, 0, 480},
        {"variables all 0, last page", 0, AddVariableRows, 33, 200},
        {"variables all 1, last page", 1, AddVariableRows, 33, 160},
        {"spins", 0, AddSpinRows, 5, 360},
        {"spins, last page", 1, AddSpinRows, 33, 120},
        {"no unlike pairs", 0, AddUnlikeRow, 0, 0},
        {"all unlike", 1, AddUnlikeRow, 0, 240},
        {"all unlike, last page", 1, AddUnlikeRow, 33, 80},
    };
    for (const Case& c : cases) {
        std::memset(&table, c.value, sizeof table);
        list.Clear();
        c.add(list, table, c.page * 30, c.page);
        EXPECT_EQ(list.segCount, c.points) << c.name;
    }
}

TEST_F(Symbols, FilledAndHollowSquaresOfPage0) {
    table.varL[0] = 1;
    table.varR[0] = 0;
    AddVariableRows(list, table, 0, 0);
    EXPECT_EQ(SegmentsOf(list, 0, 4), (std::vector<Segment>{{113, 163, 118, 163},
                                                            {113, 168, 118, 168},
                                                            {113, 163, 113, 168},
                                                            {118, 163, 118, 168}}));
    // Row 5 follows the 30 squares of row 4: one hollow (8 points), 29 filled (10 each).
    EXPECT_EQ(SegmentsOf(list, 8 + 29 * 10, 2),
              (std::vector<Segment>{{113, 193, 118, 193}, {113, 194, 118, 194}}));
}

TEST_F(Symbols, ArrowsOfPage0) {
    table.spinL[0] = 0;
    table.spinR[0] = 1;
    AddSpinRows(list, table, 0, 0);
    EXPECT_EQ(SegmentsOf(list, 0, 6), (std::vector<Segment>{{115, 218, 110, 223},
                                                            {115, 218, 120, 223},
                                                            {115, 218, 115, 233},
                                                            {110, 258, 115, 263},
                                                            {120, 258, 115, 263},
                                                            {115, 248, 115, 263}}));
    table.spinL[0] = 1;
    list.Clear();
    AddSpinRows(list, table, 0, 0);
    // The tip is now at the shaft's lower end, y 233 instead of 218.
    EXPECT_EQ(SegmentsOf(list, 0, 1)[0], (Segment{110, 228, 115, 233}));
}

TEST_F(Symbols, Column29StaysInTheLastGridColumn) {
    table.unlike[29] = 1;
    AddUnlikeRow(list, table, 0, 0);
    EXPECT_EQ(SegmentsOf(list), (std::vector<Segment>{{977, 277, 992, 277},
                                                      {977, 292, 992, 292},
                                                      {977, 277, 977, 292},
                                                      {992, 277, 992, 292}}));
    list.Clear();
    AddVariableRows(list, table, 0, 0);
    // Skips 29 filled squares of 10 points; columns are 30 pixels apart, so x is 113 + 29 * 30 =
    // 983.
    EXPECT_EQ(SegmentsOf(list, 29 * 10, 1)[0], (Segment{983, 163, 988, 163}));
    list.Clear();
    AddSpinRows(list, table, 0, 0);
    // Both arrows of a column are added together, 12 points, before the next column; the 4 more
    // skip the two head strokes to reach the shaft.
    EXPECT_EQ(SegmentsOf(list, 29 * 12 + 4, 1)[0], (Segment{985, 218, 985, 233}));
}

TEST_F(Symbols, ReadsTheTrialsOfTheOffset) {
    table.unlike[995] = 1;
    AddUnlikeRow(list, table, 990, 33);
    // Trial 995 is column 5 from offset 990, hence 5 * 30 = 150 pixels to the right.
    EXPECT_EQ(SegmentsOf(list, 0, 1)[0], (Segment{107 + 150, 277, 122 + 150, 277}));
}

TEST(SegmentListCapacity, DropsPointsBeyondTheArrays) {
    SegmentList list;
    for (int i = 0; i < 2000; ++i) {
        list.AddSegment(i, 0, i, 1);
    }
    EXPECT_EQ(list.segCount, SegmentList::kCapacity);
    // Segment i fills points 2i and 2i + 1 with x = i, so the last point kept belongs to segment
    // kCapacity / 2 - 1.
    EXPECT_EQ(list.segX[SegmentList::kCapacity - 1], SegmentList::kCapacity / 2 - 1);
}

}  // namespace
}  // namespace zavav
