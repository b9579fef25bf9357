#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_main.h"
#include "cli/human_text.h"

namespace zavav {
namespace {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// English unless a test asks for Japanese, whatever the locale of the machine.
CliResult RunCli(std::vector<std::string> args, UiLanguage language = UiLanguage::kEnglish) {
    args.insert(args.begin(), "zavav-cli");
    std::vector<const char*> argv;
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = CliMain(static_cast<int>(argv.size()), argv.data(), out, err, language);
    return {status, out.str(), err.str()};
}

TEST(Cli, RunJsonOfSeedOneAllSets) {
    const CliResult r =
        RunCli({"run", "--seed", "1", "--model", "hidden", "--sets", "all", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["seed"], 1);
    EXPECT_EQ(json["model"], "hidden");
    EXPECT_EQ(json["sets"], "all");
    EXPECT_EQ(json["commonCounts"], "114 126 123 111 142 131 116 137");
    EXPECT_EQ(json["measureLCounts"], "321 314 365");
    EXPECT_EQ(json["measureRCounts"], "333 328 339");
    EXPECT_EQ(json["unlikeCount"], "672");
    EXPECT_EQ(json["unlikeRate"], "0.67");
    EXPECT_EQ(json.size(), 8u);
}

TEST(Cli, QuantumJsonHasEmptyCommonCounts) {
    const CliResult r = RunCli({"run", "--seed", "1", "--model", "quantum", "--json"});
    ASSERT_EQ(r.status, 0);
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["commonCounts"], "");
    EXPECT_EQ(json["measureLCounts"], "344 339 317");
    EXPECT_EQ(json["measureRCounts"], "325 302 373");
    EXPECT_EQ(json["unlikeRate"], "0.49");
}

TEST(Cli, DefaultsAreTheDialogsStartOptionsAndTheSeedIsPrinted) {
    const CliResult r = RunCli({"run", "--json"});
    ASSERT_EQ(r.status, 0);
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["model"], "hidden");
    EXPECT_EQ(json["sets"], "excluded");
    ASSERT_TRUE(json["seed"].is_number_unsigned());
    // The printed seed reproduces the run.
    const std::string seed = std::to_string(json["seed"].get<uint32_t>());
    const auto again = nlohmann::json::parse(RunCli({"run", "--seed", seed, "--json"}).out);
    EXPECT_EQ(again, json);
}

TEST(Cli, TextRunPrintsSeedAndFields) {
    const CliResult r = RunCli({"run", "--seed", "1"});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("seed            1\n"), std::string::npos);
    EXPECT_NE(r.out.find("commonCounts    0 165 166 161 0 172 155 181\n"), std::string::npos);
    EXPECT_NE(r.out.find("unlikeRate      0.54\n"), std::string::npos);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Cli, JapaneseTextRunKeepsItsValuesInOneColumn) {
    const CliResult r = RunCli({"run", "--seed", "1"}, UiLanguage::kJapanese);
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "乱数の種            1");
    EXPECT_EQ(lines[3], "変数の出現回数      0 165 166 161 0 172 155 181");
    EXPECT_EQ(lines[7], "異スピンの出現確率  0.54");
}

TEST(Cli, JapaneseTableHeadStandsOverItsColumns) {
    const CliResult r = RunCli({"table", "--seed", "1"}, UiLanguage::kJapanese);
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "# 乱数の種 1、隠れた変数の使用 hidden、隠れた変数の選択 excluded");
    EXPECT_EQ(DisplayWidth(lines[1]), DisplayWidth(lines[2]));
    EXPECT_EQ(lines[1].substr(lines[1].size() - std::string(" 異スピン").size()), " 異スピン");
}

// Machine-read output keeps its keys and values in every language.
TEST(Cli, JsonAndCsvAreTheSameInBothLanguages) {
    const std::vector<std::vector<std::string>> commands = {
        {"run", "--seed", "7", "--json"},
        {"run", "--seed", "7", "--model", "quantum", "--json"},
        {"table", "--seed", "7", "--csv"},
    };
    for (const auto& args : commands) {
        const CliResult ja = RunCli(args, UiLanguage::kJapanese);
        const CliResult en = RunCli(args, UiLanguage::kEnglish);
        ASSERT_EQ(ja.status, 0);
        EXPECT_EQ(ja.out, en.out) << args[0] << ' ' << args.back();
    }
}

