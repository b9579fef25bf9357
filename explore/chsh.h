#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "explore/experiment.h"
#include "explore/simulate.h"
#include "threads/pool.h"

namespace zavav {

// The two-setting experiment of the loophole-free tests: each side picks setting 0 or
// 1, spins are ±1 (↑ = +1), and E(a, b) = P(like) − P(unlike). The CHSH sum
// S = E(0,0) + E(0,1) + E(1,0) − E(1,1) is at most 2 in size for any local model and
// reaches 2√2 for the singlet (Tsirelson's bound). Settings count from 0 here, as
// everywhere in explore/.
//
// The models are the explorer's own (ExploreModel), all but kDialog, whose runs have
// three settings:
// - kQuantum: the singlet, P(unlike | a, b) = cos²(Δ/2), so E = −cos Δ;
// - kSets: a mix of the 16 local deterministic strategies, by their weights;
// - kSignalling: the left side tosses a fair coin; the right one, told the left
//   setting and spin, answers unlike with chance cos²(Δ/2);
// - kSourceAware: the source, told both settings, picks a strategy whose answers for
//   them differ with chance cos²(Δ/2);
// - kDetection: the best local cheat with detectors of efficiency η (below).
// The last two give the singlet's table exactly, as every count shows; they break the
// local bound only by giving up what a local model assumes.

inline constexpr int kChshSettingCount = 2;
inline constexpr int kChshStrategyCount = 16;

template <typename T>
using ChshTable = std::array<std::array<T, kChshSettingCount>, kChshSettingCount>;

// The eight strategies with S = +2 (numbered from 0): 1, 2, 5, 7, 10, 12, 15 and 16 as
// the tool numbers them.
inline constexpr std::array<double, kChshStrategyCount> kChshBoundStrategies = {
    1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1};

struct ChshExperiment {
    // A0, A1, B0, B1 in degrees (any finite values): at these the singlet gives S = +2√2.
    std::array<double, 4> angles = {0, 90, 225, 135};
    // How often each side takes each setting: relative weights, at least 0, not both 0.
    std::array<double, kChshSettingCount> leftWeights = {1, 1};
    std::array<double, kChshSettingCount> rightWeights = {1, 1};
    // kSets: relative weights of the strategies. Strategy n (0 to 15; the tool's n + 1)
    // answers, as the four bits of n, most significant first: left at 0, left at 1,
    // right at 0, right at 1; 0 is ↑. By default the eight that reach S = +2, alike.
    std::array<double, kChshStrategyCount> strategyWeights = kChshBoundStrategies;
    // kDetection: each detector's efficiency η, above 0 and at most 1.
    double efficiency = 1;
};

inline constexpr double kChshLocalBound = 2;
extern const double kChshQuantumBound;  // 2√2

// What the experiment's check refuses, as CheckExperiment does for three settings
// (the strategies' weights are ExploreField::kSetWeights, the tool's --weights; kDialog
// is refused as kModel). Never throws.
std::optional<ExploreRefusal> RefuseChsh(const ChshExperiment& experiment, ExploreModel model);
std::optional<std::string> CheckChsh(const ChshExperiment& experiment, ExploreModel model);

// A strategy's answers (0 ↑, 1 ↓) for `strategy` 0 to 15: left at 0, 1, right at 0, 1.
std::array<int, 4> ChshStrategyAnswers(int strategy);

// Whether the game is won at settings (a, b) with outcomes alike (true) or unlike:
// alike wins at (0,0), (0,1) and (1,0); unlike wins at (1,1).
constexpr bool ChshWins(int a, int b, bool alike) {
    return alike != (a == 1 && b == 1);
}

// kDetection: one deterministic pair of answers of the cheat (0 ↑, 1 ↓, kNoClick at
// each setting) and its share of the pairs.
struct ChshCheatPart {
    std::array<uint8_t, kChshSettingCount> left = {};
    std::array<uint8_t, kChshSettingCount> right = {};
    double weight = 0;

