#include "explore/explore_view.h"

#include <algorithm>
#include <cmath>

#include "explore/random.h"
#include "language/catalogue_words.h"
#include "language/translatable.h"

namespace zavav {

namespace {

double OwnRate(const Experiment& experiment, int set) {
    Experiment alone = experiment;
    alone.setWeights.fill(0);
    alone.setWeights[set] = 1;
    return CheckExperiment(alone, ExploreModel::kSets)
               ? std::nan("")
               : Predict(alone, ExploreModel::kSets).unlikeRate;
}

double DialogRate(const Experiment& experiment, Model model) {
    Experiment e = experiment;
    e.dialog.model = model;
    return CheckExperiment(e, ExploreModel::kDialog) ? std::nan("")
                                                     : Predict(e, ExploreModel::kDialog).unlikeRate;
}

ExploreProof MakeProof(const Experiment& experiment,
                       const std::array<double, kInstructionSetCount>& rates) {
    double sum = 0;
    for (const double w : experiment.setWeights) {
        sum += w;
    }
    ExploreProof proof;
    proof.weight = sum > 0 ? 1 : std::nan("");
    for (int s = 0; s < kInstructionSetCount; ++s) {
        ProofRow& row = proof.rows[s];
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                const bool unlike = InstructionSetTable[s][l] == InstructionSetTable[s][r];
                row.unlike[l * kSettingCount + r] = unlike;
                row.unlikeCount += unlike;
            }
        }
        row.weight = sum > 0 ? experiment.setWeights[s] / sum : std::nan("");
        row.rate = rates[s];
        proof.total += row.weight * row.rate;
    }
    return proof;
}

FloorKind Floor(ExploreModel model, double rate, double bestLocal) {
    if (model == ExploreModel::kSets) {
        return AtLocalBound(rate, bestLocal) ? FloorKind::kAtFloor : FloorKind::kAboveFloor;
    }
    return BelowLocalBound(rate, bestLocal) ? FloorKind::kBelowFloor : FloorKind::kFloor;
}

}  // namespace

ModelReads ReadsOf(ExploreModel model) {
    ModelReads reads;
    reads.angles = model != ExploreModel::kDialog;
    reads.setWeights = model == ExploreModel::kSets;
    reads.dialogChoices = model == ExploreModel::kDialog;
    reads.efficiency = model == ExploreModel::kDetection;
    return reads;
}

double ThetaOf(const std::array<double, kSettingCount>& angles) {
    const double theta = angles[1];
    return angles[0] == 0 && std::abs(angles[2] - 2 * theta) < 1e-9 && theta >= 0 && theta <= 180
               ? theta
               : std::nan("");
}

std::array<double, kSettingCount> AnglesOfTheta(double theta) {
    return {0, theta, 2 * theta};
}

std::array<double, kInstructionSetCount> PresetWeights(WeightPreset preset, int alone,
                                                       uint64_t seed) {
    std::array<double, kInstructionSetCount> weights = {};
    switch (preset) {
        case WeightPreset::kDialog:
            weights = Experiment{}.setWeights;
            for (double& w : weights) {
                w *= kPresetWeight;
            }
            break;
        case WeightPreset::kAll:
            weights.fill(kPresetWeight);
            break;
        case WeightPreset::kRandom: {
            SplitMix64 draws(seed);
            for (double& w : weights) {
                w = static_cast<double>(draws.Next() % (static_cast<uint64_t>(kMaxSetWeight) + 1));
            }
            if (weights == std::array<double, kInstructionSetCount>{}) {
                weights[0] = 1;
            }
            break;
        }
        case WeightPreset::kAlone:
            weights[std::clamp(alone, 0, kInstructionSetCount - 1)] = kPresetWeight;
            break;
    }
    return weights;
}

Rgb PairShade(double rate) {
    const auto mix = [rate](int a, int b) { return static_cast<int>(a + (b - a) * rate + 0.5); };
    return {mix(0xF7, 0x08), mix(0xFB, 0x30), mix(0xFF, 0x6B)};
}

bool PairTextLight(double rate) {
    return rate > 0.5;
}

