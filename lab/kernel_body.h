// The kernel's body, compiled once per instruction set: kernel_<target>.cpp defines
// ZAVAV_KERNEL_NS (its namespace) and ZAVAV_KERNEL_LANES (32-bit lanes per vector)
// and includes this file. Everything here has internal linkage or lives in that
// namespace, so no function compiled for one instruction set can stand in for
// another at link time; for the same reason it calls no inline library templates.
//
// Each lane carries one seed. A run's streams (commons, left settings, right
// settings, spins) start at known draws, so each gets its own generator, started by
// a jump-ahead, and all advance together: one step of the loop is one trial of
// every lane's run. The rotation of the buckets (one step every 100 draws) is then
// the same for all lanes and is folded into the tables and weights of each block of
// 100 trials. Counts go into packed counters (several small fields in one 32-bit lane)
// that are widened before they can overflow.
//
// Leaving sets 0 and 4 out makes the number of common draws differ between lanes, so
// that choice takes two passes: the first finds how many draws each lane's commons
// take (where its left settings begin), the second walks the common draws again and
// advances each lane's setting generators only on the draws the lane keeps.
//
// What differs between the targets (table lookups, the any-lane test) is in
// kernel_ops.h; this file is the algorithm, written once.

#include <cstdint>

#include "lab/kernel.h"
#include "lab/kernel_ops.h"
#include "lab/lcg_jump.h"
#include "sim/draw_constants.h"
#include "sim/instruction_sets.h"
#include "sim/trial_table.h"

namespace zavav::ZAVAV_KERNEL_NS {

namespace {

constexpr int kBlocks = kTrialCount / kRotateEvery + 1;

// The 15-bit draw r is bits 16..30 of the state; with bit 31 cleared the state is
// below 2^31, and r > t exactly when it exceeds ((t + 1) << 16) - 1.
constexpr int32_t Above(int t) {
    return static_cast<int32_t>((static_cast<uint32_t>(t + 1) << kDrawShift) - 1);
}
constexpr int32_t kSettingAbove1 = Above(kSettingBound1);
constexpr int32_t kSettingAbove2 = Above(kSettingBound2);
constexpr int32_t kSpinAbove = Above(kSpinBound);

inline U Next(U x) {
    return x * kRandMultiplier + kRandIncrement;
}

inline U Jump(U x, LcgJump j) {
    return x * j.mul + j.add;
}

// A trial's pair field, 1 << 3 * (3 * left + right) for the rotated settings, is the
// product of a left weight 512^left and a right weight 8^right. Each weight is picked
// by the setting draw's two bucket thresholds from three values that carry the
// rotation, so a rotation costs nothing per trial.
struct Weights {
    U m_weight[3];  // of buckets 0, 1 and 2
    U m_low31 = Low31();

    // Bucket b weighs scale^((b + rotation) mod 3).
    static Weights Of(uint32_t scale, int rotation) {
        Weights w;
        for (int b = 0; b < 3; ++b) {
            uint32_t weight = 1;
            for (int i = 0; i < (b + rotation) % 3; ++i) {
                weight *= scale;
            }
            w.m_weight[b] = Splat(weight);
        }
        return w;
    }

    // The rotation moved on by one step in the lanes of `turn`.
    void Turn(I turn) {
        const U first = m_weight[0];
        m_weight[0] = turn ? m_weight[1] : m_weight[0];
        m_weight[1] = turn ? m_weight[2] : m_weight[1];
        m_weight[2] = turn ? first : m_weight[2];
    }

    U Pick(U draw) const {
        const I m = (I)(draw & m_low31);
        return m > kSettingAbove2 ? m_weight[2] : m > kSettingAbove1 ? m_weight[1] : m_weight[0];
    }
};

struct PairWeights {
    Weights m_left;
    Weights m_right;

    static PairWeights Of(int rotation) {
        return {Weights::Of(512, rotation), Weights::Of(8, rotation)};
    }

