#include "explore/detection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "explore/linear_programme.h"
#include "explore/physics.h"

namespace zavav {

namespace {

constexpr int kSideAnswers = 27;  // 3 answers at each of 3 settings

uint8_t Answer(int side, int setting) {
    static constexpr int kPowers[kSettingCount] = {1, 3, 9};
    return static_cast<uint8_t>((side / kPowers[setting]) % 3);
}

bool Clicks(int side, int setting) {
    return Answer(side, setting) != kNoClick;
}

// The pairs of answers a cheat may use: no pair ever counted with like spins at equal
// settings. In the parts' order: left, then right, each in base 3.
struct Column {
    int left;
    int right;
};

const std::vector<Column>& Columns() {
    static const std::vector<Column> columns = [] {
        std::vector<Column> all;
        for (int l = 0; l < kSideAnswers; ++l) {
            for (int r = 0; r < kSideAnswers; ++r) {
                bool allowed = true;
                for (int k = 0; k < kSettingCount; ++k) {
                    allowed = allowed && !(Clicks(l, k) && Answer(l, k) == Answer(r, k));
                }
                if (allowed) {
                    all.push_back({l, r});
                }
            }
        }
        return all;
    }();
    return columns;
}

// The column of the pair that never clicks.
int NeverClicks() {
    static const int column = [] {
        const auto& columns = Columns();
        for (size_t j = 0; j < columns.size(); ++j) {
            if (columns[j].left == kSideAnswers - 1 && columns[j].right == kSideAnswers - 1) {
                return static_cast<int>(j);
            }
        }
        return -1;
    }();
    return column;
}

// What the linear programmes read of the experiment.
struct Setup {
    std::array<double, kSettingCount> left;
    std::array<double, kSettingCount> right;
    // The singlet's chance of spins (x, y) for settings (l, r): (1 − s cos Δ)/4, s = +1
    // for like spins.
    double quantum[kSettingCount][kSettingCount][2][2];

    explicit Setup(const Experiment& e)
        : left(NormalisedSettingWeights(e.leftWeights)),
          right(NormalisedSettingWeights(e.rightWeights)) {
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                const double cosDelta = CosBetween(e.angles[l], e.angles[r]);
                for (int x = 0; x < 2; ++x) {
                    for (int y = 0; y < 2; ++y) {
                        quantum[l][r][x][y] = (1 - (x == y ? 1 : -1) * cosDelta) / 4;
                    }
                }
            }
        }
    }
    bool Chosen(int l, int r) const { return left[l] * right[r] > 0; }
    // The singlet's unlike rate with these weights.
    double QuantumRate() const {
        double rate = 0;
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                rate += left[l] * right[r] * (quantum[l][r][0][1] + quantum[l][r][1][0]);
            }
        }
        return rate;
    }
    // A column's chance, over the chosen pairs, that both click, and that both click
    // with unlike spins.
    double BothClick(const Column& c) const { return Mass(c, false); }
    double BothClickUnlike(const Column& c) const { return Mass(c, true); }

  private:
    double Mass(const Column& c, bool unlikeOnly) const {
        double mass = 0;
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                const bool both = Clicks(c.left, l) && Clicks(c.right, r);
                if (both && (!unlikeOnly || Answer(c.left, l) != Answer(c.right, r))) {
                    mass += left[l] * right[r];
                }
            }
        }
        return mass;
    }
};

// Rows that ask each detector to click with chance `efficiency` at each setting, over
// the column variables from 0 and a variable `scale` (the chance is efficiency · x[scale],
// or efficiency itself when scale < 0).
void AddClickRows(LinearProgramme& p, int scale, double efficiency) {
    const auto& columns = Columns();
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < kSettingCount; ++k) {
            std::vector<double> row(p.variables, 0.0);
            for (size_t j = 0; j < columns.size(); ++j) {
                row[j] = Clicks(side == 0 ? columns[j].left : columns[j].right, k) ? 1 : 0;
            }
            if (scale >= 0) {
                row[scale] = -efficiency;
            }
            p.rows.push_back(std::move(row));
            p.rhs.push_back(scale >= 0 ? 0 : efficiency);
        }
    }
}

