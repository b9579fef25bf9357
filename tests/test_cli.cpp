#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_main.h"
#include "cli/fd_output.h"
#include "cli/human_text.h"
#include "tests/cli_runner.h"
#include "tests/number_cases.h"

namespace zavav {
namespace {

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
    EXPECT_TRUE(json["localTail"].is_number());
    EXPECT_EQ(json.size(), 9u);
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

// English labels its lines with the dialog's words, not the JSON's keys.
TEST(Cli, TextRunPrintsSeedAndFields) {
    const CliResult r = RunCli({"run", "--seed", "1"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                                "Seed               1",
                                "Hidden variables   hidden",
                                "Sets 1 and 5       excluded",
                                "Instruction sets   0 165 166 161 0 172 155 181",
                                "Left settings      315 320 365",
                                "Right settings     331 336 333",
                                "Unlike spin count  540",
                                "Unlike spin rate   0.54",
                                "Chance if local    0.169",
                                "Chance if local: the highest chance that instruction sets giving "
                                "unlike spins whenever the settings are equal, with free, uniform "
                                "settings, have of giving 540 or fewer unlike spins in 1000 "
                                "trials, P(X ≤ 540 | 1000, 5/9)",
                            }));
}

// The human table shows a trial as the picture does; the CSV keeps the stored values.
struct TableRowCase {
    int trial;
    std::vector<std::string> shown;  // after the trial number, blank-separated
    std::string stored;              // the CSV line
};

class CliTableRows : public testing::TestWithParam<TableRowCase> {};

TEST_P(CliTableRows, ShownCountedFromOneAndStoredFromZero) {
    const TableRowCase& c = GetParam();
    const CliResult text = RunCli({"table", "--seed", "1"});
    const CliResult csv = RunCli({"table", "--seed", "1", "--csv"});
    ASSERT_EQ(text.status, 0);
    ASSERT_EQ(csv.status, 0);
    // Lines: the run described, the head, then one line per trial.
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_GT(lines.size(), static_cast<size_t>(c.trial + 2));
    std::istringstream cells(lines[c.trial + 2]);
    std::vector<std::string> shown;
    for (std::string cell; cells >> cell;) {
        shown.push_back(cell);
    }
    std::vector<std::string> expected{std::to_string(c.trial)};
    expected.insert(expected.end(), c.shown.begin(), c.shown.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Lines(csv.out).at(c.trial + 1), c.stored);
}

// The two trials the guide reads off the picture of seed 1.
INSTANTIATE_TEST_SUITE_P(
    SeedOne, CliTableRows,
    testing::Values(TableRowCase{0, {"2", "2", "2", "■", "■", "↑", "↓", "U"}, "0,1,1,1,0,0,0,1,1"},
                    TableRowCase{2, {"4", "3", "1", "■", "□", "↑", "↑"}, "2,3,2,0,0,1,0,0,0"}));

TEST(Cli, JapaneseTextRunKeepsItsValuesInOneColumn) {
    const CliResult r = RunCli({"run", "--seed", "1"}, UiLanguage::kJapanese);
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "シード              1");
    EXPECT_EQ(lines[3], "変数の出現回数      0 165 166 161 0 172 155 181");
    EXPECT_EQ(lines[7], "異スピンの出現確率  0.54");
}

