#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "explore/chsh.h"
#include "explore/detection.h"
#include "explore/draws.h"
#include "explore/physics.h"
#include "explore/random.h"

namespace zavav {

namespace {

constexpr int kMaxChshThreads = 1024;

// A trial's outcome: (a · 2 + b) · 4 + left spin · 2 + right spin, plus
// kChshNotCounted for a trial not counted.
constexpr int kChshNotCounted = kChshSettingCount * kChshSettingCount * 4;
constexpr int kChshOutcomes = 2 * kChshNotCounted;
using ChshOutcomeCounts = uint64_t[kChshOutcomes];

// Everything a trial needs, as integers.
struct ChshPlan {
    uint64_t left[kChshSettingCount - 1];
    uint64_t right[kChshSettingCount - 1];
    uint64_t unlike[kChshSettingCount][kChshSettingCount];  // cos²(Δ/2)
    uint64_t strategies[kChshStrategyCount - 1];
    // kDetection: the cheat's parts, chosen by cumulative thresholds, and their answers.
    std::vector<uint64_t> parts;
    std::vector<ChshCheatPart> partAnswers;
};

ChshPlan MakeChshPlan(const ChshExperiment& e, ExploreModel model) {
    ChshPlan plan = {};
    Cumulative(e.leftWeights, plan.left);
    Cumulative(e.rightWeights, plan.right);
    for (int a = 0; a < kChshSettingCount; ++a) {
        for (int b = 0; b < kChshSettingCount; ++b) {
            plan.unlike[a][b] = Threshold(UnlikeChance(e.angles[a], e.angles[2 + b]));
        }
    }
    if (model == ExploreModel::kSets) {
        Cumulative(e.strategyWeights, plan.strategies);
    }
    if (model == ExploreModel::kDetection) {
        const ChshCheat cheat = BestChshCheat(e);
        double below = 0;
        for (size_t k = 0; k < cheat.parts.size(); ++k) {
            if (k > 0) {
                plan.parts.push_back(Threshold(below));
            }
            below += cheat.parts[k].weight;
        }
        plan.partAnswers = cheat.parts;
    }
    return plan;
}

inline int ChshOutcome(int a, int b, uint64_t spinL, uint64_t spinR) {
    return (a * kChshSettingCount + b) * 4 + static_cast<int>(spinL * 2 + spinR);
}

// One trial: the settings from the first draw, the spins from the second.
template <ExploreModel kModel>
inline int ChshTrial(const ChshPlan& plan, uint64_t first, uint64_t second) {
    const int a = Chosen(first >> 32, plan.left);
    const int b = Chosen(first & kLow32, plan.right);
    if constexpr (kModel == ExploreModel::kQuantum) {  // kSignalling too
        const uint64_t spinL = second >> 63;
        const uint64_t unlike = (second & kLow32) < plan.unlike[a][b];
        return ChshOutcome(a, b, spinL, spinL ^ unlike);
    } else if constexpr (kModel == ExploreModel::kSourceAware) {
        // A strategy, all 16 alike, whose right answer at b is then set unlike the left
        // answer at a with the singlet's chance.
        const uint64_t strategy = second >> 60;
        const uint64_t answerL = (strategy >> (3 - a)) & 1;
        const uint64_t unlike = (second & kLow32) < plan.unlike[a][b];
        return ChshOutcome(a, b, answerL, answerL ^ unlike);
    } else if constexpr (kModel == ExploreModel::kSets) {
        const int strategy = Chosen(second >> 32, plan.strategies);
        return ChshOutcome(a, b, (strategy >> (3 - a)) & 1, (strategy >> (1 - b)) & 1);
    } else {
        static_assert(kModel == ExploreModel::kDetection);
        const auto part = static_cast<size_t>(
            std::upper_bound(plan.parts.begin(), plan.parts.end(), second >> 32) -
            plan.parts.begin());
        const uint8_t answerL = plan.partAnswers[part].left[a];
        const uint8_t answerR = plan.partAnswers[part].right[b];
        const int counted =
            static_cast<int>(answerL != kNoClick) & static_cast<int>(answerR != kNoClick);
        return ChshOutcome(a, b, answerL & 1, answerR & 1) + kChshNotCounted * (1 - counted);
    }
}

template <ExploreModel kModel>
void RunChshBlock(const ChshPlan& plan, uint64_t seed, uint64_t block, uint64_t n,
                  ChshOutcomeCounts& totals) {
    Xoshiro256StarStar rng = Xoshiro256StarStar::Stream(seed, block);
    uint32_t counts[kChshOutcomes] = {};
    for (uint64_t i = 0; i < n; ++i) {
        const uint64_t first = rng.Next();
        const uint64_t second = rng.Next();
        ++counts[ChshTrial<kModel>(plan, first, second)];
    }
    for (int k = 0; k < kChshOutcomes; ++k) {
        totals[k] += counts[k];
    }
}

void RunChshModelBlock(ExploreModel model, const ChshPlan& plan, uint64_t seed, uint64_t block,
                       uint64_t n, ChshOutcomeCounts& totals) {
    switch (model) {
        case ExploreModel::kSourceAware:
            RunChshBlock<ExploreModel::kSourceAware>(plan, seed, block, n, totals);
            break;
        case ExploreModel::kSets:
            RunChshBlock<ExploreModel::kSets>(plan, seed, block, n, totals);
            break;
        case ExploreModel::kDetection:
            RunChshBlock<ExploreModel::kDetection>(plan, seed, block, n, totals);
            break;
        default:  // kQuantum, kSignalling: no count can tell them apart
            RunChshBlock<ExploreModel::kQuantum>(plan, seed, block, n, totals);
            break;
    }
}

constexpr uint64_t kMaxLuckBins = 100000;

uint64_t LuckBinCount(double binWidth) {
    return static_cast<uint64_t>(std::ceil((kLuckHighestS - kLuckLowestS) / binWidth - 1e-9));
}

// The histogram's share gathered by one thread.
struct LuckShare {
    std::vector<uint64_t> bins;
    uint64_t runs = 0;
    uint64_t undefined = 0;
    uint64_t atLeastMark = 0;
};

// A run's trials and unlike spins at each pair of settings.
struct RunCounts {
    ChshTable<uint64_t> trials = {};
    ChshTable<uint64_t> unlike = {};
};

// Run `run` of the luck request: its own stream, its own counts.
template <ExploreModel kModel>
RunCounts LuckRunCounts(const ChshPlan& plan, const ChshLuckRequest& request, uint64_t run) {
    Xoshiro256StarStar rng = Xoshiro256StarStar::Stream(request.seed, request.firstRun + run);
    uint64_t counts[kChshOutcomes] = {};
    for (uint64_t i = 0; i < request.trialsPerRun; ++i) {
        const uint64_t first = rng.Next();
        const uint64_t second = rng.Next();
        ++counts[ChshTrial<kModel>(plan, first, second)];
    }
    RunCounts tally;
    for (int a = 0; a < kChshSettingCount; ++a) {
        for (int b = 0; b < kChshSettingCount; ++b) {
            for (uint64_t x = 0; x < 2; ++x) {
                for (uint64_t y = 0; y < 2; ++y) {
                    const uint64_t n = counts[ChshOutcome(a, b, x, y)];
                    tally.trials[a][b] += n;
                    tally.unlike[a][b] += x != y ? n : 0;
                }
            }
        }
    }
    return tally;
}

// The local model with memory (ChshLuckRequest::memory), two draws a trial as the
// others: the settings from the first, the left spin from the second's top bit.
RunCounts MemoryRunCounts(const ChshPlan& plan, const ChshLuckRequest& request, uint64_t run) {
    Xoshiro256StarStar rng = Xoshiro256StarStar::Stream(request.seed, request.firstRun + run);
    RunCounts counts;
    for (uint64_t i = 0; i < request.trialsPerRun; ++i) {
        const uint64_t first = rng.Next();
        const uint64_t second = rng.Next();
        // The pair it gives up is fixed by the trials before; the settings come after.
        int lost = 0;
        for (int pair = 1; pair < kChshSettingCount * kChshSettingCount; ++pair) {
            if (counts.trials[pair / 2][pair % 2] > counts.trials[lost / 2][lost % 2]) {
                lost = pair;
            }
        }
        const int a = Chosen(first >> 32, plan.left);
        const int b = Chosen(first & kLow32, plan.right);
        const bool wins = a * kChshSettingCount + b != lost;
        const bool alike = wins != (a == 1 && b == 1);
        const uint64_t spinL = second >> 63;
        const uint64_t spinR = alike ? spinL : 1 - spinL;
        ++counts.trials[a][b];
        counts.unlike[a][b] += spinL != spinR ? 1 : 0;
    }
    return counts;
}

RunCounts LuckRun(const ChshPlan& plan, const ChshLuckRequest& request, uint64_t run) {
    if (request.memory) {
        return MemoryRunCounts(plan, request, run);
    }
    switch (request.model) {
        case ExploreModel::kSourceAware:
            return LuckRunCounts<ExploreModel::kSourceAware>(plan, request, run);
        case ExploreModel::kSets:
            return LuckRunCounts<ExploreModel::kSets>(plan, request, run);
        case ExploreModel::kDetection:
            return LuckRunCounts<ExploreModel::kDetection>(plan, request, run);
        default:
            return LuckRunCounts<ExploreModel::kQuantum>(plan, request, run);
    }
}

void RunLuck(const ChshPlan& plan, const ChshLuckRequest& request, uint64_t run, LuckShare& share) {
    const RunCounts counts = LuckRun(plan, request, run);
    const double s = EstimateChsh(counts.trials, counts.unlike).s;
    ++share.runs;
    if (std::isnan(s)) {
        ++share.undefined;
        return;
    }
    share.atLeastMark += s >= request.mark ? 1 : 0;
    const double bin = std::floor((s - kLuckLowestS) / request.binWidth);
    const auto last = static_cast<double>(share.bins.size() - 1);
    ++share.bins[static_cast<size_t>(std::clamp(bin, 0.0, last))];
}

}  // namespace

std::optional<std::string> CheckChshLuck(const ChshLuckRequest& request) {
    if (auto problem = CheckChsh(request.experiment, request.model)) {
        return problem;
    }
    if (request.runs < 1 || request.runs > kMaxLuckRuns) {
        return "the runs must be from 1 to 1000000";
    }
    if (request.trialsPerRun < 1 || request.trialsPerRun > kMaxLuckTrials / request.runs) {
        return "the trials per run must be at least 1, and at most 1000000000 in all";
    }
    if (!std::isfinite(request.binWidth) || !(request.binWidth > 0) ||
        LuckBinCount(request.binWidth) > kMaxLuckBins) {
        return "the bin width must be a finite number giving at most 100000 bins";
    }
    if (!std::isfinite(request.mark)) {
        return "the mark must be a finite number";
    }
    if (request.threads < 0 || request.threads > kMaxChshThreads) {
        return "the threads must be from 1 to 1024";
    }
    return std::nullopt;
}

SimulationStatus SimulateChshLuck(const ChshLuckRequest& request, ChshLuck& luck) {
    if (auto problem = CheckChshLuck(request)) {
        throw std::invalid_argument(*problem);
    }
    const ChshPlan plan = MakeChshPlan(request.experiment, request.model);
    // Blocks of about kExploreBlockTrials trials, in whole runs.
    const uint64_t runsPerBlock = std::max<uint64_t>(1, kExploreBlockTrials / request.trialsPerRun);
    const uint64_t blocks = (request.runs + runsPerBlock - 1) / runsPerBlock;
    const int threads = PlannedThreads(request.threads, blocks);
    const uint64_t binCount = LuckBinCount(request.binWidth);
    std::vector<LuckShare> shares(threads);
    for (LuckShare& share : shares) {
        share.bins.assign(binCount, 0);
    }
    const auto work = [&](int thread, uint64_t block) {
        const uint64_t first = block * runsPerBlock;
        const uint64_t end = std::min(request.runs, first + runsPerBlock);
        for (uint64_t run = first; run < end; ++run) {
            RunLuck(plan, request, run, shares[thread]);
        }
        if (request.runsDone != nullptr) {
            request.runsDone->fetch_add(end - first, std::memory_order_relaxed);
        }
    };
    const ThreadCounts used = RunBlocks(blocks, threads, request.cancel, request.startThread, work);
    if (request.threadsUsed != nullptr) {
        *request.threadsUsed = used;
    }
    ChshLuck total;
    total.bins.assign(binCount, 0);
    for (const LuckShare& share : shares) {
        for (uint64_t k = 0; k < binCount; ++k) {
            total.bins[k] += share.bins[k];
        }
        total.runs += share.runs;
        total.undefined += share.undefined;
        total.atLeastMark += share.atLeastMark;
    }
    if (total.runs != request.runs) {
        return SimulationStatus::kCancelled;
    }
    total.trialsPerRun = request.trialsPerRun;
    total.binWidth = request.binWidth;
    total.seed = request.seed;
    total.memory = request.memory;
    luck = std::move(total);
    return SimulationStatus::kDone;
}

std::vector<ChshEstimate> LuckRunEstimates(const ChshLuckRequest& request) {
    if (auto problem = CheckChshLuck(request)) {
        throw std::invalid_argument(*problem);
    }
    const ChshPlan plan = MakeChshPlan(request.experiment, request.model);
    std::vector<ChshEstimate> estimates;
    estimates.reserve(request.runs);
    for (uint64_t run = 0; run < request.runs; ++run) {
        const RunCounts counts = LuckRun(plan, request, run);
        estimates.push_back(EstimateChsh(counts.trials, counts.unlike));
    }
    return estimates;
}

SimulationStatus SimulateChsh(const ChshSimulationRequest& request, ChshCounts& counts) {
    if (auto problem = CheckChsh(request.experiment, request.model)) {
        throw std::invalid_argument(*problem);
    }
    if (auto problem = CheckTrials(request.trials)) {
        throw std::invalid_argument(*problem);
    }
    if (request.threads < 0 || request.threads > kMaxChshThreads) {
        throw std::invalid_argument("the threads must be from 1 to 1024");
    }
    const uint64_t trials = request.trials;
    const uint64_t blocks = (trials + kExploreBlockTrials - 1) / kExploreBlockTrials;
    const ChshPlan plan = MakeChshPlan(request.experiment, request.model);

    const int threads = PlannedThreads(request.threads, blocks);
    struct Share {
        ChshOutcomeCounts totals = {};
        uint64_t trials = 0;
    };
    std::vector<Share> shares(threads);
    const auto work = [&](int thread, uint64_t block) {
        Share& share = shares[thread];
        const uint64_t n = std::min(kExploreBlockTrials, trials - block * kExploreBlockTrials);
        RunChshModelBlock(request.model, plan, request.seed, block, n, share.totals);
        share.trials += n;
        if (request.trialsDone != nullptr) {
            request.trialsDone->fetch_add(n, std::memory_order_relaxed);
        }
    };
    const ThreadCounts used = RunBlocks(blocks, threads, request.cancel, request.startThread, work);
    if (request.threadsUsed != nullptr) {
        *request.threadsUsed = used;
    }

    ChshOutcomeCounts totals = {};
    uint64_t done = 0;
    for (const Share& s : shares) {
        for (int k = 0; k < kChshOutcomes; ++k) {
            totals[k] += s.totals[k];
        }
        done += s.trials;
    }
    if (done != trials) {
        return SimulationStatus::kCancelled;
    }

    counts = ChshCounts{};
    counts.trials = trials;
    counts.seed = request.seed;
    for (int a = 0; a < kChshSettingCount; ++a) {
        for (int b = 0; b < kChshSettingCount; ++b) {
            for (uint64_t x = 0; x < 2; ++x) {
                for (uint64_t y = 0; y < 2; ++y) {
                    const uint64_t n = totals[ChshOutcome(a, b, x, y)];
                    counts.pairTrials[a][b] += n;
                    counts.pairUnlike[a][b] += x != y ? n : 0;
                    counts.leftUp[a][b] += x == 0 ? n : 0;
                    counts.rightUp[a][b] += y == 0 ? n : 0;
                    counts.counted += n;
                }
            }
        }
    }
    return SimulationStatus::kDone;
}

ChshCounts SimulateChsh(const ChshExperiment& experiment, ExploreModel model, uint64_t trials,
                        uint64_t seed, int threads) {
    ChshSimulationRequest request;
    request.experiment = experiment;
    request.model = model;
    request.trials = trials;
    request.seed = seed;
    request.threads = threads;
    ChshCounts counts;
    SimulateChsh(request, counts);
    return counts;
}

}  // namespace zavav
