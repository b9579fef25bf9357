/*
 * Checks how a trial table is reduced to the texts and the rate that are shown: the counts of each
 * value, the count of unlike trials, and that count's rate cut to two decimals. Counts are written
 * into a CountText, a text of bounded length. The rate is compared as printed text, for chosen
 * counts and then for every count from 0 to 1000 against digits worked out with integers.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "sim/statistics.h"

namespace zavav {
namespace {

std::string Shown(double rate) {
    char text[64];
    // Fifteen significant digits hide the binary error of a double: 0.29 prints as 0.29, where
    // seventeen would give 0.28999999999999998. %g also drops trailing zeros, so 0.50 becomes 0.5.
    std::snprintf(text, sizeof text, "%.*g", 15, rate);
    return text;
}

struct RateCase {
    int n;
    const char* shown;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << "n=" << c.n;
}

class UnlikeRateCases : public testing::TestWithParam<RateCase> {};

TEST_P(UnlikeRateCases, CutsToTwoDecimals) {
    TrialTable t = {};
    for (int i = 0; i < GetParam().n; ++i) {
        t.unlike[i] = 1;
    }
    CountText count;
    // No case expects -1, so a rate that is left unwritten fails the test.
    double rate = -1;
    CountUnlike(t, count, rate);
    EXPECT_EQ(count.View(), std::to_string(GetParam().n));
    EXPECT_EQ(Shown(rate), GetParam().shown);
}

// 290 and 580 are the counts a double-only computation gets wrong (0.28, 0.57).
INSTANTIATE_TEST_SUITE_P(Counts, UnlikeRateCases,
                         testing::Values(RateCase{0, "0"}, RateCase{9, "0"}, RateCase{10, "0.01"},
                                         RateCase{290, "0.29"}, RateCase{491, "0.49"},
                                         RateCase{503, "0.5"}, RateCase{580, "0.58"},
                                         RateCase{672, "0.67"}, RateCase{999, "0.99"},
                                         RateCase{1000, "1"}));

// The rate as the field shows it, written out digit by digit: n of 1000 cut to
// two decimals, without trailing zeros.
std::string ExpectedText(int n) {
    if (n == 1000) {
        return "1";
    }
    const int tenths = n / 100;
    // For 503 the digits are 5 and 0, hence 0.5; for 45 they are 0 and 4, hence 0.04.
    const int hundredths = (n / 10) % 10;
    if (tenths == 0 && hundredths == 0) {
        return "0";
    }
    std::string text = "0." + std::to_string(tenths);
    if (hundredths != 0) {
        text += std::to_string(hundredths);
    }
    return text;
}

TEST(UnlikeRate, EveryCountShowsItsTwoDecimals) {
    for (int n = 0; n <= 1000; ++n) {
        ASSERT_EQ(Shown(UnlikeRate(n)), ExpectedText(n)) << n;
    }
}

TEST(UnlikeCount, OnlyFlagOneCounts) {
    TrialTable t = {};
    t.unlike[0] = 1;
    // A flag other than 1 adds nothing, neither one trial nor its own value.
    t.unlike[1] = 2;
    t.unlike[999] = 1;
    CountText count;
    double rate = 0;
    CountUnlike(t, count, rate);
    EXPECT_EQ(count.View(), "2");
}

TEST(CountTexts, AllInOneValue) {
    TrialTable t = {};
    for (int i = 0; i < kTrialCount; ++i) {
        t.common[i] = 7;
        t.measureL[i] = 2;
        t.measureR[i] = 0;
    }
    CountText common;
    CountText left;
    CountText right;
    CountCommon(t, common);
    CountMeasureL(t, left);
    CountMeasureR(t, right);
    EXPECT_EQ(common.View(), "0 0 0 0 0 0 0 1000");
    EXPECT_EQ(left.View(), "0 0 1000");
    EXPECT_EQ(right.View(), "1000 0 0");
}

TEST(CountTexts, MixedCountsKeepValueOrder) {
    TrialTable t = {};
    // The counts add up to 1000, so they fill the table exactly; a smaller sum would leave zeroed
    // trials that count as value 0.
    const int counts[8] = {114, 126, 123, 111, 142, 131, 116, 137};
    int i = 0;
    for (int v = 0; v < 8; ++v) {
        for (int k = 0; k < counts[v]; ++k) {
            t.common[i++] = static_cast<uint8_t>(v);
        }
    }
    CountText common;
    CountCommon(t, common);
    EXPECT_EQ(common.View(), "114 126 123 111 142 131 116 137");
}

}  // namespace
}  // namespace zavav

namespace zavav {
namespace {

TEST(CountTextType, ClearsAndTruncatesSafely) {
    CountText text("0 1 2");
    text.Clear();
    EXPECT_TRUE(text.Empty());
    EXPECT_STREQ(text.c_str(), "");
    // A hundred characters are more than fit, so the text must be cut at kCapacity.
    text.Assign(std::string(100, '9'));
    EXPECT_EQ(text.View().size(), CountText::kCapacity);
}

}  // namespace
}  // namespace zavav