TEST(Cli, JapaneseTableHeadStandsOverItsColumns) {
    const CliResult r = RunCli({"table", "--seed", "1"}, UiLanguage::kJapanese);
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "# シード 1、隠れた変数の使用 hidden、隠れた変数の選択 excluded");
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
    for (const auto& [language, first] : {std::pair{"en", "Seed "}, std::pair{"ja", "シード "}}) {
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

// What a reader of --help sees in each language.
struct HelpCase {
    UiLanguage language;
    std::vector<std::string> tool;   // the tool's help: its first two lines, then its headings
    std::string helpFlag;            // how --help is described
    std::vector<std::string> stats;  // `stats --help`: its usage, then its headings
    std::string runs;                // how --runs is described
    std::string mergeFiles;          // the files of `stats merge`, required
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << UiLanguageCode(c.language);
}

class CliHelp : public testing::TestWithParam<HelpCase> {};

// The help's rows (lines that begin with two blanks) by their names; each
// description starts in one column, beside its name or under it when the name is long.
std::map<std::string, std::string> HelpRows(const std::string& help) {
    std::map<std::string, std::string> rows;
    const std::vector<std::string> lines = Lines(help);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("  ", 0) != 0 || lines[i].size() < 3 || lines[i][2] == ' ') {
            continue;
        }
        std::vector<int> cells = CellColumns(lines[i]);
        std::string description = lines[i];
        if (cells.size() == 1 && i + 1 < lines.size() && lines[i + 1].rfind("   ", 0) == 0) {
            description = lines[i + 1];
            cells.push_back(CellColumns(description).at(0));
        }
        EXPECT_EQ(cells, (std::vector<int>{2, 30})) << lines[i];
        const std::string name = lines[i].substr(2, lines[i].find("  ", 2) - 2);
        rows[name] =
            description.substr(description.find_first_not_of(' ', description.find("  ", 2)));
    }
    return rows;
}

std::vector<std::string> Headings(const std::vector<std::string>& lines) {
    std::vector<std::string> headings;
    for (const std::string& line : lines) {
        if (!line.empty() && line.back() == ':' && line[0] != ' ') {
            headings.push_back(line);
        }
    }
    return headings;
}

TEST_P(CliHelp, SpeaksItsLanguageInAlignedColumns) {
    const HelpCase& c = GetParam();
    const CliResult tool = RunCli({"--help"}, c.language);
    ASSERT_EQ(tool.status, 0);
    const std::vector<std::string> lines = Lines(tool.out);
    ASSERT_GE(lines.size(), 2u);
    std::vector<std::string> seen = {lines[0], lines[1]};
    for (const std::string& heading : Headings(lines)) {
        seen.push_back(heading);
    }
    EXPECT_EQ(seen, c.tool);
    const std::map<std::string, std::string> rows = HelpRows(tool.out);
    EXPECT_EQ(rows.at("-h,--help"), c.helpFlag);
    for (const char* command : {"run", "table", "picture", "stats", "explore"}) {
        EXPECT_EQ(rows.count(command), 1u) << command;
    }

    const CliResult stats = RunCli({"stats", "--help"}, c.language);
    ASSERT_EQ(stats.status, 0);
    const std::vector<std::string> statsLines = Lines(stats.out);
    ASSERT_GE(statsLines.size(), 2u);
    seen = {statsLines[1]};
    for (const std::string& heading : Headings(statsLines)) {
        seen.push_back(heading);
    }
    EXPECT_EQ(seen, c.stats);
    const std::map<std::string, std::string> statsRows = HelpRows(stats.out);
    EXPECT_EQ(statsRows.at("--runs N"), c.runs);
    EXPECT_EQ(statsRows.count("merge"), 1u);

    EXPECT_EQ(HelpRows(RunCli({"stats", "merge", "--help"}, c.language).out).count(c.mergeFiles),
              1u);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CliHelp,
    testing::Values(
        HelpCase{UiLanguage::kEnglish,
                 {"Zavav: the three-setting Bell experiment, without a window.",
                  "Usage: zavav-cli [OPTIONS] SUBCOMMAND", "Options:", "Subcommands:"},
                 "Print this help and exit",
                 {"Usage: zavav-cli stats [OPTIONS] [SUBCOMMAND]", "Options:", "Subcommands:"},
                 "Number of runs, 1..4294967296 (default 10000)",
                 "files FILE ... REQUIRED"},
        HelpCase{
            UiLanguage::kJapanese,
            {"Zavav: 3 つの観測方法を使うベルの実験を、ウィンドウなしで行う。",
             "使い方: zavav-cli [オプション...] コマンド名", "オプション:", "コマンド:"},
            "この説明を表示して終了する",
            {"使い方: zavav-cli stats [オプション...] [コマンド名]", "オプション:", "コマンド:"},
            "実行回数、1..4294967296 (既定: 10000)",
            "files FILE ... 必須"}),
    [](const testing::TestParamInfo<HelpCase>& info) {
        return std::string(UiLanguageCode(info.param.language));
    });

