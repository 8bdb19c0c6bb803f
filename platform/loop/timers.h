#pragma once
// One-shot timeouts and repeating timers, driven by the runtime's clock.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/events.h"

namespace rt {

using TimeoutId = uint64_t;  // 0 is never a valid handle

class Timers;

// A repeating timer: "timer" every interval, "timerComplete" after repeatCount
// ticks (0 repeats for ever).
class Timer : public EventDispatcher {
public:
    Timer(Timers& owner, double intervalMs, int repeatCount);
    ~Timer() override;
    void start();
    void stop();
    void reset();   // stops and sets the count back to 0
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return interval_; }
    void setDelay(double ms) { interval_ = ms; }
    int repeatCount() const { return repeat_; }

    // Internal.
    void fire(double now);
    double due() const { return due_; }
    void detachOwner() { owner_ = nullptr; }

private:
    friend class Timers;
    Timers* owner_;
    double interval_;
    int repeat_;
    int count_ = 0;
    bool running_ = false;
    double due_ = 0;
    // Order among items due at the same time, and the order the timer was
    // started in (a timer started inside a pass waits for the next pass).
    uint64_t seq_ = 0, armSeq_ = 0;
    // Expires with the owner, so a timer that outlives its Timers is inert.
    std::weak_ptr<void> ownerLife_;
    // Expires with this timer, so fire() can tell a listener destroyed it.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    Timers* liveOwner() const { return ownerLife_.expired() ? nullptr : owner_; }
};

class Timers {
public:
    explicit Timers(std::function<double()> clock) : clock_(std::move(clock)) {}
    ~Timers();

    TimeoutId setTimeout(double ms, std::function<void()> fn);
    bool clearTimeout(TimeoutId id);
    bool pending(TimeoutId id) const { return timeouts_.count(id) > 0; }
    size_t pendingCount() const { return timeouts_.size(); }
    std::shared_ptr<Timer> createTimer(double intervalMs, int repeatCount = 0);

    // Runs everything due at or before now, in order of due time.
    void runDue(double now);
    double now() const { return clock_(); }
    // The earliest due time, or infinity.
    double nextDue() const;

    // Internal: running timers register here.
    void track(Timer* t);
    void untrack(Timer* t);

private:
    friend class Timer;
    struct Timeout {
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    std::function<double()> clock_;
    std::map<TimeoutId, Timeout> timeouts_;
    std::vector<Timer*> timers_;
    TimeoutId nextId_ = 1;
    uint64_t seq_ = 0;
    // Timers made by createTimer, kept alive while one of their ticks runs.
    std::map<const Timer*, std::weak_ptr<Timer>> created_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
    bool inPass_ = false;
    uint64_t nextSeq() { return seq_++; }
};

}  // namespace rt
