#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "explore/chart_scheme.h"
#include "explore/chsh.h"
#include "explore/detection.h"
#include "explore/predict.h"
#include "language/human_words.h"
#include "sim/reference_rates.h"

namespace zavav {

// The explorer's view: every decision between the engine and the screen, made once
// for the desktop window and the page's panel. They look up the words of each kind
// in the one catalogue and put the numbers in; the choice of words is made here.

// What a model reads of the experiment: the tool refuses the other options, the
// window greys the other controls and the page's address leaves them out.
struct ModelReads {
    bool angles = false;         // and the setting weights
    bool setWeights = false;     // the instruction sets' weights
    bool dialogChoices = false;  // the dialog's model, and its set choice
    bool efficiency = false;     // the detectors' efficiency
};
ModelReads ReadsOf(ExploreModel model);

// The message under the rate, about the floor of the instruction sets' mixes.
enum class FloorKind {
    kAtFloor,         // the sets' model at its floor: no mix goes lower
    kAboveFloor,      // the sets' model above it: try lower
    kBelowFloor,      // another model below any mix
    kFloor,           // another model, not below: the floor named
    kWeightsAllZero,  // refused: a set of weights all 0
    kRefused,         // refused otherwise: the engine's English line
};
inline constexpr int kFloorKindCount = 6;
inline constexpr std::array<std::string_view, kFloorKindCount> kFloorKindNames = {
    "at-floor", "above-floor", "below-floor", "floor", "weights-all-zero", "refused"};

// The settings 0, θ and 2θ apart with θ from 0° to 180°: θ; NaN for other angles.
double ThetaOf(const std::array<double, kSettingCount>& angles);
// The angles of θ: 0, θ and 2θ.
std::array<double, kSettingCount> AnglesOfTheta(double theta);

// The strategy's presets: the dialog's own sets, all eight alike, random weights, one
// set alone. Weights sit in the middle of their controls' range 0 to kMaxSetWeight.
enum class WeightPreset { kDialog, kAll, kRandom, kAlone };
inline constexpr double kMaxSetWeight = 100;
inline constexpr double kPresetWeight = 50;
// `alone`: the set of kAlone (0..7); `seed`: the draws of kRandom, whole weights from 0
// to kMaxSetWeight, never all 0.
std::array<double, kInstructionSetCount> PresetWeights(WeightPreset preset, int alone = 0,
                                                       uint64_t seed = 0);

// The shade of a pair's cell at that unlike rate, white at 0 to dark blue at 1, and
// whether its text is light.
Rgb PairShade(double rate);
bool PairTextLight(double rate);

// The proof: each set against each pair (left-right, left major), unlike where the set
// gives both settings the same answer (the right particle answers the opposite of its
// set); the set's weight in the mix and its own rate.
struct ProofRow {
    std::array<bool, kSettingCount* kSettingCount> unlike = {};
    int unlikeCount = 0;
    double weight = 0;  // normalised; NaN when the weights are all 0
    double rate = 0;    // the set alone with the experiment's settings
};
struct ExploreProof {
    std::array<ProofRow, kInstructionSetCount> rows;
    double weight = 0;  // 1, or NaN when the weights are all 0
    double total = 0;   // the mix's rate: the weighted sum of the rows' rates
};

// The comparison's bars, in order: the model shown, the three reference rates, and
// the dialog's two models.
enum class BarKind { kShown, kFloor, kAllSets, kQuantum, kDialogHidden, kDialogQuantum };
inline constexpr int kBarCount = 6;
inline constexpr std::array<std::string_view, kBarCount> kBarKindNames = {
    "shown", "floor", "all-sets", "quantum", "dialog-hidden", "dialog-quantum"};
struct CompareBar {
    BarKind kind = BarKind::kShown;
    double rate = 0;
};

// The short seeded simulation that follows each change of the state, beside the
// prediction: a few milliseconds on one thread, with the seed the user's run would take.
inline constexpr uint64_t kFollowUpTrials = 100000;

// The rate's scale marks these, in order.
inline constexpr std::array<ReferenceRate, 2> kScaleMarks = {kQuantumReference, kFloorReference};

struct ExploreView {
    ExploreModel model = ExploreModel::kSets;
    ModelReads reads;
    std::optional<ExploreRefusal> refusal;  // set: nothing below is predicted
    Prediction prediction;                  // unlikeRate NaN when refused
    bool yourRate = false;                  // the rate is the user's own strategy's
    FloorKind floor = FloorKind::kRefused;
    double floorRate = 0;  // the best local rate the message names
    std::array<double, kInstructionSetCount> setRates = {};  // each set alone
    PairTable<Rgb> pairShades = {};
    PairTable<bool> pairTextLight = {};
    ExploreProof proof;
    std::array<CompareBar, kBarCount> bars = {};
    double theta = 0;  // ThetaOf the angles
};

ExploreView MakeExploreView(const Experiment& experiment, ExploreModel model);

// The detection chart's rate axis, from 0 to `high` with labels `step` apart: whole
// tenths at least half a tenth above the highest line, labels a fifth apart once the
// range is wide.
struct RateAxisRange {
    double high = 1;
    double step = 0.1;
};
RateAxisRange CheatRateAxis(std::span<const CheatCurvePoint> curve, double quantumRate);

// The two-setting experiment's view, made the same way for the window and the page.

// Where S stands against the bounds: beyond every local model (|S| > 2), at the local
// bound, within it.
enum class ChshStanding { kBeyondLocal, kAtLocal, kWithinLocal, kRefused };
inline constexpr int kChshStandingCount = 4;
inline constexpr std::array<std::string_view, kChshStandingCount> kChshStandingNames = {
    "beyond-local", "at-local", "within-local", "refused"};
ChshStanding StandingOf(double s);

// What the lines beside S and the win rate say, in both languages, for every surface.
// The local bounds hold when the settings are chosen freely and every detector fires,
// and both lines say so: the detection model, itself local, passes them by counting
// only some trials. kRefused has no line (the refusal is shown instead).
HumanText ChshStandingText(ChshStanding standing);
// %1 the counted win rate, %2 the most a local model wins with these settings' chances.
HumanText ChshWinRateText();

// The S gauge shows |S| from 0 to 4, the most any table can give (every game won; no
// physics reaches it), with the local bound 2 and Tsirelson's bound 2√2 marked.
inline constexpr double kChshGaugeTop = 4;

// θ of the scan's family (ChshAnglesOfTheta) for angles in it with θ from 0° to 180°;
// NaN for other angles.
double ChshThetaOf(const std::array<double, 4>& angles);

struct ChshView {
    ExploreModel model = ExploreModel::kQuantum;
    ModelReads reads;                       // setWeights: the strategies' weights
    std::optional<ExploreRefusal> refusal;  // set: nothing below is predicted
    ChshPrediction prediction;              // s NaN when refused
    ChshStanding standing = ChshStanding::kRefused;
    double gauge = 0;  // |S| on the gauge, within 0 to kChshGaugeTop; NaN when refused
    // Whether the counted win rate is above the best local one for these settings' chances.
    bool winsBeyondLocal = false;
    // Each correlation's cell, shaded by its chance of unlike spins as the three-setting
    // pairs are.
    ChshTable<Rgb> correlationShades = {};
    ChshTable<bool> correlationTextLight = {};
    // Each strategy alone: its S (±2 for every one of them).
    std::array<double, kChshStrategyCount> strategyS = {};
    double theta = 0;  // ChshThetaOf the angles
};

ChshView MakeChshView(const ChshExperiment& experiment, ExploreModel model);

}  // namespace zavav