// Both languages list every command and option, and the Japanese keeps none of
// the parser's English words.
TEST(Cli, HelpListsTheSameInBothLanguages) {
    const std::vector<std::vector<std::string>> helps = {{"--help"},
                                                         {"run", "--help"},
                                                         {"table", "--help"},
                                                         {"picture", "--help"},
                                                         {"stats", "--help"},
                                                         {"stats", "merge", "--help"},
                                                         {"explore", "--help"},
                                                         {"explore", "predict", "--help"},
                                                         {"explore", "simulate", "--help"},
                                                         {"explore", "scan", "--help"},
                                                         {"explore", "chsh", "--help"},
                                                         {"explore", "chsh", "predict", "--help"},
                                                         {"explore", "chsh", "simulate", "--help"},
                                                         {"explore", "chsh", "scan", "--help"}};
    for (const auto& args : helps) {
        const CliResult ja = RunCli(args, UiLanguage::kJapanese);
        const CliResult en = RunCli(args, UiLanguage::kEnglish);
        ASSERT_EQ(ja.status, 0);
        std::vector<std::string> jaNames;
        std::vector<std::string> enNames;
        for (const auto& [name, description] : HelpRows(ja.out)) {
            jaNames.push_back(name.substr(0, name.find(' ')));
        }
        for (const auto& [name, description] : HelpRows(en.out)) {
            enNames.push_back(name.substr(0, name.find(' ')));
        }
        EXPECT_EQ(jaNames, enNames) << args[0];
        for (const char* word : {"Usage", "OPTIONS", "Options", "SUBCOMMAND", "Subcommands",
                                 "Positionals", "REQUIRED", "Needs", "Excludes", "TEXT", "Print"}) {
            EXPECT_EQ(ja.out.find(word), std::string::npos) << word << " in\n" << ja.out;
        }
        for (const std::string& help : {ja.out, en.out}) {
            for (const std::string& line : Lines(help)) {
                EXPECT_TRUE(line.empty() || line.back() != ' ') << '[' << line << ']';
            }
        }
    }
}

