#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "language/refusal_words.h"
#include "language/user_text.h"
#include "numbers/read_number.h"
#include "tests/number_cases.h"

namespace zavav {
namespace {

struct NumberCase {
    const char* text;
    uint64_t min;
    uint64_t max;
    const char* problem;  // nullptr: accepted with value
    uint64_t value;
};

class WholeNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumbers, DecimalDigitsOnly) {
    const NumberCase& c = GetParam();
    uint64_t value = 12345;
    const std::string problem = ReadWholeNumber(c.text, c.min, c.max, value);
    if (c.problem == nullptr) {
        EXPECT_EQ(problem, "");
        EXPECT_EQ(value, c.value);
    } else {
        std::string expected = "'";
        expected.append(c.text).append("' ").append(c.problem);
        EXPECT_EQ(problem, expected);
        EXPECT_EQ(value, 12345u);  // untouched
    }
}

constexpr uint64_t kMax64 = ~uint64_t{0};
constexpr const char* kNotNumber = "is not a whole number";

INSTANTIATE_TEST_SUITE_P(
    Forms, WholeNumbers,
    testing::Values(NumberCase{"0", 0, 33, nullptr, 0}, NumberCase{"10", 0, 33, nullptr, 10},
                    NumberCase{"010", 0, 33, nullptr, 10}, NumberCase{"020", 0, 33, nullptr, 20},
                    NumberCase{"0000", 0, 33, nullptr, 0}, NumberCase{"33", 0, 33, nullptr, 33},
                    NumberCase{"18446744073709551615", 0, kMax64, nullptr, kMax64},
                    NumberCase{"0x10", 0, 33, kNotNumber, 0},
                    NumberCase{"+5", 0, 33, kNotNumber, 0}, NumberCase{"-1", 0, 33, kNotNumber, 0},
                    NumberCase{" 5", 0, 33, kNotNumber, 0}, NumberCase{"5 ", 0, 33, kNotNumber, 0},
                    NumberCase{"", 0, 33, kNotNumber, 0}, NumberCase{"abc", 0, 33, kNotNumber, 0},
                    NumberCase{"1.5", 0, 33, kNotNumber, 0},
                    NumberCase{"1e3", 0, 33, kNotNumber, 0},
                    NumberCase{"\xef\xbc\x94", 0, 33, kNotNumber, 0},  // a full-width digit
                    NumberCase{"99999999999999999999x", 0, 33, kNotNumber, 0},
                    NumberCase{"34", 0, 33, "is out of range (0 to 33)", 0},
                    NumberCase{"0", 1, 8, "is out of range (1 to 8)", 0},
                    NumberCase{"18446744073709551616", 0, kMax64,
                               "is out of range (0 to 18446744073709551615)", 0},
                    NumberCase{"99999999999999999999999", 0, 4294967295,
                               "is out of range (0 to 4294967295)", 0}));

// The table the page's module reads too: the native and the web build of the reader
// must give the same answers (a number written out in full is read as it is, below
// the smallest normal double too).
TEST(Numbers, DecimalsAsBothBuildsReadThem) {
    const nlohmann::json table = NumberCases();
    ASSERT_FALSE(table.at("decimals").empty());
    for (const auto& c : table.at("decimals")) {
        const std::string text = c.at("text");
        const std::string shown = ShownUserText(text);
        double value = 12345;
        const std::string problem =
            ReadDecimalNumber(text, c.at("min").get<double>(), c.at("max").get<double>(), value);
        if (c.contains("value")) {
            const double expected = std::strtod(c.at("value").get<std::string>().c_str(), nullptr);
            EXPECT_EQ(problem, "") << shown;
            EXPECT_EQ(value, expected) << shown;
            EXPECT_FALSE(std::signbit(value) && value == 0) << shown << ": -0 reads as 0";
        } else {
            EXPECT_EQ(problem, "'" + shown + "' " + c.at("refused").get<std::string>());
            EXPECT_EQ(value, 12345) << shown << ": untouched";
        }
    }
}

// The seeds of every box and option, in the words of both languages.
TEST(Numbers, SeedsAsBothBuildsReadThem) {
    const nlohmann::json table = NumberCases();
    ASSERT_FALSE(table.at("seeds").empty());
    for (const auto& c : table.at("seeds")) {
        const std::string text = c.at("text");
        for (const auto& [name, width] : {std::pair{"dialog", SeedWidth::kDialog},
                                          std::pair{"explorer", SeedWidth::kExplorer}}) {
            const nlohmann::json& expected = c.at(name);
            uint64_t seed = 12345;
            const std::string problem = ReadSeed(text, width, seed);
            if (expected.contains("value")) {
                EXPECT_EQ(problem, "") << text << ' ' << name;
                EXPECT_EQ(std::to_string(seed), expected.at("value").get<std::string>());
            } else {
                EXPECT_EQ(ErrorIn(problem, UiLanguage::kEnglish), expected.at("en")) << name;
                EXPECT_EQ(ErrorIn(problem, UiLanguage::kJapanese), expected.at("ja")) << name;
                EXPECT_EQ(seed, 12345u) << text << ": untouched";
            }
        }
    }
}

struct ListCase {
    const char* text;
    size_t count;
    const char* quoted;   // nullptr: accepted with values; else the part the message quotes
    const char* problem;  // or the values, as the list that reads to them
};

class DecimalLists : public testing::TestWithParam<ListCase> {};

TEST_P(DecimalLists, CommasBetweenPlainDecimals) {
    const ListCase& c = GetParam();
    std::vector<double> values(c.count, 12345);
    const std::string problem = ReadDecimalList(c.text, -1000, 1000, values);
    if (c.quoted == nullptr) {
        ASSERT_EQ(problem, "");
        std::vector<double> expected(c.count);
        ASSERT_EQ(ReadDecimalList(c.problem, -1000, 1000, expected), "");
        EXPECT_EQ(values, expected);
    } else {
        std::string expected = "'";
        expected.append(ShownUserText(c.quoted)).append("' ").append(c.problem);
        EXPECT_EQ(problem, expected);
        EXPECT_EQ(values, std::vector<double>(c.count, 12345));  // untouched
    }
}

constexpr const char* kEmptyItem = "has an empty item";
constexpr const char* kNotThree = "is not 3 numbers separated by commas";
const std::string kHugeItem = "1" + std::string(400, '0');
const std::string kHugeList = "1,2," + kHugeItem;

INSTANTIATE_TEST_SUITE_P(
    Forms, DecimalLists,
    testing::Values(
        ListCase{"0,60,120", 3, nullptr, "0,60,120"},
        ListCase{"-7.5,.5,3.", 3, nullptr, "-7.5,0.5,3"},
        ListCase{"1,2,3,4,5,6,7,8", 8, nullptr, "1,2,3,4,5,6,7,8"},
        ListCase{"0.25", 1, nullptr, "0.25"}, ListCase{"1,,2", 3, "1,,2", kEmptyItem},
        ListCase{",1,2", 3, ",1,2", kEmptyItem}, ListCase{"1,2,", 3, "1,2,", kEmptyItem},
        ListCase{"1,2,3,", 3, "1,2,3,", kEmptyItem},  // the empty item is named before the count
        ListCase{",", 3, ",", kEmptyItem}, ListCase{"", 3, "", kNotThree},
        ListCase{"1,2", 3, "1,2", kNotThree}, ListCase{"1,2,3,4", 3, "1,2,3,4", kNotThree},
        ListCase{"1;2;3", 3, "1;2;3", kNotThree}, ListCase{"", 1, "", "is not a number"},
        ListCase{"1, 2,3", 3, " 2", "is not a number"},
        ListCase{"1,2 ,3", 3, "2 ", "is not a number"},
        ListCase{"1,x,y", 3, "x", "is not a number"},
        ListCase{"1,2,1e3", 3, "1e3", "is not a number"},
        ListCase{"1,2,nan", 3, "nan", "is not a number"},
        ListCase{"+1,2,3", 3, "+1", "is not a number"},
        ListCase{"1,2,1000.5", 3, "1000.5", "is out of range (-1000 to 1000)"},
        ListCase{kHugeList.c_str(), 3, kHugeItem.c_str(), "is out of range (-1000 to 1000)"}));

// A locale whose decimal point is a comma (scripts/install-deps --test makes it).
bool UseDecimalCommaLocale() {
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

// A program with a toolkit runs in the user's locale; none of this may follow it.
TEST(Numbers, IgnoreTheLocalesDecimalComma) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!UseDecimalCommaLocale()) {
        GTEST_SKIP() << "no locale de_DE.UTF-8: scripts/install-deps --test makes it";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5") << "the locale is in use";
    double value = 0;
    EXPECT_EQ(ReadDecimalNumber("0.5", 0, 1, value), "");
    EXPECT_EQ(value, 0.5);
    EXPECT_EQ(FormatGeneral(0.57, 15), "0.57");
    EXPECT_EQ(FixedDecimals(0.5556, 3), "0.556");
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(Numbers, FixedDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {{0.5555555, 6, "0.555556"}, {0, 6, "0.000000"}, {1, 2, "1.00"},
                          {0.005, 3, "0.005"},        {55.5, 0, "56"},    {0.1 + 0.2, 1, "0.3"},
                          {12.34, 2, "12.34"},        {0.0449, 2, "0.04"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FixedDecimals(c.value, c.decimals), c.text) << c.value;
    }
}

TEST(Numbers, DecimalPlacesAsTyped) {
    const std::pair<const char*, int> cases[] = {{"120", 0},   {"3.", 0}, {"0.25", 2},
                                                 {"-1.50", 2}, {".5", 1}, {"0.0000001", 7}};
    for (const auto& [text, places] : cases) {
        EXPECT_EQ(DecimalPlaces(text), places) << text;
    }
}

TEST(Numbers, ChanceText) {
    const std::pair<double, const char*> cases[] = {
        {0.0390776713896566, "0.0391"},
        {0.5, "0.5"},
        {1, "1"},
        {0.001, "0.001"},
        {2.381e-4, "2.4 × 10⁻⁴"},
        {9.96e-5, "1.0 × 10⁻⁴"},
        {3.74e-31, "3.7 × 10⁻³¹"},
        {0, "0"},
        {5e-324, "4.9 × 10⁻³²⁴"},
    };
    for (const auto& [chance, text] : cases) {
        EXPECT_EQ(ChanceText(chance), text) << chance;
    }
}

TEST(Numbers, PublishedChanceText) {
    const std::pair<double, const char*> cases[] = {
        {0.039, "0.039"},       {2.57e-9, "2.57 × 10⁻⁹"}, {3.74e-31, "3.74 × 10⁻³¹"},
        {2.3e-7, "2.3 × 10⁻⁷"}, {9.996e-5, "1 × 10⁻⁴"},   {NAN, "-"},
    };
    for (const auto& [chance, text] : cases) {
        EXPECT_EQ(PublishedChanceText(chance), text) << chance;
    }
}

TEST(Numbers, GroupedWholeNumber) {
    const std::pair<uint64_t, const char*> cases[] = {{0, "0"},
                                                      {999, "999"},
                                                      {1000, "1,000"},
                                                      {100000, "100,000"},
                                                      {2300000000, "2,300,000,000"},
                                                      {UINT64_MAX, "18,446,744,073,709,551,615"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(GroupedWholeNumber(value), text) << value;
    }
}

}  // namespace
}  // namespace zavav
