#include "explore/predict.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "explore/detection.h"
#include "explore/dialog_prediction.h"
#include "explore/physics.h"

namespace zavav {

namespace {

// The chances of the spins (left, right; 0 is ↑) of a counted trial with settings
// (l, r), each model as its definition says; their sum is the chance that such a trial
// is counted (1 but with detection).
using SpinChances = double[2][2];

// The singlet, by the Born rule: P(x, y) = (1 − s(x) s(y) cos Δ) / 4 with s(↑) = +1,
// s(↓) = −1, i.e. correlation −cos Δ.
void QuantumSpins(const Experiment& e, int l, int r, SpinChances& p) {
    const double cosDelta = CosBetween(e.angles[l], e.angles[r]);
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            const double sign = x == y ? 1 : -1;
            p[x][y] = (1 - sign * cosDelta) / 4;
        }
    }
}

// The left side tosses a fair coin; the right one, told the left setting and spin,
// answers unlike with chance cos²(Δ/2).
void SignallingSpins(const Experiment& e, int l, int r, SpinChances& p) {
    const double unlike = UnlikeChance(e.angles[l], e.angles[r]);
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            p[x][y] = 0.5 * (x != y ? unlike : 1 - unlike);
        }
    }
}

void AddSet(int set, int l, int r, double chance, SpinChances& p) {
    const int x = InstructionSetTable[set][l];
    const int y = 1 - InstructionSetTable[set][r];
    p[x][y] += chance;
}

// The source, told both settings, picks a set whose answers for them are equal with
// chance cos²(Δ/2) (always with equal settings), else one whose answers differ, each
// set of the chosen kind alike.
void SourceAwareSpins(const Experiment& e, int l, int r, SpinChances& p) {
    const double unlike = UnlikeChance(e.angles[l], e.angles[r]);
    int equalSets = 0;
    for (int s = 0; s < kInstructionSetCount; ++s) {
        equalSets += InstructionSetTable[s][l] == InstructionSetTable[s][r];
    }
    const int otherSets = kInstructionSetCount - equalSets;
    for (int s = 0; s < kInstructionSetCount; ++s) {
        const bool equal = InstructionSetTable[s][l] == InstructionSetTable[s][r];
        const double chance = equal ? unlike / equalSets : (1 - unlike) / otherSets;
        if (chance > 0) {
            AddSet(s, l, r, chance, p);
        }
    }
}

void SetsSpins(const Experiment& e, int l, int r, SpinChances& p) {
    double sum = 0;
    for (double w : e.setWeights) {
        sum += w;
    }
    for (int s = 0; s < kInstructionSetCount; ++s) {
        AddSet(s, l, r, e.setWeights[s] / sum, p);
    }
}

// The best local cheat's parts (explore/detection.h): a trial is counted when both
// answers are clicks.
void DetectionSpins(const std::vector<CheatPart>& parts, int l, int r, SpinChances& p) {
    for (const CheatPart& part : parts) {
        if (part.left[l] != kNoClick && part.right[r] != kNoClick) {
            p[part.left[l]][part.right[r]] += part.weight;
        }
    }
}

