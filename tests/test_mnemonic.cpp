#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "language/mnemonic.h"

namespace zavav {
namespace {

// The table the page's copy of the rule is checked against too.
TEST(Mnemonic, LabelsReadWithoutTheirMnemonics) {
    std::ifstream file(ZAVAV_MNEMONIC_CASES);
    ASSERT_TRUE(file) << ZAVAV_MNEMONIC_CASES;
    const nlohmann::json table = nlohmann::json::parse(file);
    ASSERT_FALSE(table.at("cases").empty());
    for (const auto& c : table.at("cases")) {
        const std::string label = c.at(0);
        EXPECT_EQ(WithoutMnemonic(label), c.at(1).get<std::string>()) << label;
    }
}

}  // namespace
}  // namespace zavav