    friend bool operator==(const ChshCheatPart&, const ChshCheatPart&) = default;
};

// The detection loophole with two settings. A local strategy gives each side, for each
// setting, ↑, ↓ or no click; every local model is a mixture of the 9 × 9 deterministic
// pairs. The cheat obeys:
// - each detector clicks with chance exactly η at each of its settings;
// - only trials where both detectors click are counted, and the losses may depend on
//   what the pair carries (no fair sampling);
// - each chosen pair of settings is counted as often as any other (P(both click | a, b)
//   the same for all chosen pairs), so that the counted pairs come in the settings'
//   own proportions, as an experimenter would check. Without this a cheat would
//   simply hide the pair (1,1), and the counted win rate would no longer be the game's.
// The cheat is the mixture that reproduces the singlet's counted table and counts the
// most, where one exists (η up to the threshold); otherwise the one with the highest
// counted win rate, among those the one that counts the most. Either is averaged with
// its ↑↔↓ flip of both sides, so each side is ↑ half the time.
//
// Under this condition the threshold for the singlet at the default angles is
// (2 + √2)/4 ≈ 0.854: the counted S can be at most 4/η′ − 2, η′ = P(both | one) being at
// least (2η − 1)/η. Under the other standard condition, with no-clicks recorded and
// losses independent and alike on both sides, the singlet breaks the Clauser–Horne
// inequality exactly when η > 4/(2 + |S|): 2(√2 − 1) ≈ 0.828 at the default angles.
struct ChshCheat {
    std::vector<ChshCheatPart> parts;  // weights summing to 1, in the order of base 3
    // The highest η at which a local model reproduces the singlet's counted table here
    // (1 where the table is local at full efficiency).
    double threshold = 0;
    // The highest counted win rate of any such local model at this η.
    double bestWinRate = 0;
    bool fakesQuantumTable = false;  // η ≤ threshold (+1e-12)
};

// The experiment's angles, setting weights and efficiency are read; valid input
// assumed (CheckChsh for kDetection).
ChshCheat BestChshCheat(const ChshExperiment& experiment);
double ChshDetectionThreshold(const ChshExperiment& experiment);
// 4 / (2 + |S|) for the singlet's S at these angles; NaN where |S| ≤ 2 (no η breaks the
// inequality). Setting weights do not enter.
double ChshIndependentLossThreshold(const ChshExperiment& experiment);

struct ChshPrediction {
    // How often each side takes each setting: the normalised weights.
    std::array<double, kChshSettingCount> leftSettings = {};
    std::array<double, kChshSettingCount> rightSettings = {};
    // Among counted trials, for each pair of settings (also where the weights never
    // choose it).
    ChshTable<double> correlations = {};  // E(a, b)
    double s = 0;
    ChshTable<double> pairUnlike = {};  // P(unlike | a, b)
    double leftUp = 0;                  // P(left ↑), over the settings' chances
    double rightUp = 0;
    double winRate = 0;        // the CHSH game, over the settings' chances
    double localWinBound = 0;  // the best any local model wins with these chances
    double counted = 1;        // the fraction of trials counted (below 1: detection)
    // kDetection only (NaN, false and empty otherwise).
    double threshold = std::numeric_limits<double>::quiet_NaN();
    double independentLossThreshold = std::numeric_limits<double>::quiet_NaN();
    bool fakesQuantumTable = false;
    std::vector<ChshCheatPart> cheat;
};

// Throws std::invalid_argument when CheckChsh finds a problem.
ChshPrediction PredictChsh(const ChshExperiment& experiment, ExploreModel model);

// Counts of a simulation; the tables count counted trials only.
struct ChshCounts {
    uint64_t trials = 0;
    uint64_t counted = 0;
    ChshTable<uint64_t> pairTrials = {};
    ChshTable<uint64_t> pairUnlike = {};
    ChshTable<uint64_t> leftUp = {};
    ChshTable<uint64_t> rightUp = {};
    uint64_t seed = 0;

