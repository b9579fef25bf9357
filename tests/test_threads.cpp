#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/failing_threads.h"
#include "threads/background_job.h"
#include "threads/pool.h"

namespace zavav {
namespace {

// Counts the runs of each block and checks that the thread running it is one of those
// planned.
struct BlockTally {
    explicit BlockTally(uint64_t blocks) : runs(blocks) {}

    BlockWork Work(int planned) {
        return [this, planned](int thread, uint64_t block) {
            if (thread < 0 || thread >= planned) {
                wrongThread = true;
            }
            runs[block].fetch_add(1);
        };
    }
    bool EachOnce() const {
        return std::all_of(runs.begin(), runs.end(), [](const auto& n) { return n.load() == 1; });
    }

    std::vector<std::atomic<int>> runs;
    std::atomic<bool> wrongThread{false};
};

TEST(RunBlocks, EveryBlockOnceWhateverThreadsStart) {
    constexpr int kAll = 1 << 20;
    struct Case {
        uint64_t blocks;
        int threads;
        int helpersThatStart;
        ThreadCounts want;
    };
    const Case cases[] = {
        {10, 1, kAll, {1, 1}},    // the calling thread alone
        {1000, 4, kAll, {4, 4}},  //
        {3, 8, kAll, {3, 3}},     // never more threads than blocks
        {1000, 4, 0, {4, 1}},     // no helper starts: the calling thread does it all
        {1000, 4, 1, {4, 2}},     // the first helper starts, the second fails
        {1000, 4, 2, {4, 3}},     //
        {0, 4, kAll, {1, 1}},     // nothing to do
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blocks << " blocks, " << c.threads << " threads, "
                                        << c.helpersThatStart << " helpers start");
        const auto tries = std::make_shared<std::atomic<int>>(0);
        BlockTally tally(c.blocks);
        const ThreadCounts used =
            RunBlocks(c.blocks, c.threads, nullptr, FailingAfter(c.helpersThatStart, tries),
                      tally.Work(c.want.planned));
        EXPECT_EQ(used, c.want);
        EXPECT_TRUE(tally.EachOnce());
        EXPECT_FALSE(tally.wrongThread);
        // After the first failure no more helpers are tried.
        EXPECT_EQ(tries->load(), std::min(c.want.planned - 1, c.helpersThatStart + 1));
    }
}

TEST(RunBlocks, NoThreadsAskedForMeansOnePerHardwareThread) {
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(PlannedThreads(0, 1000), std::min(hardware, 1000));
    EXPECT_EQ(PlannedThreads(0, 1), 1);
    EXPECT_EQ(PlannedThreads(7, 1000), 7);
    BlockTally tally(1000);
    EXPECT_EQ(RunBlocks(1000, 0, nullptr, nullptr, tally.Work(PlannedThreads(0, 1000))).planned,
              PlannedThreads(0, 1000));
    EXPECT_TRUE(tally.EachOnce());
}

TEST(RunBlocks, CancelStopsTheHandingOut) {
    std::atomic<bool> cancel{true};
    BlockTally before(100);
    RunBlocks(100, 4, &cancel, nullptr, before.Work(4));
    EXPECT_EQ(std::count_if(before.runs.begin(), before.runs.end(),
                            [](const auto& n) { return n.load() != 0; }),
              0);

    // Cancelled during block 9 on one thread: blocks 0 .. 9 ran, no other.
    cancel = false;
    std::vector<int> ran;
    RunBlocks(100, 1, &cancel, nullptr, [&](int, uint64_t block) {
        ran.push_back(static_cast<int>(block));
        if (block == 9) {
            cancel = true;
        }
    });
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// An exception from any thread's block reaches the caller once, after every thread has
// ended (a thread left joinable would abort the program here).
TEST(RunBlocks, AnExceptionFromWorkIsThrownOnce) {
    for (int threads : {1, 2, 4}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        std::atomic<int> after{0};
        int caught = 0;
        try {
            RunBlocks(10000, threads, nullptr, nullptr, [&](int, uint64_t block) {
                if (block % 100 == 7) {
                    throw std::runtime_error("block failed");
                }
                if (block > 500) {
                    after.fetch_add(1);
                }
            });
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "block failed");
            ++caught;
        }
        EXPECT_EQ(caught, 1);
        // The handing out stopped soon after the first failure.
        EXPECT_LT(after.load(), 9000);
    }
}

// Waits for a condition another thread makes true; the bound only stops a test that
// would otherwise wait for ever.
template <class Condition>
bool WaitFor(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// Work that raises its progress to 5 and then waits for `go` or a cancel.
BackgroundJob<int>::Work Waiting(const std::atomic<bool>& go) {
    return [&go](const std::atomic<bool>& cancel,
                 std::atomic<uint64_t>& progress) -> std::optional<int> {
        progress = 5;
        while (!go && !cancel) {
            std::this_thread::yield();
        }
        if (cancel) {
            return std::nullopt;
        }
        return 42;
    };
}

TEST(BackgroundJob, RunsReportsProgressAndHandsOverItsResultOnce) {
    std::atomic<bool> go{false};
    BackgroundJob<int> job;
    EXPECT_FALSE(job.Busy());
    EXPECT_FALSE(job.Take().has_value());  // nothing ran
    ASSERT_TRUE(job.Start(Waiting(go)));
    EXPECT_TRUE(job.Busy());
    ASSERT_TRUE(WaitFor([&] { return job.Progress() == 5; }));
    EXPECT_FALSE(job.Finished());
    go = true;
    ASSERT_TRUE(WaitFor([&] { return job.Finished(); }));
    const double seconds = job.Seconds();
    EXPECT_GE(seconds, 0);
    EXPECT_EQ(job.Seconds(), seconds);  // stands still once finished
    EXPECT_EQ(job.Take(), 42);
    EXPECT_FALSE(job.Busy());
    EXPECT_FALSE(job.Take().has_value());
}

TEST(BackgroundJob, StopCancelsAndWaits) {
    std::atomic<bool> go{false};
    BackgroundJob<int> job;
    ASSERT_TRUE(job.Start(Waiting(go)));
    job.Stop();
    EXPECT_FALSE(job.Busy());
    EXPECT_TRUE(job.Finished());
    EXPECT_FALSE(job.Take().has_value());

    // A new start stops the job before; leaving one running is the destructor's to end.
    ASSERT_TRUE(job.Start(Waiting(go)));
    ASSERT_TRUE(job.Start(Waiting(go)));
    ASSERT_TRUE(WaitFor([&] { return job.Progress() == 5; }));
    BackgroundJob<int> running;
    ASSERT_TRUE(running.Start(Waiting(go)));
}

TEST(BackgroundJob, AThreadThatCannotStartIsAFailedStart) {
    BackgroundJob<int> job;
    EXPECT_FALSE(
        job.Start([](const auto&, auto&) { return std::optional<int>(1); }, FailingAfter(0)));
    EXPECT_FALSE(job.Busy());
    EXPECT_FALSE(job.Finished());
    EXPECT_FALSE(job.Take().has_value());
    ASSERT_TRUE(job.Start([](const auto&, auto&) { return std::optional<int>(2); }));
    EXPECT_EQ(job.Take(), 2);
}

TEST(BackgroundJob, TheWorksExceptionIsThrownByTakeOnce) {
    BackgroundJob<int> job;
    ASSERT_TRUE(job.Start(
        [](const auto&, auto&) -> std::optional<int> { throw std::runtime_error("job failed"); }));
    ASSERT_TRUE(WaitFor([&] { return job.Finished(); }));
    EXPECT_THROW(job.Take(), std::runtime_error);
    EXPECT_FALSE(job.Busy());
    EXPECT_FALSE(job.Take().has_value());
}

}  // namespace
}  // namespace zavav
