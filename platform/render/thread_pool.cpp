// The renderer's pool of worker threads.
#include "platform/render/thread_pool.h"

namespace rt {

ThreadPool::ThreadPool(int threads) {
    // Starts at 1 because the thread calling run() works too: 4 makes three workers, while 0 or 1
    // makes none and run() does everything inline.
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { loop(); });
}

ThreadPool::~ThreadPool() {
    {
        // Without the lock, a worker between testing its condition and going to sleep could miss
        // the wakeup and join() would hang.
        std::lock_guard<std::mutex> l(mu_);
        stop_ = true;
    }
    cv_.notify_all();
    for (auto& t : workers_) t.join();
}

void ThreadPool::run(int count, const std::function<void(int)>& fn) {
    if (count <= 0) return;
    if (workers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) fn(i);
        return;
    }
    {
        std::lock_guard<std::mutex> l(mu_);
        fn_ = &fn;
        count_ = count;
        next_ = 0;
        done_ = 0;
        ++gen_;
    }
    cv_.notify_all();
    work(fn, count);
    std::unique_lock<std::mutex> l(mu_);
    // done_ alone is not enough: a worker that got no index may still be inside work(), and if the
    // next run() reset next_ then, it would claim a new index with the old fn and count.
    doneCv_.wait(l, [&] { return done_ == count_ && active_ == 0; });
    fn_ = nullptr;
    count_ = 0;
}

void ThreadPool::work(const std::function<void(int)>& fn, int count) {
    int finished = 0;
    for (;;) {
        int i = next_.fetch_add(1);
        if (i >= count) break;
        fn(i);
        ++finished;
    }
    if (finished) {
        std::lock_guard<std::mutex> l(mu_);
        done_ += finished;
    }
    doneCv_.notify_all();
}

void ThreadPool::loop() {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* fn;
        int count;
        {
            std::unique_lock<std::mutex> l(mu_);
            cv_.wait(l, [&] { return stop_ || gen_ != seen; });
            if (stop_) return;
            seen = gen_;
            fn = fn_;
            count = count_;
            // A worker that wakes after run() has returned finds fn_ null and waits for the next
            // generation.
            if (!fn || count == 0) continue;
            ++active_;
        }
        work(*fn, count);
        {
            std::lock_guard<std::mutex> l(mu_);
            --active_;
        }
        doneCv_.notify_all();
    }
}

}  // namespace rt
