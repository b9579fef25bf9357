#include "game/rules.h"

#include "explore/chsh.h"
#include "explore/experiment.h"
#include "explore/predict.h"

namespace zavav {

namespace {

// The explorer's predictions at its defaults: the CHSH angles 0°, 90°, 225°, 135° and
// the dialog's three directions 120° apart, every question alike.
const ChshPrediction& ChshSinglet() {
    static const ChshPrediction prediction = PredictChsh(ChshExperiment{}, ExploreModel::kQuantum);
    return prediction;
}

const Prediction& DialogSinglet() {
    static const Prediction prediction = Predict(Experiment{}, ExploreModel::kQuantum);
    return prediction;
}

// The three-setting game's win rate for a table of unlike chances, each pair of
// questions alike: unlike wins at equal questions, alike at different ones.
double ThreeSettingWinRate(const PairTable<double>& pairUnlike) {
    double sum = 0;
    for (int x = 0; x < kSettingCount; ++x) {
        for (int y = 0; y < kSettingCount; ++y) {
            sum += x == y ? pairUnlike[x][y] : 1 - pairUnlike[x][y];
        }
    }
    return sum / (kSettingCount * kSettingCount);
}

}  // namespace

// Why no quantum pair wins the three-setting game more often than 5/6. With ±1
// answers and correlations E_xy = P(alike) − P(unlike), each pair of questions alike,
// the win rate is 1/2 + (1/18)(Σ_{x≠y} E_xy − Σ_x E_xx) = 1/2 + (1/18) Σ M_xy E_xy with
// M = J − 2I (J all ones). By Tsirelson's theorem every quantum table of correlations
// is E_xy = u_x·v_y for unit vectors u_x, v_y (in some real space), so
//   Σ M_xy u_x·v_y ≤ ‖M‖ √(Σ|u_x|²) √(Σ|v_y|²) = 2 · √3 · √3 = 6,
// M's eigenvalues being 1, −2 and −2. Three unit vectors u 120° apart with v = −u reach
// it (E_xx = −1, E_xy = 1/2 otherwise): the singlet at the dialog's directions. So the
// most is 1/2 + 6/18 = 5/6, which the tests check against explore/.
const double kThreeSettingQuantumMost = 5.0 / 6;

std::string_view GameKindName(GameKind kind) {
    return kGameKindNames[static_cast<int>(kind)];
}

std::optional<GameKind> GameKindFromName(std::string_view name) {
    for (int k = 0; k < kGameKindCount; ++k) {
        if (kGameKindNames[k] == name) {
            return static_cast<GameKind>(k);
        }
    }
    return std::nullopt;
}

int QuestionCount(GameKind kind) {
    return kind == GameKind::kTwoSetting ? kChshSettingCount : kSettingCount;
}

bool Wins(GameKind kind, int x, int y, int a, int b) {
    const bool alike = a == b;
    if (kind == GameKind::kTwoSetting) {
        return ChshWins(x, y, alike);
    }
    return (x == y) != alike;
}

double LocalBound(GameKind kind) {
    if (kind == GameKind::kTwoSetting) {
        return ChshSinglet().localWinBound;
    }
    // explore/ bounds the unlike rate of instruction sets that give unlike spins at
    // equal settings (5/9); such a set wins at every equal pair, so it wins
    // 1 + P(equal) − its unlike rate. The tests check by enumeration that no local
    // pair, also one without that condition, wins more.
    const Prediction& p = DialogSinglet();
    double equal = 0;
    for (int x = 0; x < kSettingCount; ++x) {
        equal += p.pairProbability[x][x];
    }
    return 1 + equal - p.bestLocalRate;
}

double QuantumRate(GameKind kind) {
    if (kind == GameKind::kTwoSetting) {
        return ChshSinglet().winRate;
    }
    return ThreeSettingWinRate(DialogSinglet().pairUnlike);
}

double QuantumUnlike(GameKind kind, int x, int y) {
    if (kind == GameKind::kTwoSetting) {
        return ChshSinglet().pairUnlike[x][y];
    }
    return DialogSinglet().pairUnlike[x][y];
}

}  // namespace zavav
