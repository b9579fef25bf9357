#include "threads/pool.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

namespace zavav {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kCanStartThreads = false;
#else
constexpr bool kCanStartThreads = true;
#endif

}  // namespace

std::thread StartThread(const ThreadStarter& start, std::function<void()> work) {
    return start ? start(std::move(work)) : std::thread(std::move(work));
}

int PlannedThreads(int requested, uint64_t blocks) {
    if (!kCanStartThreads) {
        return 1;
    }
    const uint64_t wanted = requested > 0 ? static_cast<uint64_t>(requested)
                                          : std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::max<uint64_t>(1, std::min(wanted, blocks)));
}

ThreadCounts RunBlocks(uint64_t blocks, int threads, const std::atomic<bool>* cancel,
                       const ThreadStarter& startThread, const BlockWork& work) {
    const int planned = PlannedThreads(threads, blocks);
    std::atomic<uint64_t> nextBlock{0};
    std::atomic<bool> failed{false};
    std::mutex failureLock;
    std::exception_ptr failure;  // the first exception from work
    const auto run = [&](int thread) {
        try {
            for (;;) {
                if (failed.load(std::memory_order_relaxed) ||
                    (cancel != nullptr && cancel->load(std::memory_order_relaxed))) {
                    return;
                }
                const uint64_t block = nextBlock.fetch_add(1, std::memory_order_relaxed);
                if (block >= blocks) {
                    return;
                }
                work(thread, block);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> hold(failureLock);
            if (!failure) {
                failure = std::current_exception();
            }
            failed.store(true, std::memory_order_relaxed);
        }
    };

    std::vector<std::thread> helpers;
    helpers.reserve(planned - 1);  // so that keeping one cannot throw
    for (int t = 1; t < planned; ++t) {
        try {
            helpers.push_back(StartThread(startThread, [&run, t] { run(t); }));
        } catch (const std::exception&) {
            break;
        }
    }
    run(0);
    int ran = 1;
    for (std::thread& h : helpers) {
        if (h.joinable()) {
            h.join();
            ++ran;
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return {planned, ran};
}

}  // namespace zavav
