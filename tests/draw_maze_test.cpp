// maze_Act, the maze path with its unwinding trace, on a small maze written
// here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game_fixture.h"

using namespace gametest;

namespace {

const char* kMoving = "CommonSounds/moving sound.mp3";

// A board around its centre (a backdrop 1280 x 800, so the game's resize to
// 1.01 H scales it by 1.01). In `traces`: a row of 80 x 80 segments at
// y = -200, each overlapping the next by 10: startTrace, seg2..seg5, lastObj,
// and `tail` half over lastObj (later in child order); below seg3
// victoryPath, and seg6 below it touching victoryPath only; an `island`
// touching nothing. `runChar` has 20 frames with "PlaySound" on 15.
const std::string kBoard = activity(kMarkerSymbols + R"(,
    "Back": {"type": "shape", "paths": [{"d": "M-640 -400 H640 V400 H-640 Z", "fill": "#eeeeee"}]},
    "Sq": {"type": "shape", "paths": [{"d": "M0 0 H80 V80 H0 Z", "fill": "#ffcc00"}]},
    "Seg": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}]},
    "Solved": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Dot"}]},
    "Traces": {"type": "movieclip", "frames": 2, "children": [
      {"symbol": "Seg", "name": "startTrace", "x": -400, "y": -200},
      {"symbol": "Seg", "name": "seg2", "x": -330, "y": -200},
      {"symbol": "Seg", "name": "seg3", "x": -260, "y": -200},
      {"symbol": "Seg", "name": "seg4", "x": -190, "y": -200},
      {"symbol": "Seg", "name": "seg5", "x": -120, "y": -200},
      {"symbol": "Seg", "name": "lastObj", "x": -50, "y": -200},
      {"symbol": "Seg", "name": "tail", "x": -10, "y": -200},
      {"symbol": "Seg", "name": "victoryPath", "x": -260, "y": -130},
      {"symbol": "Seg", "name": "seg6", "x": -260, "y": -60},
      {"symbol": "Seg", "name": "island", "x": 300, "y": 200}
    ]},
    "Runner": {"type": "movieclip", "frames": 20, "labels": {"PlaySound": 15}, "children": [{"symbol": "Dot"}]},
    "Bound": {"type": "movieclip", "frames": 1, "children": [
      {"symbol": "Traces", "name": "traces"},
      {"symbol": "Runner", "name": "runChar", "x": 400, "y": 300}
    ]})",
                R"(
      {"symbol": "Back"},
      {"symbol": "Bound", "name": "tracebound"},
      {"symbol": "Marker", "name": "_startPt", "x": -360, "y": -160},
      {"symbol": "Marker", "name": "_endPt", "x": -150, "y": -160, "mouseEnabled": false}
    )");

class Maze : public ::testing::Test {
protected:
    GameFixture f;
    rt::MovieClipPtr traces, runChar;
    int* back = nullptr;

    void SetUp() override {
        f.files.add(kMoving, ACT_TEST_DATA "/sound/tone_12s.mp3");
        f.place(kBoard);
        ASSERT_TRUE(f.start("maze_Act", 0));
        auto bound = f.clip("tracebound");
        traces = bound->childAs<rt::MovieClip>("traces");
        runChar = bound->childAs<rt::MovieClip>("runChar");
        back = &f.h.countStageEvent("backFromAct");
    }
    rt::DisplayPtr seg(const std::string& n) { return traces->getChildByName(n); }
    bool lit(const std::string& n) { return seg(n)->alpha() == 1; }
    // The stage point of the middle of a segment (board coordinates + 40).
    rt::Point on(const std::string& n, double dx = 0, double dy = 0) {
        auto s = seg(n);
        return f.mainAct->localToGlobal({s->x() + 40 + dx, s->y() + 40 + dy});
    }
    void press(rt::Point p) { f.h.press(p.x, p.y); }
    void move(rt::Point p) { f.h.move(p.x, p.y); }
    void release(rt::Point p) { f.h.release(p.x, p.y); }
    void strokeOver(const std::vector<std::string>& segs) {
        press(on(segs.front()));
        for (auto& s : segs) move(on(s));
    }
};