// Rows that ask the counted trials of every chosen pair of settings to be the singlet's,
// as a share x[counted] of all trials.
void AddQuantumTableRows(LinearProgramme& p, const Setup& s, int counted) {
    const auto& columns = Columns();
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            if (!s.Chosen(l, r)) {
                continue;
            }
            for (int x = 0; x < 2; ++x) {
                for (int y = 0; y < 2; ++y) {
                    std::vector<double> row(p.variables, 0.0);
                    for (size_t j = 0; j < columns.size(); ++j) {
                        row[j] = Answer(columns[j].left, l) == x && Answer(columns[j].right, r) == y
                                     ? 1
                                     : 0;
                    }
                    row[counted] = -s.quantum[l][r][x][y];
                    p.rows.push_back(std::move(row));
                    p.rhs.push_back(0);
                }
            }
        }
    }
}

void AddSumRow(LinearProgramme& p, int columnCount, double sum, int minusVariable = -1) {
    std::vector<double> row(p.variables, 0.0);
    std::fill(row.begin(), row.begin() + columnCount, 1.0);
    if (minusVariable >= 0) {
        row[minusVariable] = -1;
    }
    p.rows.push_back(std::move(row));
    p.rhs.push_back(sum);
}

std::vector<double> Objective(int variables, int index, double coefficient) {
    std::vector<double> c(variables, 0.0);
    c[index] = coefficient;
    return c;
}

// The least counted unlike rate, as a linear programme in the Charnes–Cooper form: the
// weights y = q / P(both click) and t = 1 / P(both click). With `rate` given, the rate
// is held there instead. Among the optima, the one that counts the most (least t). With
// `equalShare`, every chosen pair of settings is counted as often as any other: P(both
// click | pair) = P(both click), one row per pair.
struct RateSolution {
    bool solved = false;
    double rate = 0;
    std::vector<double> weights;  // the mixture q
};

RateSolution SolveRate(const Setup& s, double efficiency, const double* rate,
                       bool equalShare = false) {
    const auto& columns = Columns();
    const int n = static_cast<int>(columns.size());
    LinearProgramme p;
    p.variables = n + 1;
    const int t = n;
    std::vector<double> both(p.variables, 0.0);
    std::vector<double> unlike(p.variables, 0.0);
    for (int j = 0; j < n; ++j) {
        both[j] = s.BothClick(columns[j]);
        unlike[j] = s.BothClickUnlike(columns[j]);
    }
    p.rows.push_back(both);
    p.rhs.push_back(1);
    AddSumRow(p, n, 0, t);
    AddClickRows(p, t, efficiency);
    if (equalShare) {
        for (int l = 0; l < kSettingCount; ++l) {
            for (int r = 0; r < kSettingCount; ++r) {
                if (!s.Chosen(l, r)) {
                    continue;
                }
                std::vector<double> row(p.variables, 0.0);
                for (int j = 0; j < n; ++j) {
                    row[j] = Clicks(columns[j].left, l) && Clicks(columns[j].right, r) ? 1 : 0;
                }
                p.rows.push_back(std::move(row));
                p.rhs.push_back(1);
            }
        }
    }
    if (rate != nullptr) {
        p.rows.push_back(unlike);
        p.rhs.push_back(*rate);
    } else {
        p.objectives.push_back(unlike);
    }
    p.objectives.push_back(Objective(p.variables, t, 1));
    const LinearSolution solution = Solve(p);
    RateSolution result;
    if (!solution.solved || !(solution.x[t] > 0)) {
        return result;
    }
    result.solved = true;
    result.rate = rate != nullptr ? *rate : solution.values[0];
    result.weights.assign(solution.x.begin(), solution.x.begin() + n);
    for (double& w : result.weights) {
        w /= solution.x[t];
    }
    return result;
}

