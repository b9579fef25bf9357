#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "language/ui_language.h"
#include "threads/pool.h"

namespace zavav {

inline constexpr int kExitInterrupted = 130;  // the shell's status for a SIGINT

// The flag SIGINT raises while RunInterruptibly runs: a long computation polls it
// as its cancel flag and stops at its own pace.
const std::atomic<bool>& InterruptFlag();

// Performs `work` on a thread of its own with SIGINT caught, and meanwhile, on a
// terminal only, a progress line on `err`: the share of `trials` that `trialsDone`
// reports, the trials per second and the time left. Returns the seconds the work
// took, or nothing when SIGINT came (the work was then told to stop by the flag).
std::optional<double> RunInterruptibly(const std::function<void()>& work,
                                       const std::function<uint64_t()>& trialsDone, uint64_t trials,
                                       std::ostream& err, UiLanguage language);

// When fewer threads ran than were meant to, says so on `err` in one line ("only 3 of
// 8 threads could start; the batch ran on those", `work` being "batch"); else nothing.
void ReportThreadsThatCouldNotStart(const ThreadCounts& threads, std::string_view work,
                                    std::ostream& err, UiLanguage language);

}  // namespace zavav