TEST_F(Maze, SetUpResizesTheBoardHidesTheSegmentsAndLoopsTheHand) {
    EXPECT_DOUBLE_EQ(f.mainAct->scaleY(), 1.01);
    EXPECT_DOUBLE_EQ(f.mainAct->x(), 640);
    EXPECT_DOUBLE_EQ(f.mainAct->y(), 400);
    for (auto& s : traces->children()) EXPECT_EQ(s->alpha(), 0) << s->name();
    EXPECT_EQ(traces->currentFrame(), 1);
    EXPECT_FALSE(runChar->isPlaying());
    // The hand points along _startPt -> _endPt (to the right) and glides there.
    EXPECT_NEAR(f.handExp->rotation(), 0, 1e-9);
    f.h.advance(1000);
    EXPECT_GT(f.handExp->x(), f.mainAct->localToGlobal({-360, -160}).x + 50);
    EXPECT_TRUE(f.handExp->visible());
    strokeOver({"seg3"});
    EXPECT_FALSE(f.handExp->visible());   // hidden at the first move
}

TEST_F(Maze, OnlyAStrokeFromTheStartSegmentLightsTheWay) {
    strokeOver({"seg3", "seg4", "seg2"});   // never over startTrace
    for (auto n : {"seg2", "seg3", "seg4"}) EXPECT_FALSE(lit(n)) << n;
    EXPECT_TRUE(f.h.soundsStarted().empty());
    release(on("seg2"));

    strokeOver({"startTrace", "seg2", "seg3"});
    for (auto n : {"startTrace", "seg2", "seg3"}) EXPECT_TRUE(lit(n)) << n;
    EXPECT_EQ(f.started(kRight), 3);   // each join stops and restarts the right sound
    EXPECT_EQ(f.h.soundsPlaying(), std::vector<std::string>{kRight});
    // Off the path and back next to the lit path: the stroke goes on.
    move({20, 780});
    move(on("island"));
    EXPECT_FALSE(lit("island"));
    move(on("seg4"));
    EXPECT_TRUE(lit("seg4"));
    // The goal counts only next to the lit path.
    move(on("lastObj", 20));
    EXPECT_FALSE(lit("lastObj"));
    EXPECT_TRUE(f.home->visible());
}

TEST_F(Maze, AnEarlyReleaseUnwindsFasterAndFaster) {
    strokeOver({"startTrace", "seg2", "seg3", "seg4", "seg5"});
    release(on("seg5"));
    const double t0 = f.h.rt().now();
    EXPECT_FALSE(lit("seg5"));
    EXPECT_EQ(f.started(kWrong), 1);
    // The others 180, 340, 480 and 600 ms after the release, each with the wrong sound.
    const std::vector<std::pair<double, const char*>> steps{
        {180, "seg4"}, {340, "seg3"}, {480, "seg2"}, {600, "startTrace"}};
    int wrongs = 1;
    for (auto [at, name] : steps) {
        f.h.advance(t0 + at - 1 - f.h.rt().now());
        EXPECT_TRUE(lit(name)) << name << " before " << at;
        f.h.advance(1);
        EXPECT_FALSE(lit(name)) << name << " at " << at;
        EXPECT_EQ(f.started(kWrong), ++wrongs) << at;
    }
    f.h.advance(500);
    EXPECT_EQ(f.started(kWrong), 5);

    // The next early release starts again at 180 ms.
    strokeOver({"startTrace", "seg2"});
    release(on("seg2"));
    const double t1 = f.h.rt().now();
    EXPECT_FALSE(lit("seg2"));
    f.h.advance(179);
    EXPECT_TRUE(lit("startTrace"));
    f.h.advance(1);
    EXPECT_FALSE(lit("startTrace"));
    EXPECT_EQ(f.h.rt().now(), t1 + 180);
}

TEST_F(Maze, ATapAnywhereDuringAnUnwindDarkensOneMoreAtOnce) {
    strokeOver({"startTrace", "seg2", "seg3", "seg4", "seg5"});
    release(on("seg5"));
    f.h.advance(40);
    f.h.tap(20, 780);   // nowhere near the maze
    EXPECT_FALSE(lit("seg4"));
    EXPECT_TRUE(lit("seg3"));
    EXPECT_EQ(f.started(kWrong), 2);
}

