// What the page's explorer panel and its simulation worker call: the explorer's state,
// its prediction, angle scan and seeded simulation, each given as the JSON that
// `zavav-cli explore` prints for the same options, so that the page and the tool
// cannot tell different stories. The state comes from the page's controls (setters)
// or from its address (the page's one address reader).
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "explore/explore_json.h"
#include "explore/explore_view.h"
#include "explore/predict.h"
#include "explore/simulate.h"
#include "numbers/read_number.h"
#include "web/binding.h"
#include "web/page_address.h"

namespace zavav {
namespace {

// The panel's angle scan: 0° to 180° by 1°, as the desktop window draws it.
constexpr double kScanTo = 180;
constexpr double kScanStep = 1;
constexpr int kScanDecimals = 0;  // of its start and step
// The panel's chart of the best cheat: η by 0.02 from 0 to 1 and the threshold, as the
// desktop window draws it.
constexpr int kCheatPoints = 51;
// The panel's trials, as the desktop window takes them.
constexpr uint64_t kMinTrials = 1000;
constexpr uint64_t kMaxTrials = 1000000000;

struct ExploreState {
    ExploreModel model = ExploreModel::kSets;
    Experiment experiment;
    uint64_t trials = 1000000;
    uint64_t seed = 0;
    // The last angle scan asked for.
    std::vector<ScanPoint> scan;
    // The last best cheat's curve asked for, with its threshold and the singlet's rate.
    std::vector<CheatCurvePoint> cheatCurve;
    double threshold = NAN;
    double quantumRate = NAN;
};

ExploreState& State() {
    static ExploreState state;
    return state;
}

ExploreSetup Setup() {
    const ExploreState& s = State();
    return {s.experiment, s.model, Predict(s.experiment, s.model)};
}

bool InRange(int index, int count) {
    return index >= 0 && index < count;
}

// A whole number typed on the page, read from the in-box: 0, or the size of why not.
int ReadWhole(uint64_t min, uint64_t max, uint64_t& into) {
    const std::string why = ReadWholeNumber(TextIn(), min, max, into);
    return why.empty() ? 0 : GiveRefusal(why);
}

}  // namespace
}  // namespace zavav

using namespace zavav;

