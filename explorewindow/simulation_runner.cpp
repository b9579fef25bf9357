#include "explorewindow/simulation_runner.h"

#include <exception>

namespace zavav {

void SimulationRunner::Start(const SimulationRequest& request) {
    Stop();
    m_trialsDone = 0;
    m_cancel = false;
    m_finished = false;
    m_done = false;
    m_counts = SimulationCounts{};
    m_trials = request.model == ExploreModel::kDialog ? DialogRuns(request.trials) * kTrialCount
                                                      : request.trials;
    SimulationRequest own = request;
    own.trialsDone = &m_trialsDone;
    own.cancel = &m_cancel;
    m_thread = std::thread([this, own] {
        try {
            m_done = Simulate(own, m_counts) == SimulationStatus::kDone;
        } catch (const std::exception&) {
            m_done = false;
        }
        m_finished.store(true, std::memory_order_release);
    });
}

void SimulationRunner::Stop() {
    m_cancel = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

std::optional<SimulationCounts> SimulationRunner::Take() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (!m_done) {
        return std::nullopt;
    }
    m_done = false;
    return m_counts;
}

}  // namespace zavav
