// The renderer's thread pool: every index of a job runs exactly once, on
// several threads at a time, job after job.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/render/thread_pool.h"

namespace {

TEST(ThreadPool, EveryIndexRunsOnceForAnySizeAndCount) {
    for (int threads : {1, 2, 3, 8}) {
        rt::ThreadPool pool(threads);
        EXPECT_EQ(pool.size(), threads);
        for (int count : {0, 1, 2, 7, 100}) {
            std::vector<std::atomic<int>> runs(size_t(count) + 1);
            pool.run(count, [&](int i) { runs[size_t(i)]++; });
            for (int i = 0; i < count; ++i) EXPECT_EQ(runs[size_t(i)].load(), 1) << threads << " threads, index " << i;
            EXPECT_EQ(runs[size_t(count)].load(), 0);
        }
    }
}

TEST(ThreadPool, IndicesRunAtOnceOnDifferentThreads) {
    // Each index waits until all have started: that ends only when they run
    // side by side (a pool running them one after another would time out).
    const int n = 4;
    rt::ThreadPool pool(n);
    std::atomic<int> started{0};
    std::atomic<bool> together{true};
    pool.run(n, [&](int) {
        started++;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (started.load() < n) {
            if (std::chrono::steady_clock::now() > end) {
                together = false;
                return;
            }
            std::this_thread::yield();
        }
    });
    EXPECT_TRUE(together.load());
}

TEST(ThreadPool, ManyShortJobsInARowLoseAndRepeatNothing) {
    // Workers that wake late for one job must not run indices of the next.
    rt::ThreadPool pool(6);
    long long total = 0;
    std::atomic<long long> sum{0};
    for (int job = 0; job < 2000; ++job) {
        const int count = 1 + job % 9;
        pool.run(count, [&, job](int i) { sum += (long long)job * 16 + i; });
        for (int i = 0; i < count; ++i) total += (long long)job * 16 + i;
        ASSERT_EQ(sum.load(), total) << "job " << job;
    }
}

}  // namespace