extern "C" {

// Reads the address's fragment in the in-box into the state: the explorer's parts it
// holds, and for the dialog model the run's model and sets. Returns 1 when it names an
// explorer model, else 0 (the state keeps its other parts all the same). What cannot
// be read the page's own reading of the address reports.
EMSCRIPTEN_KEEPALIVE int zavav_explore_address() {
    ExploreState& s = State();
    const PageAddress address = ReadPageAddress(TextIn());
    s.model = address.explore.value_or(s.model);
    Experiment& e = s.experiment;
    e.setWeights = address.setWeights.value_or(e.setWeights);
    e.angles = address.angles.value_or(e.angles);
    e.leftWeights = address.leftWeights.value_or(e.leftWeights);
    e.rightWeights = address.rightWeights.value_or(e.rightWeights);
    e.efficiency = address.efficiency.value_or(e.efficiency);
    e.dialog.model = address.model.value_or(e.dialog.model);
    e.dialog.sets = address.sets.value_or(e.dialog.sets);
    return address.explore.has_value();
}

// The state, for the page's controls. The model is its place in the engine's list.
EMSCRIPTEN_KEEPALIVE int zavav_explore_model() {
    return static_cast<int>(State().model);
}

EMSCRIPTEN_KEEPALIVE double zavav_explore_weight(int set) {
    return InRange(set, kInstructionSetCount) ? State().experiment.setWeights[set] : NAN;
}

EMSCRIPTEN_KEEPALIVE double zavav_explore_angle(int setting) {
    return InRange(setting, kSettingCount) ? State().experiment.angles[setting] : NAN;
}

// How often a side (0: left, 1: right) takes a setting: its relative weight.
EMSCRIPTEN_KEEPALIVE double zavav_explore_setting_weight(int side, int setting) {
    const Experiment& e = State().experiment;
    return InRange(side, 2) && InRange(setting, kSettingCount)
               ? (side == 0 ? e.leftWeights : e.rightWeights)[setting]
               : NAN;
}

EMSCRIPTEN_KEEPALIVE double zavav_explore_efficiency() {
    return State().experiment.efficiency;
}

// What the controls hold. Values are checked as a whole by zavav_explore_check.
EMSCRIPTEN_KEEPALIVE void zavav_explore_set_model(int place) {
    State().model = static_cast<ExploreModel>(InRange(place, kExploreModelCount) ? place : 0);
}

EMSCRIPTEN_KEEPALIVE void zavav_explore_set_weight(int set, double weight) {
    if (InRange(set, kInstructionSetCount)) {
        State().experiment.setWeights[set] = weight;
    }
}

EMSCRIPTEN_KEEPALIVE void zavav_explore_set_angle(int setting, double angle) {
    if (InRange(setting, kSettingCount)) {
        State().experiment.angles[setting] = angle;
    }
}

EMSCRIPTEN_KEEPALIVE void zavav_explore_set_setting_weight(int side, int setting, double weight) {
    Experiment& e = State().experiment;
    if (InRange(side, 2) && InRange(setting, kSettingCount)) {
        (side == 0 ? e.leftWeights : e.rightWeights)[setting] = weight;
    }
}

EMSCRIPTEN_KEEPALIVE void zavav_explore_set_efficiency(double efficiency) {
    State().experiment.efficiency = efficiency;
}

// The dialog model's choices: places of the page's radio buttons (web/binding.h).
EMSCRIPTEN_KEEPALIVE void zavav_explore_set_dialog(int model, int sets) {
    State().experiment.dialog = ChoicesAt(model, sets);
}

// The strategy's presets (explore/explore_view.h): the place of WeightPreset, the set
// of the one-set preset, and the random preset's draws.
EMSCRIPTEN_KEEPALIVE void zavav_explore_preset(int preset, int alone, double seed) {
    const int place = InRange(preset, static_cast<int>(WeightPreset::kAlone) + 1) ? preset : 0;
    State().experiment.setWeights =
        PresetWeights(static_cast<WeightPreset>(place), alone, static_cast<uint64_t>(seed));
}

// The angles' preset, and the settings θ apart.
EMSCRIPTEN_KEEPALIVE void zavav_explore_preset_angles() {
    State().experiment.angles = Experiment{}.angles;
}

EMSCRIPTEN_KEEPALIVE void zavav_explore_set_theta(double theta) {
    State().experiment.angles = AnglesOfTheta(theta);
}

// The explorer's view of the state as JSON (ExploreViewJson): what the panel shows and
// in which words, decided as the desktop window decides it. Returns its size.
EMSCRIPTEN_KEEPALIVE int zavav_explore_view() {
    return GiveText(ExploreViewJson(MakeExploreView(State().experiment, State().model)));
}

// The prediction as `zavav-cli explore predict --json` prints it; the state must pass
// the check. Returns the size of the JSON in the out-box.
EMSCRIPTEN_KEEPALIVE int zavav_explore_predict() {
    return GiveText(PredictionJson(Setup()));
}

// A set's answer (0: ↑, 1: ↓) at a setting, as the table picture's legend draws it.
EMSCRIPTEN_KEEPALIVE int zavav_explore_answer(int set, int setting) {
    return InRange(set, kInstructionSetCount) && InRange(setting, kSettingCount)
               ? InstructionSetTable[set][setting]
               : 0;
}

// The angle scan of the state's setting weights, as `zavav-cli explore scan --json`
// prints it for --from 0 --to 180 --step 1; without points where the scan cannot take
// the weights (a side's all 0 under the dialog's model, which reads none of them).
EMSCRIPTEN_KEEPALIVE int zavav_explore_scan() {
    ScanReport report;
    report.setup = Setup();
    report.from = 0;
    report.to = kScanTo;
    report.step = kScanStep;
    if (!CheckScan(State().experiment, report.from, report.to, report.step)) {
        report.points =
            Scan(State().experiment, report.from, report.to, report.step, kScanDecimals);
    }
    State().scan = report.points;
    return GiveText(ScanJson(report));
}

// Whether the singlet breaks the local bound at a point of the last scan: 1 or 0.
EMSCRIPTEN_KEEPALIVE int zavav_explore_breaks(int point) {
    const std::vector<ScanPoint>& scan = State().scan;
    return InRange(point, static_cast<int>(scan.size())) && BreaksLocalBound(scan[point]);
}

// The degrees between the angle axis's ticks on the scan's chart, by the desktop
// charts' rule.
EMSCRIPTEN_KEEPALIVE double zavav_explore_scan_tick() {
    return ScanTickInterval(0, kScanTo);
}

// The rate axis of the last scan's chart, by the desktop chart's rule, as JSON in the
// out-box: {low, high, step}, its ends and the step of its labels; returns its size.
EMSCRIPTEN_KEEPALIVE int zavav_explore_scan_axis() {
    const RateRange range = ScanRateRange(State().scan);
    char json[128];
    std::snprintf(json, sizeof json, "{\"low\":%.17g,\"high\":%.17g,\"step\":%.17g}", range.low,
                  range.high, RateTickStep(range));
    return GiveText(json);
}

// The explorer's figures' colours, the desktop's own, as JSON of CSS colours in the
// out-box: {quantum, local, reference, breaks, cheat, threshold, mark, settings: [3]};
// returns its size.
EMSCRIPTEN_KEEPALIVE int zavav_explore_colours() {
    const auto entry = [](const char* name, Rgb rgb, int alpha = 255) {
        return std::string("\"") + name + "\":\"" + CssColour(rgb, alpha) + "\",";
    };
    std::string json = "{" + entry("quantum", kQuantumRgb) + entry("local", kLocalRgb) +
                       entry("reference", kReferenceBarRgb) +
                       entry("breaks", kBreakRgb, kBreakAlpha) + entry("cheat", kCheatRgb) +
                       entry("threshold", kThresholdRgb) + entry("mark", kMarkRgb) +
                       "\"settings\":[";
    for (const Rgb& rgb : kSettingRgb) {
        json += std::string(&rgb == kSettingRgb ? "" : ",") + "\"" + CssColour(rgb) + "\"";
    }
    return GiveText(json + "]}");
}

// The detection model's best cheat for the state's angles and setting weights, for
// the panel's chart: computes r*(η) from η = 0 to 1 (BestCheatCurve), the threshold
// and the singlet's rate, and returns the curve's points; 0 when the state cannot be
// put to the detection model. The points are read one by one below.
EMSCRIPTEN_KEEPALIVE int zavav_explore_cheat_curve() {
    ExploreState& s = State();
    Experiment e = s.experiment;
    s.cheatCurve.clear();
    s.threshold = NAN;
    s.quantumRate = NAN;
    if (CheckExperiment(e, ExploreModel::kDetection)) {
        return 0;
    }
    s.cheatCurve = BestCheatCurve(e, kCheatPoints);
    s.threshold = DetectionThreshold(e);
    s.quantumRate = Predict(e, ExploreModel::kQuantum).unlikeRate;
    return static_cast<int>(s.cheatCurve.size());
}

EMSCRIPTEN_KEEPALIVE double zavav_explore_cheat_efficiency(int point) {
    const std::vector<CheatCurvePoint>& curve = State().cheatCurve;
    return InRange(point, static_cast<int>(curve.size())) ? curve[point].efficiency : NAN;
}

EMSCRIPTEN_KEEPALIVE double zavav_explore_cheat_rate(int point) {
    const std::vector<CheatCurvePoint>& curve = State().cheatCurve;
    return InRange(point, static_cast<int>(curve.size())) ? curve[point].bestCheatRate : NAN;
}

// The floor with every pair of settings counted equally often; NaN at η = 0.
EMSCRIPTEN_KEEPALIVE double zavav_explore_cheat_equal_share_rate(int point) {
    const std::vector<CheatCurvePoint>& curve = State().cheatCurve;
    return InRange(point, static_cast<int>(curve.size())) ? curve[point].equalShareCheatRate : NAN;
}

EMSCRIPTEN_KEEPALIVE double zavav_explore_cheat_quantum() {
    return State().quantumRate;
}

EMSCRIPTEN_KEEPALIVE double zavav_explore_threshold() {
    return State().threshold;
}

// The rate axis of the best cheat's chart, by the desktop chart's rule: its top and the
// step of its labels.
EMSCRIPTEN_KEEPALIVE double zavav_explore_cheat_axis_high() {
    return CheatRateAxis(State().cheatCurve, State().quantumRate).high;
}

EMSCRIPTEN_KEEPALIVE double zavav_explore_cheat_axis_step() {
    return CheatRateAxis(State().cheatCurve, State().quantumRate).step;
}

// The threshold as the explorer writes it ("5/6", else three decimals; "-" before a
// curve), in the out-box; returns its size.
EMSCRIPTEN_KEEPALIVE int zavav_explore_threshold_text() {
    const double threshold = State().threshold;
    return GiveText(std::isfinite(threshold) ? SimpleFraction(threshold, 12, 3) : "-");
}

// The address's fragment of the state: the model and the parts it reads.
EMSCRIPTEN_KEEPALIVE int zavav_explore_link() {
    return GiveText(ExploreAddressFragment(State().model, State().experiment));
}

// Read the simulation's trials (1000 to 10^9) and seed (any 64-bit number) from the
// in-box: 0, or the size of why not in the number reader's words (GiveRefusal).
EMSCRIPTEN_KEEPALIVE int zavav_explore_read_trials() {
    return ReadWhole(kMinTrials, kMaxTrials, State().trials);
}

EMSCRIPTEN_KEEPALIVE int zavav_explore_read_seed() {
    const std::string why = ReadSeed(TextIn(), SeedWidth::kExplorer, State().seed);
    return why.empty() ? 0 : GiveRefusal(why);
}

// The trials of the short simulation that follows each change, as the desktop window
// runs it.
EMSCRIPTEN_KEEPALIVE double zavav_explore_follow_up_trials() {
    return static_cast<double>(kFollowUpTrials);
}

// The seeded simulation of the state, on this thread, as `zavav-cli explore simulate
// --json` prints it for the same trials and seed. Returns the JSON's size.
EMSCRIPTEN_KEEPALIVE int zavav_explore_simulate() {
    const ExploreState& s = State();
    SimulationRequest request;
    request.experiment = s.experiment;
    request.model = s.model;
    request.trials = s.trials;
    request.seed = s.seed;
    request.threads = 1;
    SimulationReport report{Setup(), s.trials, s.seed, {}};
    Simulate(request, report.counts);
    return GiveText(SimulationJson(report));
}

}  // extern "C"
