// What the page's evidence panel and its luck worker call: the records and Delft's
// table as `zavav-cli evidence --json` and the evidence view give them, luck's chart at
// a number of trials, and luck's histogram of S run in parts so that the worker can
// tell its progress between them.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "evidence/evidence_json.h"
#include "evidence/evidence_view.h"
#include "evidence/experiments.h"
#include "explore/chsh.h"
#include "numbers/read_number.h"
#include "web/binding.h"
#include "web/page_address.h"

namespace zavav {
namespace {

// Each part of luck's histogram takes about this many trials: a fraction of a second,
// so that progress moves and a stop is heard soon.
constexpr uint64_t kLuckPartTrials = 2000000;

const EvidenceTable& Table() {
    static const EvidenceTable table = MakeEvidenceTable();
    return table;
}

// The histogram under way: its request, the runs so far summed bin by bin.
struct LuckState {
    ChshLuckRequest request;
    uint64_t partRuns = 1;
    ChshLuck sum;
};

LuckState& Luck() {
    static LuckState state;
    return state;
}

uint64_t g_luckSeed = 0;

}  // namespace
}  // namespace zavav

using namespace zavav;

extern "C" {

// The records as `zavav-cli evidence --json` prints them; returns the size.
EMSCRIPTEN_KEEPALIVE int zavav_evidence_records() {
    return GiveText(EvidenceJson());
}

// What the records say for people, in the records' order, in both languages:
// [{place: {ja, en}, pKind: {ja, en}}].
EMSCRIPTEN_KEEPALIVE int zavav_evidence_record_words() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ExperimentRecord& r : Experiments()) {
        const HumanText kind = PKindText(r.published.pKind);
        list.push_back({{"place", {{"ja", r.place.ja}, {"en", r.place.en}}},
                        {"pKind", {{"ja", kind.ja}, {"en", kind.en}}}});
    }
    return GiveText(list.dump());
}

// Delft's table worked out line by line (EvidenceTableJson).
EMSCRIPTEN_KEEPALIVE int zavav_evidence_table() {
    return GiveText(EvidenceTableJson(Table()));
}

// Luck's chart at a number of trials (LuckChartJson); choice k of kLuckTrialChoices.
EMSCRIPTEN_KEEPALIVE int zavav_evidence_luck_chart(int k) {
    const size_t choice = std::clamp<size_t>(k, 0, kLuckTrialChoices.size() - 1);
    return GiveText(LuckChartJson(MakeLuckChart(Table(), kLuckTrialChoices[choice])));
}

EMSCRIPTEN_KEEPALIVE int zavav_evidence_luck_choice_count() {
    return static_cast<int>(kLuckTrialChoices.size());
}

EMSCRIPTEN_KEEPALIVE double zavav_evidence_luck_choice(int k) {
    return static_cast<double>(
        kLuckTrialChoices[std::clamp<size_t>(k, 0, kLuckTrialChoices.size() - 1)]);
}

// The step between an axis' labels over a span, at most `most` of them (NiceStep).
EMSCRIPTEN_KEEPALIVE double zavav_evidence_nice_step(double span, int most) {
    return NiceStep(span, most);
}

// A chance as every screen writes it (ChanceText): its size in the out-box.
EMSCRIPTEN_KEEPALIVE int zavav_evidence_chance_text(double chance) {
    return GiveText(ChanceText(chance));
}

// A paper's chance as it published it (PublishedChanceText): its size in the out-box.
EMSCRIPTEN_KEEPALIVE int zavav_evidence_published_text(double chance) {
    return GiveText(PublishedChanceText(chance));
}

// Record k's published S with its error as the paper gives them (PublishedSText); its
// size in the out-box, 0 for a record without S.
EMSCRIPTEN_KEEPALIVE int zavav_evidence_published_s_text(int k) {
    const auto records = Experiments();
    if (k < 0 || static_cast<size_t>(k) >= records.size()) {
        return 0;
    }
    return GiveText(PublishedSText(records[k].published));
}

// The address's fragment in the in-box: the place of its luck trials among the choices,
// or −1 when it does not ask for the panel. What cannot be read the page's own reading
// of the address reports.
EMSCRIPTEN_KEEPALIVE int zavav_evidence_address() {
    const PageAddress address = ReadPageAddress(TextIn());
    if (!address.evidenceTrials) {
        return -1;
    }
    return static_cast<int>(
        std::find(kLuckTrialChoices.begin(), kLuckTrialChoices.end(), *address.evidenceTrials) -
        kLuckTrialChoices.begin());
}

// Luck's seed from the in-box (any 64-bit number): 0, or the size of why not
// (GiveRefusal).
EMSCRIPTEN_KEEPALIVE int zavav_evidence_read_seed() {
    const std::string why = ReadSeed(TextIn(), SeedWidth::kExplorer, g_luckSeed);
    return why.empty() ? 0 : GiveRefusal(why);
}

// Starts luck's histogram for runs of choice k's trials, of the eight strategies or
// (memory 1) of the model with memory, the page's budget of trials in all, from the seed
// read last; returns the runs it will take. The parts run the
// request's runs in order (firstRun), so that the whole is what the desktop's runs of
// that seed begin with, however the page is told of its progress.
EMSCRIPTEN_KEEPALIVE double zavav_evidence_luck_start(int k, int memory) {
    LuckState& s = Luck();
    const size_t choice = std::clamp<size_t>(k, 0, kLuckTrialChoices.size() - 1);
    s.request = MakeLuckRequest(Table(), kLuckTrialChoices[choice], kPageLuckBudget, g_luckSeed,
                                memory != 0);
    s.request.threads = 1;
    s.partRuns = std::max<uint64_t>(1, kLuckPartTrials / s.request.trialsPerRun);
    s.sum = {};
    s.sum.trialsPerRun = s.request.trialsPerRun;
    s.sum.binWidth = s.request.binWidth;
    s.sum.seed = g_luckSeed;
    s.sum.memory = s.request.memory;
    return static_cast<double>(s.request.runs);
}

// Runs the next part; returns the runs done so far (all of them: the histogram is whole).
EMSCRIPTEN_KEEPALIVE double zavav_evidence_luck_step() {
    LuckState& s = Luck();
    if (s.sum.runs >= s.request.runs) {
        return static_cast<double>(s.sum.runs);
    }
    ChshLuckRequest part = s.request;
    part.runs = std::min(s.partRuns, s.request.runs - s.sum.runs);
    part.firstRun = s.sum.runs;
    ChshLuck luck;
    SimulateChshLuck(part, luck);
    if (s.sum.bins.size() < luck.bins.size()) {
        s.sum.bins.resize(luck.bins.size());
    }
    for (size_t b = 0; b < luck.bins.size(); ++b) {
        s.sum.bins[b] += luck.bins[b];
    }
    s.sum.runs += luck.runs;
    s.sum.undefined += luck.undefined;
    s.sum.atLeastMark += luck.atLeastMark;
    return static_cast<double>(s.sum.runs);
}

// The histogram of the runs so far (LuckHistogramJson), with the experiment's S marked.
EMSCRIPTEN_KEEPALIVE int zavav_evidence_luck_histogram() {
    return GiveText(LuckHistogramJson(MakeLuckHistogram(Luck().sum, Table().s)));
}

}  // extern "C"