// Without a language of its own the tool reads the environment as the desktop program does.
TEST(Cli, HumanOutputFollowsTheEnvironment) {
    const char* saved = std::getenv("LANGUAGE");
    const std::string savedValue = saved != nullptr ? saved : "";
    const char* argv[] = {"zavav-cli", "run", "--seed", "1"};
    for (const auto& [language, first] : {std::pair{"en", "seed "}, std::pair{"ja", "乱数の種 "}}) {
        setenv("LANGUAGE", language, 1);
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(CliMain(4, argv, out, err), 0);
        EXPECT_EQ(out.str().rfind(first, 0), 0u) << language;
    }
    if (saved != nullptr) {
        setenv("LANGUAGE", savedValue.c_str(), 1);
    } else {
        unsetenv("LANGUAGE");
    }
}

TEST(Cli, CsvTableOfTheWorkedExample) {
    const CliResult r = RunCli({"table", "--seed", "1", "--sets", "all", "--csv"});
    ASSERT_EQ(r.status, 0);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines[0], "trial,common,measureL,measureR,varL,varR,spinL,spinR,unlike");
    EXPECT_EQ(lines[1], "0,0,2,0,0,0,0,1,1");
    EXPECT_EQ(lines[2], "1,4,0,1,1,1,1,0,1");
    EXPECT_EQ(lines[3], "2,1,2,0,1,0,1,1,0");
    EXPECT_EQ(lines[4], "3,6,0,2,1,1,1,0,1");
    EXPECT_EQ(lines[1000].substr(0, 4), "999,");
}

TEST(Cli, QuantumCsvLeavesHiddenColumnsEmpty) {
    const CliResult r = RunCli({"table", "--seed", "1", "--model", "quantum", "--csv"});
    ASSERT_EQ(r.status, 0);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1001u);
    int unlike = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> cells;
        std::istringstream row(lines[i]);
        for (std::string cell; std::getline(row, cell, ',');) {
            cells.push_back(cell);
        }
        cells.resize(9);
        ASSERT_EQ(cells[1], "") << i;
        ASSERT_EQ(cells[4], "") << i;
        ASSERT_EQ(cells[5], "") << i;
        unlike += cells[8] == "1";
    }
    EXPECT_EQ(unlike, 491);
    EXPECT_EQ(lines[1].substr(0, 5), "0,,0,");
}

TEST(Cli, HelpAndVersionAnswerOnStdout) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"run", "--help"}, {"table", "--help"}}) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 0) << args[0];
        EXPECT_NE(r.out.find("--"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
    const CliResult v = RunCli({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "1.0.0.1\n");
}

class CliRefuses : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliRefuses, WithOneLineAndStatusTwo) {
    const CliResult r = RunCli(GetParam());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.rfind("zavav-cli: ", 0), 0u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(BadInput, CliRefuses,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"fly"},
                                         std::vector<std::string>{"run", "--seed"},
                                         std::vector<std::string>{"run", "--seed", ""},
                                         std::vector<std::string>{"run", "--seed", "-1"},
                                         std::vector<std::string>{"run", "--seed", "4294967296"},
                                         std::vector<std::string>{"run", "--seed", "1.5"},
                                         std::vector<std::string>{"run", "--seed", "0x10"},
                                         std::vector<std::string>{"run", "--model", "local"},
                                         std::vector<std::string>{"run", "--sets", "some"},
                                         std::vector<std::string>{"run", "--frobnicate"},
                                         std::vector<std::string>{"table", "--json"},
                                         std::vector<std::string>{"run", "extra"}));

TEST(Cli, SeedRangeEndsAreAccepted) {
    EXPECT_EQ(RunCli({"run", "--seed", "0"}).status, 0);
    EXPECT_EQ(RunCli({"run", "--seed", "4294967295"}).status, 0);
}

}  // namespace
}  // namespace zavav
