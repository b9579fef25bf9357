#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>

#include "explore/simulate.h"

namespace zavav {

// One explorer simulation at a time on a thread of its own (which Simulate spreads
// over every core), so that the window's thread only polls the counter.
class SimulationRunner {
  public:
    SimulationRunner() = default;
    SimulationRunner(const SimulationRunner&) = delete;
    SimulationRunner& operator=(const SimulationRunner&) = delete;
    ~SimulationRunner() { Stop(); }

    // Starts the request (its counter and cancel flag are the runner's own).
    void Start(const SimulationRequest& request);
    bool Busy() const { return m_thread.joinable(); }
    bool Finished() const { return m_finished.load(std::memory_order_acquire); }
    uint64_t TrialsDone() const { return m_trialsDone.load(std::memory_order_relaxed); }
    // The trials the simulation draws (the dialog's model: whole runs).
    uint64_t Trials() const { return m_trials; }
    // Asks the simulation to stop and waits for its thread (well under a millisecond).
    void Stop();
    // Once Finished(): ends the thread and hands over the counts; none when the
    // simulation was stopped or refused.
    std::optional<SimulationCounts> Take();

  private:
    std::thread m_thread;
    std::atomic<uint64_t> m_trialsDone{0};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_finished{false};
    bool m_done = false;  // written by the simulation's thread before m_finished
    uint64_t m_trials = 0;
    SimulationCounts m_counts;
};

}  // namespace zavav
