#include <gtest/gtest.h>

#include <vector>

#include "sim/draws.h"

namespace zavav {
namespace {

struct BucketCase {
    const char* kind;
    int (*bucket)(int);
    int r;
    int expected;
};

void PrintTo(const BucketCase& c, std::ostream* os) {
    *os << c.kind << " " << c.r;
}

class BucketEdges : public testing::TestWithParam<BucketCase> {};

TEST_P(BucketEdges, SortsValueIntoBucket) {
    const BucketCase& c = GetParam();
    EXPECT_EQ(c.bucket(c.r), c.expected) << c.kind << " r=" << c.r;
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, BucketEdges,
    testing::Values(
        BucketCase{"common", CommonBucket, 0, 0}, BucketCase{"common", CommonBucket, 4096, 0},
        BucketCase{"common", CommonBucket, 4097, 1}, BucketCase{"common", CommonBucket, 8192, 1},
        BucketCase{"common", CommonBucket, 8193, 2}, BucketCase{"common", CommonBucket, 28672, 6},
        BucketCase{"common", CommonBucket, 28673, 7}, BucketCase{"common", CommonBucket, 32767, 7},
        BucketCase{"setting", SettingBucket, 0, 0}, BucketCase{"setting", SettingBucket, 10923, 0},
        BucketCase{"setting", SettingBucket, 10924, 1},
        BucketCase{"setting", SettingBucket, 21846, 1},
        BucketCase{"setting", SettingBucket, 21847, 2},
        BucketCase{"setting", SettingBucket, 32767, 2}, BucketCase{"spin", SpinBit, 0, 0},
        BucketCase{"spin", SpinBit, 16384, 0}, BucketCase{"spin", SpinBit, 16385, 1},
        BucketCase{"spin", SpinBit, 32767, 1}));

TEST(BucketSizes, MatchTheReferenceCounts) {
    int common[8] = {};
    int setting[3] = {};
    int spin[2] = {};
    for (int r = 0; r <= 32767; ++r) {
        ++common[CommonBucket(r)];
        ++setting[SettingBucket(r)];
        ++spin[SpinBit(r)];
    }
    EXPECT_EQ(common[0], 4097);
    for (int v = 1; v <= 6; ++v) {
        EXPECT_EQ(common[v], 4096) << v;
    }
    EXPECT_EQ(common[7], 4095);
    EXPECT_EQ(setting[0], 10924);
    EXPECT_EQ(setting[1], 10923);
    EXPECT_EQ(setting[2], 10921);
    EXPECT_EQ(spin[0], 16385);
    EXPECT_EQ(spin[1], 16383);
}

std::vector<int> Slice(const uint8_t* values, int from, int count) {
    return std::vector<int>(values + from, values + from + count);
}

class DrawsSeedOne : public testing::Test {
  protected:
    void SetUp() override { rand.Seed(1); }
    Rand15 rand;
    TrialTable table = {};
};

TEST_F(DrawsSeedOne, CommonWithAllSetsRotatesFromEntry99) {
    PickCommon(table, rand, Sets::kAll);
    EXPECT_EQ(Slice(table.common, 0, 12), (std::vector<int>{0, 4, 1, 6, 4, 3, 2, 7, 6, 5, 1, 6}));
    EXPECT_EQ(Slice(table.common, 95, 10), (std::vector<int>{5, 3, 0, 5, 5, 2, 0, 2, 0, 6}));
}

TEST_F(DrawsSeedOne, CommonWithoutUniformSetsRejectsShiftedZeroAndFour) {
    Rand15 probe;
    probe.Seed(1);
    PickCommon(table, rand, Sets::kExcluded);
    EXPECT_EQ(Slice(table.common, 0, 12), (std::vector<int>{1, 6, 3, 2, 7, 6, 5, 1, 6, 5, 2, 2}));
    for (uint8_t s : table.common) {
        ASSERT_TRUE(s != 0 && s != 4);
    }
    // About a third more draws than trials: count them by replaying the stream.
    int consumed = 0;
    while (probe.State() != rand.State()) {
        probe.Next();
        ++consumed;
    }
    EXPECT_GT(consumed, 1250);
    EXPECT_LT(consumed, 1420);
}

TEST_F(DrawsSeedOne, RejectedDrawsStillAdvanceTheRotation) {
    // The offset follows draws, not trials: the 100th draw of the stream is
    // already shifted, however many were rejected before it.
    Rand15 replay;
    replay.Seed(1);
    std::vector<int> shifted;
    for (int n = 1; n <= 200; ++n) {
        shifted.push_back((CommonBucket(replay.Next()) + (n / 100)) % 8);
    }
    std::vector<int> kept;
    for (int s : shifted) {
        if (s != 0 && s != 4) {
            kept.push_back(s);
        }
    }
    PickCommon(table, rand, Sets::kExcluded);
    EXPECT_EQ(Slice(table.common, 0, static_cast<int>(kept.size())), kept);
}

TEST_F(DrawsSeedOne, LeftSettingsAfterCommonWithAllSets) {
    PickCommon(table, rand, Sets::kAll);
    PickMeasureL(table, rand);
    EXPECT_EQ(Slice(table.measureL, 95, 10), (std::vector<int>{0, 0, 0, 2, 2, 0, 2, 0, 2, 0}));
    EXPECT_EQ(Slice(table.measureL, 195, 10), (std::vector<int>{1, 2, 1, 2, 0, 0, 1, 0, 2, 0}));
}

TEST_F(DrawsSeedOne, QuantumSettingsAndSpinSenseChangeOnTheRightDraw) {
    PickMeasureL(table, rand);
    PickMeasureR(table, rand);
    PickQuantumSpins(table, rand);
    EXPECT_EQ(Slice(table.measureL, 0, 12), (std::vector<int>{0, 1, 0, 2, 1, 1, 1, 2, 2, 2, 0, 2}));
    EXPECT_EQ(Slice(table.spinL, 47, 6), (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(Slice(table.spinR, 47, 6), (std::vector<int>{0, 1, 0, 1, 1, 0}));
}

TEST(Draws, SettingAndSpinCallsUseExactlyTheirDraws) {
    struct Case {
        const char* name;
        void (*pick)(TrialTable&, Rand15&);
        int draws;
    };
    const Case cases[] = {{"left", PickMeasureL, 1000},
                          {"right", PickMeasureR, 1000},
                          {"spins", PickQuantumSpins, 2000}};
    for (const Case& c : cases) {
        Rand15 rand;
        Rand15 replay;
        rand.Seed(77);
        replay.Seed(77);
        TrialTable table = {};
        c.pick(table, rand);
        for (int i = 0; i < c.draws; ++i) {
            replay.Next();
        }
        EXPECT_EQ(rand.State(), replay.State()) << c.name;
    }
}

}  // namespace
}  // namespace zavav
