#pragma once

// The shared table of the number reader (tests/number_cases.json), which the page's
// tests read too: every surface that takes a seed refuses its rows in the same words.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zavav {

inline nlohmann::json NumberCases() {
    std::ifstream file(ZAVAV_NUMBER_CASES);
    return nlohmann::json::parse(file);
}

// A seed that a box of the given width ("dialog" or "explorer") refuses, and the words.
struct SeedRefusal {
    std::string text;
    std::string english;
    std::string japanese;
};

inline std::vector<SeedRefusal> SeedRefusals(const char* width) {
    std::vector<SeedRefusal> refusals;
    // The cases outlive the loop: a member of a temporary would not.
    const nlohmann::json cases = NumberCases();
    for (const auto& c : cases.at("seeds")) {
        const nlohmann::json& expected = c.at(width);
        if (!expected.contains("value")) {
            refusals.push_back({c.at("text"), expected.at("en"), expected.at("ja")});
        }
    }
    return refusals;
}

}  // namespace zavav
