// How the window paces pointer moves: uneven moves at the display's rate go
// at once; faster input is thinned to the display's rate.
#include <gtest/gtest.h>

#include <random>

#include "platform/window/move_pacer.h"

namespace {

constexpr double kRefresh = 1000.0 / 60;

TEST(MovePacer, MovesAtTheDisplayRateWithJitterNeverWait) {
    // Each move up to 6 ms before or after its place on the 60 Hz grid, as a
    // touch screen sends them: two may come 4.7 ms apart.
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> jitter(-6, 6);
    rt::MovePacer pacer(kRefresh);
    double last = 0;
    for (int i = 1; i <= 5000; ++i) {
        const double t = std::max(last + 0.1, i * kRefresh + jitter(rng));
        ASSERT_TRUE(pacer.mayHandOn(t)) << "move " << i << " at " << t << " would wait until " << pacer.nextAt(t);
        pacer.handedOn(t);
        last = t;
    }
}

TEST(MovePacer, FasterInputIsThinnedToTheDisplayRate) {
    // 1000 moves a second for two seconds; the window hands one on whenever
    // the pacer lets it (the latest one), at its next wake-up otherwise.
    rt::MovePacer pacer(kRefresh);
    int handed = 0;
    double waitingSince = -1, longestWait = 0;
    for (int ms = 0; ms < 2000; ++ms) {
        const double t = ms;
        if (waitingSince < 0) waitingSince = t;
        if (pacer.mayHandOn(t)) {
            pacer.handedOn(t);
            ++handed;
            longestWait = std::max(longestWait, t - waitingSince);
            waitingSince = -1;
        }
    }
    EXPECT_LE(handed, int(2000 / kRefresh) + int(rt::MovePacer::kBurst) + 1);
    EXPECT_GE(handed, int(2000 / kRefresh) - 1);
    EXPECT_LE(longestWait, kRefresh + 1);
}

TEST(MovePacer, APauseSavesUpOnlyABurst) {
    rt::MovePacer pacer(kRefresh);
    pacer.handedOn(0);
    // A long pause, then moves all at once: a burst goes, the next waits a refresh.
    const double t = 5000;
    for (int i = 0; i < int(rt::MovePacer::kBurst); ++i) {
        ASSERT_TRUE(pacer.mayHandOn(t)) << i;
        pacer.handedOn(t);
    }
    EXPECT_FALSE(pacer.mayHandOn(t));
    EXPECT_NEAR(pacer.nextAt(t), t + kRefresh, 0.01);
    EXPECT_TRUE(pacer.mayHandOn(pacer.nextAt(t)));
}

}  // namespace