    U Field(U left, U right) const { return m_left.Pick(left) * m_right.Pick(right); }
};

// ---- Tables ----------------------------------------------------------------------

// Pair counters: field 3 * (3 * left + right) of a 32-bit lane, three bits each.
constexpr uint32_t PairField(int left, int right) {
    return 1u << (3 * (3 * left + right));
}

constexpr uint32_t UnlikeBits(int set) {
    uint32_t bits = 0;
    for (int l = 0; l < kSettingCount; ++l) {
        for (int r = 0; r < kSettingCount; ++r) {
            // Left spin = left answer, right spin = opposite of the right answer.
            if (InstructionSetTable[set][l] == InstructionSetTable[set][r]) {
                bits |= PairField(l, r);
            }
        }
    }
    return bits;
}

constexpr int BucketOfCommonIndex(int t) {
    return t == 15 ? 0 : t;
}

struct Tables {
    // [rotation][common index]: unlike fields of the rotated set; its count field
    // (four bits each); all ones when the set is kept with sets 0 and 4 left out.
    uint32_t m_unlike[8][16] = {};
    uint32_t m_commonInc[8][16] = {};
    uint32_t m_keep[8][16] = {};

    constexpr Tables() {
        for (int k = 0; k < 8; ++k) {
            for (int t = 0; t < 16; ++t) {
                if (t >= 8 && t != 15) {
                    continue;
                }
                const int set = (BucketOfCommonIndex(t) + k) % 8;
                m_unlike[k][t] = UnlikeBits(set);
                m_commonInc[k][t] = 1u << (4 * set);
                m_keep[k][t] = set % 4 != 0 ? ~0u : 0u;
            }
        }
    }
};

constexpr Tables kTables;

// Jumps by powers of two, for a start that differs by lane.
struct JumpPowers {
    LcgJump m_jump[32] = {};
    constexpr JumpPowers() {
        LcgJump power = kLcgStep;
        for (auto& j : m_jump) {
            j = power;
            power = power.Then(power);
        }
    }
};

constexpr JumpPowers kJumpPowers;

// ---- Counting --------------------------------------------------------------------

constexpr uint32_t kEvenFields3 = 0x071C71C7u;  // fields 0, 2, 4, 6, 8 of three bits
constexpr uint32_t kEvenFields4 = 0x0F0F0F0Fu;  // fields 0, 2, 4, 6 of four bits

// Per-lane counts of a group's runs: pairs, unlike pairs and commons. Level 1 adds
// one per trial into 3-bit (pairs) and 4-bit (commons) fields and is emptied every
// 7 trials into level 2, which splits even and odd fields into twice the width and
// is emptied every 63 trials into one 32-bit counter per value.
struct Counters {
    U m_pairs1{}, m_unlike1{}, m_common1{};
    U m_pairsEven{}, m_pairsOdd{}, m_unlikeEven{}, m_unlikeOdd{}, m_commonEven{}, m_commonOdd{};
    int m_steps = 0;
    int m_flushes = 0;
    U m_pairs[9]{};
    U m_unlike[9]{};
    U m_common[8]{};

    void Add(U pairInc, U unlikeInc, U commonInc) {
        m_pairs1 += pairInc;
        m_unlike1 += unlikeInc;
        m_common1 += commonInc;
        if (++m_steps == 7) {
            Widen();
        }
    }

    void Widen() {
        m_pairsEven += m_pairs1 & kEvenFields3;
        m_pairsOdd += (m_pairs1 >> 3) & kEvenFields3;
        m_unlikeEven += m_unlike1 & kEvenFields3;
        m_unlikeOdd += (m_unlike1 >> 3) & kEvenFields3;
        m_commonEven += m_common1 & kEvenFields4;
        m_commonOdd += (m_common1 >> 4) & kEvenFields4;
        m_pairs1 = m_unlike1 = m_common1 = U{};
        m_steps = 0;
        if (++m_flushes == 9) {
            Spread();
        }
    }

    void Spread() {
        for (int i = 0; i < 5; ++i) {
            m_pairs[2 * i] += (m_pairsEven >> (6 * i)) & 63u;
            m_unlike[2 * i] += (m_unlikeEven >> (6 * i)) & 63u;
        }
        for (int i = 0; i < 4; ++i) {
            m_pairs[2 * i + 1] += (m_pairsOdd >> (6 * i)) & 63u;
            m_unlike[2 * i + 1] += (m_unlikeOdd >> (6 * i)) & 63u;
            m_common[2 * i] += (m_commonEven >> (8 * i)) & 255u;
            m_common[2 * i + 1] += (m_commonOdd >> (8 * i)) & 255u;
        }
        m_pairsEven = m_pairsOdd = m_unlikeEven = m_unlikeOdd = m_commonEven = m_commonOdd = U{};
        m_flushes = 0;
    }