class CliRefuses : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliRefuses, WithOneLineAndStatusTwoInEitherLanguage) {
    ExpectRefusedInBothLanguages(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, CliRefuses,
    testing::Values(std::vector<std::string>{}, std::vector<std::string>{"fly"},
                    std::vector<std::string>{"run", "--seed"},
                    std::vector<std::string>{"run", "--seed", ""},
                    std::vector<std::string>{"run", "--seed", "-1"},
                    std::vector<std::string>{"run", "--seed", "4294967296"},
                    std::vector<std::string>{"run", "--seed", "1.5"},
                    std::vector<std::string>{"run", "--seed", "0x10"},
                    std::vector<std::string>{"run", "--seed", "1", "--seed", "2"},
                    std::vector<std::string>{"run", "--model", "local"},
                    std::vector<std::string>{"run", "--sets", "some"},
                    std::vector<std::string>{"run", "--frobnicate"},
                    std::vector<std::string>{"table", "--json"},
                    std::vector<std::string>{"run", "--json=maybe"},
                    std::vector<std::string>{"run", "extra"}, std::vector<std::string>{"picture"},
                    std::vector<std::string>{"picture", "--out", "x.jpg"},
                    std::vector<std::string>{"stats", "--runs", "0"},
                    std::vector<std::string>{"stats", "--plot", "histogram"},
                    std::vector<std::string>{"stats", "merge"},
                    std::vector<std::string>{"stats", "merge", "/nonexistent"},
                    std::vector<std::string>{"stats", "merge", "/"},
                    std::vector<std::string>{"explore", "predict", "--weights", "1,2"},
                    std::vector<std::string>{"explore", "predict", "--model", "sets", "--weights",
                                             "0,0,0,0,0,0,0,0"},
                    std::vector<std::string>{"explore", "predict", "--angles", "1,,2"},
                    std::vector<std::string>{"explore", "scan", "--from", "10", "--to", "5"}));

using Args = std::vector<std::string>;

// The explorer's and the lab's refusals, through the same check.
INSTANTIATE_TEST_SUITE_P(
    Explore, CliRefuses,
    testing::Values(
        // Weights: negative, all zero, the wrong count, not numbers.
        Args{"explore", "predict", "--model", "sets", "--weights", "-1,1,1,1,1,1,1,1"},
        Args{"explore", "predict", "--model", "sets", "--weights", "0,0,0,0,0,0,0,0"},
        Args{"explore", "predict", "--model", "sets", "--weights", "1,1,1,1,1,1,1"},
        Args{"explore", "predict", "--model", "sets", "--weights", "1,1,1,1,1,1,1,1,1"},
        Args{"explore", "predict", "--model", "sets", "--weights", "a,1,1,1,1,1,1,1"},
        Args{"explore", "predict", "--left-weights", "1,-0.5,1"},
        Args{"explore", "predict", "--right-weights", "0,0,0"},
        Args{"explore", "predict", "--left-weights", "1,1"},
        Args{"explore", "simulate", "--right-weights", "1,1,x"},
        Args{"explore", "scan", "--left-weights", "0,0,0"},
        Args{"explore", "scan", "--right-weights", "-1,1,1"},
        // Angles that are not three finite numbers.
        Args{"explore", "predict", "--angles", "0,120"},
        Args{"explore", "predict", "--angles", "0,120,240,360"},
        Args{"explore", "predict", "--angles", "0,120,1e400"},
        Args{"explore", "predict", "--angles", ""},
        // Nan, inf, hexadecimal, exponents, blanks and empty items, in any list.
        Args{"explore", "predict", "--angles", "nan,120,240"},
        Args{"explore", "predict", "--angles", "0,inf,240"},
        Args{"explore", "predict", "--angles", "0,-inf,240"},
        Args{"explore", "predict", "--angles", "0x10,120,240"},
        Args{"explore", "predict", "--angles", "0,1e2,240"},
        Args{"explore", "predict", "--angles", "0, 120,240"},
        Args{"explore", "predict", "--angles", "0,,240"},
        Args{"explore", "predict", "--angles", "0,120,240,"},
        Args{"explore", "predict", "--angles", ",0,120"},
        Args{"explore", "predict", "--angles", "0,120;240"},
        Args{"explore", "predict", "--model", "sets", "--weights", "1,1,1,,1,1,1,1"},
        Args{"explore", "predict", "--left-weights", "0x1,1,1"},
        Args{"explore", "predict", "--left-weights", "1,1,nan"},
        // The efficiency outside (0, 1].
        Args{"explore", "predict", "--model", "detection", "--efficiency", "0"},
        Args{"explore", "predict", "--model", "detection", "--efficiency", "1.0001"},
        Args{"explore", "predict", "--model", "detection", "--efficiency", "-1"},
        Args{"explore", "predict", "--model", "detection", "--efficiency", "inf"},
        Args{"explore", "simulate", "--model", "detection", "--efficiency", "0,5"},
        // Trials of 0 or beyond 10^12; seeds beyond 64 bits; threads.
        Args{"explore", "simulate", "--trials", "0"},
        Args{"explore", "simulate", "--trials", "1000000000001"},
        Args{"explore", "simulate", "--trials", "1e6"},
        Args{"explore", "simulate", "--trials", "-1"},
        Args{"explore", "simulate", "--seed", "18446744073709551616"},
        Args{"explore", "simulate", "--seed", "0x10"},
        Args{"explore", "simulate", "--threads", "0"},
        Args{"explore", "simulate", "--threads", "1025"},
        // A step of 0 or below, or more than 100000 points; ends the wrong way round.
        Args{"explore", "scan", "--step", "0"}, Args{"explore", "scan", "--step", "-1"},
        Args{"explore", "scan", "--step", "0.0017"},
        Args{"explore", "scan", "--from", "0", "--to", "100001"},
        Args{"explore", "scan", "--from", "10", "--to", "0"},
        Args{"explore", "scan", "--to", "nan"}, Args{"explore", "scan", "--from", "1e3"},
        // Options that do not belong to the model, or to the command.
        Args{"explore", "predict", "--weights", "1,1,1,1,1,1,1,1"},
        Args{"explore", "predict", "--model", "detection", "--weights", "1,1,1,1,1,1,1,1"},
        Args{"explore", "predict", "--efficiency", "0.5"},
        Args{"explore", "predict", "--model", "sets", "--efficiency", "1"},
        Args{"explore", "predict", "--dialog-model", "quantum"},
        Args{"explore", "simulate", "--sets", "all"},
        Args{"explore", "predict", "--model", "dialog", "--angles", "0,120,240"},
        Args{"explore", "predict", "--model", "dialog", "--left-weights", "1,1,1"},
        Args{"explore", "simulate", "--model", "dialog", "--right-weights", "1,1,1"},
        Args{"explore", "predict", "--model", "dialog", "--dialog-model", "quantum", "--sets",
             "all"},
        Args{"explore", "predict", "--trials", "10"}, Args{"explore", "predict", "--seed", "1"},
        Args{"explore", "scan", "--model", "sets"},
        Args{"explore", "scan", "--angles", "0,120,240"}, Args{"explore", "predict", "--plot"},
        // Unknown names, conflicting forms, no command.
        Args{"explore", "predict", "--model", "local"},
        Args{"explore", "predict", "--model", "dialog", "--dialog-model", "local"},
        Args{"explore", "predict", "--model", "dialog", "--sets", "some"},
        Args{"explore", "predict", "--json", "--csv"},
        Args{"explore", "predict", "--angles", "0,1,2", "--angles", "0,1,2"}, Args{"explore"},
        Args{"explore", "guess"}));

INSTANTIATE_TEST_SUITE_P(
    Stats, CliRefuses,
    testing::Values(Args{"stats", "--runs", "0"}, Args{"stats", "--runs", "4294967297"},
                    Args{"stats", "--runs", "18446744073709551617"}, Args{"stats", "--runs", "1.5"},
                    Args{"stats", "--runs", "1e3"}, Args{"stats", "--runs", "-5"},
                    Args{"stats", "--runs", " 5"}, Args{"stats", "--runs", "+5"},
                    Args{"stats", "--runs", ""}, Args{"stats", "--seed-from", "-1"},
                    Args{"stats", "--seed-from", "4294967296"},
                    Args{"stats", "--seed-from", "0x10"}, Args{"stats", "--threads", "0"},
                    Args{"stats", "--threads", "1025"}, Args{"stats", "--threads", "two"},
                    Args{"stats", "--model", "local"}, Args{"stats", "--sets", "some"},
                    Args{"stats", "--frobnicate"}, Args{"stats", "extra"},
                    Args{"stats", "--json", "--csv"}, Args{"stats", "merge"},
                    Args{"stats", "--size", "800x600"},
                    Args{"stats", "--runs", "1", "--size", "800x600", "--json"},
                    Args{"stats", "merge", "/nonexistent/shard.json"}));

// A word typed where a subcommand goes is named, with the subcommand nearest to it.
struct WordsCase {
    Args args;
    std::string english;
    std::string japanese;
};

class CliSays : public testing::TestWithParam<WordsCase> {};

TEST_P(CliSays, TheseWordsInEitherLanguage) {
    const WordsCase& c = GetParam();
    ExpectRefusedInBothLanguages(c.args);
    EXPECT_EQ(RunCli(c.args, UiLanguage::kEnglish).err, "zavav-cli: " + c.english + "\n");
    EXPECT_EQ(RunCli(c.args, UiLanguage::kJapanese).err, "zavav-cli: " + c.japanese + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    MistypedSubcommands, CliSays,
    testing::Values(
        WordsCase{{"explore", "chsh", "predic"},
                  "'predic' is not a subcommand of zavav-cli explore chsh; the nearest is predict "
                  "(see zavav-cli --help)",
                  "'predic' は zavav-cli explore chsh のサブコマンドではありません。近いのは "
                  "predict です (zavav-cli --help を参照)"},
        WordsCase{{"evidenc"},
                  "'evidenc' is not a subcommand of zavav-cli; the nearest is evidence (see "
                  "zavav-cli --help)",
                  "'evidenc' は zavav-cli のサブコマンドではありません。近いのは evidence です "
                  "(zavav-cli --help を参照)"},
        WordsCase{{"explore", "predic", "--json"},
                  "'predic' is not a subcommand of zavav-cli explore; the nearest is predict "
                  "(see zavav-cli --help)",
                  "'predic' は zavav-cli explore のサブコマンドではありません。近いのは predict "
                  "です (zavav-cli --help を参照)"},
        WordsCase{{"STATS", "mrege"},
                  "'STATS' is not a subcommand of zavav-cli; the nearest is stats (see "
                  "zavav-cli --help)",
                  "'STATS' は zavav-cli のサブコマンドではありません。近いのは stats です "
                  "(zavav-cli --help を参照)"},
        WordsCase{{"explore"},
                  "A subcommand is required (see zavav-cli --help)",
                  "コマンドを一つ指定してください (zavav-cli --help を参照)"}));

// Every seed option refuses what the shared table of the number reader refuses, in its
// words; the page's boxes are checked against the same table.
TEST(Cli, SeedsAsEveryBoxReadsThem) {
    const std::vector<std::pair<Args, const char*>> options = {
        {{"run", "--seed"}, "dialog"},
        {{"table", "--seed"}, "dialog"},
        {{"stats", "--runs", "1", "--seed-from"}, "dialog"},
        {{"explore", "simulate", "--trials", "1", "--seed"}, "explorer"},
        {{"explore", "chsh", "simulate", "--trials", "1", "--seed"}, "explorer"},
    };
    for (const auto& [option, width] : options) {
        for (const SeedRefusal& c : SeedRefusals(width)) {
            Args args = option;
            args.push_back(c.text);
            const std::string name = option.back() + ": ";
            EXPECT_EQ(RunCli(args, UiLanguage::kEnglish).err,
                      "zavav-cli: " + name + c.english + "\n");
            EXPECT_EQ(RunCli(args, UiLanguage::kJapanese).err,
                      "zavav-cli: " + name + c.japanese + "\n");
        }
    }
}

// What a refusal repeats from the command line is shown escaped and cut, in one line
// of bounded length whatever was typed: nothing reaches the terminal that it would
// act on (escape sequences, line breaks, marks that turn text around).
struct RepeatCase {
    std::vector<std::string> args;
    std::string shown;  // in the refusal of either language
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.shown.substr(0, 40);
}

class CliRepeats : public testing::TestWithParam<RepeatCase> {};

TEST_P(CliRepeats, WhatWasTypedEscapedAndCut) {
    const RepeatCase& c = GetParam();
    ExpectRefusedInBothLanguages(c.args);
    for (const UiLanguage language : {UiLanguage::kEnglish, UiLanguage::kJapanese}) {
        const CliResult r = RunCli(c.args, language);
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 1000u) << r.err;
        for (size_t i = 0; i + 1 < r.err.size(); ++i) {
            const auto byte = static_cast<unsigned char>(r.err[i]);
            ASSERT_TRUE(byte >= 0x20 && byte != 0x7F) << i << " in " << r.err;
        }
        const std::string line = r.err.substr(0, r.err.size() - 1);
        EXPECT_EQ(EscapedText(line), line);  // nor C1 controls, nor marks of direction
    }
}

const std::string kLong(30000, 'a');
const std::string kCut = std::string(200, 'a') + "…";

// Built by appending: GCC 12 wrongly warns of an overlap in '+' of these.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text.append(part);
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CliRepeats,
    testing::Values(
        RepeatCase{{"explore", "predict", "--model", kLong}, Joined({"'", kCut, "'"})},
        RepeatCase{{"explore", "predict", "--angles", kLong}, Joined({"'", kCut, "'"})},
        RepeatCase{{"explore", "predict", "--angles", Joined({kLong, ",1,2"})},
                   Joined({"'", kCut, "'"})},
        RepeatCase{{"picture", "--out", kLong}, Joined({"'", kCut, "'"})},
        RepeatCase{{"stats", "merge", kLong}, Joined({"'", kCut, "'"})},
        RepeatCase{{"run", "--seed", kLong}, Joined({"'", kCut, "'"})},
        RepeatCase{{"run", Joined({"--", kLong})}, Joined({"--", std::string(198, 'a'), "…"})},
        RepeatCase{{"run", Joined({"--json=", kLong})}, kCut},
        // A cut never splits a character or an escape.
        RepeatCase{{"run", "--model", Joined({std::string(199, 'a'), "\x1b", kLong})},
                   Joined({"'", std::string(199, 'a'), "…'"})},
        RepeatCase{{"run", "--model", Joined({std::string(199, 'a'), "あい"})},
                   Joined({"'", std::string(199, 'a'), "あ…'"})},
        RepeatCase{{"explore", "predict", "--angles", "\x1b[31mRED\x1b[0m,0,0"},
                   "'\\x1b[31mRED\\x1b[0m'"},
        RepeatCase{{"run", "a\nb", "c\r"}, "a\\nb c\\r"},
        RepeatCase{{"run", "--model", "\u202Eab\u2066"}, "'\\u202eab\\u2066'"},
        RepeatCase{{"run", "--model", "\x7f\u0085\u061C\u200E\t"},
                   "'\\x7f\\u0085\\u061c\\u200e\\t'"},
        RepeatCase{{"stats", "merge", "\xff\xfe.json"}, "'\\xff\\xfe.json'"},
        RepeatCase{{"picture", "--out", "a\x1b]0;title\x07.jpg"}, "'a\\x1b]0;title\\x07.jpg'"},
        RepeatCase{{"run", "--json=\x1b[2J"}, "\\x1b[2J"},
        // Unexpected arguments in the order given.
        RepeatCase{{"run", "x", "y", "z"}, "x y z"},
        RepeatCase{{"explore", "predict", "--bad", "--worse"}, "--bad --worse"}));

