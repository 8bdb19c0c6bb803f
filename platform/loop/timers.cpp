#include "platform/loop/timers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {
// A timer never ticks faster than this, so a zero or negative delay cannot
// make one pass fire without end.
constexpr double kMinInterval = 1.0;
// Ticks of one timer run by one runDue when it fell far behind; the rest are
// dropped and the timer is put back in step with the clock.
constexpr int kMaxCatchUp = 1000;

double step(double interval) {
    return std::isfinite(interval) ? std::max(interval, kMinInterval) : kMinInterval;
}
}  // namespace

// ---- Timer -----------------------------------------------------------------

Timer::Timer(Timers& owner, double intervalMs, int repeatCount)
    : owner_(&owner), interval_(intervalMs), repeat_(std::max(0, repeatCount)), ownerLife_(owner.life_) {}

Timer::~Timer() {
    if (Timers* o = liveOwner()) {
        o->untrack(this);
        o->created_.erase(this);
    }
}

void Timer::start() {
    if (running_) return;
    Timers* o = liveOwner();
    if (!o) return;
    running_ = true;
    due_ = o->now() + step(interval_);
    o->track(this);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    if (Timers* o = liveOwner()) o->untrack(this);
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::fire(double /*now*/) {
    if (!running_) return;
    Timers* o = liveOwner();
    ++count_;
    const int countNow = count_;
    const bool last = repeat_ > 0 && count_ >= repeat_;
    // The state is settled before the listeners run, so they can stop, reset
    // or restart the timer.
    if (last) {
        running_ = false;
        if (o) o->untrack(this);
    } else {
        due_ += step(interval_);
        if (o) seq_ = o->nextSeq();
    }
    std::weak_ptr<char> alive = alive_;
    Event tick(ev::TIMER);
    dispatchEvent(tick);
    if (alive.expired()) return;
    // A listener that reset or restarted the timer cancels the completion.
    if (last && !running_ && count_ == countNow) {
        Event done(ev::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

// ---- Timers ----------------------------------------------------------------

Timers::~Timers() {
    for (Timer* t : timers_) {
        t->running_ = false;
        t->detachOwner();
    }
    timers_.clear();
    for (auto& [raw, weak] : created_)
        if (auto t = weak.lock()) t->detachOwner();
}

TimeoutId Timers::setTimeout(double ms, std::function<void()> fn) {
    if (!std::isfinite(ms) || ms < 0) ms = 0;
    TimeoutId id = nextId_++;
    timeouts_[id] = Timeout{now() + ms, nextSeq(), std::move(fn)};
    return id;
}

bool Timers::clearTimeout(TimeoutId id) { return timeouts_.erase(id) > 0; }

std::shared_ptr<Timer> Timers::createTimer(double intervalMs, int repeatCount) {
    auto t = std::make_shared<Timer>(*this, intervalMs, repeatCount);
    created_[t.get()] = t;
    return t;
}

void Timers::track(Timer* t) {
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
    t->seq_ = t->armSeq_ = nextSeq();
}

void Timers::untrack(Timer* t) {
    auto it = std::find(timers_.begin(), timers_.end(), t);
    if (it != timers_.end()) timers_.erase(it);
}

double Timers::nextDue() const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& [id, t] : timeouts_) best = std::min(best, t.due);
    for (const Timer* t : timers_)
        if (t->running_) best = std::min(best, t->due_);
    return best;
}

void Timers::runDue(double now) {
    if (inPass_) return;  // a callback that calls runDue again does nothing
    inPass_ = true;
    struct PassGuard {
        bool& flag;
        ~PassGuard() { flag = false; }
    } guard{inPass_};

    // Only what was set before the pass began runs in it: a timeout or timer
    // set by a callback waits for the next pass, however soon it is due.
    const uint64_t limit = seq_;
    std::map<const Timer*, int> fired;

    for (;;) {
        TimeoutId bestId = 0;
        const Timeout* bestTimeout = nullptr;
        for (auto& [id, t] : timeouts_) {
            if (t.seq >= limit || t.due > now) continue;
            if (!bestTimeout || t.due < bestTimeout->due || (t.due == bestTimeout->due && t.seq < bestTimeout->seq)) {
                bestTimeout = &t;
                bestId = id;
            }
        }
        Timer* bestTimer = nullptr;
        for (Timer* t : timers_) {
            if (!t->running_ || t->armSeq_ >= limit || t->due_ > now) continue;
            auto f = fired.find(t);
            if (f != fired.end() && f->second >= kMaxCatchUp) continue;
            if (!bestTimer || t->due_ < bestTimer->due_ || (t->due_ == bestTimer->due_ && t->seq_ < bestTimer->seq_))
                bestTimer = t;
        }
        if (!bestTimeout && !bestTimer) break;

        bool takeTimer = bestTimer && (!bestTimeout || bestTimer->due_ < bestTimeout->due ||
                                       (bestTimer->due_ == bestTimeout->due && bestTimer->seq_ < bestTimeout->seq));
        if (takeTimer) {
            ++fired[bestTimer];
            std::shared_ptr<Timer> keep;
            if (auto c = created_.find(bestTimer); c != created_.end()) keep = c->second.lock();
            bestTimer->fire(now);
        } else {
            std::function<void()> fn = std::move(timeouts_.at(bestId).fn);
            timeouts_.erase(bestId);  // gone before it runs: clearing itself is a no-op
            if (fn) fn();
        }
    }

    // A timer that hit the catch-up limit skips the ticks it missed.
    for (Timer* t : timers_) {
        auto f = fired.find(t);
        if (f != fired.end() && f->second >= kMaxCatchUp && t->running_ && t->due_ <= now)
            t->due_ = now + step(t->interval_);
    }
}

}  // namespace rt
