#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>

#include "threads/pool.h"

namespace zavav {

// A starter of threads (the startThread of a batch or a simulation) that starts `starts`
// threads and then fails, as std::thread does when the system cannot start another
// one; `tries` counts its calls.
inline ThreadStarter FailingAfter(
    int starts, std::shared_ptr<std::atomic<int>> tries = std::make_shared<std::atomic<int>>(0)) {
    return [tries, starts](std::function<void()> work) {
        if (tries->fetch_add(1) >= starts) {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::thread(std::move(work));
    };
}

}  // namespace zavav