TEST(Cli, SeedRangeEndsAreAccepted) {
    EXPECT_EQ(RunCli({"run", "--seed", "0"}).status, 0);
    EXPECT_EQ(RunCli({"run", "--seed", "4294967295"}).status, 0);
}

TEST(Cli, EveryNumberOptionTakesTheSameForms) {
    const std::string kNotNumber = "is not a whole number";
    for (const char* option : {"--seed", "--page", "--scale"}) {
        for (const char* bad : {"0x10", "+5", "abc", " 3", "1.0"}) {
            const CliResult r =
                RunCli({"picture", option, bad, "--out", "/tmp/zavav-never-written.png"});
            EXPECT_EQ(r.status, kExitBadInput) << option << " " << bad;
            EXPECT_EQ(r.err,
                      "zavav-cli: " + std::string(option) + ": '" + bad + "' " + kNotNumber + "\n");
        }
        const CliResult big = RunCli({"picture", option, "99999999999999999999", "--out", "x"});
        EXPECT_EQ(big.status, kExitBadInput);
        EXPECT_NE(big.err.find("is out of range"), std::string::npos) << big.err;
    }
    // Leading zeros are plain decimal.
    EXPECT_EQ(RunCli({"run", "--seed", "010", "--json"}).out,
              RunCli({"run", "--seed", "10", "--json"}).out);
    const CliResult page = RunCli({"picture", "--seed", "1", "--page", "010", "--scale", "01",
                                   "--out", testing::TempDir() + "page10.png"});
    EXPECT_EQ(page.status, 0) << page.err;
    EXPECT_NE(page.out.find("Page 10:"), std::string::npos) << page.out;
}