// The goal reached by a stroke begun during an unwind ends the unwind: the
// solved path stays lit and no wrong sound plays under the run. (Ticks of
// 5 ms, so the new stroke reaches the goal before the unwind's next step.)
TEST(MazeUnwind, TheGoalReachedDuringAnUnwindEndsTheUnwind) {
    harness::Options o = gamefix::defaultOptions();
    o.frameRate = 200;
    GameFixture g(o);
    g.files.add(kMoving, ACT_TEST_DATA "/sound/tone_12s.mp3");
    g.place(kBoard);
    ASSERT_TRUE(g.start("maze_Act", 0));
    auto tr = g.clip("tracebound")->childAs<rt::MovieClip>("traces");
    auto at = [&](const std::string& n, double dx = 0) {
        auto s = tr->getChildByName(n);
        return g.mainAct->localToGlobal({s->x() + 40 + dx, s->y() + 40});
    };
    auto litIn = [&](const std::string& n) { return tr->getChildByName(n)->alpha() == 1; };
    for (auto n : {"startTrace", "seg2", "seg3"}) {
        rt::Point p = at(n);
        if (std::string(n) == "startTrace") g.h.press(p.x, p.y);
        g.h.move(p.x, p.y);
    }
    rt::Point r = at("seg3");
    g.h.release(r.x, r.y);   // seg3 darkens at once, seg2 180 ms later
    EXPECT_FALSE(litIn("seg3"));
    EXPECT_EQ(g.started(kWrong), 1);
    // A new stroke from the still lit seg2 on to the goal, within the 180 ms.
    rt::Point p = at("seg2");
    g.h.press(p.x, p.y);
    for (auto n : {"seg2", "seg3", "seg4", "seg5"}) {
        p = at(n);
        g.h.move(p.x, p.y);
    }
    p = at("lastObj", 30);
    g.h.move(p.x, p.y);
    ASSERT_EQ(tr->currentFrame(), 2);
    g.h.advance(2000);
    for (auto n : {"seg2", "seg3", "seg4", "seg5", "lastObj"}) EXPECT_TRUE(litIn(n)) << n;
    EXPECT_EQ(g.started(kWrong), 1);
}

TEST_F(Maze, TheHighlightLightsButNeverStartsOrCarriesTheStroke) {
    strokeOver({"victoryPath", "seg6", "seg3"});
    EXPECT_FALSE(lit("victoryPath"));
    release(on("seg3"));

    strokeOver({"startTrace", "seg2", "seg3", "victoryPath", "seg6"});
    EXPECT_TRUE(lit("victoryPath"));
    EXPECT_FALSE(lit("seg6"));
    release(on("seg6"));
    f.h.advance(2000);
    EXPECT_FALSE(lit("seg3"));
    EXPECT_TRUE(lit("victoryPath"));   // it stays lit through the unwind
}

TEST_F(Maze, TheGoalStartsTheRunOnceAndTheGameEndsAtTheRunsNextToLastFrame) {
    strokeOver({"startTrace", "seg2", "seg3", "seg4", "seg5"});
    move(on("lastObj", 30));   // also inside `tail`, later in the walk
    EXPECT_TRUE(lit("lastObj"));
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    EXPECT_EQ(traces->currentFrame(), 2);
    EXPECT_EQ(f.started(kMoving), 1);
    EXPECT_TRUE(runChar->isPlaying());
    // No more strokes, and no unwind.
    release(on("seg2"));
    EXPECT_TRUE(lit("seg5"));
    EXPECT_EQ(f.started(kWrong), 0);

    f.h.tick(20);
    EXPECT_EQ(*back, 1);
    EXPECT_EQ(f.started(kMoving), 1);
    EXPECT_EQ(f.started(kFinal), 1);
    EXPECT_EQ(runChar->currentFrame(), 20);
    EXPECT_FALSE(runChar->isPlaying());
    EXPECT_TRUE(f.h.soundsPlaying().empty());
    // The final sound started at "PlaySound", when the moving sound stopped.
    auto log = f.h.sound().log();
    double movingStopped = -1, finalStarted = -2;
    for (auto& e : log) {
        if (e.path == kMoving) movingStopped = e.stoppedAt;
        if (e.path == kFinal) finalStarted = e.startedAt;
    }
    EXPECT_EQ(movingStopped, finalStarted);
    f.h.advance(5000);
    EXPECT_EQ(*back, 1);
}

TEST_F(Maze, PressingAgainKeepsOneListenerAndTheTeardownLeavesNoneAndStopsTheSounds) {
    const size_t moves = f.h.stage().listenerCount(rt::ev::MOUSE_MOVE);
    for (int i = 0; i < 3; ++i) press(on("seg3"));
    EXPECT_EQ(f.h.stage().listenerCount(rt::ev::MOUSE_MOVE), moves + 1);
    move(on("startTrace"));
    EXPECT_EQ(f.h.soundsPlaying().size(), 1u);
    f.freeActivity();
    EXPECT_EQ(f.h.stage().listenerCount(rt::ev::MOUSE_MOVE), moves);
    EXPECT_TRUE(f.h.soundsPlaying().empty());
}

}  // namespace