// The mixture reproducing the singlet's counted table at this efficiency that counts
// the most; empty when there is none. Solved for the weights divided by η, so that the
// programme keeps its scale at any efficiency however small: each detector then clicks
// with weight 1, and the pair that never clicks takes up the rest of 1/η (it is in no
// other row).
std::vector<double> SolveQuantumTable(const Setup& s, double efficiency) {
    const int n = static_cast<int>(Columns().size());
    LinearProgramme p;
    p.variables = n + 1;
    const int counted = n;
    AddSumRow(p, n, 1 / efficiency);
    AddQuantumTableRows(p, s, counted);
    AddClickRows(p, -1, 1);
    p.objectives.push_back(Objective(p.variables, counted, -1));
    const LinearSolution solution = Solve(p);
    if (!solution.solved) {
        return {};
    }
    std::vector<double> weights(solution.x.begin(), solution.x.begin() + n);
    double clicking = 0;
    for (int j = 0; j < n; ++j) {
        if (j != NeverClicks()) {
            weights[j] *= efficiency;
            clicking += weights[j];
        }
    }
    weights[NeverClicks()] = std::max(0.0, 1 - clicking);
    return weights;
}

double SolveThreshold(const Setup& s) {
    const int n = static_cast<int>(Columns().size());
    LinearProgramme p;
    p.variables = n + 2;
    const int efficiency = n;
    const int counted = n + 1;
    AddSumRow(p, n, 1);
    AddQuantumTableRows(p, s, counted);
    // Each detector clicks with chance x[efficiency] at each setting.
    const auto& columns = Columns();
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < kSettingCount; ++k) {
            std::vector<double> row(p.variables, 0.0);
            for (int j = 0; j < n; ++j) {
                row[j] = Clicks(side == 0 ? columns[j].left : columns[j].right, k) ? 1 : 0;
            }
            row[efficiency] = -1;
            p.rows.push_back(std::move(row));
            p.rhs.push_back(0);
        }
    }
    p.objectives.push_back(Objective(p.variables, efficiency, -1));
    const LinearSolution solution = Solve(p);
    // Always solvable: a pair that carries a chosen pair of settings and the singlet's
    // answers for it, each side clicking only at its own, reproduces the table at η = 1/3.
    return solution.solved ? std::min(solution.x[efficiency], 1.0) : 0.0;
}

// The symmetries of the problem, as maps of a side's answers: a permutation of the
// settings (applied to both sides), a flip of ↑ and ↓ (both sides), a swap of sides.
struct Symmetry {
    std::array<int, kSettingCount> settings;
    bool flip;
    bool swap;
};

bool Same(double a, double b) {
    return std::abs(a - b) <= 1e-12;
}