// Standard output that cannot take the output: one line with the reason, status 1.
class CliOutputFails : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliOutputFails, OnAFullDevice) {
    const CliResult r = RunCliOnFullDevice(GetParam());
    EXPECT_EQ(r.status, kExitOutputFailed);
    EXPECT_EQ(r.err, "zavav-cli: cannot write to standard output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, CliOutputFails,
    testing::Values(std::vector<std::string>{"run", "--seed", "1"},
                    std::vector<std::string>{"run", "--seed", "1", "--json"},
                    std::vector<std::string>{"table", "--seed", "1"},
                    std::vector<std::string>{"table", "--seed", "1", "--csv"},
                    std::vector<std::string>{"picture", "--seed", "1", "--out", "/dev/null"},
                    std::vector<std::string>{"--help"}, std::vector<std::string>{"run", "--help"},
                    std::vector<std::string>{"--version"}));

TEST(Cli, ClosedStandardOutputIsReported) {
    std::ostringstream err;
    FdOutputBuffer buffer(-1);
    std::ostream out(&buffer);
    const char* argv[] = {"zavav-cli", "run", "--seed", "1"};
    EXPECT_EQ(CliMain(4, argv, out, err, UiLanguage::kEnglish), kExitOutputFailed);
    EXPECT_EQ(err.str(), "zavav-cli: cannot write to standard output: Bad file descriptor\n");
}

}  // namespace
}  // namespace zavav
