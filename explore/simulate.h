#pragma once

#include <atomic>
#include <cstdint>

#include "explore/experiment.h"
#include "sim/trial_table.h"
#include "threads/pool.h"

namespace zavav {

// Counts of a simulation, in the shape of a Prediction. Pair tables count the
// counted trials only.
struct SimulationCounts {
    uint64_t trials = 0;   // trials simulated (kDialog: its whole runs, 1000 trials each)
    uint64_t counted = 0;  // trials counted among them (all of them but with detection)
    PairTable<uint64_t> pairTrials = {};
    PairTable<uint64_t> pairUnlike = {};
    PairTable<uint64_t> leftUp = {};   // left spin ↑
    PairTable<uint64_t> rightUp = {};  // right spin ↑
    // The seed used: the request's; kDialog: the first run's, the request's modulo 2^32.
    uint64_t seed = 0;
    // kDialog: the runs of seeds seed, seed + 1, ... (modulo 2^32); 0 for the other models.
    uint64_t runs = 0;

    friend bool operator==(const SimulationCounts&, const SimulationCounts&) = default;
};

// Every model but kDialog draws its trials in blocks of this many; block b (from 0)
// draws from xoshiro256** Stream(seed, b) (see explore/random.h), the last block
// fewer. The blocks' exact counts are summed, so that a seed gives the same counts on
// any number of threads and on every platform.
inline constexpr uint64_t kExploreBlockTrials = 16384;
// kDialog: its runs are handed out this many at a time.
inline constexpr uint64_t kExploreBlockRuns = 16;

// How each model draws a trial (u: a 32-bit half of a draw; a chance p happens when
// u < round(p · 2^32), a weighted choice by the same cumulative thresholds, a choice
// among three alike by ⌊3u / 2^32⌋; so every chance is exact to 2^-32):
// - every model draws the left and right settings on their own from their weights;
// - kQuantum and kSignalling: the left spin is a fair coin; the right one is unlike it
//   with chance cos²(Δ/2) (in kQuantum this samples the singlet's joint outcome, in
//   kSignalling it is what the right side does once told the left setting and spin);
//   so both give the same counts for the same seed, as they must: no count can tell
//   them apart;
// - kSourceAware: the source draws a set uniformly, then sets its answer for the right
//   setting equal to the left one with chance cos²(Δ/2), else opposite; the spins are
//   read from the set (left: its answer, right: the opposite of its answer);
// - kSets: a set from the set weights, the spins read from it;
// - kDetection: the best local cheat (explore/detection.h): a part of the mixture by
//   its weight, each side's answer read from the part at its own setting; a trial is
//   counted when both answers are clicks.
// kDialog runs the dialog's own runs with sim/ (RunTrials), the trials rounded up to
// whole runs of 1000, from the seed modulo 2^32 and the seeds after it; the right
// settings counted are the ones recorded, after the stand-in moved them.
struct SimulationRequest {
    Experiment experiment;
    ExploreModel model = ExploreModel::kQuantum;
    uint64_t trials = 1000000;  // 1..kMaxExploreTrials
    uint64_t seed = 0;
    // 1..1024; 0: one per hardware thread. 1 works on the calling thread only (the web
    // page; a WebAssembly build without threads always does). A thread that cannot
    // start leaves its share to the others (see RunBlocks): the counts are the same.
    int threads = 0;

    // Optional, for a host that shows progress or lets the user stop (both may be null):
    // - trialsDone is raised (relaxed) as blocks are finished; poll it from any thread;
    // - when *cancel becomes true the simulation stops within a block (well under a
    //   millisecond; a few for kDialog) and Simulate leaves the counts as they were.
    std::atomic<uint64_t>* trialsDone = nullptr;
    const std::atomic<bool>* cancel = nullptr;

    // Optional: threadsUsed, when given, receives the threads the simulation meant to
    // use (never more than there are blocks) and ran on; startThread starts the helper
    // threads (null: std::thread), and tests make it fail.
    ThreadCounts* threadsUsed = nullptr;
    ThreadStarter startThread;
};

enum class SimulationStatus { kDone, kCancelled };

// Fills counts. Throws std::invalid_argument when CheckExperiment or CheckTrials find
// a problem or threads is out of range.
SimulationStatus Simulate(const SimulationRequest& request, SimulationCounts& counts);
// The whole simulation on `threads` threads (0: one per hardware thread).
SimulationCounts Simulate(const Experiment& experiment, ExploreModel model, uint64_t trials,
                          uint64_t seed, int threads = 0);

// kDialog: the runs that `trials` take, rounded up.
inline uint64_t DialogRuns(uint64_t trials) {
    return (trials + kTrialCount - 1) / kTrialCount;
}

}  // namespace zavav
