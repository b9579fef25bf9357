#include "explore/dialog_prediction.h"

#include <algorithm>
#include <vector>

#include "sim/draws.h"
#include "sim/trial_table.h"

namespace zavav {

namespace {

// The dialog's run, as sim/draws.cpp and sim/spin_models.cpp define it, with each
// 15-bit draw independent and uniform over 0..32767:
// - every draw kind rotates its buckets by one step at its 100th, 200th, ... draw
//   (the rotation applies to that draw already), its counter local to the call;
// - the settings: bucket v of SettingBucket, then (v + offset) mod 3; the left and
//   right draws of trial j both have offset ((j + 1) / 100) mod 3;
// - the sets: bucket v of CommonBucket, then (v + offset) mod 8 at the draw's own
//   index t, offset ((t + 1) / 100) mod 8; with the sets excluded, a draw giving set 0
//   or 4 is drawn again (its index still counts), so trial j's set comes from a random
//   draw index, followed here draw by draw;
// - the stand-in's spins: draws 2j (left) and 2j + 1 (right), each SpinBit flipped
//   when ((t + 1) / 100) is odd; a trial with equal settings and like spins then has
//   its right setting moved on by one.
// The bucket sizes are counted from sim/'s own functions.
constexpr int kRotateEvery = 100;
constexpr int kDrawValues = 32768;

struct DrawShares {
    double setting[kSettingCount] = {};
    double common[kInstructionSetCount] = {};
    double spinOne = 0;
};

DrawShares CountDrawShares() {
    DrawShares d;
    for (int v = 0; v < kDrawValues; ++v) {
        d.setting[SettingBucket(v)] += 1.0 / kDrawValues;
        d.common[CommonBucket(v)] += 1.0 / kDrawValues;
        d.spinOne += SpinBit(v) / static_cast<double>(kDrawValues);
    }
    return d;
}

int Offset(int drawIndex, int period) {
    return (drawIndex + 1) / kRotateEvery % period;
}

// The chance of the setting pair (l, r) drawn for trial j, before any move.
double SettingPair(const DrawShares& d, int j, int l, int r) {
    const int o = Offset(j, kSettingCount);
    return d.setting[(l - o + kSettingCount) % kSettingCount] *
           d.setting[(r - o + kSettingCount) % kSettingCount];
}

double SetAtDraw(const DrawShares& d, int t, int set) {
    return d.common[(set - Offset(t, kInstructionSetCount) + kInstructionSetCount) %
                    kInstructionSetCount];
}

// The chance of every set at every trial of a run: [trial][set].
std::vector<std::array<double, kInstructionSetCount>> SetShares(const DrawShares& d, Sets sets) {
    std::vector<std::array<double, kInstructionSetCount>> shares(kTrialCount);
    if (sets == Sets::kAll) {
        for (int j = 0; j < kTrialCount; ++j) {
            for (int s = 0; s < kInstructionSetCount; ++s) {
                shares[j][s] = SetAtDraw(d, j, s);
            }
        }
        return shares;
    }
    // accepted[k]: the chance that k sets have been accepted before the next draw; the
    // draws go on until all 1000 trials have their sets but for a chance below 1e-20.
    std::vector<double> accepted(kTrialCount, 0.0);
    accepted[0] = 1;
    int low = 0;   // below it, the chances left are below 1e-40: dropped
    int high = 0;  // above it, all are 0
    double pending = 1;
    for (int t = 0; pending > 1e-20; ++t) {
        double keep = 0;
        for (int s = 0; s < kInstructionSetCount; ++s) {
            keep += s % 4 != 0 ? SetAtDraw(d, t, s) : 0;
        }
        for (int k = high; k >= low; --k) {
            const double m = accepted[k];
            for (int s = 0; s < kInstructionSetCount; ++s) {
                if (s % 4 != 0) {
                    shares[k][s] += m * SetAtDraw(d, t, s);
                }
            }
            if (k + 1 < kTrialCount) {
                accepted[k + 1] += m * keep;
            }
            accepted[k] = m * (1 - keep);
        }
        high = std::min(high + 1, kTrialCount - 1);
        while (low < high && accepted[low] < 1e-40) {
            ++low;
        }
        pending = 0;
        for (int k = low; k <= high; ++k) {
            pending += accepted[k];
        }
    }
    return shares;
}

struct Masses {
    PairTable<double> chosen = {};  // the pairs as drawn
    PairTable<double> pair = {};    // the pairs as recorded
    PairTable<double> unlike = {};
    PairTable<double> leftUp = {};
    PairTable<double> rightUp = {};
};

void Add(Masses& m, int l, int r, int spinL, int spinR, double w) {
    m.pair[l][r] += w;
    m.unlike[l][r] += spinL != spinR ? w : 0;
    m.leftUp[l][r] += spinL == 0 ? w : 0;
    m.rightUp[l][r] += spinR == 0 ? w : 0;
}

Masses HiddenMasses(const DrawShares& d, Sets sets) {
    const auto shares = SetShares(d, sets);
    Masses m;
    for (int j = 0; j < kTrialCount; ++j) {
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                const double pair = SettingPair(d, j, l, r) / kTrialCount;
                m.chosen[l][r] += pair;
                for (int s = 0; s < kInstructionSetCount; ++s) {
                    // Left spin: the answer; right spin: the opposite of the answer.
                    Add(m, l, r, InstructionSetTable[s][l], 1 - InstructionSetTable[s][r],
                        pair * shares[j][s]);
                }
            }
        }
    }
    return m;
}

