// Timeouts, repeating timers, eases and tweens, driven by a fake clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/loop/timers.h"
#include "platform/loop/tween.h"

namespace {

using rt::Ease;
using rt::TweenProps;

// ---------------------------------------------------------------- eases

TEST(Ease, EndsAreExact) {
    // The ends are compared with no tolerance. The expo value 0.03125 at 0.5 fits 2^(10(t-1)), and
    // that formula alone gives 1/1024 at t = 0, so the curves need exact ends and not merely close
    // ones.
    const Ease all[] = {Ease::Linear,    Ease::QuadIn,     Ease::QuadOut,      Ease::QuadInOut,  Ease::QuintIn,
                        Ease::QuintOut,  Ease::QuintInOut, Ease::StrongIn,     Ease::StrongOut,  Ease::StrongInOut,
                        Ease::ElasticIn, Ease::ElasticOut, Ease::ElasticInOut, Ease::ExpoIn,     Ease::ExpoOut,
                        Ease::ExpoInOut};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(rt::applyEase(e, 0.0), 0.0);
        EXPECT_EQ(rt::applyEase(e, 1.0), 1.0);
        // Out of range input is held to the ends.
        EXPECT_EQ(rt::applyEase(e, -0.5), 0.0);
        EXPECT_EQ(rt::applyEase(e, 1.5), 1.0);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease e;
        double t, want;
    };
    // Worked by hand: quint is t^5, so 0.5 gives 0.03125, and its in-out form is 16t^5 in the
    // first half, so 0.25 gives 16/1024 = 0.015625. ElasticOut is 1 + 2^(-10t) * sin((t - 0.075) *
    // 2pi / 0.3): at 0.5 the angle is 510 degrees, its sine 0.5, and the result 1 + 0.03125 * 0.5
    // = 1.015625. ElasticIn mirrors it as 1 - out(1 - t), and the two in-out values at 0.4 and 0.6
    // add up to 1 for the same reason.
    const Case cases[] = {
        {Ease::Linear, 0.3, 0.3},
        {Ease::QuadIn, 0.5, 0.25},          {Ease::QuadOut, 0.5, 0.75},
        {Ease::QuadInOut, 0.5, 0.5},        {Ease::QuadInOut, 0.25, 0.125},   {Ease::QuadInOut, 0.75, 0.875},
        {Ease::QuintIn, 0.5, 0.03125},      {Ease::QuintOut, 0.5, 0.96875},
        {Ease::QuintInOut, 0.5, 0.5},       {Ease::QuintInOut, 0.25, 0.015625},
        {Ease::StrongIn, 0.5, 0.03125},     {Ease::StrongOut, 0.5, 0.96875},  {Ease::StrongInOut, 0.25, 0.015625},
        {Ease::ExpoIn, 0.5, 0.03125},       {Ease::ExpoOut, 0.5, 0.96875},
        {Ease::ExpoInOut, 0.5, 0.5},        {Ease::ExpoInOut, 0.25, 0.015625},
        // Period 0.3 (0.45 for in-out), amplitude 1.
        {Ease::ElasticOut, 0.5, 1.015625},  {Ease::ElasticIn, 0.5, -0.015625},
        {Ease::ElasticOut, 0.15, 1 + std::pow(2.0, -1.5)},                    // the first overshoot peak
        {Ease::ElasticIn, 0.85, -std::pow(2.0, -1.5)},                        // the last undershoot
        {Ease::ElasticInOut, 0.5, 0.5},
        {Ease::ElasticInOut, 0.4, -0.11746157759823855},                      // period 0.45
        {Ease::ElasticInOut, 0.6, 1.1174615775982386},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.e)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(rt::applyEase(c.e, c.t), c.want, 1e-12);
    }
}

