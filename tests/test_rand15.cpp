#include <gtest/gtest.h>

#include "sim/rand15.h"

namespace zavav {
namespace {

struct FirstDrawCase {
    uint32_t seed;
    int first;
};

void PrintTo(const FirstDrawCase& c, std::ostream* os) {
    *os << "seed " << c.seed;
}

class Rand15FirstDraw : public testing::TestWithParam<FirstDrawCase> {};

TEST_P(Rand15FirstDraw, MatchesTheReferenceValue) {
    Rand15 rand;
    rand.Seed(GetParam().seed);
    EXPECT_EQ(rand.Next(), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Rand15FirstDraw,
                         testing::Values(FirstDrawCase{1, 41}, FirstDrawCase{0, 38},
                                         FirstDrawCase{0xFFFFFFFFu, 35}));

TEST(Rand15, UnseededEqualsSeedOne) {
    Rand15 unseeded;
    Rand15 seeded;
    seeded.Seed(1);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(unseeded.Next(), seeded.Next()) << "draw " << i;
    }
}

TEST(Rand15, ReseedingRestartsTheSequence) {
    Rand15 rand;
    rand.Seed(12345);
    const int a = rand.Next();
    const int b = rand.Next();
    rand.Seed(12345);
    EXPECT_EQ(rand.Next(), a);
    EXPECT_EQ(rand.Next(), b);
}

TEST(Rand15, FirstDrawsOfSeedOne) {
    Rand15 rand;
    rand.Seed(1);
    for (int expected : {41, 18467, 6334, 26500, 19169}) {
        EXPECT_EQ(rand.Next(), expected);
    }
}

TEST(Rand15, DropsTheTopBitOfTheUpperHalf) {
    // This seed steps the state to 0xFFFFFFFF: the upper half is 0xFFFF, of which
    // only the low fifteen bits are the result.
    Rand15 rand;
    rand.Seed(3887973612u);
    EXPECT_EQ(rand.Next(), 0x7FFF);
    EXPECT_EQ(rand.State(), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace zavav
