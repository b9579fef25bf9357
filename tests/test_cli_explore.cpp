/*
 * Drives the `explore` command and its three subcommands: `predict` gives a model's exact figures,
 * `simulate` counts random trials, and `scan` follows the rate of unlike spins over an angle. Most
 * tests go through ExploreJson, which runs the tool and parses its JSON, and then hold the numbers
 * against closed forms, against the CSV, or against another run. The human output is cut into
 * cells to check wording and alignment in both languages. One test starts the real program in a
 * process with limited memory, because helper threads must fail to start there. Where plots are
 * built in, a fixture gives each test its own directory for chart files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/progress.h"
#include "tests/cli_runner.h"
#include "tests/process.h"

#if ZAVAV_TEST_PLOTS
#include <QImage>
#include <QXmlStreamReader>
#endif

namespace zavav {
namespace {

using Json = nlohmann::ordered_json;
// The tolerance for figures with a closed form: it leaves room for rounding in the last digits and
// for nothing more. Simulated counts are compared exactly or with a statistical margin instead.
constexpr double kExact = 1e-12;

// Adds `explore` in front and `--json` behind, so callers pass only the subcommand and its
// options. Anything on the error stream is a failure too. When the command fails, the failure is
// recorded and a null value comes back, because parsing the output could throw.
Json ExploreJson(std::vector<std::string> args) {
    args.insert(args.begin(), "explore");
    args.push_back("--json");
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.status == 0 ? Json::parse(r.out) : Json();
}

// The names in the order the tool wrote them. This works because Json is ordered_json here; the
// plain json type would sort them and hide a change of order.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (const auto& item : j.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// The common keys come first and in this order; models add their own parameters.
TEST(CliExplore, PredictJsonKeys) {
    const std::vector<std::string> setup = {"model", "angles", "leftWeights", "rightWeights"};
    const std::vector<std::string> figures = {"pairProbability", "pairUnlike",   "leftUp",
                                              "rightUp",         "unlikeRate",   "counted",
                                              "bestLocalRate",   "bestLocalSets"};
    // `own` holds the parameters that a model puts between the common setup and the common
    // figures; `after` holds what it adds at the end, and is empty unless given.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> own;
        std::vector<std::string> after = {};
    } cases[] = {
        {{"--model", "quantum"}, {}},
        {{"--model", "signalling"}, {}},
        {{"--model", "source-aware"}, {}},
        {{"--model", "sets"}, {"weights"}},
        {{"--model", "detection"},
         {"efficiency"},
         {"bestCheatRate", "equalShareCheatRate", "threshold", "fakesQuantumTable", "strategy"}},
        {{"--model", "dialog"}, {"dialogModel", "sets"}},
        {{"--model", "dialog", "--dialog-model", "quantum"}, {"dialogModel"}},
    };
    // The expected order is put together as setup, own, figures, after. Each case names its model
    // in args[1], which is why that element labels failures and later tells the dialog apart.
    for (const auto& c : cases) {
        std::vector<std::string> args = {"predict"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Json j = ExploreJson(args);
        std::vector<std::string> expected = setup;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        expected.insert(expected.end(), figures.begin(), figures.end());
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(Keys(j), expected) << c.args[1];
        // Each table has a row for each left setting and a column for each right setting, three by
        // three.
        for (const char* table : {"pairProbability", "pairUnlike", "leftUp", "rightUp"}) {
            ASSERT_EQ(j[table].size(), 3u) << table;
            for (const Json& row : j[table]) {
                ASSERT_EQ(row.size(), 3u) << table;
            }
        }
        EXPECT_EQ(j["leftWeights"].size(), 3u);
        // The dialog draws its own settings and knows no angles.
        EXPECT_EQ(j["angles"].is_null(), c.args[1] == "dialog");
    }
}

// The check values: each row is a prediction and what it must give, to 1e-12.
struct PredictCase {
    // Becomes part of the test's name through the generator at the end of the instantiation, so it
    // may hold only letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    double unlikeRate;
    // The share of trials that enter the rate. It is below 1 just for the two detection cases with
    // an efficiency below 1.
    double counted;
    double bestLocalRate;
    std::vector<int> bestLocalSets;  // numbered from 1, as the program's legend numbers them
};

// GoogleTest finds this overload by the argument's type and prints the name in messages; without
// it a failing case would be shown as raw bytes.
void PrintTo(const PredictCase& c, std::ostream* os) {
    *os << c.name;
}

class CliExplorePredict : public testing::TestWithParam<PredictCase> {};

// The sets other than 1 and 5. Such a set gives unlike spins for the 3 pairs of equal settings and
// for 2 of the 6 others, hence 5/9, the least that a local model reaches when the nine pairs are
// equally likely.
const std::vector<int> kMixedSets = {2, 3, 4, 6, 7, 8};

TEST_P(CliExplorePredict, GivesTheCheckValues) {
    const PredictCase& c = GetParam();
    std::vector<std::string> args = {"predict"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Json j = ExploreJson(args);
    // A failed command yields null, and a const null value may not be indexed, so the test has to
    // stop here.
    ASSERT_FALSE(j.is_null());
    EXPECT_NEAR(j["unlikeRate"].get<double>(), c.unlikeRate, kExact);
    EXPECT_NEAR(j["counted"].get<double>(), c.counted, kExact);
    EXPECT_NEAR(j["bestLocalRate"].get<double>(), c.bestLocalRate, kExact);
    EXPECT_EQ(j["bestLocalSets"].get<std::vector<int>>(), c.bestLocalSets);
    // Equal settings give unlike spins in every model; each side alone is a fair coin
    // whatever the other's setting in the models that reproduce quantum mechanics.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(j["pairUnlike"][k][k].get<double>(), 1, kExact) << k;
    }
}

// The quantum chance of unlike spins is cos² of half the angle between the settings. At 0, 60 and
// 120 degrees, three pairs give 1, four give 3/4 and two give 1/4: 6.5/9 = 13/18. At 120 degrees
// apart it is (3 + 6/4)/9 = 1/2, also for the decimal angles. For all eight sets, two give 1 and
// six give 5/9, and the mean is 2/3. A single weight of 2.5 acts like 1, since weights are
// normalised.
INSTANTIATE_TEST_SUITE_P(
    CheckValues, CliExplorePredict,
    testing::Values(
        PredictCase{"quantum", {}, 0.5, 1, 5.0 / 9, kMixedSets},
        PredictCase{"signalling", {"--model", "signalling"}, 0.5, 1, 5.0 / 9, kMixedSets},
        PredictCase{"sourceAware", {"--model", "source-aware"}, 0.5, 1, 5.0 / 9, kMixedSets},
        PredictCase{"setsDefault", {"--model", "sets"}, 5.0 / 9, 1, 5.0 / 9, kMixedSets},
        PredictCase{"allEightSets",
                    {"--model", "sets", "--weights", "1,1,1,1,1,1,1,1"},
                    2.0 / 3,
                    1,
                    5.0 / 9,
                    kMixedSets},
        PredictCase{"setOneAlone",
                    {"--model", "sets", "--weights", "1,0,0,0,0,0,0,0"},
                    1,
                    1,
                    5.0 / 9,
                    kMixedSets},
        PredictCase{"mixedSetAlone",
                    {"--model", "sets", "--weights", "0,0,0,0,0,0,2.5,0"},
                    5.0 / 9,
                    1,
                    5.0 / 9,
                    kMixedSets},
        // The best cheat fakes the singlet's 1/2 up to its threshold 5/6, then gives its
        // least rate r*(0.9) = 10/19.
        PredictCase{"detectionFourFifths",
                    {"--model", "detection", "--efficiency", "0.8"},
                    0.5,
                    2.0 / 3,
                    5.0 / 9,
                    kMixedSets},
        PredictCase{"detectionNineTenths",
                    {"--model", "detection", "--efficiency", "0.9"},
                    10.0 / 19,
                    38.0 / 45,
                    5.0 / 9,
                    kMixedSets},
        PredictCase{"detectionOne", {"--model", "detection"}, 5.0 / 9, 1, 5.0 / 9, kMixedSets},
        // Settings 1 on the left and 2 on the right always: the sets whose answers at
        // those settings differ never give unlike spins.
        PredictCase{"fixedSettings",
                    {"--left-weights", "1,0,0", "--right-weights", "0,1,0"},
                    0.25,
                    1,
                    0,
                    {3, 4, 7, 8}},
        // The angles of the scan's check values, as three settings of their own.
        PredictCase{"sixtyDegrees", {"--angles", "0,60,120"}, 13.0 / 18, 1, 5.0 / 9, kMixedSets},
        PredictCase{"ninetyDegrees", {"--angles", "0,90,180"}, 5.0 / 9, 1, 5.0 / 9, kMixedSets},
        PredictCase{
            "decimalAngles", {"--angles", "-22.5,97.5,217.5"}, 0.5, 1, 5.0 / 9, kMixedSets}),
    [](const testing::TestParamInfo<PredictCase>& info) { return std::string(info.param.name); });

// With no options the model is quantum, the settings are 120 degrees apart and the nine pairs are
// equally likely. Unequal settings give unlike spins with chance cos²(60°) = 1/4, while each side
// alone stays at 1/2 whatever the pair.
TEST(CliExplore, QuantumTableAtOneHundredTwentyDegrees) {
    const Json j = ExploreJson({"predict"});
    EXPECT_EQ(j["model"], "quantum");
    EXPECT_EQ(j["angles"], (Json{0.0, 120.0, 240.0}));
    for (int l = 0; l < 3; ++l) {
        EXPECT_NEAR(j["leftWeights"][l].get<double>(), 1.0 / 3, kExact);
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(j["pairUnlike"][l][r].get<double>(), l == r ? 1 : 0.25, kExact);
            EXPECT_NEAR(j["pairProbability"][l][r].get<double>(), 1.0 / 9, kExact);
            EXPECT_NEAR(j["leftUp"][l][r].get<double>(), 0.5, kExact);
            EXPECT_NEAR(j["rightUp"][l][r].get<double>(), 0.5, kExact);
        }
    }
}

// Weights are normalised, and undefined conditionals are null, not a number JSON lacks.
TEST(CliExplore, PredictNormalisesAndWritesUndefinedAsNull) {
    const Json sets = ExploreJson(
        {"predict", "--model", "sets", "--weights", "0,2,0,0,0,0,0,6", "--left-weights", "2,1,1"});
    // 2 and 6 of a sum of 8 become 0.25 and 0.75, and 2, 1, 1 become 0.5, 0.25, 0.25. These are
    // exact in binary, so plain equality is enough.
    EXPECT_EQ(sets["weights"], (Json{0.0, 0.25, 0.0, 0.0, 0.0, 0.0, 0.0, 0.75}));
    EXPECT_EQ(sets["leftWeights"], (Json{0.5, 0.25, 0.25}));

    // With settings 1 and 2 only, this cheat never has both detectors click when the
    // left setting is 2: its conditionals there are undefined.
    const std::vector<std::string> lossy = {"predict", "--model", "detection", "--efficiency",
                                            "0.01", "--left-weights", "1,0,0", "--right-weights",
                                            "0,1,0"};
    const Json never = ExploreJson(lossy);
    EXPECT_NEAR(never["counted"].get<double>(), 0.01, kExact);
    // Row and column count from 0 here: [1][0] is left setting 2 with right setting 1, and [1][2]
    // is left 2 with right 3.
    EXPECT_TRUE(never["pairUnlike"][1][0].is_null());
    EXPECT_TRUE(never["leftUp"][1][2].is_null());
    // The pair 1, 1 is never chosen with these weights, yet its figure is defined: the tables are
    // conditional on the pair of settings, not on how often it comes up.
    EXPECT_EQ(never["pairUnlike"][0][0], 1.0);
    std::vector<std::string> csvArgs = {"explore"};
    csvArgs.insert(csvArgs.end(), lossy.begin(), lossy.end());
    csvArgs.push_back("--csv");
    const CliResult csv = RunCli(csvArgs);
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(Lines(csv.out).at(4), "2,1,0.0,,,");
}

// The detection model's own keys: its threshold, its least rates, whether it fakes the
// singlet's table, and the strategy it follows.
TEST(CliExplore, DetectionJsonKeys) {
    // An efficiency of 0.8 lies below the threshold 5/6, so the table can be faked. The least rate
    // a cheat could reach, 13/27 or about 0.481, is then lower than the 1/2 that this model gives
    // in the check values.
    const Json fakes = ExploreJson({"predict", "--model", "detection", "--efficiency", "0.8"});
    EXPECT_NEAR(fakes["threshold"].get<double>(), 5.0 / 6, kExact);
    EXPECT_NEAR(fakes["bestCheatRate"].get<double>(), 13.0 / 27, kExact);
    EXPECT_EQ(fakes["fakesQuantumTable"], true);
    // At 0.9, above the threshold, the cheat cannot come down to 1/2 any more and the predicted
    // rate is its least one, 10/19 or about 0.526. With equal shares the floor is 19/36, about
    // 0.528.
    const Json above = ExploreJson({"predict", "--model", "detection", "--efficiency", "0.9"});
    EXPECT_EQ(above["fakesQuantumTable"], false);
    EXPECT_NEAR(above["unlikeRate"].get<double>(), 10.0 / 19, kExact);
    // With every pair of settings counted equally often the floor is higher here.
    EXPECT_NEAR(above["equalShareCheatRate"].get<double>(), 19.0 / 36, kExact);
    // The strategy is a mixture: each part has three entries for the left side, three for the
    // right, and a weight. The weights have to add up to 1 as probabilities do.
    double total = 0;
    for (const Json& part : above["strategy"]) {
        ASSERT_EQ(part["left"].size(), 3u);
        ASSERT_EQ(part["right"].size(), 3u);
        total += part["weight"].get<double>();
    }
    EXPECT_NEAR(total, 1, kExact);
    // Other models have none of these keys.
    EXPECT_FALSE(ExploreJson({"predict", "--model", "quantum"}).contains("threshold"));
}

TEST(CliExplore, PredictCsvIsThePairTable) {
    const std::vector<std::string> args = {"explore",     "predict",         "--angles",
                                           "10,75.5,200", "--right-weights", "1,3,2"};
    // The same six arguments serve both formats. The JSON call below leaves out args[0], because
    // ExploreJson puts `explore` in front itself.
    const CliResult r = RunCli({args[0], args[1], args[2], args[3], args[4], args[5], "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "left,right,pairProbability,pairUnlike,leftUp,rightUp");
    const Json j = ExploreJson({args[1], args[2], args[3], args[4], args[5]});
    for (int l = 0; l < 3; ++l) {
        for (int r = 0; r < 3; ++r) {
            std::istringstream row(lines[1 + l * 3 + r]);
            std::vector<std::string> cells;
            for (std::string cell; std::getline(row, cell, ',');) {
                cells.push_back(cell);
            }
            // getline yields no cell after a trailing comma, so a row with an empty last figure
            // would have five cells and fail here.
            ASSERT_EQ(cells.size(), 6u);
            EXPECT_EQ(cells[0], std::to_string(l + 1));
            EXPECT_EQ(cells[1], std::to_string(r + 1));
            const char* keys[] = {"pairProbability", "pairUnlike", "leftUp", "rightUp"};
            for (int k = 0; k < 4; ++k) {
                // Written to the last bit: the CSV reads back to the JSON's number.
                EXPECT_EQ(std::stod(cells[2 + k]), j[keys[k]][l][r].get<double>()) << keys[k];
            }
        }
    }
}

TEST(CliExplore, ScanGivesTheCheckValues) {
    const Json j = ExploreJson({"scan", "--step", "30"});
    // The setup is written once, ahead of the points, and the sets of the best local model are
    // there too: they do not depend on the angle, so the points need not repeat them.
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"leftWeights", "rightWeights", "from", "to",
                                                 "step", "bestLocalSets", "points"}));
    // (6 + 2 cos θ + cos 2θ) / 9 at 0°, 30°, ..., 180°.
    const double expected[] = {1,   (6.5 + std::sqrt(3.0)) / 9, 13.0 / 18, 5.0 / 9,
                               0.5, (6.5 - std::sqrt(3.0)) / 9, 5.0 / 9};
    // Seven points from 0 to 180 by 30, both ends included. At 30 degrees 2 cos θ is √3 and cos 2θ
    // is 1/2, which gives (6.5 + √3)/9; at 150 degrees only the sign of the root changes.
    ASSERT_EQ(j["points"].size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const Json& p = j["points"][i];
        EXPECT_EQ(Keys(p), (std::vector<std::string>{"theta", "quantum", "bestLocal"}));
        EXPECT_EQ(p["theta"], 30.0 * i);
        EXPECT_NEAR(p["quantum"].get<double>(), expected[i], kExact) << 30 * i;
        // The local bound depends on the chances of the settings and not on their angles, so it is
        // the same at each point.
        EXPECT_NEAR(p["bestLocal"].get<double>(), 5.0 / 9, kExact);
    }
    // Defaults: 0 to 180 by 1.
    EXPECT_EQ(ExploreJson({"scan"})["points"].size(), 181u);
}

// The human table marks the angles where quantum mechanics breaks the inequality:
// strictly between 90° and 180°, not at either end where the rates are equal.
TEST(CliExplore, ScanMarksOnlyWhereTheInequalityBreaks) {
    for (const UiLanguage language : {UiLanguage::kEnglish, UiLanguage::kJapanese}) {
        const CliResult r =
            RunCli({"explore", "scan", "--from", "60", "--to", "180", "--step", "0.5"}, language);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> lines = Lines(r.out);
        std::vector<double> marked;
        for (const std::string& line : lines) {
            // A marked row starts with its angle and ends with the star. Asking for a digit in
            // front keeps out the closing note, which begins with the star itself.
            if (!line.empty() && line.back() == '*' && std::isdigit(line[0])) {
                marked.push_back(std::stod(line));
            }
        }
        ASSERT_FALSE(marked.empty());
        EXPECT_EQ(marked.front(), 90.5);
        EXPECT_EQ(marked.back(), 179.5);
        // From 90.5 to 179.5 by 0.5 there are 89 / 0.5 + 1 = 179 angles. Together with the first
        // and last values this shows that no angle between them lacks its mark.
        EXPECT_EQ(marked.size(), 179u);
        EXPECT_EQ(lines.back().rfind("* ", 0), 0u) << lines.back();
    }
    // With no angle that breaks it, no mark and no note.
    const CliResult none = RunCli({"explore", "scan", "--to", "80"});
    ASSERT_EQ(none.status, 0);
    EXPECT_EQ(none.out.find('*'), std::string::npos);
}

TEST(CliExplore, ScanCsvIsThePoints) {
    const CliResult r = RunCli({"explore", "scan", "--from", "-10", "--to", "10", "--step", "2.5",
                                "--left-weights", "1,2,3", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // Nine points from -10 to 10 by 2.5, and the head. The negative start also shows that -10 is
    // read as a value and not taken for an option.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "theta,quantum,bestLocal");
    const Json j = ExploreJson(
        {"scan", "--from", "-10", "--to", "10", "--step", "2.5", "--left-weights", "1,2,3"});
    for (size_t i = 0; i < 9; ++i) {
        const Json& p = j["points"][i];
        // The comparison is between texts, not numbers: the CSV has to write each figure with the
        // same digits as the JSON.
        EXPECT_EQ(lines[i + 1],
                  p["theta"].dump() + "," + p["quantum"].dump() + "," + p["bestLocal"].dump());
    }
}

// The angles keep the decimals of --from and --step: 0.3, not 0.30000000000000004,
// in the CSV and the JSON alike, and the rates are those of the angles printed.
TEST(CliExplore, ScanAnglesKeepTheDecimalsTyped) {
    const std::vector<std::string> args = {"explore", "scan", "--from", "0.05",
                                           "--to",    "0.45", "--step", "0.1"};
    std::vector<std::string> csvArgs = args;
    csvArgs.push_back("--csv");
    const CliResult csv = RunCli(csvArgs);
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::vector<std::string> thetas;
    for (const std::string& line : Lines(csv.out)) {
        // Everything before the first comma, which makes the head line contribute the word theta
        // to the list.
        thetas.push_back(line.substr(0, line.find(',')));
    }
    EXPECT_EQ(thetas, (std::vector<std::string>{"theta", "0.05", "0.15", "0.25", "0.35", "0.45"}));
    const Json j = ExploreJson({"scan", "--from", "0", "--to", "0.5", "--step", "0.1"});
    ASSERT_EQ(j["points"].size(), 6u);
    EXPECT_EQ(j["points"][3]["theta"].dump(), "0.3");
    // A scan of the single angle 0.3 must give the identical rate. Computing with 3 * 0.1, which
    // is 0.30000000000000004 in doubles, while printing 0.3 could differ in the last bits.
    EXPECT_EQ(j["points"][3]["quantum"],
              ExploreJson({"scan", "--from", "0.3", "--to", "0.3"})["points"][0]["quantum"]);
}

// The ends of a scan lie within ±10^6 degrees, whatever its number of points; the
// refusal reads in the tool's language.
TEST(CliExplore, ScanRefusesEndsBeyondAMillionDegrees) {
    // The cast to an integer gives plain digits; to_string of a double would append six decimals.
    const std::string most = std::to_string(static_cast<long long>(1e15));
    // Each of these scans has only a few points, for example three in the last one, so the limit
    // on points cannot be what refuses them. The second start lies just half a degree outside.
    for (const std::vector<std::string>& ends :
         {std::vector<std::string>{"--from", "0", "--to", "10000000000", "--step", "1000000000"},
          {"--from", "-1000000.5", "--to", "0", "--step", "100000"},
          {"--from", "-" + most, "--to", most, "--step", most}}) {
        std::vector<std::string> args = {"explore", "scan"};
        args.insert(args.end(), ends.begin(), ends.end());
        const CliResult en = RunCli(args);
        EXPECT_EQ(en.status, 2) << ends[1];
        EXPECT_EQ(en.out, "");
        EXPECT_EQ(en.err, "zavav-cli: the scan's ends must be from -1000000 to 1000000\n");
        const CliResult ja = RunCli(args, UiLanguage::kJapanese);
        EXPECT_EQ(ja.status, 2);
        EXPECT_EQ(ja.err,
                  "zavav-cli: 走査の両端は -1000000 から 1000000 まででなければなりません\n");
    }
    // The limit on points is separate: 0 to 100000 by 1 is 100001 points, one too many, though
    // both ends are allowed.
    const CliResult points = RunCli({"explore", "scan", "--to", "100000"}, UiLanguage::kJapanese);
    EXPECT_EQ(points.err, "zavav-cli: 走査の点は 100000 個までです\n");
    // Ends exactly on the limit are accepted: 2000000 / 250000 + 1 = 9 points, each with a numeric
    // rate.
    const Json widest =
        ExploreJson({"scan", "--from", "-1000000", "--to", "1000000", "--step", "250000"});
    ASSERT_EQ(widest["points"].size(), 9u);
    for (const Json& p : widest["points"]) {
        EXPECT_TRUE(p["quantum"].is_number()) << p.dump();
    }
}

// Every figure is finite for angles of any size, the largest doubles included: the
// angles are reduced modulo 360° before their differences are taken. The JSON gives
// the angles as they were given.
TEST(CliExplore, AnglesOfAnySizeGiveFiniteFigures) {
    // to_string writes a double in full with six decimals and no exponent. Cutting at the point
    // leaves the digits of the largest double, which read back to the same value.
    const std::string written = std::to_string(std::numeric_limits<double>::max());
    const std::string most = written.substr(0, written.find('.'));  // all its digits
    const std::string angles = "-" + most + ",0," + most;
    for (const char* model : {"quantum", "signalling", "source-aware"}) {
        const Json j = ExploreJson({"predict", "--model", model, "--angles", angles});
        EXPECT_EQ(j["angles"], (Json{-std::numeric_limits<double>::max(), 0.0,
                                     std::numeric_limits<double>::max()}));
        // Pointers into j, which stays alive and unchanged until the end of this round of the
        // loop.
        std::vector<const Json*> numbers = {&j["unlikeRate"], &j["counted"]};
        for (const char* table : {"pairProbability", "pairUnlike", "leftUp", "rightUp"}) {
            for (const Json& row : j[table]) {
                for (const Json& cell : row) {
                    numbers.push_back(&cell);
                }
            }
        }
        for (const Json* number : numbers) {
            // The JSON library writes infinities and NaN as null, so a figure that is not finite
            // shows up here as a value that is no number.
            EXPECT_TRUE(number->is_number()) << model << ": " << j.dump();
        }
        // -max and max are 128° and -128° modulo 360°: unlike with chance cos²(128°).
        EXPECT_NEAR(j["pairUnlike"][0][2].get<double>(),
                    std::pow(std::cos(128 * 3.14159265358979323846 / 180), 2), kExact);
        // The simulation must reduce the angles as well. The chance for this pair is about 0.379,
        // so with roughly 11000 trials for the pair the count lies far above a quarter of them.
        const Json simulated = ExploreJson({"simulate", "--model", model, "--angles", angles,
                                            "--trials", "100000", "--seed", "1"});
        EXPECT_GT(simulated["pairUnlike"][0][2].get<uint64_t>(),
                  simulated["pairTrials"][0][2].get<uint64_t>() / 4)
            << model;
    }
}

// Puts `simulate` in front; ExploreJson then puts `explore` before that and `--json` at the end.
Json SimulateJson(std::vector<std::string> args) {
    args.insert(args.begin(), "simulate");
    return ExploreJson(args);
}

// Adds up the counts of a table of pairs in 64 bits. It suits just the tables of counts that
// `simulate` writes, not the tables of chances, which get would cut to integers.
uint64_t Sum(const Json& table) {
    uint64_t sum = 0;
    for (const Json& row : table) {
        for (const Json& cell : row) {
            sum += cell.get<uint64_t>();
        }
    }
    return sum;
}

TEST(CliExplore, SimulateJsonKeysAndCounts) {
    // The seed is 2^64 - 1, the largest that fits in 64 bits. It would not survive a detour
    // through a signed integer or a double.
    const Json j = SimulateJson({"--model", "detection", "--efficiency", "0.75", "--trials",
                                 "200000", "--seed", "18446744073709551615"});
    EXPECT_EQ(Keys(j),
              (std::vector<std::string>{"model", "angles", "leftWeights", "rightWeights",
                                        "efficiency", "seed", "trials", "counted", "pairTrials",
                                        "pairUnlike", "leftUp", "rightUp", "unlikeRate"}));
    EXPECT_EQ(j["seed"], 18446744073709551615u);
    EXPECT_EQ(j["trials"], 200000);
    const uint64_t counted = j["counted"].get<uint64_t>();
    // Trials in which a detector missed are left out of the pairs' table, so its sum is the
    // counted trials and not the 200000 asked for.
    EXPECT_EQ(Sum(j["pairTrials"]), counted);
    EXPECT_LT(counted, 200000u);  // the detectors miss some
    // Exact equality is right here: both sides divide the same two integers as doubles.
    EXPECT_EQ(j["unlikeRate"].get<double>(),
              static_cast<double>(Sum(j["pairUnlike"])) / static_cast<double>(counted));
    // Near its prediction.
    const double share =
        ExploreJson({"predict", "--model", "detection", "--efficiency", "0.75"})["counted"];
    // Five standard deviations, with 0.25 as the largest variance a single trial can have: 5 *
    // √(0.25 / 200000) is about 0.0056. The seed is fixed, so the outcome is the same on each run.
    EXPECT_NEAR(static_cast<double>(counted) / 200000, share, 5 * std::sqrt(0.25 / 200000));
}

// Whole documents are compared, so the number of threads may not show up in the output any more
// than in the counts. The odd number of trials cannot be split evenly between two threads.
TEST(CliExplore, TheSameSeedGivesTheSameSimulationOnAnyThreads) {
    for (const char* model : {"quantum", "sets", "source-aware", "detection", "dialog"}) {
        const std::vector<std::string> args = {"--model", model,    "--trials",
                                               "300001",  "--seed", "42"};
        std::vector<std::string> one = args;
        one.insert(one.end(), {"--threads", "1"});
        std::vector<std::string> two = args;
        two.insert(two.end(), {"--threads", "2"});
        const Json j = SimulateJson(one);
        EXPECT_EQ(SimulateJson(two), j) << model;
        EXPECT_EQ(SimulateJson(args), j) << model;
    }
    // Without --seed, the time is the seed, and it is printed so that it repeats.
    const Json first = SimulateJson({"--trials", "1000"});
    ASSERT_TRUE(first["seed"].is_number_unsigned());
    // The seed is passed back as the digits the tool printed. Equality of the documents covers the
    // counts and the seed itself.
    EXPECT_EQ(SimulateJson({"--trials", "1000", "--seed", first["seed"].dump()}), first);
}

// The dialog's model runs the dialog's own runs: whole runs of 1000 trials from the
// seed modulo 2^32, the runs `stats` sums from the same seed.
TEST(CliExplore, DialogSimulationRunsWholeRunsOfTheSeedModuloTwoToThe32) {
    const Json j = SimulateJson({"--model", "dialog", "--dialog-model", "quantum", "--trials",
                                 "2500", "--seed", "4294967301"});
    // 4294967301 is 2^32 + 5, which leaves 5. The 2500 trials asked for become 3 runs of 1000, and
    // the requested values are kept under keys of their own.
    EXPECT_EQ(j["seed"], 5);
    EXPECT_EQ(j["trials"], 3000);
    EXPECT_EQ(j["runs"], 3);
    EXPECT_EQ(j["requestedSeed"], 4294967301u);
    EXPECT_EQ(j["requestedTrials"], 2500);
    EXPECT_EQ(j["counted"], 3000);
    // `stats` is asked for the same three runs directly, starting at the reduced seed 5. Equal
    // tables show that the simulation really replays those runs.
    const CliResult stats =
        RunCli({"stats", "--runs", "3", "--seed-from", "5", "--model", "quantum", "--json"});
    ASSERT_EQ(stats.status, 0);
    const Json batch = Json::parse(stats.out);
    EXPECT_EQ(j["pairTrials"], batch["pairTrials"]);
    EXPECT_EQ(j["pairUnlike"], batch["pairUnlike"]);

    // The human output says both, in either language.
    const std::vector<std::string> args = {"explore",  "simulate", "--model", "dialog",
                                           "--trials", "2500",     "--seed",  "4294967301"};
    const std::string english = RunCli(args).out;
    EXPECT_NE(english.find("5 (4294967301 taken modulo 2^32)"), std::string::npos) << english;
    EXPECT_NE(english.find("3000 (2500 rounded up to whole runs of 1000: 3 runs)"),
              std::string::npos)
        << english;
    const std::string japanese = RunCli(args, UiLanguage::kJapanese).out;
    EXPECT_NE(japanese.find("5（4294967301 を 2^32 で割った余り）"), std::string::npos) << japanese;
    EXPECT_NE(japanese.find("3000（2500 を 1000 試行の実行に切り上げ、3 回の実行）"),
              std::string::npos)
        << japanese;
    // One run is one run.
    const std::vector<std::string> one = {"explore",  "simulate", "--model", "dialog",
                                          "--trials", "1",        "--seed",  "5"};
    // A single run takes the singular; the closing bracket and the newline would not match if
    // "runs" were printed.
    EXPECT_NE(RunCli(one).out.find("1000 (1 rounded up to whole runs of 1000: 1 run)\n"),
              std::string::npos);
    EXPECT_NE(RunCli(one, UiLanguage::kJapanese)
                  .out.find("1000（1 を 1000 試行の実行に切り上げ、1 回の実行）"),
              std::string::npos);
}

TEST(CliExplore, SimulationThatCountsNothingHasNoRate) {
    // One trial with detectors that rarely click.
    const Json j = SimulateJson({"--model", "detection", "--efficiency", "0.01", "--trials", "1",
                                 "--seed", "1"});
    // With no counted trial the rate would be 0 / 0, so it is written as null. The seed is fixed
    // because a single trial with another one might be counted.
    EXPECT_EQ(j["counted"], 0);
    EXPECT_TRUE(j["unlikeRate"].is_null());
}

TEST(CliExplore, JsonAndCsvAreTheSameInBothLanguages) {
    const std::vector<std::vector<std::string>> commands = {
        {"explore", "predict", "--model", "sets"},
        {"explore", "simulate", "--trials", "5000", "--seed", "3"},
        {"explore", "scan", "--step", "10"}};
    // The arguments are copied so that a format can be pushed for one comparison and popped before
    // the next.
    for (std::vector<std::string> args : commands) {
        for (const char* format : {"--json", "--csv"}) {
            args.push_back(format);
            const CliResult ja = RunCli(args, UiLanguage::kJapanese);
            ASSERT_EQ(ja.status, 0) << ja.err;
            EXPECT_EQ(ja.out, RunCli(args, UiLanguage::kEnglish).out) << args[1] << format;
            args.pop_back();
        }
    }
}

// What a reader sees in each language: the labels of the figures, and the head of
// the pairs' table.
struct HumanCase {
    UiLanguage language;
    // Seven labels in printed order. The first four, the model and its setup, also open the output
    // of `simulate`, where the tests reuse them.
    std::vector<std::string> predictLabels;
    std::vector<std::string> simulateLabels;  // after the model's own rows
    std::vector<std::string> pairHeads;       // predict's; simulate's has trials for share
    // Replaces the third of pairHeads when `simulate` is checked, since its table gives counts of
    // trials where `predict` gives chances.
    std::string trialsHead;
    std::string bestLocal;  // the value of the best local rate
};

void PrintTo(const HumanCase& c, std::ostream* os) {
    *os << UiLanguageCode(c.language);
}

class CliExploreHuman : public testing::TestWithParam<HumanCase> {};

// The cells of a line as CellColumns finds them.
std::vector<std::string> Cells(const std::string& line) {
    // Cells are separated by two or more blanks, so a single blank stays inside one, as in "Left
    // setting chances". CellColumns only tells how many cells there are: its display columns
    // cannot index the bytes of Japanese text, so the positions are found again by searching.
    std::vector<std::string> cells;
    const std::vector<int> columns = CellColumns(line);
    size_t at = line.find_first_not_of(' ');
    for (size_t k = 0; k < columns.size(); ++k) {
        const size_t end = line.find("  ", at);
        cells.push_back(line.substr(at, end == std::string::npos ? end : end - at));
        if (end != std::string::npos) {
            at = line.find_first_not_of(' ', end);
        }
    }
    return cells;
}

// Labelled lines keep their values in one column, two blanks after the widest label;
// the pairs' rows keep every cell under its head, `notes` lines after the labelled ones.
void ExpectAligned(const std::vector<std::string>& lines, size_t labelled,
                   const std::vector<std::string>& labels, size_t notes = 0) {
    // The expected layout is the labelled lines, the notes, one line between, the head and nine
    // rows, which is where labelled + notes + 11 comes from. Widths are display columns, because
    // Japanese characters are two columns wide. An ASSERT in here ends this function alone, and
    // the calling test goes on.
    int widest = 0;
    for (size_t i = 0; i < labelled; ++i) {
        const std::vector<std::string> cells = Cells(lines[i]);
        ASSERT_EQ(cells.size(), 2u) << lines[i];
        EXPECT_EQ(cells[0], labels[i]);
        widest = std::max(widest, DisplayWidth(cells[0]));
    }
    for (size_t i = 0; i < labelled; ++i) {
        EXPECT_EQ(CellColumns(lines[i])[1], widest + 2) << lines[i];
    }
    // The head's columns are the measure for the rows below it, each of which must start its six
    // cells at the same places.
    const std::vector<int> heads = CellColumns(lines[labelled + notes + 1]);
    ASSERT_EQ(heads.size(), 6u) << lines[labelled + notes + 1];
    ASSERT_EQ(lines.size(), labelled + notes + 11);
    for (size_t i = labelled + notes + 2; i < lines.size(); ++i) {
        EXPECT_EQ(CellColumns(lines[i]), heads) << lines[i];
    }
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.empty() || line.back() != ' ') << '[' << line << ']';
    }
}

TEST_P(CliExploreHuman, PredictionReadsInItsLanguageAligned) {
    const HumanCase& c = GetParam();
    const CliResult r = RunCli({"explore", "predict"}, c.language);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), c.predictLabels.size() + 2);
    ExpectAligned(lines, c.predictLabels.size(), c.predictLabels, 1);
    EXPECT_EQ(Cells(lines[0])[1], "quantum");
    EXPECT_EQ(Cells(lines[4])[1], "0.500000");
    EXPECT_EQ(Cells(lines[6])[1], c.bestLocal);
    // The best local rate's condition follows the figures.
    EXPECT_NE(lines[7].find(c.language == UiLanguage::kEnglish ? "whenever the settings are equal"
                                                               : "同じ観測方法どうしでは必ず異スピン"),
              std::string::npos)
        << lines[7];
    EXPECT_EQ(Cells(lines[9]), c.pairHeads);
    EXPECT_EQ(Cells(lines[10]),
              (std::vector<std::string>{"1", "1", "0.1111", "1.0000", "0.5000", "0.5000"}));
    EXPECT_EQ(Cells(lines[11]),
              (std::vector<std::string>{"1", "2", "0.1111", "0.2500", "0.5000", "0.5000"}));
}

TEST_P(CliExploreHuman, SimulationReadsInItsLanguageAligned) {
    const HumanCase& c = GetParam();
    const CliResult r = RunCli({"explore", "simulate", "--model", "sets", "--weights",
                                "1,0,0,0,0,0,0,0", "--trials", "9000", "--seed", "8"},
                               c.language);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // The first four labels are shared with `predict`. The five that follow start with the set
    // weights, so the seed is at index 5, the trials at 6 and the rate at 8.
    std::vector<std::string> labels(c.predictLabels.begin(), c.predictLabels.begin() + 4);
    labels.insert(labels.end(), c.simulateLabels.begin(), c.simulateLabels.end());
    // ExpectAligned reads the head at labels.size() + 1 before it checks the number of lines, so
    // that line has to exist.
    ASSERT_GE(lines.size(), labels.size() + 2);
    ExpectAligned(lines, labels.size(), labels);
    EXPECT_EQ(Cells(lines[5])[1], "8");
    EXPECT_EQ(Cells(lines[6])[1], "9000");
    EXPECT_EQ(Cells(lines[8])[1], "1.000000");  // set 1 alone: always unlike
    std::vector<std::string> heads = c.pairHeads;
    heads[2] = c.trialsHead;
    EXPECT_EQ(Cells(lines[labels.size() + 1]), heads);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CliExploreHuman,
    testing::Values(HumanCase{UiLanguage::kEnglish,
                              {"Model", "Angles of the settings", "Left setting chances", "Right setting chances",
                               "Unlike rate", "Share counted", "Best local rate"},
                              {"Set weights", "Seed", "Trials", "Trials counted", "Unlike rate"},
                              {"Left", "Right", "Pair chance", "Unlike", "Left up", "Right up"},
                              "Trials",
                              "0.555556 (sets 2, 3, 4, 6, 7, 8)"},
                    HumanCase{
                        UiLanguage::kJapanese,
                        {"モデル", "観測方法の角度", "左の観測方法の確率", "右の観測方法の確率",
                         "異スピンの割合", "数えた試行の割合", "局所モデルの最低の割合"},
                        {"セットの重み", "シード", "試行回数", "数えた試行", "異スピンの割合"},
                        {"左", "右", "組み合わせの確率", "異スピン", "左 上向き", "右 上向き"},
                        "試行回数",
                        "0.555556（セット 2、3、4、6、7、8）"}),
    [](const testing::TestParamInfo<HumanCase>& info) {
        // Names each test after its language code, which makes a failure show which translation it
        // concerns.
        return std::string(UiLanguageCode(info.param.language));
    });

#if !defined(__SANITIZE_ADDRESS__)
// Helper threads that the system cannot start (here: the address space has no room
// for their stacks) neither abort the simulation nor change its counts: the tool says
// so in one line and goes on, as `stats` does. Not under the sanitizers, whose shadow
// memory alone needs more address space than the limit; test_explore_simulate.cpp
// injects the failure there.
TEST(CliExploreThreads, ThreadsThatCannotStartAreNamedInOneLineAndTheCountsStayExact) {
    // Enough trials for 1024 blocks, so that the simulation means to start 1023 helpers.
    const std::vector<std::string> args = {"explore", "simulate", "--trials", "17000000",
                                           "--seed",  "5",        "--json"};
    std::vector<std::string> many = args;
    many.insert(many.end(), {"--threads", "1024"});
    // A process of its own is needed, since the limit of 1000000000 bytes on the address space
    // would otherwise hold for the tests too.
    const LimitedRun run = RunWithAddressSpace(ZAVAV_CLI_PATH, many, 1000000000);
    ASSERT_TRUE(run.exited) << "ended by signal " << run.signal << ": " << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    int ran = 0;
    char rest[64] = {};
    // The number of threads that ran depends on the system, so it is read out and not compared.
    // %63 leaves room for the terminating zero in rest, and a result of 2 means that both parts
    // were found.
    ASSERT_EQ(std::sscanf(run.err.c_str(),
                          "zavav-cli: only %d of 1024 threads could start;%63[^\n]", &ran, rest),
              2)
        << run.err;
    EXPECT_EQ(std::string(rest), " the simulation ran on those");
    // The first newline is the last character, so there is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    // At least the calling thread does the work, even when no helper starts; fewer than 1024 shows
    // that the limit took effect.
    EXPECT_GE(ran, 1);
    EXPECT_LT(ran, 1024);
    // Drops `explore` and `--json`, which ExploreJson adds again. The two-thread run has no memory
    // limit and supplies the counts to compare with.
    std::vector<std::string> two(args.begin() + 1, args.end() - 1);
    two.insert(two.end(), {"--threads", "2"});
    EXPECT_EQ(Json::parse(run.out), ExploreJson(two));
}
#endif

// The line that says so, in each language.
TEST(CliExploreThreads, TheLineReadsInTheToolsLanguage) {
    for (const auto& [language, line] :
         {std::pair{UiLanguage::kEnglish,
                    "zavav-cli: only 3 of 8 threads could start; the simulation ran on those\n"},
          std::pair{UiLanguage::kJapanese,
                    "zavav-cli: 8 スレッドのうち 3 だけが始められ、それで実行しました\n"}}) {
        std::ostringstream err;
        // The first number is the threads wanted and the second those that started. When they are
        // equal, as in the second call, nothing may be written.
        ReportThreadsThatCouldNotStart({8, 3}, "simulation", err, language);
        EXPECT_EQ(err.str(), line);
        std::ostringstream none;
        ReportThreadsThatCouldNotStart({8, 8}, "simulation", none, language);
        EXPECT_EQ(none.str(), "");
    }
}


// Decimal angles near the ends of a scan land on its end, not one step short of it.
TEST(CliExplore, ScanOfDecimalStepsReachesItsEnd) {
    const Json j = ExploreJson({"scan", "--from", "0", "--to", "180", "--step", "0.1"});
    ASSERT_EQ(j["points"].size(), 1801u);
    EXPECT_EQ(j["points"].back()["theta"], 180.0);
    // 0 to 99999 by 1 is exactly the 100000 points allowed; with the head that makes 100001 lines.
    const CliResult most = RunCli({"explore", "scan", "--to", "99999", "--csv"});
    ASSERT_EQ(most.status, 0) << most.err;
    EXPECT_EQ(std::count(most.out.begin(), most.out.end(), '\n'), 100001);
}

#if ZAVAV_TEST_PLOTS

// Gives each test an empty directory for its charts and removes it afterwards, so a test can check
// exactly which files the tool left behind.
class CliExplorePlot : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in different
        // processes out of each other's directory.
        m_dir = std::filesystem::temp_directory_path() /
                ("zavav-cli-explore-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are used again, so a directory left by an interrupted run could have this
        // very name.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
            names.push_back(entry.path().filename().string());
        }
        // The order of a directory's entries is unspecified; sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Reads in binary so that PNG data arrives unchanged. A file that cannot be opened gives an
    // empty string, which the image and XML checks then reject.
    static std::string Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    std::filesystem::path m_dir;
};

TEST_F(CliExplorePlot, ScanWritesAPngAndAnSvgOfTheAskedSize) {
    const std::vector<std::string> scan = {"explore", "scan", "--step", "5", "--json"};
    // The JSON of the same scan without a chart, kept to compare with the runs that draw one.
    const std::string json = RunCli(scan).out;
    for (const auto& [name, size, width, height] :
         {std::tuple{"scan.png", "640x480", 640, 480}, {"scan.svg", "640x900", 640, 900}}) {
        std::vector<std::string> args = scan;
        args.insert(args.end(), {"--plot", "--out", Path(name), "--size", size});
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, json);  // the chart besides, not instead
        const QByteArray data = QByteArray::fromStdString(Read(Path(name)));
        if (std::string(name).ends_with(".png")) {
            QImage image;
            ASSERT_TRUE(image.loadFromData(data, "PNG"));
            EXPECT_EQ(image.size(), QSize(width, height));
        } else {
            // The document is read to its end, so that hasError speaks for the whole file and not
            // only for the opening tag with the viewBox.
            QXmlStreamReader xml(data);
            QString viewBox;
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"svg") {
                    viewBox = xml.attributes().value("viewBox").toString();
                }
            }
            EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
            EXPECT_EQ(viewBox, QString("0 0 %1 %2").arg(width).arg(height));
        }
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"scan.png", "scan.svg"}));
}

// The texts an SVG shows, joined (it writes Japanese a word at a time).
std::string SvgText(const std::string& svg) {
    // The pieces are joined without a separator, so a phrase split over several text elements can
    // be found as one. atEnd also becomes true after a parse error, so the loop ends on malformed
    // input as well.
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    QString text;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") {
            text += xml.readElementText();
        }
    }
    return text.toStdString();
}

// The chart's texts speak the tool's language, and a change of it within one process.
TEST_F(CliExplorePlot, ScanChartSpeaksTheToolsLanguage) {
    // Going back to Japanese after English catches texts that were translated once and then kept.
    // Each round writes over the same file.
    for (const UiLanguage language :
         {UiLanguage::kJapanese, UiLanguage::kEnglish, UiLanguage::kJapanese}) {
        const std::string out = Path("scan.svg");
        ASSERT_EQ(RunCli({"explore", "scan", "--plot", "--out", out}, language).status, 0);
        const std::string text = SvgText(Read(out));
        const bool english = language == UiLanguage::kEnglish;
        // Each phrase is compared with whether it belongs to the language, so a chart that showed
        // both, or neither, would fail.
        EXPECT_EQ(text.find("Quantum mechanics breaks the inequality") != std::string::npos,
                  english)
            << text;
        EXPECT_EQ(text.find("量子力学が不等式を破る範囲") != std::string::npos, !english) << text;
    }
}

TEST_F(CliExplorePlot, BadChartRequestsLeaveNoFileAndPrintNothing) {
    // The cases cover a missing or unsupported file ending, sizes just outside the limits or
    // without a height, a missing directory, scans that are refused for their own values, and
    // --plot, --out or --size without the options they depend on.
    const std::vector<std::vector<std::string>> cases = {
        {"--plot", "--out", Path("scan.jpg")},
        {"--plot", "--out", Path("scan")},
        {"--plot", "--out", Path("scan.png"), "--size", "639x480"},
        {"--plot", "--out", Path("scan.png"), "--size", "800x4001"},
        {"--plot", "--out", Path("scan.png"), "--size", "800"},
        {"--plot", "--out", Path("missing/scan.png")},
        {"--plot", "--out", Path("scan.png"), "--step", "0"},
        {"--plot", "--out", Path("scan.png"), "--to", "10000000000", "--step", "1000000000"},
        {"--plot"},
        {"--out", Path("scan.png")},
        {"--size", "800x600"},
    };
    for (std::vector<std::string> args : cases) {
        args.insert(args.begin(), {"explore", "scan"});
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2) << args[3];
        EXPECT_EQ(r.out, "");
        // One newline means a one-line message. The directory is checked after each case, so a
        // chart begun before the error was noticed would be found.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(Files().empty());
    }
}

#endif

}  // namespace
}  // namespace zavav