TEST(Ease, NonElasticCurvesStayInRangeAndNeverTurnBack) {
    const Ease curves[] = {Ease::Linear,   Ease::QuadIn,     Ease::QuadOut, Ease::QuadInOut, Ease::QuintIn,
                           Ease::QuintOut, Ease::QuintInOut, Ease::ExpoIn,  Ease::ExpoOut,   Ease::ExpoInOut};
    for (Ease e : curves) {
        SCOPED_TRACE(static_cast<int>(e));
        double prev = 0;
        for (int i = 1; i <= 1000; ++i) {
            double v = rt::applyEase(e, i / 1000.0);
            // The slack of 1e-12 lets rounding make a step back that small; the upper bound of 1
            // on the next line has no slack.
            ASSERT_GE(v, prev - 1e-12) << i;
            ASSERT_LE(v, 1.0) << i;
            prev = v;
        }
    }
    // Elastic curves do leave the range.
    double lo = 0, hi = 0;
    // The steps of 1/1000 land on both extremes: ElasticOut peaks at t = 0.15 with 1 + 2^-1.5,
    // about 1.354, and ElasticIn dips to about -0.354 at t = 0.85. The limits 1.3 and -0.3 sit
    // just inside these.
    for (int i = 0; i <= 1000; ++i) {
        hi = std::max(hi, rt::applyEase(Ease::ElasticOut, i / 1000.0));
        lo = std::min(lo, rt::applyEase(Ease::ElasticIn, i / 1000.0));
    }
    EXPECT_GT(hi, 1.3);
    EXPECT_LT(lo, -0.3);
}

// ---------------------------------------------------------------- timeouts

struct TimersFixture : ::testing::Test {
    // The fake clock, in milliseconds. New timeouts and started timers count from it, while runDue
    // takes its own time and leaves this value alone. A test that passes a time to runDue but does
    // not set now therefore still schedules from the old value.
    double now = 0;
    rt::Timers timers{[this] { return now; }};
    std::vector<std::string> log;
    // Makes a callback that appends s to log, so the log shows the order in which callbacks ran.
    // The string is captured by value because the parameter is gone by the time the callback runs.
    std::function<void()> note(std::string s) {
        return [this, s] { log.push_back(s); };
    }
};

TEST_F(TimersFixture, TimeoutsRunInDueOrderWithTiesInCreationOrder) {
    auto a = timers.setTimeout(30, note("a30"));
    timers.setTimeout(10, note("b10"));
    timers.setTimeout(10, note("c10"));
    timers.setTimeout(20, note("d20"));
    EXPECT_NE(a, 0u);
    EXPECT_EQ(timers.pendingCount(), 4u);
    // nextDue gives the earliest due time, and infinity once nothing is waiting, as checked at the
    // end of this test.
    EXPECT_EQ(timers.nextDue(), 10);

    timers.runDue(9);
    EXPECT_TRUE(log.empty());
    timers.runDue(20);  // due exactly now runs
    EXPECT_EQ(log, (std::vector<std::string>{"b10", "c10", "d20"}));
    EXPECT_TRUE(timers.pending(a));
    timers.runDue(100);
    EXPECT_EQ(log.back(), "a30");
    EXPECT_EQ(timers.pendingCount(), 0u);
    EXPECT_TRUE(std::isinf(timers.nextDue()));
}

TEST_F(TimersFixture, TimerTicksInterleaveWithTimeouts) {
    auto t = timers.createTimer(15);
    timers.setTimeout(30, note("timeout30"));   // set before the timer started: wins the tie at 30
    t->start();
    // The count already includes the tick being delivered, so the first one logs "tick1".
    t->addEventListener(rt::ev::TIMER, [&](rt::Event&) { log.push_back("tick" + std::to_string(t->currentCount())); });
    timers.setTimeout(10, note("timeout10"));
    timers.setTimeout(20, note("timeout20"));
    // A single pass has to merge both kinds by due time: timeouts at 10, 20 and 30 with ticks at
    // 15, 30 and 45. Running all timeouts first and the ticks afterwards would give a different
    // log.
    timers.runDue(45);
    EXPECT_EQ(log, (std::vector<std::string>{"timeout10", "tick1", "timeout20", "timeout30", "tick2", "tick3"}));
}

