// The two-setting experiment for the page: its state, set by the page's controls, and
// its prediction and seeded simulation, each given as the JSON that `zavav-cli explore
// chsh` prints for the same options.
#include <emscripten/emscripten.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "explore/chsh.h"
#include "explore/explore_json.h"
#include "explore/explore_view.h"
#include "numbers/read_number.h"
#include "web/binding.h"

namespace zavav {
namespace {

// The simulation's trials, as the page takes them.
constexpr uint64_t kMinChshTrials = 1;
constexpr uint64_t kMaxChshTrials = 1000000000;

struct ChshState {
    ExploreModel model = ExploreModel::kQuantum;
    ChshExperiment experiment;
    uint64_t trials = 1000000;
    uint64_t seed = 0;
};

ChshState& Chsh() {
    static ChshState state;
    return state;
}

bool InChshRange(int index, int count) {
    return index >= 0 && index < count;
}

int ReadChshWhole(uint64_t min, uint64_t max, uint64_t& into) {
    const std::string why = ReadWholeNumber(TextIn(), min, max, into);
    return why.empty() ? 0 : GiveRefusal(why);
}

// The state's refusal in the engine's English, or empty.
std::string ChshRefusal() {
    return CheckChsh(Chsh().experiment, Chsh().model).value_or("");
}

}  // namespace
}  // namespace zavav

using namespace zavav;

extern "C" {

// The model by its place in the explorer's list of models (the dialog's is refused by
// the check).
EMSCRIPTEN_KEEPALIVE void zavav_chsh_set_model(int place) {
    Chsh().model = static_cast<ExploreModel>(InChshRange(place, kExploreModelCount) ? place : 0);
}

// Angle k of A0, A1, B0, B1.
EMSCRIPTEN_KEEPALIVE void zavav_chsh_set_angle(int k, double angle) {
    if (InChshRange(k, 4)) {
        Chsh().experiment.angles[k] = angle;
    }
}

// Angle k (0 to 3) as typed in its box, read as the tool reads --angles: 0 when it is
// the angle now, else the size of why not (GiveRefusal). A refused angle is no angle:
// the view refuses the state, so no S of an earlier angle stays shown.
EMSCRIPTEN_KEEPALIVE int zavav_chsh_read_angle(int k) {
    double angle = 0;
    const std::string why = ReadDecimalNumber(TextIn(), -DBL_MAX, DBL_MAX, angle);
    zavav_chsh_set_angle(k, why.empty() ? angle : std::nan(""));
    return why.empty() ? 0 : GiveRefusal(why);
}

// How often a side (0: left, 1: right) takes a setting: its relative weight.
EMSCRIPTEN_KEEPALIVE void zavav_chsh_set_setting_weight(int side, int setting, double weight) {
    if (InChshRange(side, 2) && InChshRange(setting, kChshSettingCount)) {
        (side == 0 ? Chsh().experiment.leftWeights : Chsh().experiment.rightWeights)[setting] =
            weight;
    }
}

// Strategy n (0 to 15) of the local model's mix.
EMSCRIPTEN_KEEPALIVE void zavav_chsh_set_strategy_weight(int n, double weight) {
    if (InChshRange(n, kChshStrategyCount)) {
        Chsh().experiment.strategyWeights[n] = weight;
    }
}

EMSCRIPTEN_KEEPALIVE void zavav_chsh_set_efficiency(double efficiency) {
    Chsh().experiment.efficiency = efficiency;
}

// The state as the page's controls show it.
EMSCRIPTEN_KEEPALIVE int zavav_chsh_model() {
    return static_cast<int>(Chsh().model);
}

EMSCRIPTEN_KEEPALIVE double zavav_chsh_angle(int k) {
    return InChshRange(k, 4) ? Chsh().experiment.angles[k] : 0;
}

EMSCRIPTEN_KEEPALIVE double zavav_chsh_efficiency() {
    return Chsh().experiment.efficiency;
}

// The two-setting view of the state (ChshViewJson): S and where it stands, the gauge,
// the correlations' shades; a refused state's line in place of its figures.
EMSCRIPTEN_KEEPALIVE int zavav_chsh_view() {
    const ChshState& s = Chsh();
    return GiveText(ChshViewJson(MakeChshView(s.experiment, s.model)));
}

// The simulation's trials (1 to 10^9) and seed (any 64-bit number) from the in-box: 0,
// or the size of why not in the number reader's words.
EMSCRIPTEN_KEEPALIVE int zavav_chsh_read_trials() {
    return ReadChshWhole(kMinChshTrials, kMaxChshTrials, Chsh().trials);
}

EMSCRIPTEN_KEEPALIVE int zavav_chsh_read_seed() {
    const std::string why = ReadSeed(TextIn(), SeedWidth::kExplorer, Chsh().seed);
    return why.empty() ? 0 : GiveRefusal(why);
}

// The prediction as `zavav-cli explore chsh predict --json` prints it: its size; or
// the engine's line refusing the state: minus its size.
EMSCRIPTEN_KEEPALIVE int zavav_chsh_predict() {
    if (std::string why = ChshRefusal(); !why.empty()) {
        return -GiveText(std::move(why));
    }
    const ChshState& s = Chsh();
    return GiveText(
        ChshPredictionJson({s.experiment, s.model, PredictChsh(s.experiment, s.model)}));
}

// The seeded simulation on this thread, as `zavav-cli explore chsh simulate --json`
// prints it for the same trials and seed, or the refusal as zavav_chsh_predict gives it.
EMSCRIPTEN_KEEPALIVE int zavav_chsh_simulate() {
    if (std::string why = ChshRefusal(); !why.empty()) {
        return -GiveText(std::move(why));
    }
    const ChshState& s = Chsh();
    ChshSimulationRequest request;
    request.experiment = s.experiment;
    request.model = s.model;
    request.trials = s.trials;
    request.seed = s.seed;
    request.threads = 1;
    ChshSimulationReport report{{s.experiment, s.model, PredictChsh(s.experiment, s.model)}, {}};
    SimulateChsh(request, report.counts);
    return GiveText(ChshSimulationJson(report));
}

}  // extern "C"