Prediction PredictFromSpins(const Experiment& e, ExploreModel model) {
    Prediction p;
    if (model == ExploreModel::kDetection) {
        DetectionCheat cheat = BestDetectionCheat(e);
        p.threshold = cheat.threshold;
        p.bestCheatRate = cheat.bestCheatRate;
        p.equalShareCheatRate = cheat.equalShareCheatRate;
        p.fakesQuantumTable = cheat.fakesQuantumTable;
        p.cheat = std::move(cheat.parts);
    }
    p.leftSettings = NormalisedSettingWeights(e.leftWeights);
    p.rightSettings = NormalisedSettingWeights(e.rightWeights);
    PairTable<double> chosen;  // how often each pair is chosen, counted or not
    PairTable<double> countedMass;
    double unlikeMass = 0;
    p.counted = 0;
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            SpinChances spins = {};
            switch (model) {
                case ExploreModel::kQuantum:
                    QuantumSpins(e, l, r, spins);
                    break;
                case ExploreModel::kSets:
                    SetsSpins(e, l, r, spins);
                    break;
                case ExploreModel::kSignalling:
                    SignallingSpins(e, l, r, spins);
                    break;
                case ExploreModel::kSourceAware:
                    SourceAwareSpins(e, l, r, spins);
                    break;
                case ExploreModel::kDetection:
                    DetectionSpins(p.cheat, l, r, spins);
                    break;
                case ExploreModel::kDialog:
                    break;
            }
            const double counted = spins[0][0] + spins[0][1] + spins[1][0] + spins[1][1];
            const double unlike = spins[0][1] + spins[1][0];
            const double nan = std::numeric_limits<double>::quiet_NaN();
            p.pairUnlike[l][r] = counted > 0 ? unlike / counted : nan;
            p.leftUp[l][r] = counted > 0 ? (spins[0][0] + spins[0][1]) / counted : nan;
            p.rightUp[l][r] = counted > 0 ? (spins[0][0] + spins[1][0]) / counted : nan;
            chosen[l][r] = p.leftSettings[l] * p.rightSettings[r];
            countedMass[l][r] = chosen[l][r] * counted;
            p.counted += countedMass[l][r];
            unlikeMass += chosen[l][r] * unlike;
        }
    }
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            p.pairProbability[l][r] = p.counted > 0 ? countedMass[l][r] / p.counted : 0;
        }
    }
    p.unlikeRate =
        p.counted > 0 ? unlikeMass / p.counted : std::numeric_limits<double>::quiet_NaN();
    BestLocal(chosen, p.bestLocalRate, p.bestLocalSets);
    return p;
}

}  // namespace

void BestLocal(const PairTable<double>& pairChances, double& rate, std::vector<int>& sets) {
    double rates[kInstructionSetCount];
    for (int s = 0; s < kInstructionSetCount; ++s) {
        rates[s] = 0;
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                // Unlike spins exactly when the set's answers for the two settings agree.
                if (InstructionSetTable[s][l] == InstructionSetTable[s][r]) {
                    rates[s] += pairChances[l][r];
                }
            }
        }
    }
    rate = *std::min_element(rates, rates + kInstructionSetCount);
    sets.clear();
    for (int s = 0; s < kInstructionSetCount; ++s) {
        // Equal rates may differ in the last bits by the order of their sums.
        if (rates[s] <= rate + 1e-12) {
            sets.push_back(s);
        }
    }
}

Prediction Predict(const Experiment& experiment, ExploreModel model) {
    if (auto problem = CheckExperiment(experiment, model)) {
        throw std::invalid_argument(*problem);
    }
    if (model == ExploreModel::kDialog) {
        return PredictDialog(experiment.dialog);
    }
    return PredictFromSpins(experiment, model);
}

std::vector<ScanPoint> Scan(const Experiment& experiment, double from, double to, double step,
                            int decimals) {
    if (auto problem = CheckScan(experiment, from, to, step)) {
        throw std::invalid_argument(*problem);
    }
    const uint64_t count = ScanPointCount(from, to, step);
    std::vector<ScanPoint> points(count);
    Experiment e = experiment;
    for (uint64_t i = 0; i < count; ++i) {
        const double theta = ScanTheta(from, to, step, i, decimals);
        e.angles = {0, theta, 2 * ReducedDegrees(theta)};
        const Prediction p = PredictFromSpins(e, ExploreModel::kQuantum);
        points[i] = {theta, p.unlikeRate, p.bestLocalRate};
    }
    return points;
}

double ScanTickInterval(double from, double to) {
    constexpr int kMostTicks = 12;
    double interval = 15;
    // Doubling ends: an infinite interval leaves at most one multiple (0) in any range.
    while (std::floor(to / interval) - std::ceil(from / interval) + 1 > kMostTicks) {
        interval *= 2;
    }
    return interval;
}

}  // namespace zavav