ExploreView MakeExploreView(const Experiment& experiment, ExploreModel model) {
    ExploreView view;
    view.model = model;
    view.reads = ReadsOf(model);
    view.yourRate = model == ExploreModel::kSets;
    view.theta = ThetaOf(experiment.angles);
    view.refusal = RefuseExperiment(experiment, model);
    view.setRates.fill(std::nan(""));
    if (view.refusal) {
        view.prediction.unlikeRate = std::nan("");
        view.floor = view.refusal->allZero ? FloorKind::kWeightsAllZero : FloorKind::kRefused;
        view.floorRate = std::nan("");
        view.proof = MakeProof(experiment, view.setRates);
        return view;
    }
    const Prediction& p = view.prediction = Predict(experiment, model);
    view.floor = Floor(model, p.unlikeRate, p.bestLocalRate);
    view.floorRate = p.bestLocalRate;
    for (int s = 0; s < kInstructionSetCount; ++s) {
        view.setRates[s] = OwnRate(experiment, s);
    }
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            view.pairShades[l][r] = PairShade(p.pairUnlike[l][r]);
            view.pairTextLight[l][r] = PairTextLight(p.pairUnlike[l][r]);
        }
    }
    view.proof = MakeProof(experiment, view.setRates);
    view.bars = {{
        {BarKind::kShown, p.unlikeRate},
        {BarKind::kFloor, kFloorReference.rate},
        {BarKind::kAllSets, kAllSetsReference.rate},
        {BarKind::kQuantum, kQuantumReference.rate},
        {BarKind::kDialogHidden, DialogRate(experiment, Model::kHidden)},
        {BarKind::kDialogQuantum, DialogRate(experiment, Model::kQuantum)},
    }};
    return view;
}

RateAxisRange CheatRateAxis(std::span<const CheatCurvePoint> curve, double quantumRate) {
    double high = std::isfinite(quantumRate) ? quantumRate : 0;
    for (const CheatCurvePoint& p : curve) {
        high = std::max(high, p.bestCheatRate);
    }
    RateAxisRange axis;
    axis.high = std::clamp(std::ceil(high * 10 + 0.5) / 10, 0.1, 1.0);
    axis.step = axis.high > 0.6 ? 0.2 : 0.1;
    return axis;
}

ChshStanding StandingOf(double s) {
    if (!std::isfinite(s)) {
        return ChshStanding::kRefused;
    }
    const double size = std::abs(s);
    if (size > kChshLocalBound + kLocalBoundTolerance) {
        return ChshStanding::kBeyondLocal;
    }
    return size >= kChshLocalBound - kLocalBoundTolerance ? ChshStanding::kAtLocal
                                                          : ChshStanding::kWithinLocal;
}

HumanText ChshStandingText(ChshStanding standing) {
    switch (standing) {
        case ChshStanding::kBeyondLocal:
            return CatalogueWord(ZAVAV_TRANSLATABLE(
                "ExploreView",
                "|S| > 2：観測方法が自由に選ばれ、検出器が必ず反応するとき、どの局所モデルにも"
                "出せない値です"));
        case ChshStanding::kAtLocal:
            return CatalogueWord(ZAVAV_TRANSLATABLE("ExploreView", "|S| = 2：局所モデルの上限ちょうどです"));
        case ChshStanding::kWithinLocal:
            return CatalogueWord(ZAVAV_TRANSLATABLE("ExploreView", "|S| < 2：局所モデルにも出せる値です"));
        case ChshStanding::kRefused:
            break;
    }
    return {"", ""};
}

HumanText ChshWinRateText() {
    return CatalogueWord(ZAVAV_TRANSLATABLE(
        "ExploreView",
        "勝つ試行の割合 %1（この観測方法の確率では、観測方法が自由に選ばれ、検出器が必ず反応"
        "するとき、局所モデルは多くて %2）"));
}

double ChshThetaOf(const std::array<double, 4>& angles) {
    const double theta = angles[2] - 180;
    if (!(theta >= 0 && theta <= 180)) {
        return std::nan("");
    }
    const std::array<double, 4> family = ChshAnglesOfTheta(theta);
    for (int k = 0; k < 4; ++k) {
        if (!(std::abs(angles[k] - family[k]) < 1e-9)) {
            return std::nan("");
        }
    }
    return theta;
}

ChshView MakeChshView(const ChshExperiment& experiment, ExploreModel model) {
    ChshView view;
    view.model = model;
    view.reads = ReadsOf(model);
    view.theta = ChshThetaOf(experiment.angles);
    view.refusal = RefuseChsh(experiment, model);
    if (view.refusal) {
        view.prediction.s = std::nan("");
        view.gauge = std::nan("");
        view.strategyS.fill(std::nan(""));
        return view;
    }
    const ChshPrediction& p = view.prediction = PredictChsh(experiment, model);
    view.standing = StandingOf(p.s);
    view.gauge = std::clamp(std::abs(p.s), 0.0, kChshGaugeTop);
    view.winsBeyondLocal = p.winRate > p.localWinBound + kLocalBoundTolerance;
    for (int a = 0; a < kChshSettingCount; ++a) {
        for (int b = 0; b < kChshSettingCount; ++b) {
            view.correlationShades[a][b] = PairShade(p.pairUnlike[a][b]);
            view.correlationTextLight[a][b] = PairTextLight(p.pairUnlike[a][b]);
        }
    }
    ChshExperiment alone = experiment;
    for (int n = 0; n < kChshStrategyCount; ++n) {
        alone.strategyWeights.fill(0);
        alone.strategyWeights[n] = 1;
        view.strategyS[n] = PredictChsh(alone, ExploreModel::kSets).s;
    }
    return view;
}

}  // namespace zavav