Masses StandInMasses(const DrawShares& d) {
    Masses m;
    for (int j = 0; j < kTrialCount; ++j) {
        const int senseL = Offset(2 * j, 2);
        const int senseR = Offset(2 * j + 1, 2);
        const double oneL = senseL == 0 ? d.spinOne : 1 - d.spinOne;
        const double oneR = senseR == 0 ? d.spinOne : 1 - d.spinOne;
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                const double pair = SettingPair(d, j, l, r) / kTrialCount;
                m.chosen[l][r] += pair;
                for (int x = 0; x < 2; ++x) {
                    for (int y = 0; y < 2; ++y) {
                        const double w =
                            pair * (x == 1 ? oneL : 1 - oneL) * (y == 1 ? oneR : 1 - oneR);
                        const bool move = l == r && x == y;
                        Add(m, l, move ? (r + 1) % kSettingCount : r, x, y, w);
                    }
                }
            }
        }
    }
    return m;
}

Prediction FromMasses(const Masses& m) {
    Prediction p;
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            p.leftSettings[l] += m.chosen[l][r];
            p.rightSettings[r] += m.chosen[l][r];
            p.pairProbability[l][r] = m.pair[l][r];
            // Every pair is recorded in some trials: no division by 0.
            p.pairUnlike[l][r] = m.unlike[l][r] / m.pair[l][r];
            p.leftUp[l][r] = m.leftUp[l][r] / m.pair[l][r];
            p.rightUp[l][r] = m.rightUp[l][r] / m.pair[l][r];
            p.unlikeRate += m.unlike[l][r];
        }
    }
    p.counted = 1;
    BestLocal(m.chosen, p.bestLocalRate, p.bestLocalSets);
    return p;
}

}  // namespace

Prediction PredictDialog(RunChoices choices) {
    if (choices.model == Model::kQuantum) {
        static const Prediction standIn = FromMasses(StandInMasses(CountDrawShares()));
        return standIn;
    }
    if (choices.sets == Sets::kAll) {
        static const Prediction all = FromMasses(HiddenMasses(CountDrawShares(), Sets::kAll));
        return all;
    }
    static const Prediction excluded = FromMasses(HiddenMasses(CountDrawShares(), Sets::kExcluded));
    return excluded;
}

}  // namespace zavav
