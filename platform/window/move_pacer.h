#pragma once
// Paces the pointer moves the window hands to the runtime: each move is
// handed on when it comes, but not more often on average than once per
// display refresh. Every move handed on costs one credit; credits come back
// one per refresh, and at most kBurst are saved up. Moves that come at about
// the display's rate but unevenly (as a touch screen's do) so never wait,
// while faster input is thinned: the window keeps only the latest move until
// a credit is back.
#include <algorithm>

namespace rt {

class MovePacer {
public:
    static constexpr double kBurst = 2;

    explicit MovePacer(double refreshMs = 1000.0 / 60) : refreshMs_(refreshMs) {}
    void setRefresh(double refreshMs) { refreshMs_ = refreshMs; }

    // When a move that is waiting may be handed on (now, or later).
    double nextAt(double now) const { return now + std::max(0.0, 1 - credit(now)) * refreshMs_; }
    bool mayHandOn(double now) const { return nextAt(now) <= now + 0.05; }
    // A move was handed on at now.
    void handedOn(double now) {
        credit_ = std::max(0.0, credit(now) - 1);
        at_ = now;
    }

private:
    double refreshMs_;
    double credit_ = kBurst;
    double at_ = 0;   // the time credit_ was counted at
    double credit(double now) const { return std::min(kBurst, credit_ + std::max(0.0, now - at_) / refreshMs_); }
};

}  // namespace rt
