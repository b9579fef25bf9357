/*
 * Checks the steps that turn random draws into spin pairs, each working in place on one shared
 * TrialTable. In the hidden-variable path the common set and both settings are picked first, then
 * ApplyInstructionSets looks up a variable for either side, SpinsFromVariables turns the variables
 * into spins and MarkUnlike compares them. The quantum path has no common set: it draws spins
 * directly, and AdjustRightSetting then moves some right settings. Steps read columns that earlier
 * ones filled, so their order matters.
 */
#include <gtest/gtest.h>

#include "sim/draws.h"
#include "sim/instruction_sets.h"
#include "sim/spin_models.h"

namespace zavav {
namespace {

// The three picks share one generator, so their order is part of the expected numbers. In trial 2,
// set 1 with settings 2 and 0 gives variables 1 and 0; the left spin copies its variable and the
// right one inverts it, so both are 1 and unlike is 0.
TEST(SpinModels, WorkedExampleOfSeedOneWithAllSets) {
    Rand15 rand;
    rand.Seed(1);
    TrialTable t = {};
    PickCommon(t, rand, Sets::kAll);
    PickMeasureL(t, rand);
    PickMeasureR(t, rand);
    ApplyInstructionSets(t);
    SpinsFromVariables(t);
    MarkUnlike(t);
    // set, left, right, varL, varR, spinL, spinR, unlike
    const int expected[4][8] = {{0, 2, 0, 0, 0, 0, 1, 1},
                                {4, 0, 1, 1, 1, 1, 0, 1},
                                {1, 2, 0, 1, 0, 1, 1, 0},
                                {6, 0, 2, 1, 1, 1, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        const int actual[8] = {t.common[i], t.measureL[i], t.measureR[i], t.varL[i],
                               t.varR[i],   t.spinL[i],    t.spinR[i],    t.unlike[i]};
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(actual[k], expected[i][k]) << "trial " << i << " column " << k;
        }
    }
}

TEST(SpinModels, UniformSetsAlwaysGiveUnlikeSpins) {
    for (int set : {0, 4}) {
        TrialTable t = {};
        // i / 3 and i % 3 run through all nine pairs of settings: trial 5 has left 1 and right 2.
        for (int i = 0; i < 9; ++i) {
            t.common[i] = static_cast<uint8_t>(set);
            t.measureL[i] = static_cast<uint8_t>(i / 3);
            t.measureR[i] = static_cast<uint8_t>(i % 3);
        }
        ApplyInstructionSets(t);
        SpinsFromVariables(t);
        MarkUnlike(t);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(t.spinL[i], set == 4 ? 1 : 0) << set;
            EXPECT_EQ(t.spinR[i], set == 4 ? 0 : 1) << set;
            EXPECT_EQ(t.unlike[i], 1) << set;
        }
    }
}

TEST(SpinModels, HiddenVariablesGiveUnlikeSpinsExactlyWhenVariablesAreEqual) {
    TrialTable t = {};
    int i = 0;
    for (int set = 0; set < 8; ++set) {
        for (int l = 0; l < 3; ++l) {
            for (int r = 0; r < 3; ++r, ++i) {
                t.common[i] = static_cast<uint8_t>(set);
                t.measureL[i] = static_cast<uint8_t>(l);
                t.measureR[i] = static_cast<uint8_t>(r);
            }
        }
    }
    ApplyInstructionSets(t);
    SpinsFromVariables(t);
    MarkUnlike(t);
    // i is now 8 * 3 * 3 = 72, the number of trials filled; the rest are not checked. Equal
    // settings read the same table entry, which is why they must come out unlike.
    for (int k = 0; k < i; ++k) {
        EXPECT_EQ(t.varL[k], InstructionSetTable[t.common[k]][t.measureL[k]]);
        EXPECT_EQ(t.varR[k], InstructionSetTable[t.common[k]][t.measureR[k]]);
        EXPECT_EQ(t.unlike[k], t.varL[k] == t.varR[k] ? 1 : 0) << k;
        if (t.measureL[k] == t.measureR[k]) {
            EXPECT_EQ(t.unlike[k], 1) << k;
        }
    }
}

// One trial before the move, and the right setting expected after it. With like spins and equal
// settings the right one steps on by one, from 2 back to 0.
struct AdjustCase {
    const char* name;
    int spinL, spinR, measureL, measureR;
    int expectedR;
};

void PrintTo(const AdjustCase& c, std::ostream* os) {
    *os << c.name;
}

class AdjustRight : public testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustRight, MovesOnlyEqualSettingsWithLikeSpins) {
    const AdjustCase& c = GetParam();
    TrialTable t = {};
    t.spinL[0] = static_cast<uint8_t>(c.spinL);
    t.spinR[0] = static_cast<uint8_t>(c.spinR);
    t.measureL[0] = static_cast<uint8_t>(c.measureL);
    t.measureR[0] = static_cast<uint8_t>(c.measureR);
    t.unlike[0] = 7;  // must stay untouched
    // Every other trial: spins 0/1 and settings 0/1, which must not move.
    for (int i = 1; i < kTrialCount; ++i) {
        t.spinR[i] = 1;
        t.measureR[i] = 1;
    }
    AdjustRightSetting(t);
    EXPECT_EQ(t.measureR[0], c.expectedR);
    EXPECT_EQ(t.measureL[0], c.measureL);
    EXPECT_EQ(t.spinL[0], c.spinL);
    EXPECT_EQ(t.spinR[0], c.spinR);
    EXPECT_EQ(t.unlike[0], 7);
    EXPECT_EQ(t.measureR[1], 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdjustRight,
                         testing::Values(AdjustCase{"like 0, settings 2 and 2", 0, 0, 2, 2, 0},
                                         AdjustCase{"like 1, settings 0 and 0", 1, 1, 0, 0, 1},
                                         AdjustCase{"like 1, settings 1 and 1", 1, 1, 1, 1, 2},
                                         AdjustCase{"unlike, equal settings", 0, 1, 1, 1, 1},
                                         AdjustCase{"like, unequal settings", 1, 1, 0, 2, 2}),
                         [](const testing::TestParamInfo<AdjustCase>& info) {
                             // GoogleTest allows only letters, digits and underscores here, so the
                             // index is used instead of the readable name.
                             return "case" + std::to_string(info.index);
                         });

TEST(SpinModels, QuantumRunOfSeedOneMovesRightSettings) {
    Rand15 rand;
    rand.Seed(1);
    TrialTable t = {};
    PickMeasureL(t, rand);
    PickMeasureR(t, rand);
    PickQuantumSpins(t, rand);
    // Marked before the move, which changes right settings but neither spins nor flags. Afterwards
    // no trial with equal settings may still have like spins.
    MarkUnlike(t);
    EXPECT_EQ(AdjustRightSetting(t), 181);
    for (int i = 0; i < kTrialCount; ++i) {
        if (t.measureL[i] == t.measureR[i]) {
            ASSERT_EQ(t.unlike[i], 1) << i;
        }
    }
}

}  // namespace
}  // namespace zavav