    friend bool operator==(const ChshCounts&, const ChshCounts&) = default;
};

// The same guarantees as Simulate for three settings: blocks of kExploreBlockTrials,
// block b drawn from Xoshiro256StarStar::Stream(seed, b), the blocks' counts summed, so
// a seed gives the same counts on any number of threads and on every platform. Each
// trial takes two draws: the settings from the first (left from its high half, right
// from its low half), the model's spins from the second.
struct ChshSimulationRequest {
    ChshExperiment experiment;
    ExploreModel model = ExploreModel::kQuantum;
    uint64_t trials = 1000000;  // 1..kMaxExploreTrials
    uint64_t seed = 0;
    int threads = 0;  // as SimulationRequest::threads
    std::atomic<uint64_t>* trialsDone = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    ThreadCounts* threadsUsed = nullptr;
    ThreadStarter startThread;
};

// Throws std::invalid_argument when CheckChsh or CheckTrials find a problem or threads
// is out of range.
SimulationStatus SimulateChsh(const ChshSimulationRequest& request, ChshCounts& counts);
ChshCounts SimulateChsh(const ChshExperiment& experiment, ExploreModel model, uint64_t trials,
                        uint64_t seed, int threads = 0);

// What luck can do: many runs of a model, each of a few trials, each estimating S from
// its own counts (EstimateChsh), gathered in a histogram. Run r draws its trials from
// Xoshiro256StarStar::Stream(seed, r), so a seed gives the same histogram on any number
// of threads and on every platform, and runs done in parts (firstRun) add up to the
// same histogram as all of them at once.
inline constexpr uint64_t kMaxLuckRuns = 1000000;
inline constexpr uint64_t kMaxLuckTrials = 1000000000;  // runs × trials per run
inline constexpr double kLuckLowestS = -4;              // the histogram's range: −4 to 4
inline constexpr double kLuckHighestS = 4;

struct ChshLuckRequest {
    // By default the eight strategies at S = +2, alike: each run's S then scatters around
    // 2, as a single strategy's would not (it gives one value).
    ChshExperiment experiment;
    ExploreModel model = ExploreModel::kSets;
    // Instead of `model`, the local model with memory: before each trial it gives up the
    // pair of settings with the most trials so far in this run (the first of them in the
    // order (0,0), (0,1), (1,0), (1,1)) and answers as a strategy at S = +2 that loses
    // there and wins at the other three pairs. The settings are drawn after it chose, so
    // with even settings it wins each trial with chance 3/4 whatever came before: its
    // wins are Binomial(n, 3/4) as the eight strategies' are, but its S drifts above 2
    // (a mean of about 2.17 at 245 trials), since its losses fall where they weigh
    // least in S. Only the setting weights of `experiment` are read.
    bool memory = false;
    uint64_t trialsPerRun = 245;
    uint64_t runs = 100000;
    uint64_t firstRun = 0;  // this request's runs are firstRun to firstRun + runs − 1
    uint64_t seed = 0;
    double binWidth = 0.05;  // above 0; bins from kLuckLowestS up
    double mark = 2.42;      // the runs whose S is at least this are counted
    int threads = 0;         // as SimulationRequest::threads
    std::atomic<uint64_t>* runsDone = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    ThreadCounts* threadsUsed = nullptr;
    ThreadStarter startThread;
};

struct ChshLuck {
    uint64_t runs = 0;
    uint64_t trialsPerRun = 0;
    double binWidth = 0;
    std::vector<uint64_t> bins;  // bin k: S from kLuckLowestS + k·binWidth, the last up to 4
    uint64_t undefined = 0;      // runs in which some pair of settings never came up
    uint64_t atLeastMark = 0;
    uint64_t seed = 0;
    bool memory = false;  // the request's

    friend bool operator==(const ChshLuck&, const ChshLuck&) = default;
};

// Runs 1 to kMaxLuckRuns of 1 trial or more, kMaxLuckTrials in all; a finite bin width
// above 0 giving at most 100000 bins; a finite mark; and CheckChsh.
std::optional<std::string> CheckChshLuck(const ChshLuckRequest& request);
// Throws std::invalid_argument when CheckChshLuck finds a problem.
SimulationStatus SimulateChshLuck(const ChshLuckRequest& request, ChshLuck& luck);

// What counts of a two-setting experiment show: E(a, b) = (like − unlike) / trials at
// each pair, S, its standard error √Σ (1 − E²)/n (each pair's trials independent), and
// the games won (alike at (0,0), (0,1), (1,0), unlike at (1,1)). A pair without trials
// leaves E, S and the error NaN.
struct ChshEstimate {
    ChshTable<double> correlations = {};
    double s = 0;
    double sError = 0;
    uint64_t trials = 0;
    uint64_t wins = 0;
};
ChshEstimate EstimateChsh(const ChshTable<uint64_t>& pairTrials,
                          const ChshTable<uint64_t>& pairUnlike);

// Each run's estimate of a luck request, S and wins, in order of the runs, as
// SimulateChshLuck takes them: on one thread, for tests and tables of a few thousand
// runs. Throws as SimulateChshLuck does.
std::vector<ChshEstimate> LuckRunEstimates(const ChshLuckRequest& request);

// The scan's family of angles: A0 = 0, A1 = 2θ, B0 = 180° + θ, B1 = 180° − θ. The
// singlet's correlations are then cos θ, cos θ, cos θ and cos 3θ, so S = 3 cos θ − cos 3θ:
// 2 at θ = 0, 2√2 at θ = 45° (the default angles), −2√2 at 135°.
std::array<double, 4> ChshAnglesOfTheta(double theta);

struct ChshScanPoint {
    double theta = 0;
    double s = 0;        // the singlet's
    double winRate = 0;  // the singlet's, with the experiment's setting weights
};
// The scan's check, as CheckScan's for three settings (setting weights, ends, step,
// points).
std::optional<std::string> CheckChshScan(const ChshExperiment& experiment, double from, double to,
                                         double step);
// The points θᵢ as Scan takes them (rounded to `decimals` places); the experiment's
// angles are replaced. Throws std::invalid_argument when CheckChshScan finds a problem.
std::vector<ChshScanPoint> ScanChsh(const ChshExperiment& experiment, double from, double to,
                                    double step, int decimals);

}  // namespace zavav
