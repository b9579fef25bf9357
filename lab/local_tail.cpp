#include "lab/local_tail.h"

#include "sim/reference_rates.h"
#include "stats/binomial.h"

namespace zavav {

double ThreeSettingLocalTail(uint64_t trials, uint64_t unlike) {
    return BinomialLowerTail(trials, unlike, kFloorReference.rate);
}

Surprise SurpriseOf(Model model, uint64_t trials, uint64_t unlike) {
    Surprise surprise;
    surprise.trials = trials;
    surprise.unlike = unlike;
    if (model != Model::kHidden) {
        surprise.kind = SurpriseKind::kSettingsNotFree;
        return surprise;
    }
    surprise.tail = ThreeSettingLocalTail(trials, unlike);
    return surprise;
}

std::optional<double> DialogRunLocalTail(Model model, const TrialTable& table) {
    uint64_t unlike = 0;
    for (const uint8_t u : table.unlike) {
        unlike += u == 1 ? 1 : 0;
    }
    const Surprise surprise = SurpriseOf(model, kTrialCount, unlike);
    return surprise.kind == SurpriseKind::kTail ? std::optional(surprise.tail) : std::nullopt;
}

std::optional<uint64_t> ThreeSettingTrialsNeeded(double unlikeRate, double certainty) {
    return TrialsNeeded(TailSide::kLower, kFloorReference.rate, unlikeRate, certainty);
}

}  // namespace zavav