TEST_F(TimersFixture, CancelBeforeAndDuringAPass) {
    auto a = timers.setTimeout(10, note("a"));
    auto b = timers.setTimeout(20, note("b"));
    auto c = timers.setTimeout(30, note("c"));
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_TRUE(timers.clearTimeout(a));
    EXPECT_FALSE(timers.clearTimeout(a));
    // 0 can stand for "no timeout": clearing it does nothing and reports false.
    EXPECT_FALSE(timers.clearTimeout(0));
    EXPECT_FALSE(timers.pending(a));

    // b, already due in this pass, cancels c (also due): c must not run.
    timers.clearTimeout(b);
    // The callback reads b by reference, so when it runs it sees the new id assigned here and not
    // the one cleared just above.
    b = timers.setTimeout(20, [&] {
        log.push_back("b");
        EXPECT_FALSE(timers.pending(b));   // a running timeout is no longer pending
        EXPECT_TRUE(timers.clearTimeout(c));
    });
    timers.runDue(100);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST_F(TimersFixture, TimeoutSetInsideACallbackWaitsForTheNextPass) {
    int runs = 0;
    // The function captures itself by reference in order to re-arm, so this variable has to
    // outlive the passes that call it.
    std::function<void()> again = [&] {
        // Re-arms itself at once (bounded, so a pass that spins fails rather than hangs).
        if (++runs < 100) timers.setTimeout(0, again);
    };
    timers.setTimeout(0, again);
    timers.setTimeout(5, note("later"));
    timers.runDue(10);
    // The re-armed timeout is due at 0 + 0, well before the pass's time of 10, yet it waits.
    // Picking up new entries within the same pass would drive runs to 100.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"later"}));
    timers.runDue(10);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(timers.pendingCount(), 1u);

    // Also with a delay that is already due by the pass's time.
    std::vector<int> order;
    now = 0;
    timers.setTimeout(1, [&] {
        order.push_back(1);
        timers.setTimeout(1, [&] { order.push_back(2); });
    });
    // The re-arming timeout from the first part is still pending and runs in these passes too. It
    // only touches runs, so order is not affected.
    timers.runDue(50);
    EXPECT_EQ(order, (std::vector<int>{1}));
    timers.runDue(50);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // The same for a timer started by a callback.
    auto t = timers.createTimer(5);
    int ticks = 0;
    t->addEventListener(rt::ev::TIMER, [&](rt::Event&) { ++ticks; });
    timers.setTimeout(1, [&] { t->start(); });
    timers.runDue(50);
    EXPECT_TRUE(t->running());
    EXPECT_EQ(ticks, 0);
    timers.runDue(50);
    EXPECT_EQ(ticks, 10);   // started at 0: the ticks at 5, 10, ... 50 all catch up
}

// ---------------------------------------------------------------- repeating timers

TEST_F(TimersFixture, RepeatingTimerCountsThenCompletesOnce) {
    // The second argument is the number of ticks before completion; timers made without it in this
    // file go on until stopped.
    auto t = timers.createTimer(100, 3);
    int ticks = 0, completes = 0, countAtComplete = -1;
    t->addEventListener(rt::ev::TIMER, [&](rt::Event& e) {
        ++ticks;
        EXPECT_EQ(e.type, rt::ev::TIMER);
    });
    t->addEventListener(rt::ev::TIMER_COMPLETE, [&](rt::Event&) {
        ++completes;
        countAtComplete = t->currentCount();
    });
    timers.runDue(1000);
    EXPECT_EQ(ticks, 0);   // not started
    // The clock is set before start because the intervals count from it: the ticks fall at 1100,
    // 1200 and 1300, so a pass at 1250 delivers two.
    now = 1000;
    t->start();
    EXPECT_TRUE(t->running());
    timers.runDue(1250);     // two intervals in one pass: both fire
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(completes, 0);
    // Many intervals have gone by, but only one tick of the three is left. The count reaches 3
    // before the completion event goes out, and the timer stops itself.
    timers.runDue(5000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(countAtComplete, 3);
    EXPECT_FALSE(t->running());
    timers.runDue(9000);
    EXPECT_EQ(ticks, 3);

    // reset puts the count back; start runs a fresh round from the clock.
    t->reset();
    EXPECT_EQ(t->currentCount(), 0);
    // Without moving the clock, the new round would start at 1000 and all three ticks would be due
    // by 9100 instead of one.
    now = 9000;
    t->start();
    timers.runDue(9100);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimersFixture, StopFreezesAndStartResumesFromTheClock) {
    auto t = timers.createTimer(10);   // for ever
    int ticks = 0;
    t->addEventListener(rt::ev::TIMER, [&](rt::Event&) { ++ticks; });
    t->start();
    timers.runDue(55);
    EXPECT_EQ(ticks, 5);
    t->stop();
    EXPECT_TRUE(std::isinf(timers.nextDue()));
    timers.runDue(500);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(t->currentCount(), 5);   // stop keeps the count
    // The restart waits a full interval from 500, so the next tick is at 510 and the one after at
    // 520; a pass at 515 delivers just one. The time spent stopped produces no ticks.
    now = 500;
    t->start();
    timers.runDue(515);
    EXPECT_EQ(ticks, 6);
}

TEST_F(TimersFixture, CatchUpIsBounded) {
    auto t = timers.createTimer(1);
    int ticks = 0;
    t->addEventListener(rt::ev::TIMER, [&](rt::Event&) { ++ticks; });
    t->start();
    // A billion ticks are due here, and the pass delivers 1000 of them. This keeps a long stall,
    // such as a suspended machine, from turning into an endless burst of events.
    timers.runDue(1e9);
    EXPECT_EQ(ticks, 1000);
    // The missed ticks are dropped: the next pass is back in step.
    timers.runDue(1e9 + 1);
    EXPECT_EQ(ticks, 1001);
}

TEST_F(TimersFixture, TimerLifetimes) {
    // Destroyed while running: unregistered.
    {
        // The test's pointer is what keeps the timer alive. Leaving this block destroys it, and
        // nextDue must then forget its entry at 10.
        auto t = timers.createTimer(10);
        t->start();
        EXPECT_EQ(timers.nextDue(), 10);
    }
    EXPECT_TRUE(std::isinf(timers.nextDue()));
    timers.runDue(100);

    // A listener that drops the last reference to its own timer.
    auto self = timers.createTimer(10);
    int ticks = 0;
    // self is captured by reference; a copy would make the timer's own listener keep it alive. Ten
    // ticks are due by 200, but the first one destroys the timer, so the remaining nine must not
    // fire.
    self->addEventListener(rt::ev::TIMER, [&](rt::Event&) {
        ++ticks;
        self.reset();
    });
    now = 100;
    self->start();
    timers.runDue(200);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(self, nullptr);
}

TEST(Timers, OutlivedByItsTimers) {
    double now = 0;
    auto timers = std::make_unique<rt::Timers>([&] { return now; });
    auto running = timers->createTimer(10);
    auto idle = timers->createTimer(10);
    rt::Timer direct(*timers, 10, 0);   // made without createTimer, never started
    running->start();
    // The timers outlive the object that schedules them, so its destruction has to detach the
    // running, the idle and the directly built one alike. Starting any of them later leaves
    // running() false.
    timers.reset();
    EXPECT_FALSE(running->running());
    // Everything on a detached timer is harmless.
    running->start();
    idle->start();
    direct.start();
    idle->stop();
    running->reset();
    EXPECT_FALSE(idle->running());
    EXPECT_FALSE(direct.running());
}

// ---------------------------------------------------------------- tweens

struct TweenFixture : ::testing::Test {
    double now = 0;
    rt::Tweener tw{[this] { return now; }};
    std::shared_ptr<rt::Shape> shape = std::make_shared<rt::Shape>();

    // Moves the clock and then updates, in that order, so that a tween started by a completion
    // callback begins at t and not at the previous time. With frame false, time passes without a
    // frame: time tweens advance, frame tweens stay put.
    void at(double t, bool frame = true) {
        now = t;
        tw.update(now, frame);
    }
    // Builds properties with x alone set; a tween leaves the properties that are not set
    // untouched.
    static TweenProps x(double v) {
        TweenProps p;
        p.x = v;
        return p;
    }
};

TEST_F(TweenFixture, TimeTweenReachesItsEndThenCompletesOnce) {
    shape->setX(0.7);
    TweenProps to;
    to.x = 0.1;   // 0.7 + (0.1 - 0.7) is not 0.1 in floating point: the end must still be exact
    to.alpha = 0;
    int done = 0;
    tw.to(shape, 1000, to, Ease::Linear, [&] {
        ++done;
        EXPECT_EQ(shape->x(), 0.1);   // final values are in place when the callback runs
        EXPECT_EQ(shape->alpha(), 0);
    });
    at(500);
    EXPECT_NEAR(shape->x(), 0.4, 1e-12);
    EXPECT_NEAR(shape->alpha(), 0.5, 1e-12);
    EXPECT_EQ(done, 0);
    // The update jumps well past the end at 1000. The values must stop at the target rather than
    // run beyond it, and the next update must not report completion again.
    at(1700);
    at(1800);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST_F(TweenFixture, FromToShowsTheStartAtOnceAndOtherPropertiesStartFromNow) {
    shape->setY(40);
    TweenProps from, to;
    from.x = 100;
    to.x = 200;
    to.y = 80;   // no explicit start: from the current 40
    // x is written at once, before any update, so the old value is not shown for a frame.
    tw.fromTo(shape, 100, from, to, Ease::Linear);
    EXPECT_EQ(shape->x(), 100);
    at(50);
    EXPECT_NEAR(shape->x(), 150, 1e-9);
    EXPECT_NEAR(shape->y(), 60, 1e-9);
}

TEST_F(TweenFixture, PauseFreezesAndResumeAddsThePausedTime) {
    bool done = false;
    auto t = tw.to(shape, 1000, x(100), Ease::Linear, [&] { done = true; });
    at(250);
    EXPECT_NEAR(shape->x(), 25, 1e-9);
    // The clock moves without an update, so x still shows 25 although 400 ms have passed. The
    // pause must count time up to the clock and not up to the last update, or the tween would end
    // 150 ms late.
    now = 400;
    t->pause();   // 400 ms have run
    EXPECT_TRUE(t->paused());
    EXPECT_FALSE(t->running());
    at(600);
    at(900);
    EXPECT_NEAR(shape->x(), 25, 1e-9);   // frozen
    t->resume();
    at(1400);
    EXPECT_NEAR(shape->x(), 90, 1e-9);   // 400 + 500 of 1000
    at(1499);
    EXPECT_FALSE(done);
    at(1500);                              // 1000 + the 500 paused
    EXPECT_TRUE(done);
    EXPECT_EQ(shape->x(), 100);
}

TEST_F(TweenFixture, StopAndKillEndWithoutCompletion) {
    auto other = std::make_shared<rt::Shape>();
    int completions = 0;
    auto count = [&] { ++completions; };
    TweenProps fade;
    fade.alpha = 0;
    auto stopped = tw.to(other, 100, fade, Ease::Linear, count);
    tw.to(shape, 100, x(100), Ease::Linear, count);
    tw.to(shape, 100, fade, Ease::Linear, count);
    tw.to(other, 100, x(100), Ease::Linear, count);
    at(50);
    stopped->stop();
    EXPECT_TRUE(stopped->finished());
    // Kills by target: both tweens of shape go, while the x tween of the other object carries on.
    // The stopped fade is already out of the count, which leaves one.
    tw.killTweensOf(shape.get());
    EXPECT_EQ(tw.activeCount(), 1u);
    at(200);
    EXPECT_NEAR(shape->x(), 50, 1e-9);   // left where it was
    EXPECT_NEAR(other->alpha(), 0.5, 1e-9);
    EXPECT_EQ(other->x(), 100);
    EXPECT_EQ(completions, 1);           // only the untouched tween
}

TEST_F(TweenFixture, ShortRotationTurnsTheShorterWay) {
    struct Case {
        double from, to;
        bool shortWay;
        double mid, end;
    };
    // With the short way, the target becomes the start plus a turn of at most 180 degrees: 20 to
    // 340 turns by -40 and ends at -20. Going from 170 to -170 turns by +20 to 190, which reads
    // back as -170. Without it the turn is the plain difference, -340, whose midpoint is 0.
    const Case cases[] = {
        {170, -170, true, 180, -170},    // through 180: 20 degrees
        {-170, 170, true, 180, 170},
        {10, -30, true, -10, -30},       // already short: unchanged
        {20, 340, true, 0, -20},         // 340 is -20: through 0
        {170, -170, false, 0, -170},     // without it: the long way through 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        auto s = std::make_shared<rt::Shape>();
        s->setRotation(c.from);
        TweenProps to;
        to.rotation = c.to;
        to.shortRotation = c.shortWay;
        // The previous case left the clock at 100; a tween started there would not be half done at
        // 50.
        now = 0;
        tw.to(s, 100, to, Ease::Linear);
        at(50);
        // 180 and -180 are the same heading.
        EXPECT_NEAR(std::remainder(s->rotation() - c.mid, 360.0), 0, 1e-9);
        at(100);
        EXPECT_NEAR(s->rotation(), c.end, 1e-9);
    }
}

TEST_F(TweenFixture, FrameTweensMoveOnlyOnFrameTicks) {
    int done = 0;
    // The completion starts a frame tween back: it takes its first step on
    // the next frame, not in the update that started it.
    tw.toFrames(shape, 4, x(100), Ease::Linear, [&] {
        ++done;
        tw.toFrames(shape, 2, x(0), Ease::Linear, [&] { ++done; });
    });
    // Five seconds go by with no frame, so a tween measured in frames must not have moved.
    for (int i = 1; i <= 5; ++i) at(i * 1000.0, false);   // frame rate 0: time passes, no frames
    EXPECT_EQ(shape->x(), 0);
    at(5001);
    at(5002);
    EXPECT_NEAR(shape->x(), 50, 1e-9);
    at(5003, false);
    EXPECT_NEAR(shape->x(), 50, 1e-9);
    at(5004);
    at(5005);
    // This is the fourth frame; the update at 5003 was not one. x still being 100 shows that the
    // tween back, started in this same update, has not stepped yet. It then takes 5006 and 5007 to
    // reach 0.
    EXPECT_EQ(shape->x(), 100);
    EXPECT_EQ(done, 1);
    at(5006);
    EXPECT_NEAR(shape->x(), 50, 1e-9);
    at(5007);
    EXPECT_EQ(shape->x(), 0);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenFixture, ZoomInKeepsTheVisualCentreAndEndsWhereItWas) {
    auto parent = std::make_shared<rt::Container>();
    auto clip = std::make_shared<rt::Bitmap>("pic", 100, 50);
    parent->addChild(clip);
    clip->setPosition(200, 100);
    clip->setScaleX(2);
    clip->setScaleY(1.5);
    clip->setRotation(30);
    // The bounds in the parent's space are an upright box around the rotated picture. Both share
    // the same centre, so it can be tracked without undoing the rotation.
    auto centre = [&] {
        rt::Rect b = clip->getBounds(parent.get());
        return rt::Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    // Taken before zoomIn, which sets the scale to 0 at once and leaves nothing to measure.
    const rt::Point c0 = centre();
    bool done = false;
    tw.zoomIn(clip, 400, Ease::Linear, [&] { done = true; });

    // At scale 0 the whole picture collapses onto its position, so the position itself must start
    // at the centre. As the scale grows, x and y have to travel back to 200 and 100 to hold the
    // centre still.
    EXPECT_EQ(clip->scaleX(), 0);   // starts from nothing, at the centre
    EXPECT_NEAR(clip->x(), c0.x, 1e-9);
    EXPECT_NEAR(clip->y(), c0.y, 1e-9);
    for (double t : {100.0, 200.0, 300.0}) {
        at(t);
        SCOPED_TRACE(t);
        EXPECT_NEAR(clip->scaleX(), 2 * t / 400, 1e-9);
        EXPECT_NEAR(clip->scaleY(), 1.5 * t / 400, 1e-9);
        rt::Point c = centre();
        EXPECT_NEAR(c.x, c0.x, 1e-9);
        EXPECT_NEAR(c.y, c0.y, 1e-9);
    }
    at(400);
    EXPECT_TRUE(done);
    // The final placement is compared exactly, because repeated zooms that ended slightly off
    // would make the picture drift.
    EXPECT_EQ(clip->x(), 200);
    EXPECT_EQ(clip->y(), 100);
    EXPECT_EQ(clip->scaleX(), 2);
    EXPECT_EQ(clip->scaleY(), 1.5);
    EXPECT_NEAR(clip->rotation(), 30, 1e-12);
}

TEST_F(TweenFixture, CompletionCanStartTheNextTweenSoAHintLoopsUntilKilled) {
    int laps = 0;
    std::function<void()> lap = [&] {
        ++laps;
        TweenProps from, to;
        from.x = 0;
        to.x = 10;
        tw.fromTo(shape, 100, from, to, Ease::Linear, lap);
    };
    // The first lap is started by hand, then the count is cleared so that laps counts completions
    // only. Each completion puts x back to 0 and starts a tween lasting until the next multiple of
    // 100.
    lap();
    laps = 0;
    for (int i = 1; i <= 20; ++i) {
        at(i * 100.0);
        // The new lap starts in the completing update and waits for the next one.
        ASSERT_EQ(shape->x(), 0) << i;
        ASSERT_EQ(tw.activeCount(), 1u);
    }
    EXPECT_EQ(laps, 20);
    at(2050);
    EXPECT_NEAR(shape->x(), 5, 1e-9);
    tw.killTweensOf(shape.get());
    EXPECT_EQ(tw.activeCount(), 0u);
    // Ten more lap lengths pass. Killing must drop the completion callback too, since that
    // callback is what would start the loop again.
    for (int i = 21; i <= 30; ++i) at(i * 100.0);
    EXPECT_EQ(laps, 20);
    EXPECT_NEAR(shape->x(), 5, 1e-9);
}

TEST_F(TweenFixture, ADestroyedTargetEndsTheTweenQuietly) {
    bool done = false, otherDone = false;
    // The tween does not keep its target alive: the fixture's pointer is the owner, and target()
    // turns null as soon as that is reset.
    auto t = tw.to(shape, 100, x(100), Ease::Linear, [&] { done = true; });
    auto keep = std::make_shared<rt::Shape>();
    // A callback may also destroy another tween's target mid-update.
    tw.to(keep, 50, x(1), Ease::Linear, [&] {
        otherDone = true;
        shape.reset();
    });
    at(50);
    EXPECT_TRUE(otherDone);
    EXPECT_EQ(t->target(), nullptr);
    // The tween would have completed at 100. With its target gone it is finished and removed, and
    // its callback is not called.
    at(200);
    EXPECT_FALSE(done);
    EXPECT_TRUE(t->finished());
    EXPECT_EQ(tw.activeCount(), 0u);
}

}  // namespace
