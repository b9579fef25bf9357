#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

#include "threads/pool.h"

namespace zavav {

// One piece of work at a time on a thread of its own, so that the thread that started
// it (a window's) only polls its progress and stays free; it may cancel the work and
// then take its result. Not for use from several threads at once.
template <class R>
class BackgroundJob {
  public:
    // The work: it stops soon once `cancel` becomes true, and may raise `progress`
    // (relaxed) as it goes. Its result: none when it has none to give (cancelled).
    using Work = std::function<std::optional<R>(const std::atomic<bool>& cancel,
                                                std::atomic<uint64_t>& progress)>;

    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob() { Stop(); }

    // Stops the job before, if any, and starts `work` on a thread started through
    // `start` (null: std::thread). False when that thread cannot start: nothing runs,
    // and the job is ready to start again.
    bool Start(Work work, const ThreadStarter& start = nullptr) {
        Stop();
        m_cancel.store(false);
        m_progress.store(0);
        m_finished.store(false);
        m_result.reset();
        m_failure = nullptr;
        m_start = std::chrono::steady_clock::now();
        try {
            m_thread = StartThread(start, [this, work = std::move(work)] {
                try {
                    m_result = work(m_cancel, m_progress);
                } catch (...) {
                    m_failure = std::current_exception();
                }
                m_end = std::chrono::steady_clock::now();
                m_finished.store(true, std::memory_order_release);
            });
        } catch (const std::exception&) {  // std::system_error: no thread can start now
            return false;
        }
        return m_thread.joinable();
    }

    // From the start until the result is taken or the job stopped.
    bool Busy() const { return m_thread.joinable(); }
    // The work has ended (done, cancelled or failed): Take() will not wait.
    bool Finished() const { return m_finished.load(std::memory_order_acquire); }
    uint64_t Progress() const { return m_progress.load(std::memory_order_relaxed); }
    // The seconds since the start; once Finished(), the seconds the work took.
    double Seconds() const {
        const auto end = Finished() ? m_end : std::chrono::steady_clock::now();
        return std::chrono::duration<double>(end - m_start).count();
    }
    // Asks the work to stop and waits for its thread. What it gave is kept for Take().
    void Stop() {
        m_cancel.store(true);
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    // Waits for the work's end and hands over its result: none when it gave none, when
    // nothing ran or the result was taken already. The work's exception is thrown
    // here instead, once.
    std::optional<R> Take() {
        if (m_thread.joinable()) {
            m_thread.join();
        }
        if (m_failure) {
            std::rethrow_exception(std::exchange(m_failure, nullptr));
        }
        return std::exchange(m_result, std::nullopt);
    }

  private:
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<uint64_t> m_progress{0};
    std::atomic<bool> m_finished{false};
    std::chrono::steady_clock::time_point m_start;
    // Written by the job's thread before m_finished:
    std::chrono::steady_clock::time_point m_end;
    std::optional<R> m_result;
    std::exception_ptr m_failure;
};

}  // namespace zavav
