#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace zavav {

// The threads a piece of work meant to use (the calling thread and its helpers) and
// those of them that ran.
struct ThreadCounts {
    int planned = 0;
    int ran = 0;

    friend bool operator==(const ThreadCounts&, const ThreadCounts&) = default;
};

// Starts a thread that runs `work`; null: std::thread. Replaceable for tests, which
// make it throw as std::thread does when no thread can start.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

// Starts `work` on a thread through `start` (null: std::thread). Throws what the
// starter throws: std::system_error when the system cannot start a thread.
std::thread StartThread(const ThreadStarter& start, std::function<void()> work);

// The threads that share `blocks` blocks when `requested` are asked for (0: one per
// hardware thread): at least one, never more than there are blocks, and one where no
// thread can start (WebAssembly without its threads, which cannot even catch the
// exception that would say so).
int PlannedThreads(int requested, uint64_t blocks);

// work(thread, block): one block, on thread 0 .. PlannedThreads(threads, blocks) - 1.
using BlockWork = std::function<void(int thread, uint64_t block)>;

// Runs work(thread, block) once for each block 0 .. blocks - 1, handing the blocks out
// one at a time to the calling thread (thread 0) and the helpers it starts through
// `startThread`, and returns once all have ended. A block's thread runs it alone: what
// a thread adds up needs no lock. When *cancel becomes true no further block starts.
// A helper that cannot start (std::system_error, std::bad_alloc) is not fatal: no more
// are tried, and those that run take its blocks. The first exception from work stops
// the handing out and is thrown here once every thread has ended; no thread is left
// joinable, which would abort the program.
ThreadCounts RunBlocks(uint64_t blocks, int threads, const std::atomic<bool>* cancel,
                       const ThreadStarter& startThread, const BlockWork& work);

}  // namespace zavav