    void Finish() {
        Widen();
        Spread();
    }
};

// ---- The three choices -------------------------------------------------------------

// Trials 100 b - 1 .. 100 b + 98 share the rotation b of their draws (the first
// block starts at trial 0, the last holds trial 999 alone).
constexpr int BlockEnd(int block) {
    return block == kBlocks - 1 ? kTrialCount : kRotateEvery * block + kRotateEvery - 1;
}

void HiddenAllSets(U seeds, Counters& counts) {
    constexpr LcgJump kToLeft = LcgJumpBy(kTrialCount);
    constexpr LcgJump kToRight = LcgJumpBy(2 * kTrialCount);
    U common = seeds;
    U left = Jump(seeds, kToLeft);
    U right = Jump(seeds, kToRight);
    int j = 0;
    for (int block = 0; block < kBlocks; ++block) {
        const PairWeights weights = PairWeights::Of(block % 3);
        const SetTable unlike(kTables.m_unlike[block % 8]);
        const SetTable commonInc(kTables.m_commonInc[block % 8]);
        for (const int end = BlockEnd(block); j < end; ++j) {
            common = Next(common);
            left = Next(left);
            right = Next(right);
            const SetKey set = SetKeyOf(common);
            const U pair = weights.Field(left, right);
            counts.Add(pair, pair & unlike[set], commonInc[set]);
        }
    }
}

void Quantum(U seeds, Counters& counts) {
    constexpr LcgJump kToRight = LcgJumpBy(kTrialCount);
    constexpr LcgJump kToSpins = LcgJumpBy(2 * kTrialCount - 1);
    constexpr LcgJump kTwo = LcgJumpBy(2);
    U left = seeds;
    U right = Jump(seeds, kToRight);
    U spins = Jump(seeds, kToSpins);  // the draw before the first left spin
    const U low31 = Low31();
    int j = 0;
    for (int block = 0; block < kBlocks; ++block) {
        const PairWeights weights = PairWeights::Of(block % 3);
        for (const int end = BlockEnd(block); j < end; ++j) {
            left = Next(left);
            right = Next(right);
            spins = Jump(spins, kTwo);
            const U spinR = Next(spins);
            // The sense of the spins turns every 100 spin draws, two a trial; left and
            // right differ in sense on trials 49, 99, 149, ...
            const uint32_t flip = (j + 1) % (kRotateEvery / 2) == 0 ? ~0u : 0u;
            const I bitsDiffer =
                ((I)(spins & low31) > kSpinAbove) ^ ((I)(spinR & low31) > kSpinAbove);
            const U unlike = (U)bitsDiffer ^ flip;
            const U pair = weights.Field(left, right);
            counts.Add(pair, pair & unlike, U{});
        }
    }
}

uint32_t MaxLane(U v) {
    uint32_t m = 0;
    for (int i = 0; i < kLanes; ++i) {
        m = v[i] > m ? v[i] : m;
    }
    return m;
}

// Per lane: the start of each lane's left settings, draw `draws` after the seed.
U JumpByLane(U seeds, U draws, uint32_t maxDraws) {
    U mul = Splat(1);
    U add = U{};
    for (int bit = 0; bit < 32 && (maxDraws >> bit) != 0; ++bit) {
        const I take = (I)(((draws >> bit) & 1u) != 0);
        const LcgJump p = kJumpPowers.m_jump[bit];
        mul = take ? mul * p.mul : mul;
        add = take ? add * p.mul + p.add : add;
    }
    return seeds * mul + add;
}

void HiddenExcludedSets(U seeds, Counters& counts) {
    constexpr int kTrials = kTrialCount;
    // Pass 1: how many common draws each lane takes to keep 1000 sets.
    U draws = U{};
    U kept = U{};
    {
        U common = seeds;
        int d = 1;
        for (int block = 0;; ++block) {
            const KeepTable keep(kTables.m_keep[block % 8]);
            const int end = kRotateEvery * block + kRotateEvery;
            for (; d < end; ++d) {
                common = Next(common);
                const I active = (I)kept < kTrials;
                draws -= (U)active;
                kept -= keep[SetKeyOf(common)] & (U)active;
            }
            if (d > kTrials && !AnyLane((I)kept < kTrials)) {
                break;
            }
        }
    }
    const uint32_t maxDraws = MaxLane(draws);

    // Pass 2: the common draws again; each lane's settings advance on the draws it keeps.
    constexpr LcgJump kToRight = LcgJumpBy(kTrials);
    U common = seeds;
    U left = JumpByLane(seeds, draws, maxDraws);
    U right = Jump(left, kToRight);
    U rotationCounter = U{};  // setting draws of the lane since its last rotation step
    PairWeights weights = PairWeights::Of(0);
    uint32_t d = 1;
    for (int block = 0; d <= maxDraws; ++block) {
        const KeepTable keep(kTables.m_keep[block % 8]);
        const SetTable unlike(kTables.m_unlike[block % 8]);
        const SetTable commonInc(kTables.m_commonInc[block % 8]);
        const uint32_t end = static_cast<uint32_t>(kRotateEvery * block + kRotateEvery);
        for (; d < end && d <= maxDraws; ++d) {
            common = Next(common);
            const SetKey set = SetKeyOf(common);
            const I active = (I)draws >= static_cast<int32_t>(d);
            const I kept = (I)keep[set] & active;
            left = kept ? Next(left) : left;
            right = kept ? Next(right) : right;
            rotationCounter -= (U)kept;
            const I turn = (I)(rotationCounter == static_cast<uint32_t>(kRotateEvery));
            // Some lane turns about once in 100 / kLanes draws: too often to branch
            // on with 16 lanes.
            if (kLanes == 16 || AnyLane(turn)) {
                rotationCounter = turn ? U{} : rotationCounter;
                weights.m_left.Turn(turn);
                weights.m_right.Turn(turn);
            }
            const U pair = weights.Field(left, right) & (U)kept;
            counts.Add(pair, pair & unlike[set], commonInc[set] & (U)kept);
        }
    }
}

// ---- Results -----------------------------------------------------------------------

void Emit(const Counters& counts, bool quantum, uint32_t lanes, uint16_t* unlikeCounts,
          RunSummary* summaries, KernelTotals& totals) {
    for (uint32_t lane = 0; lane < lanes; ++lane) {
        uint32_t pairs[3][3];
        uint32_t unlike[3][3];
        uint32_t unlikeCount = 0;
        for (int q = 0; q < 9; ++q) {
            pairs[q / 3][q % 3] = counts.m_pairs[q][lane];
            unlike[q / 3][q % 3] = counts.m_unlike[q][lane];
            unlikeCount += counts.m_unlike[q][lane];
        }
        if (quantum) {
            // Every like pair with equal settings has its right setting moved on by one.
            for (int v = 0; v < 3; ++v) {
                const uint32_t moved = pairs[v][v] - unlike[v][v];
                pairs[v][v] -= moved;
                pairs[v][(v + 1) % 3] += moved;
            }
        }
        unlikeCounts[lane] = static_cast<uint16_t>(unlikeCount);
        for (int l = 0; l < 3; ++l) {
            for (int r = 0; r < 3; ++r) {
                totals.pairTrials[l][r] += pairs[l][r];
                totals.pairUnlike[l][r] += unlike[l][r];
            }
        }
        for (int c = 0; c < 8; ++c) {
            totals.common[c] += counts.m_common[c][lane];
        }
        if (summaries != nullptr) {
            RunSummary& s = summaries[lane];
            s = RunSummary{};
            for (int c = 0; c < 8; ++c) {
                s.commonCounts[c] = counts.m_common[c][lane];
            }
            for (int l = 0; l < 3; ++l) {
                for (int r = 0; r < 3; ++r) {
                    s.pairTrials[l][r] = pairs[l][r];
                    s.pairUnlike[l][r] = unlike[l][r];
                    s.measureLCounts[l] += pairs[l][r];
                    s.measureRCounts[r] += pairs[l][r];
                }
            }
            s.unlikeCount = unlikeCount;
        }
    }
}

}  // namespace

void Run(const KernelJob& job, KernelTotals& totals) {
    // Called through a table, so that each choice stays a function of its own in
    // WebAssembly too (its optimiser inlines any function with a single caller): the
    // browser then optimises the one in use, and soon.
    using Choice = void (*)(U, Counters&);
    static Choice const kChoices[] = {HiddenExcludedSets, HiddenAllSets, Quantum};
    const bool quantum = job.choices.model == Model::kQuantum;
    const Choice choice = kChoices[quantum ? 2 : job.choices.sets == Sets::kAll ? 1 : 0];
    const U lanes = LaneIndex();
    for (uint32_t done = 0; done < job.count; done += kLanes) {
        const uint32_t n = job.count - done < kLanes ? job.count - done : kLanes;
        const U seeds = Splat(job.firstSeed + done) + lanes;
        Counters counts;
        choice(seeds, counts);
        counts.Finish();
        Emit(counts, quantum, n, job.unlikeCounts + done,
             job.summaries != nullptr ? job.summaries + done : nullptr, totals);
    }
}

}  // namespace zavav::ZAVAV_KERNEL_NS