std::vector<Symmetry> Symmetries(const Experiment& e, const Setup& s) {
    std::array<int, kSettingCount> order = {0, 1, 2};
    std::vector<Symmetry> found;
    const bool sidesAlike =
        Same(s.left[0], s.right[0]) && Same(s.left[1], s.right[1]) && Same(s.left[2], s.right[2]);
    do {
        bool keeps = true;
        for (int i = 0; i < kSettingCount; ++i) {
            keeps =
                keeps && Same(s.left[order[i]], s.left[i]) && Same(s.right[order[i]], s.right[i]);
            for (int j = 0; j < kSettingCount; ++j) {
                keeps = keeps && Same(UnlikeChance(e.angles[order[i]], e.angles[order[j]]),
                                      UnlikeChance(e.angles[i], e.angles[j]));
            }
        }
        if (!keeps) {
            continue;
        }
        for (int flip = 0; flip < 2; ++flip) {
            for (int swap = 0; swap < (sidesAlike ? 2 : 1); ++swap) {
                found.push_back({order, flip == 1, swap == 1});
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return found;
}

int MapSide(int side, const Symmetry& g) {
    static constexpr int kPowers[kSettingCount] = {1, 3, 9};
    int mapped = 0;
    for (int k = 0; k < kSettingCount; ++k) {
        // The mapped strategy answers at k what the original answered at g.settings[k].
        uint8_t a = Answer(side, g.settings[k]);
        if (g.flip && a != kNoClick) {
            a = static_cast<uint8_t>(1 - a);
        }
        mapped += a * kPowers[k];
    }
    return mapped;
}

std::vector<double> Symmetrised(const std::vector<double>& weights,
                                const std::vector<Symmetry>& symmetries) {
    const auto& columns = Columns();
    std::vector<int> index(kSideAnswers * kSideAnswers, -1);
    for (size_t j = 0; j < columns.size(); ++j) {
        index[columns[j].left * kSideAnswers + columns[j].right] = static_cast<int>(j);
    }
    std::vector<double> averaged(weights.size(), 0.0);
    const double share = 1.0 / static_cast<double>(symmetries.size());
    for (size_t j = 0; j < columns.size(); ++j) {
        if (weights[j] == 0) {
            continue;
        }
        for (const Symmetry& g : symmetries) {
            int l = MapSide(columns[j].left, g);
            int r = MapSide(columns[j].right, g);
            if (g.swap) {
                std::swap(l, r);
            }
            averaged[index[l * kSideAnswers + r]] += weights[j] * share;
        }
    }
    return averaged;
}

std::vector<CheatPart> Parts(const std::vector<double>& weights) {
    const auto& columns = Columns();
    double sum = 0;
    for (const double w : weights) {
        sum += w;
    }
    // Shares below this, against the pairs that click at all, are the linear
    // programme's rounding, not part of the cheat.
    const double floor = 1e-15 * (sum - weights[NeverClicks()]);
    std::vector<CheatPart> parts;
    for (size_t j = 0; j < columns.size(); ++j) {
        if (!(weights[j] > floor)) {
            continue;
        }
        CheatPart part;
        for (int k = 0; k < kSettingCount; ++k) {
            part.left[k] = Answer(columns[j].left, k);
            part.right[k] = Answer(columns[j].right, k);
        }
        part.weight = weights[j] / sum;
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

double DetectionThreshold(const Experiment& experiment) {
    return SolveThreshold(Setup(experiment));
}

double BestCheatRate(const Experiment& experiment, double efficiency) {
    if (!(efficiency > 0)) {
        return 0;
    }
    const RateSolution least = SolveRate(Setup(experiment), efficiency, nullptr);
    return least.rate;
}

double EqualShareCheatRate(const Experiment& experiment, double efficiency) {
    if (!(efficiency > 0)) {
        return std::nan("");
    }
    return SolveRate(Setup(experiment), efficiency, nullptr, true).rate;
}

DetectionCheat BestDetectionCheat(const Experiment& experiment) {
    const Setup s(experiment);
    const double eta = experiment.efficiency;
    DetectionCheat cheat;
    cheat.threshold = SolveThreshold(s);
    const RateSolution least = SolveRate(s, eta, nullptr);
    cheat.bestCheatRate = least.rate;
    cheat.equalShareCheatRate = eta > 0 ? SolveRate(s, eta, nullptr, true).rate : std::nan("");
    cheat.fakesQuantumTable = eta <= cheat.threshold + 1e-12;
    std::vector<double> weights;
    if (cheat.fakesQuantumTable) {
        weights = SolveQuantumTable(s, std::min(eta, cheat.threshold));
    }
    if (weights.empty()) {
        cheat.fakesQuantumTable = false;
        const double quantum = s.QuantumRate();
        if (least.rate < quantum - 1e-12) {
            const RateSolution matched = SolveRate(s, eta, &quantum);
            weights = matched.solved ? matched.weights : least.weights;
        } else {
            weights = least.weights;
        }
    }
    cheat.parts = Parts(Symmetrised(weights, Symmetries(experiment, s)));
    return cheat;
}

std::vector<CheatCurvePoint> BestCheatCurve(const Experiment& experiment, int points) {
    const Setup s(experiment);
    std::vector<double> efficiencies;
    for (int i = 0; i < points; ++i) {
        efficiencies.push_back(points > 1 ? static_cast<double>(i) / (points - 1) : 1.0);
    }
    // The threshold, unless a point already stands on it.
    const double threshold = SolveThreshold(s);
    const auto at = std::lower_bound(efficiencies.begin(), efficiencies.end(), threshold);
    const bool near = (at != efficiencies.end() && *at - threshold < 1e-9) ||
                      (at != efficiencies.begin() && threshold - *(at - 1) < 1e-9);
    if (!near) {
        efficiencies.insert(at, threshold);
    }
    std::vector<CheatCurvePoint> curve;
    for (const double eta : efficiencies) {
        curve.push_back({eta, eta > 0 ? SolveRate(s, eta, nullptr).rate : 0.0,
                         eta > 0 ? SolveRate(s, eta, nullptr, true).rate : std::nan("")});
    }
    return curve;
}

}  // namespace zavav
