/*
 * Drives the explore chsh command through RunCli and checks what predict, simulate and scan print
 * as JSON, CSV and text. Most JSON checks go through RunChshJson, which builds the argument list,
 * expects a clean run and parses the output. The expected numbers are worked out here from cosines
 * and √2 or written as constants, and the CSV tests compare against the JSON of the same
 * arguments. Parameterized suites then cover the English and Japanese text and the refused
 * arguments. Tables are indexed [left setting][right setting], and angle lists run A0, A1, B0, B1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "numbers/read_number.h"
#include "tests/cli_runner.h"

namespace zavav {
namespace {

using ChshJson = nlohmann::ordered_json;
// Tolerance for figures with a closed form, where just rounding may differ. Most checks on the
// detection model's figures use a looser 1e-9 instead.
constexpr double kChshExact = 1e-12;
// The quantum limit on |S|, 2√2 ≈ 2.828427, against 2 for local models.
const double kTsirelson = 2 * std::numbers::sqrt2;

// Puts the command words in front of the caller's arguments, so {"predict"} becomes explore chsh
// predict. The list is taken by value, which leaves the caller's vector unchanged for a second
// run.
std::vector<std::string> ChshArgs(std::vector<std::string> args) {
    args.insert(args.begin(), {"explore", "chsh"});
    return args;
}

// Appends --json itself, so callers must not pass an output format. The checks are EXPECT_ because
// the ASSERT_ macros need a function returning void; a run that fails is recorded and yields null
// JSON instead of a parse of whatever was printed.
ChshJson RunChshJson(std::vector<std::string> args) {
    args.push_back("--json");
    const CliResult r = RunCli(ChshArgs(std::move(args)));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.status == 0 ? ChshJson::parse(r.out) : ChshJson();
}

// Returns the top-level keys in the order they were printed. That works because ordered_json keeps
// insertion order; with plain nlohmann::json the keys would come back sorted and the order checks
// would mean nothing.
std::vector<std::string> KeysOf(const ChshJson& j) {
    std::vector<std::string> keys;
    for (const auto& item : j.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// The figures each model's prediction prints, in output order. The same list describes the
// prediction object nested in the simulate output, so a new figure has to be added here once for
// both.
const std::vector<std::string> kFigureKeys = {
    "correlations",  "S",          "winRate", "localBound", "quantumBound",
    "localWinBound", "pairUnlike", "leftUp",  "rightUp",    "counted"};
// Keys that follow the figures for the detection model alone.
const std::vector<std::string> kDetectionKeys = {"threshold", "independentLossThreshold",
                                                 "fakesQuantumTable", "strategy"};

// Returns a followed by b. Taking a by value makes the calls nest, as in Joined(Joined(setup,
// {"weights"}), kFigureKeys), without touching the shared constants.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The keys tools read, in order, for each model: the setup, the model's own
// parameters, the figures and the detection model's own.
TEST(CliChsh, PredictJsonKeys) {
    // Keys that open the output for each model, before the model's own parameter, if it has one.
    const std::vector<std::string> setup = {"model", "angles", "leftWeights", "rightWeights"};
    const struct {
        const char* model;
        std::vector<std::string> keys;
    } cases[] = {
        {"quantum", Joined(setup, kFigureKeys)},
        {"signalling", Joined(setup, kFigureKeys)},
        {"source-aware", Joined(setup, kFigureKeys)},
        {"sets", Joined(Joined(setup, {"weights"}), kFigureKeys)},
        {"detection", Joined(Joined(Joined(setup, {"efficiency"}), kFigureKeys), kDetectionKeys)},
    };
    // Comparing whole key lists catches a missing, extra or moved key. The two pair tables must be
    // 2 by 2 and the two bounds the same whatever the model, since they do not depend on it.
    for (const auto& c : cases) {
        const ChshJson j = RunChshJson({"predict", "--model", c.model});
        EXPECT_EQ(KeysOf(j), c.keys) << c.model;
        EXPECT_EQ(j["model"], c.model);
        for (const char* table : {"correlations", "pairUnlike"}) {
            ASSERT_EQ(j[table].size(), 2u) << table;
            for (const ChshJson& row : j[table]) {
                ASSERT_EQ(row.size(), 2u) << table;
            }
        }
        EXPECT_EQ(j["localBound"], 2.0);
        EXPECT_NEAR(j["quantumBound"].get<double>(), kTsirelson, kChshExact);
    }
}

TEST(CliChsh, PredictAtTheDefaultsReachesTsirelsonsBound) {
    // With A0 0°, A1 90°, B0 225° and B1 135°, three pairs have E = cos 45° ≈ 0.7071 and (A1, B1)
    // has −0.7071. Turning the sign of the last gives S = 4 × 0.7071 = 2√2, and each pair is won
    // with chance (1 + 0.7071) / 2 ≈ 0.853553.
    const ChshJson j = RunChshJson({"predict"});
    EXPECT_EQ(j["angles"], (ChshJson{0.0, 90.0, 225.0, 135.0}));
    EXPECT_EQ(j["leftWeights"], (ChshJson{0.5, 0.5}));
    EXPECT_NEAR(j["S"].get<double>(), kTsirelson, kChshExact);
    EXPECT_NEAR(j["winRate"].get<double>(), (2 + std::numbers::sqrt2) / 4, kChshExact);
    EXPECT_NEAR(j["localWinBound"].get<double>(), 0.75, kChshExact);
    EXPECT_NEAR(j["leftUp"].get<double>(), 0.5, kChshExact);
    EXPECT_NEAR(j["rightUp"].get<double>(), 0.5, kChshExact);
    EXPECT_NEAR(j["counted"].get<double>(), 1, kChshExact);
}

// The singlet's correlation at any angles is −cos(θa − θb), its unlike rate
// cos²((θa − θb)/2), and S their sum with the sign of (A1, B1) turned.
TEST(CliChsh, PredictGivesTheSingletsCorrelationsAtAnyAngles) {
    // Negative, fractional and over-360 angles are included, so nothing may rest on a range of 0
    // to 360. The third case has equal and opposite settings: E is −1, 1, −1, 1 over the pairs
    // (0,0), (0,1), (1,0), (1,1), so S = −1 + 1 − 1 − 1 = −2.
    const std::vector<std::array<double, 4>> cases = {{0, 90, 45, 135},
                                                      {-17.25, 203.5, 1000, -359.75},
                                                      {12.5, 12.5, 12.5, 192.5},
                                                      {0.001, 33.3, 271.8, 90}};
    for (const auto& angles : cases) {
        std::string list;
        for (const double a : angles) {
            list += (list.empty() ? "" : ",") + FormatGeneral(a, 15);
        }
        const ChshJson j = RunChshJson({"predict", "--angles", list});
        double s = 0;
        for (int a = 0; a < 2; ++a) {
            for (int b = 0; b < 2; ++b) {
                // Left angles sit at indexes 0 and 1 and right angles at 2 and 3, hence 2 + b. The
                // angles are in degrees and std::cos wants radians.
                const double delta = (angles[a] - angles[2 + b]) * std::numbers::pi / 180;
                const double e = -std::cos(delta);
                EXPECT_NEAR(j["correlations"][a][b].get<double>(), e, kChshExact) << list;
                // The unlike rate is tied to the correlation by (1 − E) / 2, which equals
                // cos²(δ/2) when E = −cos δ. At δ = 0 that is 1: equal settings give unlike
                // answers each time.
                EXPECT_NEAR(j["pairUnlike"][a][b].get<double>(), std::pow(std::cos(delta / 2), 2),
                            kChshExact)
                    << list;
                // S takes three correlations as they are and subtracts the one for (A1, B1).
                s += a == 1 && b == 1 ? -e : e;
            }
        }
        EXPECT_NEAR(j["S"].get<double>(), s, kChshExact) << list;
    }
}

// One local strategy alone gives |S| = 2 and wins three games in four at most.
TEST(CliChsh, OneStrategyAloneGivesSOfSizeTwo) {
    // A strategy fixes one answer for each of the four settings, which makes 2^4 = 16 of them. The
    // chosen ones cover both signs of S.
    const struct {
        int strategy;  // numbered from 1, as --weights numbers them
        double s;
    } cases[] = {{1, 2}, {4, -2}, {6, -2}, {7, 2}, {11, -2}, {16, 2}};
    for (const auto& c : cases) {
        std::string weights;
        // Builds sixteen comma-separated weights that are zero except for the chosen one. The 2.5
        // shows that weights are scaled to sum 1, since the output must report exactly 1.0 at that
        // place.
        for (int n = 1; n <= 16; ++n) {
            weights += std::string(n > 1 ? "," : "") + (n == c.strategy ? "2.5" : "0");
        }
        const ChshJson j = RunChshJson({"predict", "--model", "sets", "--weights", weights});
        EXPECT_NEAR(j["S"].get<double>(), c.s, kChshExact) << c.strategy;
        EXPECT_EQ(j["weights"][c.strategy - 1], 1.0) << c.strategy;
        // With even setting weights the win rate is 1/2 + S/8, so S = 2 gives 0.75 and S = −2
        // gives 0.25; both satisfy the limit.
        EXPECT_LE(j["winRate"].get<double>(), 0.75 + kChshExact) << c.strategy;
        for (const ChshJson& row : j["correlations"]) {
            // A single strategy leaves nothing to chance, so each pair is always alike or always
            // unlike and its correlation is exactly 1 or −1.
            for (const ChshJson& e : row) {
                EXPECT_EQ(std::fabs(e.get<double>()), 1.0) << c.strategy;
            }
        }
    }
    // By default the eight strategies with S = 2, alike.
    EXPECT_NEAR(RunChshJson({"predict", "--model", "sets"})["S"].get<double>(), 2, kChshExact);
}

// Detectors of efficiency up to (2 + √2)/4 let a local cheat show the singlet's table
// among the counted trials; above it no local model does.
TEST(CliChsh, DetectionFakesTheTableUpToItsThreshold) {
    const double threshold = (2 + std::numbers::sqrt2) / 4;
    // 0.85 lies just under the threshold of 0.853553 but over the independent-loss threshold of
    // 0.828427. A true fakesQuantumTable therefore also shows that the first threshold decides it.
    const ChshJson fakes = RunChshJson({"predict", "--model", "detection", "--efficiency", "0.85"});
    EXPECT_EQ(fakes["efficiency"], 0.85);
    EXPECT_NEAR(fakes["threshold"].get<double>(), threshold, 1e-9);
    EXPECT_NEAR(fakes["threshold"].get<double>(), 0.853553, 1e-6);
    // This is 4 / (2 + |S|) at |S| = 2√2: 4 / 4.828427 ≈ 0.828427, the same number as 2(√2 − 1).
    EXPECT_NEAR(fakes["independentLossThreshold"].get<double>(), 2 * (std::numbers::sqrt2 - 1),
                1e-9);
    EXPECT_EQ(fakes["fakesQuantumTable"], true);
    EXPECT_NEAR(fakes["S"].get<double>(), kTsirelson, 1e-9);
    // The cheat works by losing some trials, so the share counted has to be below 1.
    EXPECT_LT(fakes["counted"].get<double>(), 1);
    // The strategy is a mixture: each part holds two entries per side, one for each setting, and a
    // weight. The weights are chances and must add up to 1.
    double total = 0;
    for (const ChshJson& part : fakes["strategy"]) {
        ASSERT_EQ(part["left"].size(), 2u);
        ASSERT_EQ(part["right"].size(), 2u);
        total += part["weight"].get<double>();
    }
    EXPECT_NEAR(total, 1, 1e-9);

    const ChshJson above = RunChshJson({"predict", "--model", "detection", "--efficiency", "0.9"});
    EXPECT_EQ(above["fakesQuantumTable"], false);
    // The margin of 1e-6 keeps a value that equals 2√2 up to rounding from passing as below it.
    EXPECT_LT(above["S"].get<double>(), kTsirelson - 1e-6);
    // The thresholds are the angles', not the efficiency's.
    EXPECT_EQ(above["threshold"], fakes["threshold"]);
    // Other models have none of these keys.
    EXPECT_FALSE(RunChshJson({"predict"}).contains("threshold"));
}

TEST(CliChsh, PredictCsvIsThePairTable) {
    // Angles and weights away from the defaults, so a CSV that ignored the options would not
    // match.
    const std::vector<std::string> args = {"predict", "--angles", "10,75.5,200,-30",
                                           "--right-weights", "1,3"};
    std::vector<std::string> csvArgs = args;
    csvArgs.push_back("--csv");
    const CliResult r = RunCli(ChshArgs(csvArgs));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "left,right,correlation,pairUnlike");
    const ChshJson j = RunChshJson(args);
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            // Written to the last bit: the CSV reads back to the JSON's number.
            EXPECT_EQ(lines[1 + 2 * a + b], std::to_string(a) + "," + std::to_string(b) + "," +
                                                j["correlations"][a][b].dump() + "," +
                                                j["pairUnlike"][a][b].dump());
        }
    }
}

// Adds the subcommand in front. ChshArgs must be applied after it, as RunChshJson does, to get
// explore chsh simulate and then the options.
std::vector<std::string> SimulateArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "simulate");
    return args;
}

// Adds up the four cells of a count table in 64-bit integers, so the total can be compared
// exactly.
uint64_t TableSum(const ChshJson& table) {
    uint64_t sum = 0;
    for (const ChshJson& row : table) {
        for (const ChshJson& cell : row) {
            sum += cell.get<uint64_t>();
        }
    }
    return sum;
}

TEST(CliChsh, SimulateJsonHoldsTheCountsTheirEstimateAndThePrediction) {
    // The seed is 2^64 − 1, the largest unsigned 64-bit value, so the whole range has to be
    // accepted and printed back unchanged.
    const ChshJson j =
        RunChshJson(SimulateArgs({"--model", "detection", "--efficiency", "0.8", "--trials",
                                  "200000", "--seed", "18446744073709551615"}));
    EXPECT_EQ(KeysOf(j), (std::vector<std::string>{
                             "model", "angles", "leftWeights", "rightWeights", "efficiency", "seed",
                             "trials", "counted", "pairTrials", "pairUnlike", "leftUp", "rightUp",
                             "correlations", "S", "SError", "wins", "winRate", "prediction"}));
    EXPECT_EQ(j["seed"], 18446744073709551615u);
    EXPECT_EQ(j["trials"], 200000);
    const uint64_t counted = j["counted"].get<uint64_t>();
    // pairTrials holds counted trials and not all the trials run: its sum is counted, which stays
    // below 200000 at efficiency 0.8.
    EXPECT_EQ(TableSum(j["pairTrials"]), counted);
    EXPECT_LT(counted, 200000u);  // the detectors miss some
    // The nested prediction leaves out the setup and the efficiency, which already stand at the
    // top level.
    EXPECT_EQ(KeysOf(j["prediction"]), Joined(kFigureKeys, kDetectionKeys));
    // The estimate is the counts': E = 1 − 2 unlike / trials at each pair.
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            const double n = j["pairTrials"][a][b].get<double>();
            const double unlike = j["pairUnlike"][a][b].get<double>();
            // An alike pair adds 1 and an unlike pair −1. With 100 trials of which 25 are unlike,
            // E = (100 − 50) / 100 = 0.5.
            EXPECT_NEAR(j["correlations"][a][b].get<double>(), (n - 2 * unlike) / n, kChshExact);
        }
    }
    EXPECT_NEAR(j["winRate"].get<double>(), j["wins"].get<double>() / static_cast<double>(counted),
                kChshExact);
    // The cheat fakes the singlet's table at 0.8: S near 2√2, within its error.
    const double error = j["SError"].get<double>();
    EXPECT_GT(error, 0);
    EXPECT_LT(error, 0.02);
    // Five standard errors leave ample room for chance, and the seed is given, so the outcome does
    // not change from run to run.
    EXPECT_NEAR(j["S"].get<double>(), j["prediction"]["S"].get<double>(), 5 * error);
    // 0.25 is the largest variance one yes-or-no trial can have, p(1 − p) at p = 1/2. The
    // allowance is 5 × √(0.25 / 200000) ≈ 0.0056.
    EXPECT_NEAR(static_cast<double>(counted) / 200000, j["prediction"]["counted"].get<double>(),
                5 * std::sqrt(0.25 / 200000));
}

TEST(CliChsh, TheSameSeedGivesTheSameCountsOnAnyThreads) {
    for (const char* model : {"quantum", "sets", "signalling", "source-aware", "detection"}) {
        // The trial count is odd, so two threads cannot share it evenly. The seed's value must
        // stay the last argument, because it is replaced through back() below.
        const std::vector<std::string> args = {"--model", model,    "--trials",
                                               "300001",  "--seed", "42"};
        std::vector<std::string> one = args;
        one.insert(one.end(), {"--threads", "1"});
        std::vector<std::string> two = args;
        two.insert(two.end(), {"--threads", "2"});
        const ChshJson j = RunChshJson(SimulateArgs(one));
        // The whole JSON is compared, so nothing in it may depend on the thread count. The run
        // without --threads has to agree as well.
        EXPECT_EQ(RunChshJson(SimulateArgs(two)), j) << model;
        EXPECT_EQ(RunChshJson(SimulateArgs(args)), j) << model;
        std::vector<std::string> other = args;
        other.back() = "43";
        // Just the counts are compared here: the printed seed differs anyway and would make a
        // comparison of the whole output pass for no good reason.
        EXPECT_NE(RunChshJson(SimulateArgs(other))["pairTrials"], j["pairTrials"]) << model;
    }
    // Without --seed, the time is the seed, and it is printed so that it repeats.
    const ChshJson first = RunChshJson(SimulateArgs({"--trials", "1000"}));
    ASSERT_TRUE(first["seed"].is_number_unsigned());
    // Feeding the printed seed back must rebuild the entire first output.
    EXPECT_EQ(RunChshJson(SimulateArgs({"--trials", "1000", "--seed", first["seed"].dump()})),
              first);
}

TEST(CliChsh, SimulateCsvIsTheCountsOfTheJson) {
    const std::vector<std::string> args =
        SimulateArgs({"--trials", "5000", "--seed", "3", "--left-weights", "1,2"});
    std::vector<std::string> csvArgs = args;
    csvArgs.push_back("--csv");
    const CliResult r = RunCli(ChshArgs(csvArgs));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "left,right,pairTrials,pairUnlike,leftUp,rightUp,correlation");
    const ChshJson j = RunChshJson(args);
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            std::string expected = std::to_string(a) + "," + std::to_string(b);
            // In the simulate output leftUp and rightUp are tables by pair, while predict gives a
            // single number for each. The keys are in the order of the CSV columns.
            for (const char* key :
                 {"pairTrials", "pairUnlike", "leftUp", "rightUp", "correlations"}) {
                expected += "," + j[key][a][b].dump();
            }
            EXPECT_EQ(lines[1 + 2 * a + b], expected);
        }
    }
}

// Too few trials for every pair of settings: what the counts cannot show is null.
TEST(CliChsh, SimulationWithoutTrialsAtAPairHasNoEstimate) {
    // Weights 1,0 on the left and 0,1 on the right leave the pair (A0, B1) alone, so all 100
    // trials land in cell [0][1].
    const ChshJson j = RunChshJson(SimulateArgs(
        {"--left-weights", "1,0", "--right-weights", "0,1", "--trials", "100", "--seed", "1"}));
    EXPECT_EQ(j["pairTrials"], (ChshJson{{0, 100}, {0, 0}}));
    // S needs all four correlations, so one empty pair is enough to make it and its error null.
    // The win rate needs just some counted trials and stays a number.
    EXPECT_TRUE(j["S"].is_null());
    EXPECT_TRUE(j["SError"].is_null());
    EXPECT_TRUE(j["correlations"][0][0].is_null());
    EXPECT_TRUE(j["correlations"][0][1].is_number());
    EXPECT_TRUE(j["winRate"].is_number());
}

TEST(CliChsh, ScanGivesTheSinglets) {
    const ChshJson j = RunChshJson({"scan", "--step", "45"});
    EXPECT_EQ(KeysOf(j), (std::vector<std::string>{"angles", "leftWeights", "rightWeights", "from",
                                                   "to", "step", "localBound", "quantumBound",
                                                   "localWinBound", "points"}));
    // One parameter θ sets all four angles, so the output gives them as formulas. At θ = 45° they
    // become 0, 90, 225 and 135.
    EXPECT_EQ(j["angles"], (ChshJson{"0", "2θ", "180 + θ", "180 − θ"}));
    // S = 3 cos θ − cos 3θ at 0°, 45°, ..., 180°.
    const double expected[] = {2, kTsirelson, 0, -kTsirelson, -2};
    ASSERT_EQ(j["points"].size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const ChshJson& p = j["points"][i];
        EXPECT_EQ(KeysOf(p), (std::vector<std::string>{"theta", "S", "winRate"}));
        EXPECT_EQ(p["theta"], 45.0 * i);
        EXPECT_NEAR(p["S"].get<double>(), expected[i], kChshExact) << 45 * i;
        // The win rate follows from S as 1/2 + S/8 when the settings are equally likely: 2√2 gives
        // 0.853553 and −2 gives 0.25.
        EXPECT_NEAR(p["winRate"].get<double>(), 0.5 + expected[i] / 8, kChshExact) << 45 * i;
    }
    // Equal ends are a valid range and yield a single point.
    const ChshJson one = RunChshJson({"scan", "--from", "45", "--to", "45"});
    ASSERT_EQ(one["points"].size(), 1u);
    EXPECT_NEAR(one["points"][0]["S"].get<double>(), kTsirelson, kChshExact);
    // The angles of θ = 45° are the default ones.
    EXPECT_NEAR(RunChshJson({"predict", "--angles", "0,90,225,135"})["S"].get<double>(),
                one["points"][0]["S"].get<double>(), kChshExact);
    // Defaults: 0 to 180 by 1, as the three-setting scan.
    EXPECT_EQ(RunChshJson({"scan"})["points"].size(), 181u);
}

TEST(CliChsh, ScanCsvIsThePoints) {
    // From −10 to 10 by 2.5 gives 20 / 2.5 + 1 = 9 points, and the header makes ten lines. The
    // range starts below zero and the step is a fraction.
    const std::vector<std::string> args = {"scan", "--from",         "-10", "--to", "10", "--step",
                                           "2.5",  "--left-weights", "1,3"};
    std::vector<std::string> csvArgs = args;
    csvArgs.push_back("--csv");
    const CliResult r = RunCli(ChshArgs(csvArgs));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "theta,S,winRate");
    const ChshJson j = RunChshJson(args);
    // Weights 1,3 are scaled by their sum: 1/4 and 3/4.
    EXPECT_EQ(j["leftWeights"], (ChshJson{0.25, 0.75}));
    for (size_t i = 0; i < 9; ++i) {
        const ChshJson& p = j["points"][i];
        EXPECT_EQ(lines[i + 1],
                  p["theta"].dump() + "," + p["S"].dump() + "," + p["winRate"].dump());
    }
}

// The human scan marks the angles where |S| = |3 cos θ − cos 3θ| is above 2: from 0° to
// about 68.5° and from about 111.5° to 180°, the ends not included, where it is 2.
TEST(CliChsh, ScanMarksOnlyWhereTheInequalityBreaks) {
    for (const UiLanguage language : {UiLanguage::kEnglish, UiLanguage::kJapanese}) {
        const CliResult r = RunCli(ChshArgs({"scan", "--step", "5"}), language);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<double> marked;
        for (const std::string& line : Lines(r.out)) {
            // A marked row starts with its angle and ends with a star. The digit test keeps out
            // other text, and the test for an empty line must come first because back() needs a
            // character.
            if (!line.empty() && line.back() == '*' && std::isdigit(line[0])) {
                // std::stod stops at the first character that is not part of the number, so it
                // reads the angle and ignores the other columns.
                marked.push_back(std::stod(line));
            }
        }
        std::vector<double> expected;
        for (int theta = 5; theta < 180; theta += 5) {
            // At 65°, |S| = 1.268 + 0.966 ≈ 2.23, marked; at 70° it is 1.026 + 0.866 ≈ 1.89, not
            // marked. The right half mirrors this from 115°. Starting at 5 and stopping before 180
            // leaves out the two ends.
            if (theta <= 65 || theta >= 115) {
                expected.push_back(theta);
            }
        }
        EXPECT_EQ(marked, expected);
        // rfind with position 0 can match at the start alone, so this asks that the last line
        // begin with the star and a space.
        EXPECT_EQ(Lines(r.out).back().rfind("* ", 0), 0u) << r.out;
    }
}

TEST(CliChsh, JsonAndCsvAreTheSameInBothLanguages) {
    for (std::vector<std::string> args :
         {ChshArgs({"predict", "--model", "detection", "--efficiency", "0.9"}),
          ChshArgs({"simulate", "--trials", "5000", "--seed", "3"}),
          ChshArgs({"scan", "--step", "10"})}) {
        for (const char* format : {"--json", "--csv"}) {
            // The format is appended for one pass and popped at its end. Left in place, --json
            // would meet --csv on the next pass, and the two together are refused.
            args.push_back(format);
            const CliResult ja = RunCli(args, UiLanguage::kJapanese);
            ASSERT_EQ(ja.status, 0) << ja.err;
            EXPECT_EQ(ja.out, RunCli(args, UiLanguage::kEnglish).out) << args[2] << format;
            args.pop_back();
        }
    }
}

// The labelled lines of a human output up to its first unlabelled one, by label.
std::vector<std::pair<std::string, std::string>> LabelledLines(const std::string& out) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string& line : Lines(out)) {
        // Two spaces in a row end the label, so a label may hold single spaces: "Win rate"
        // followed by padding and 0.853553 becomes {"Win rate", "0.853553"}. A blank line or a
        // sentence has no such gap and ends the block.
        const size_t gap = line.find("  ");
        if (gap == std::string::npos) {
            break;
        }
        rows.emplace_back(line.substr(0, gap), line.substr(line.find_first_not_of(' ', gap)));
    }
    return rows;
}

// True if some line begins with start. Text found in the middle of a line does not count, unlike a
// plain search of the whole output.
bool HasLine(const std::string& out, const std::string& start) {
    for (const std::string& line : Lines(out)) {
        if (line.rfind(start, 0) == 0) {
            return true;
        }
    }
    return false;
}

// What a reader sees in each language: the figures by their labels, each bound with
// its condition, and the detection model's two thresholds with theirs.
struct ChshHumanCase {
    UiLanguage language;
    // The full set of labelled rows in order. Its size also tells the test where the condition
    // lines begin.
    std::vector<std::pair<std::string, std::string>> predict;
    std::vector<std::string> conditions;  // lines that start so, in this order
    // The detection model's own rows, and lines that start so.
    std::vector<std::pair<std::string, std::string>> detectionRows;
    // Looked for anywhere in the output, in no particular order, unlike conditions.
    std::vector<std::string> detectionLines;
};

class CliChshHuman : public testing::TestWithParam<ChshHumanCase> {};

// GoogleTest finds this by its name and the argument's namespace and uses it to show the parameter
// in messages, so a failure names the language and not the bytes of the struct.
void PrintTo(const ChshHumanCase& c, std::ostream* os) {
    *os << UiLanguageCode(c.language);
}

TEST_P(CliChshHuman, PredictionStatesEachBoundWithItsCondition) {
    const ChshHumanCase& c = GetParam();
    const CliResult r = RunCli(ChshArgs({"predict"}), c.language);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(LabelledLines(r.out), c.predict);
    const std::vector<std::string> lines = Lines(r.out);
    const size_t first = c.predict.size();
    // The layout is the labelled rows, the conditions, two more lines and then the pair rows. In
    // English that is 12 + 4 + 2, so the row for A0 and B0 is at index 18, and at least 22 lines
    // are required before any is indexed.
    ASSERT_GE(lines.size(), first + c.conditions.size() + 6);
    for (size_t i = 0; i < c.conditions.size(); ++i) {
        EXPECT_EQ(lines[first + i].rfind(c.conditions[i], 0), 0u) << lines[first + i];
    }
    // The pairs, A0 with B0 first: at 0° and 225°, E = cos 45°.
    const std::vector<std::string> pair = {"A0", "B0", "0.2500", "0.7071", "0.1464"};
    std::string row;
    for (const std::string& cell : pair) {
        row += (row.empty() ? "" : " ") + cell;
    }
    // Runs of spaces are squeezed to one, so the comparison does not depend on column widths.
    // std::unique moves the kept characters to the front and erase drops the rest.
    std::string squeezed = lines[first + c.conditions.size() + 2];
    squeezed.erase(std::unique(squeezed.begin(), squeezed.end(),
                               [](char a, char b) { return a == ' ' && b == ' '; }),
                   squeezed.end());
    EXPECT_EQ(squeezed, row);
    // Padding must not run on past the last cell of a row.
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.empty() || line.back() != ' ') << '[' << line << ']';
    }

    const CliResult detection =
        RunCli(ChshArgs({"predict", "--model", "detection", "--efficiency", "0.85"}), c.language);
    ASSERT_EQ(detection.status, 0) << detection.err;
    const auto rows = LabelledLines(detection.out);
    // The detection model's rows are looked up by label and value together, wherever they stand
    // among the others.
    for (const auto& row : c.detectionRows) {
        EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row.first << " in\n"
                                                                        << detection.out;
    }
    for (const std::string& start : c.detectionLines) {
        EXPECT_TRUE(HasLine(detection.out, start)) << start << " in\n" << detection.out;
    }
}

// One case per language with the same figures. Labels, list separators and brackets differ, while
// the model name and the digits do not. Conditions and detection lines are compared by their
// start, so a text may be cut short here but must match up to that point.
INSTANTIATE_TEST_SUITE_P(
    Languages, CliChshHuman,
    testing::Values(
        ChshHumanCase{
            UiLanguage::kEnglish,
            {{"Model", "quantum"},
             {"Angles of the settings", "A0 0°, A1 90°, B0 225°, B1 135°"},
             {"Left setting chances", "0.500000, 0.500000"},
             {"Right setting chances", "0.500000, 0.500000"},
             {"S", "2.828427"},
             {"Local bound", "2"},
             {"Quantum bound", "2.828427 (2√2)"},
             {"Win rate", "0.853553"},
             {"Best local win rate", "0.750000"},
             {"Left up", "0.500000"},
             {"Right up", "0.500000"},
             {"Share counted", "1.000000"}},
            {"Local bound: |S| ≤ 2 for any local model, with the settings chosen freely "
             "and every detector firing",
             "Quantum bound (Tsirelson's bound): |S| ≤ 2√2", "Win rate: ", "Best local win rate: "},
            {{"Threshold", "0.853553"},
             {"Independent-loss threshold", "0.828427"},
             {"Fakes the quantum table", "yes"}},
            {"Threshold: counted trials only, losses may depend on the pair: (2+√2)/4 "
             "at the default angles",
             "Independent-loss threshold: no-clicks recorded, losses independent: "
             "4/(2+|S|), 2(√2−1) at the default angles",
             "What this model gives up: that no pair is lost, and that the counted pairs are a "
             "fair "
             "sample of all of them (fair sampling)"}},
        ChshHumanCase{UiLanguage::kJapanese,
                      {{"モデル", "quantum"},
                       {"観測方法の角度", "A0 0°、A1 90°、B0 225°、B1 135°"},
                       {"左の観測方法の確率", "0.500000、0.500000"},
                       {"右の観測方法の確率", "0.500000、0.500000"},
                       {"S", "2.828427"},
                       {"局所モデルの上限", "2"},
                       {"量子力学の上限", "2.828427（2√2）"},
                       {"ゲームの勝率", "0.853553"},
                       {"局所モデルの最高の勝率", "0.750000"},
                       {"左 上向き", "0.500000"},
                       {"右 上向き", "0.500000"},
                       {"数えた試行の割合", "1.000000"}},
                      {"局所モデルの上限：", "量子力学の上限（Tsirelson の上限）：",
                       "ゲームの勝率：", "局所モデルの最高の勝率："},
                      {{"しきい値", "0.853553"},
                       {"独立な取りこぼしのしきい値", "0.828427"},
                       {"量子力学の表を再現", "はい"}},
                      {"しきい値：数えた試行だけを見て",
                       "独立な取りこぼしのしきい値：反応しなかった", "このモデルが捨てる前提："}}),
    [](const testing::TestParamInfo<ChshHumanCase>& info) {
        // The language code becomes the suffix of the test name, which has to be unique within the
        // suite.
        return std::string(UiLanguageCode(info.param.language));
    });

TEST(CliChsh, SimulationReadsInBothLanguages) {
    for (const UiLanguage language : {UiLanguage::kEnglish, UiLanguage::kJapanese}) {
        // With all weight on one strategy each counted answer is certain. S = 1 + 1 + 1 − 1 = 2
        // with no spread, which lets the test ask for exact text from a random run. 8000 trials
        // leave no real chance of a pair without counts.
        const CliResult r =
            RunCli(ChshArgs({"simulate", "--model", "sets", "--weights",
                             "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "--trials", "8000", "--seed", "8"}),
                   language);
        ASSERT_EQ(r.status, 0) << r.err;
        const bool english = language == UiLanguage::kEnglish;
        // Strategy 1 answers ↑ everywhere: S is 2 exactly, with no error.
        const auto rows = LabelledLines(r.out);
        const auto s = std::find_if(rows.begin(), rows.end(),
                                    [](const auto& row) { return row.first == "S"; });
        // Stops before s is dereferenced if the row for S is absent.
        ASSERT_NE(s, rows.end()) << r.out;
        EXPECT_EQ(s->second,
                  english ? "2.0000 ± 0.0000 (standard error)" : "2.0000 ± 0.0000（標準誤差）");
        EXPECT_TRUE(HasLine(r.out, english ? "Seed " : "シード ")) << r.out;
        EXPECT_TRUE(HasLine(r.out, english ? "Predicted S " : "S の予測 ")) << r.out;
    }
}

// Bad input: one line on standard error in either language, status 2, nothing on
// standard output.
class CliChshRefuses : public testing::TestWithParam<std::vector<std::string>> {};

// Each parameter holds just what follows explore chsh, and the shared helper runs the refusal
// check for both languages.
TEST_P(CliChshRefuses, WithOneLineAndStatusTwoInEitherLanguage) {
    ExpectRefusedInBothLanguages(ChshArgs(GetParam()));
}

// The cases cover a missing or unknown subcommand, lists of the wrong length, text that is no
// number, weights that are negative or sum to zero, options of another model, and values out of
// range. Zero weights cannot be scaled to sum 1. With the default step of 1, a scan to 100000
// would ask for 100001 points. Scan takes neither angles nor a model, since θ sets its angles. A
// new option or limit should get its refused values here.
INSTANTIATE_TEST_SUITE_P(
    BadInput, CliChshRefuses,
    testing::Values(
        std::vector<std::string>{}, std::vector<std::string>{"fly"},
        std::vector<std::string>{"predict", "--angles", "0,90,225"},
        std::vector<std::string>{"predict", "--angles", "0,90,225,135,0"},
        std::vector<std::string>{"predict", "--angles", "0,ninety,225,135"},
        std::vector<std::string>{"predict", "--left-weights", "1,1,1"},
        std::vector<std::string>{"simulate", "--right-weights", "1"},
        std::vector<std::string>{"predict", "--left-weights", "0,0"},
        std::vector<std::string>{"scan", "--right-weights", "0,0"},
        std::vector<std::string>{"predict", "--right-weights", "-1,2"},
        std::vector<std::string>{"predict", "--model", "sets", "--weights", "1,1,1,1,1,1,1,1"},
        std::vector<std::string>{"predict", "--model", "sets", "--weights",
                                 "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        std::vector<std::string>{"predict", "--weights", "1,1,0,0,1,0,1,0,0,1,0,1,0,0,1,1"},
        std::vector<std::string>{"simulate", "--model", "detection", "--weights",
                                 "1,1,0,0,1,0,1,0,0,1,0,1,0,0,1,1"},
        std::vector<std::string>{"predict", "--model", "sets", "--efficiency", "0.9"},
        std::vector<std::string>{"predict", "--efficiency", "0.9"},
        std::vector<std::string>{"predict", "--model", "dialog"},
        std::vector<std::string>{"predict", "--model", "detection", "--efficiency", "0"},
        std::vector<std::string>{"predict", "--model", "detection", "--efficiency", "1.5"},
        std::vector<std::string>{"predict", "--model", "detection", "--efficiency", "-0.5"},
        std::vector<std::string>{"predict", "--model", "detection", "--efficiency", "high"},
        std::vector<std::string>{"predict", "--json", "--csv"},
        std::vector<std::string>{"simulate", "--trials", "0"},
        std::vector<std::string>{"simulate", "--trials", "1000000000001"},
        std::vector<std::string>{"simulate", "--trials", "1e6"},
        std::vector<std::string>{"simulate", "--seed", "-1"},
        std::vector<std::string>{"simulate", "--threads", "0"},
        std::vector<std::string>{"scan", "--from", "10", "--to", "5"},
        std::vector<std::string>{"scan", "--step", "0"},
        std::vector<std::string>{"scan", "--to", "100000"},
        std::vector<std::string>{"scan", "--from", "-2000000"},
        std::vector<std::string>{"scan", "--angles", "0,90,225,135"},
        std::vector<std::string>{"scan", "--model", "sets"}));

}  // namespace
}  // namespace zavav
