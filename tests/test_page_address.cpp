#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "web/page_address.h"

namespace zavav {
namespace {

struct AddressCase {
    const char* name;
    std::string fragment;
    std::optional<uint32_t> seed;
    std::optional<Model> model;
    std::optional<Sets> sets;
    std::vector<std::string> unreadable;
};

constexpr auto kHidden = Model::kHidden;
constexpr auto kQuantum = Model::kQuantum;
constexpr auto kAll = Sets::kAll;
constexpr auto kExcluded = Sets::kExcluded;
constexpr std::nullopt_t kNo = std::nullopt;
const std::string kU = "\xEF\xBF\xBD";  // U+FFFD

// The expected values are those of the browser's URLSearchParams on the same text,
// with the page's rules on top.
const AddressCase kCases[] = {
    {"empty", "", kNo, kNo, kNo, {}},
    {"a whole run", "seed=1&model=hidden&sets=all", 1, kHidden, kAll, {}},
    {"in any order",
     "sets=excluded&model=quantum&seed=4294967295",
     4294967295u,
     kQuantum,
     kExcluded,
     {}},
    {"options alone", "model=quantum&sets=all", kNo, kQuantum, kAll, {}},
    {"a leading question mark", "?seed=7", 7, kNo, kNo, {}},
    {"seed 0 and leading zeros", "seed=007", 7, kNo, kNo, {}},
    {"empty parts", "&&seed=3&&model=quantum&", 3, kQuantum, kNo, {}},
    {"other keys are not the page's", "top&foo=bar&SEED=x&Model=y&seed=3", 3, kNo, kNo, {}},
    // Numbers as the project's whole-number reader takes them.
    {"past the last seed", "seed=4294967296", kNo, kNo, kNo, {"seed=4294967296"}},
    {"huge",
     "seed=99999999999999999999999999999",
     kNo,
     kNo,
     kNo,
     {"seed=99999999999999999999999999999"}},
    {"signs and words", "seed=-1&sets=some", kNo, kNo, kNo, {"seed=-1", "sets=some"}},
    {"in the address's order",
     "sets=some&model=quantum&seed=abc",
     kNo,
     kQuantum,
     kNo,
     {"sets=some", "seed=abc"}},
    {"fractions and exponents", "seed=1.0&model=1e3", kNo, kNo, kNo, {"seed=1.0", "model=1e3"}},
    {"full-width digits", "seed=%EF%BC%91", kNo, kNo, kNo, {"seed=\xEF\xBC\x91"}},
    {"names are exact", "model=Hidden&sets=ALL", kNo, kNo, kNo, {"model=Hidden", "sets=ALL"}},
    {"empty values", "seed=&model=&sets", kNo, kNo, kNo, {"seed=", "model=", "sets="}},
    {"a second equals sign", "seed=1=2", kNo, kNo, kNo, {"seed=1=2"}},
    // A key given again: the first counts, whether it could be read or not.
    {"repeated keys",
     "seed=1&seed=2&model=quantum&model=hidden&sets=all&sets=all",
     1,
     kQuantum,
     kAll,
     {"seed=2", "model=hidden", "sets=all"}},
    {"a bad first", "seed=x&seed=2", kNo, kNo, kNo, {"seed=x", "seed=2"}},
    // Decoding: '+' is a blank, percent-escapes are bytes, in keys too.
    {"escapes", "s%65ed=%31%32&model=quan%74um&sets=%61ll", 12, kQuantum, kAll, {}},
    {"plus",
     "seed=+1&model=hidden+&sets=%2Ball",
     kNo,
     kNo,
     kNo,
     {"seed= 1", "model=hidden ", "sets=+all"}},
    {"broken escapes",
     "model=%&sets=%4&seed=%zz1",
     kNo,
     kNo,
     kNo,
     {"model=%", "sets=%4", "seed=%zz1"}},
    {"escapes are decoded once",
     "model=%%34%31&sets=%2541",
     kNo,
     kNo,
     kNo,
     {"model=%41", "sets=%41"}},
    {"an escaped ampersand and equals sign",
     "model=a%26seed%3D1",
     kNo,
     kNo,
     kNo,
     {"model=a&seed=1"}},
    // Replacement patterns of JavaScript's String.replace stay as they are.
    {"dollar patterns",
     "model=$`x&sets=$'&seed=$&",
     kNo,
     kNo,
     kNo,
     {"model=$`x", "sets=$'", "seed=$"}},
    {"dollar patterns escaped",
     "model=%24%26&sets=%24%24&seed=%241",
     kNo,
     kNo,
     kNo,
     {"model=$&", "sets=$$", "seed=$1"}},
    // Text: UTF-8 as it is, U+FFFD for bytes that are not.
    {"unicode",
     "model=%E3%81%82&sets=\xE3\x81\x84&seed=%F0%9F%94%94",
     kNo,
     kNo,
     kNo,
     {"model=\xE3\x81\x82", "sets=\xE3\x81\x84", "seed=\xF0\x9F\x94\x94"}},
    {"a stray byte", "model=%FF&sets=a%80b", kNo, kNo, kNo, {"model=" + kU, "sets=a" + kU + "b"}},
    {"a cut sequence",
     "model=%E3%81&sets=%E3%81x",
     kNo,
     kNo,
     kNo,
     {"model=" + kU, "sets=" + kU + "x"}},
    {"overlong and surrogate forms",
     "model=%C0%AF&sets=%ED%A0%80",
     kNo,
     kNo,
     kNo,
     {"model=" + kU + kU, "sets=" + kU + kU + kU}},
    {"past U+10FFFF", "model=%F4%90%80%80", kNo, kNo, kNo, {"model=" + kU + kU + kU + kU}},
    {"a NUL byte", "model=a%00b", kNo, kNo, kNo, {std::string("model=a\0b", 9)}},
    {"a long value",
     "seed=" + std::string(100000, '9'),
     kNo,
     kNo,
     kNo,
     {"seed=" + std::string(100000, '9')}},
};

class PageAddresses : public testing::TestWithParam<AddressCase> {};

TEST_P(PageAddresses, ReadAsTheBrowserSplitsThem) {
    const AddressCase& c = GetParam();
    const PageAddress address = ReadPageAddress(c.fragment);
    EXPECT_EQ(address.seed, c.seed);
    EXPECT_EQ(address.model, c.model);
    EXPECT_EQ(address.sets, c.sets);
    EXPECT_EQ(address.unreadable, c.unreadable);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageAddresses, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<AddressCase>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(PageAddressFragment, ReadsBackAsTheRun) {
    for (const uint32_t seed : {0u, 1u, 20261215u, 4294967295u}) {
        for (const Model model : {Model::kHidden, Model::kQuantum}) {
            for (const Sets sets : {Sets::kExcluded, Sets::kAll}) {
                const std::string fragment = PageAddressFragment(seed, {model, sets});
                const PageAddress address = ReadPageAddress(fragment);
                EXPECT_EQ(address.seed, seed) << fragment;
                EXPECT_EQ(address.model, model) << fragment;
                EXPECT_EQ(address.sets, sets) << fragment;
                EXPECT_TRUE(address.unreadable.empty()) << fragment;
            }
        }
    }
    EXPECT_EQ(PageAddressFragment(5, {Model::kQuantum, Sets::kAll}),
              "seed=5&model=quantum&sets=all");
}

}  // namespace
}  // namespace zavav
