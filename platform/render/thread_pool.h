#pragma once
// A fixed set of workers that run the indices of one job at a time; the
// calling thread takes part. The renderer draws bands and strips on it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

class ThreadPool {
public:
    // threads counts the calling thread: 1 runs everything on it.
    explicit ThreadPool(int threads);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    int size() const { return int(workers_.size()) + 1; }

    // Runs fn(0) .. fn(count - 1), each once, and returns when all are done.
    void run(int count, const std::function<void(int)>& fn);

private:
    std::vector<std::thread> workers_;
    std::mutex mu_;
    std::condition_variable cv_, doneCv_;
    const std::function<void(int)>* fn_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    int done_ = 0;
    int active_ = 0;
    uint64_t gen_ = 0;
    bool stop_ = false;

    void work(const std::function<void(int)>& fn, int count);
    void loop();
};

}  // namespace rt
