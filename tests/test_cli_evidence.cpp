/*
 * Runs the command-line tool through RunCli and checks the figures it prints about local models:
 * the tail that `run` gives for a simulated run, and the experiments that `evidence` lists. JSON
 * is parsed and looked up by experiment name, CSV is compared line by line, and human text is cut
 * into lines whose values are measured by display column. Text is read in English and Japanese,
 * while the JSON and CSV of `evidence` must not change with the language. A parameterised suite at
 * the end feeds argument lists that must be refused.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/human_text.h"
#include "tests/cli_runner.h"

namespace zavav {
namespace {

using Json = nlohmann::json;

// `run --json` gives the run's bound where the model has free settings: the hidden
// variables' seed 1 has 540 unlike spins of 1000.
TEST(CliEvidence, RunJsonGivesTheTailOnlyWithHiddenVariables) {
    const CliResult hidden = RunCli({"run", "--seed", "1", "--json"});
    ASSERT_EQ(hidden.status, 0) << hidden.err;
    const Json h = Json::parse(hidden.out);
    // The count is a JSON string here, so a comparison with the number 540 would fail.
    EXPECT_EQ(h["unlikeCount"], "540");
    ASSERT_TRUE(h["localTail"].is_number());
    // The exact sum of P(X ≤ 540 | 1000, 5/9), by rational arithmetic.
    EXPECT_NEAR(h["localTail"].get<double>(), 0.1689754926297351, 1e-14);

    const CliResult quantum = RunCli({"run", "--seed", "1", "--model", "quantum", "--json"});
    ASSERT_EQ(quantum.status, 0) << quantum.err;
    const Json q = Json::parse(quantum.out);
    // The key must be there and hold null. It is asserted first because operator[] on a const
    // object may not be given a missing key.
    ASSERT_TRUE(q.contains("localTail"));
    EXPECT_TRUE(q["localTail"].is_null());
}

// The human form says why the model without hidden variables has no tail, in each
// language, under the same label as the tail of the other model.
TEST(CliEvidence, RunTextGivesTheTailOrWhyThereIsNone) {
    for (const UiLanguage language : {UiLanguage::kEnglish, UiLanguage::kJapanese}) {
        const std::string label = kChanceIfLocalLabel.In(language);
        const CliResult hidden = RunCli({"run", "--seed", "1", "--sets", "all"}, language);
        ASSERT_EQ(hidden.status, 0);
        const std::vector<std::string> h = Lines(hidden.out);
        // Index 8 holds the tail and index 9 explains it. The size is asserted first so that a
        // shorter output fails here instead of being read past its end.
        ASSERT_EQ(h.size(), 10u);
        // 672 unlike spins: far above 5/9, so the tail is all but 1.
        EXPECT_EQ(h[8].rfind(label, 0), 0u) << h[8];
        // The value must start in the column of the value above. CellColumns counts display
        // columns; byte offsets would not do, since a Japanese character in a label takes three
        // bytes but two columns.
        EXPECT_EQ(CellColumns(h[8]), CellColumns(h[7])) << h[8];
        // The blank belongs to the check: it rejects values such as 0.1 or 11 that merely end in
        // 1.
        EXPECT_EQ(h[8].substr(h[8].size() - 2), " 1") << h[8];
        EXPECT_EQ(h[9].rfind(label, 0), 0u) << h[9];
        EXPECT_NE(h[9].find("P(X ≤ 672 | 1000, 5/9)"), std::string::npos) << h[9];

        const CliResult quantum = RunCli({"run", "--seed", "1", "--model", "quantum"}, language);
        ASSERT_EQ(quantum.status, 0);
        const std::vector<std::string> q = Lines(quantum.out);
        ASSERT_EQ(q.size(), 10u);
        EXPECT_EQ(q[8].rfind(label, 0), 0u) << q[8];
        EXPECT_EQ(CellColumns(q[8]), CellColumns(q[7])) << q[8];
        EXPECT_EQ(q[8].substr(q[8].size() - 2), " -") << q[8];
        EXPECT_EQ(q[9].rfind(label, 0), 0u) << q[9];
        EXPECT_EQ(q[9].find("P(X"), std::string::npos) << q[9];
    }
    EXPECT_NE(RunCli({"run", "--seed", "1", "--model", "quantum"}).out.find("not free"),
              std::string::npos);
}

// Looks an experiment up by name and returns a reference into the caller's document, which must
// therefore outlive it. A missing name records a failure that does not stop the test, since ASSERT
// needs a void function, and the whole document is returned so that there is something to refer
// to.
const Json& Experiment(const Json& json, const std::string& name) {
    for (const Json& e : json.at("experiments")) {
        if (e.at("name") == name) {
            return e;
        }
    }
    ADD_FAILURE() << "no experiment " << name;
    return json;
}

TEST(CliEvidence, JsonHasDelftFromItsCountsAndTheOthersAsPublished) {
    const CliResult r = RunCli({"evidence", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Json json = Json::parse(r.out);
    std::vector<std::string> names;
    for (const Json& e : json.at("experiments")) {
        names.push_back(e.at("name"));
    }
    // The order is part of the check. The extra parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(names, (std::vector<std::string>{"Delft", "Munich", "Vienna", "Boulder"}));

    const Json& delft = Experiment(json, "Delft");
    EXPECT_EQ(delft["year"], 2015);
    EXPECT_EQ(delft["trials"], 245);
    EXPECT_EQ(delft["wins"], 196);
    EXPECT_NEAR(delft["S"].get<double>(), 2.42249987, 5e-5);
    EXPECT_NEAR(delft["localTail"].get<double>(), 0.039078, 5e-5);
    EXPECT_EQ(delft["published"]["S"], 2.42);
    EXPECT_EQ(delft["published"]["SError"], 0.2);
    EXPECT_EQ(delft["published"]["P"], 0.039);
    EXPECT_EQ(delft["published"]["PKind"], "at-most-allowing-for-memory");
    ASSERT_EQ(delft["counts"].size(), 4u);
    // The last of four cells, one per pair of settings: 4 + 20 + 21 + 6 = 51 of the 245 trials.
    EXPECT_EQ(delft["counts"][3],
              (Json{{"left", 1}, {"right", 1}, {"++", 4}, {"+-", 20}, {"-+", 21}, {"--", 6}}));
    EXPECT_EQ(delft["source"]["doi"], "10.1038/nature15759");
    EXPECT_TRUE(delft["source"]["counts"].is_string());

    // Figures no source gives stay null; nothing is computed without counts.
    const std::map<std::string, std::pair<Json, std::string>> published = {
        {"Munich", {Json{{"S", 2.221}, {"SError", 0.033}, {"P", 2.57e-9}}, "significance-level"}},
        {"Vienna",
         {Json{{"S", nullptr}, {"SError", nullptr}, {"P", 3.74e-31}}, "statistical-at-most"}},
        {"Boulder",
         {Json{{"S", nullptr}, {"SError", nullptr}, {"P", 2.3e-7}},
          "smallest-adjusted-for-settings"}},
    };
    for (const auto& [name, figures] : published) {
        const Json& e = Experiment(json, name);
        for (const char* key : {"trials", "S", "wins", "localTail", "counts"}) {
            EXPECT_TRUE(e[key].is_null()) << name << ' ' << key;
        }
        // Comparing the whole object also fails on a key too many, which looking up single figures
        // would not notice.
        Json expected = figures.first;
        expected["PKind"] = figures.second;
        EXPECT_EQ(e["published"], expected) << name;
        EXPECT_TRUE(e["source"]["counts"].is_null()) << name;
    }
}

TEST(CliEvidence, CsvHasALinePerTest) {
    const CliResult r = RunCli({"evidence", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              "name,year,trials,S,wins,localTail,publishedS,publishedSError,publishedP,PKind,doi");
    EXPECT_EQ(lines[1].rfind("Delft,2015,245,2.42249987", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(",196,0.0390776713896"), std::string::npos) << lines[1];
    // Five commas after the year enclose four empty cells: trials, S, wins and localTail. What is
    // null in the JSON is empty here.
    EXPECT_EQ(lines[2],
              "Munich,2017,,,,,2.221,0.033,2.57e-09,significance-level,"
              "10.1103/PhysRevLett.119.010402");
}

// The human form: a block per test, its values in one column, the same rows in both
// languages; JSON and CSV do not change with the language.
TEST(CliEvidence, TextListsEachTestInBothLanguages) {
    std::map<UiLanguage, std::vector<std::string>> blocks;
    for (const UiLanguage language : {UiLanguage::kEnglish, UiLanguage::kJapanese}) {
        const CliResult r = RunCli({"evidence"}, language);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        std::vector<std::string> headings;
        std::vector<int> columns;
        for (size_t i = 0; i < lines.size(); ++i) {
            // A heading is the first line, or a line after a blank one whose successor has exactly
            // two cells, a label and its value. Other lines with two or more cells give their
            // value's column, unless a blank line or the end follows. The test for i == 0 comes
            // first because lines[i - 1] does not exist there.
            if (i == 0 || (lines[i - 1].empty() && i + 1 < lines.size() && !lines[i + 1].empty() &&
                           CellColumns(lines[i + 1]).size() == 2)) {
                headings.push_back(lines[i]);
            } else if (!lines[i].empty() && CellColumns(lines[i]).size() >= 2 &&
                       i + 1 < lines.size() && !lines[i + 1].empty()) {
                columns.push_back(CellColumns(lines[i])[1]);
            }
        }
        blocks[language] = headings;
        // front() below needs at least one column.
        ASSERT_FALSE(columns.empty());
        for (const int c : columns) {
            EXPECT_EQ(c, columns.front()) << UiLanguageCode(language);
        }
    }
    EXPECT_EQ(blocks[UiLanguage::kEnglish],
              (std::vector<std::string>{"Delft, Netherlands, 2015", "Munich, Germany, 2017",
                                        "Vienna, Austria, 2015", "Boulder, USA, 2015"}));
    EXPECT_EQ(blocks[UiLanguage::kJapanese].size(), 4u);
    const std::string english = RunCli({"evidence"}).out;
    // The blanks are counted: "Chance if local" is 15 columns wide and gets two blanks, so values
    // start at column 17, and the 9 columns of "Games won" need eight.
    EXPECT_NE(english.find("Games won        196 of 245"), std::string::npos);
    EXPECT_NE(english.find("Chance if local  0.0391"), std::string::npos);
    EXPECT_NE(english.find("At S = 2.4, 706 trials or more make it 0.001 or less"),
              std::string::npos);
    // A published figure keeps the paper's digits, and the bound names every condition.
    EXPECT_NE(english.find("Published S      2.42 ± 0.20\n"), std::string::npos);
    // The digits differ from figure to figure: two decimals above, three here. The newline shows
    // that nothing follows the error, so 0.20 cannot pass as the start of a longer number.
    EXPECT_NE(english.find("Published S      2.221 ± 0.033\n"), std::string::npos);
    EXPECT_NE(english.find("an outcome on both sides in every trial"), std::string::npos);
    EXPECT_NE(RunCli({"evidence"}, UiLanguage::kJapanese).out.find("どの試行でも両側で結果が出る"),
              std::string::npos);
    EXPECT_NE(RunCli({"evidence"}, UiLanguage::kJapanese).out.find("245 回中 196 回"),
              std::string::npos);
    for (const char* form : {"--json", "--csv"}) {
        EXPECT_EQ(RunCli({"evidence", form}, UiLanguage::kJapanese).out,
                  RunCli({"evidence", form}).out)
            << form;
    }
}

TEST(CliEvidence, HelpListsTheSameInBothLanguages) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"evidence", "--help"}, std::vector<std::string>{"--help"}}) {
        const CliResult ja = RunCli(args, UiLanguage::kJapanese);
        const CliResult en = RunCli(args, UiLanguage::kEnglish);
        ASSERT_EQ(ja.status, 0);
        ASSERT_EQ(en.status, 0);
        EXPECT_NE(en.out.find("evidence"), std::string::npos);
        EXPECT_NE(ja.out.find("evidence"), std::string::npos);
        // English words from the help's frame must not leak into the Japanese text; the command's
        // own name, checked above, stays as typed in both.
        for (const char* word : {"Usage", "OPTIONS", "Options", "Print"}) {
            EXPECT_EQ(ja.out.find(word), std::string::npos) << word << " in\n" << ja.out;
        }
    }
    const std::string help = RunCli({"evidence", "--help"}).out;
    for (const char* option : {"--json", "--csv", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

class CliEvidenceRefuses : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliEvidenceRefuses, WithOneLineAndStatusTwo) {
    ExpectRefusedInBothLanguages(GetParam());
}

// In order: two output formats at once, an unknown option, a stray argument, a value given to a
// flag, an option that belongs to `run`, and a format that `run` lacks although the rest of that
// command is valid.
INSTANTIATE_TEST_SUITE_P(BadInput, CliEvidenceRefuses,
                         testing::Values(std::vector<std::string>{"evidence", "--json", "--csv"},
                                         std::vector<std::string>{"evidence", "--frobnicate"},
                                         std::vector<std::string>{"evidence", "Delft"},
                                         std::vector<std::string>{"evidence", "--json=maybe"},
                                         std::vector<std::string>{"evidence", "--seed", "1"},
                                         std::vector<std::string>{"run", "--seed", "1", "--csv"}));

}  // namespace
}  // namespace zavav
