// TraceTheLine_Act, tracing a closed track past its checkpoints, on a small
// board written here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_fixture.h"

using namespace gametest;

namespace {


// The track: a square ring from (100, 100) to (500, 500), 80 wide (its
// middle line runs at 140 and 460). Checkpoints (30 x 30, centred on the
// middle line) on the top, right and bottom sides; the start marker beside
// the track (a press on it is no press on the track); the guide `outline`
// over the whole ring; `real`.
const std::string kBoard = activity(R"(
    "Ring": {"type": "shape", "paths": [{"d": "M100 100 H500 V500 H100 Z M180 180 V420 H420 V180 Z",
                                         "fill": "#cccccc", "fillRule": "evenodd"}]},
    "Sq": {"type": "shape", "paths": [{"d": "M-15 -15 H15 V15 H-15 Z", "fill": "#ff0000"}]},
    "Dot": {"type": "shape", "paths": [{"d": "M0 0 H4 V4 H0 Z", "fill": "#000000"}]},
    "Guide": {"type": "shape", "paths": [{"d": "M140 140 H460 V460 H140 Z", "stroke": {"width": 6}}]},
    "Path": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Ring"}]},
    "Chk": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}]},
    "Outline": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Guide"}]},
    "Pic": {"type": "movieclip", "frames": 3, "children": [{"symbol": "Dot"}]})",
                R"(
      {"symbol": "Path", "name": "path"},
      {"symbol": "Outline", "name": "outline"},
      {"symbol": "Chk", "name": "_chk1", "x": 300, "y": 140},
      {"symbol": "Chk", "name": "_chk2", "x": 460, "y": 300},
      {"symbol": "Chk", "name": "_chk3", "x": 300, "y": 460},
      {"symbol": "Chk", "name": "startPoint", "x": 700, "y": 300},
      {"symbol": "Pic", "name": "real", "x": 900, "y": 300},
      {"symbol": "Pic", "name": "_startPt", "x": 1100, "y": 700},
      {"symbol": "Pic", "name": "_endPt", "x": 1150, "y": 700}
    )");

// Points along the middle of the track, clockwise from the left side.
const std::vector<rt::Point> kTopLeft{{140, 240}, {140, 180}, {140, 140}, {200, 140}, {260, 140}};
const std::vector<rt::Point> kTopRight{{300, 140}, {360, 140}, {420, 140}, {460, 140}, {460, 200}, {460, 260}};
const std::vector<rt::Point> kRightBottom{{460, 300}, {460, 360}, {460, 420}, {460, 460}, {400, 460}, {340, 460}};
const std::vector<rt::Point> kBottomLeft{{300, 460}, {240, 460}, {180, 460}, {140, 460}, {140, 400}, {140, 340}};

class Tracing : public ::testing::Test {
protected:
    GameFixture f;
    int* back = nullptr;

    void SetUp() override {
        f.place(kBoard);
        f.h.random().push(0.0);   // "Excellent"
        ASSERT_TRUE(f.start("TraceTheLine_Act", 3));
        back = &f.h.countStageEvent("backFromAct");
    }
    rt::DisplayPtr chk(int k) { return f.child("_chk" + std::to_string(k)); }
    rt::DisplayPtr startPoint() { return f.child("startPoint"); }
    void moves(const std::vector<rt::Point>& pts) {
        for (auto p : pts) f.h.move(p.x, p.y);
    }
    // The line the game draws: the board's topmost child when it is a shape drawn by code.
    std::shared_ptr<rt::Shape> line() {
        auto top = f.mainAct->getChildAt(f.mainAct->numChildren() - 1);
        return std::dynamic_pointer_cast<rt::Shape>(top);
    }
    // Pressed on the left side; round the loop to just before the start.
    void roundTheLoop() {
        f.h.press(140, 300);
        moves(kTopLeft);
        moves(kTopRight);
        moves(kRightBottom);
        moves(kBottomLeft);
    }
};

TEST_F(Tracing, PressStartsAStrokeWithTheMarkerWhereItBegan) {
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(chk(k)->visible());
    EXPECT_TRUE(startPoint()->visible());
    EXPECT_EQ(f.clip("real")->alpha(), 0);
    EXPECT_FALSE(f.clip("real")->visible());
    f.h.press(140, 250);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(chk(k)->visible());
    EXPECT_EQ(startPoint()->x(), 140);
    EXPECT_EQ(startPoint()->y(), 250);
    EXPECT_FALSE(f.handHolder->visible());
    ASSERT_TRUE(line());
    moves(kTopLeft);
    // The green line: 15 units wide, round ends, segment by segment.
    const auto& items = line()->graphicsConst().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].stroke.width, 15);
    EXPECT_EQ(items[0].stroke.paint.color, 0x00FF00u);
    EXPECT_EQ(items[0].stroke.paint.alpha, 1);
    EXPECT_EQ(items[0].stroke.cap, rt::LineCap::Round);
    EXPECT_EQ(items[0].path.cmds.size(), kTopLeft.size() + 1);
    // A finger on the line counts by the track under it.
    EXPECT_EQ(f.h.rt().hitTarget(140, 200)->name(), "path");
    EXPECT_EQ(f.started(kRight), 1);
}

TEST_F(Tracing, TheLoopClosesOnTheStartMarkerWithEveryCheckpointAndTheEndingRunsOnTime) {
    roundTheLoop();
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(chk(k)->visible()) << k;   // each passed one hid
    EXPECT_TRUE(f.home->visible());
    f.h.move(140, 300);   // onto the start marker
    const double t0 = f.h.rt().now();
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    // The track takes no more presses or moves.
    const size_t segments = line()->graphicsConst().items()[0].path.cmds.size();
    f.h.move(140, 260);
    f.h.press(140, 260);
    EXPECT_EQ(line()->graphicsConst().items()[0].path.cmds.size(), segments);

    f.h.advance(t0 + 999 - f.h.rt().now());
    EXPECT_EQ(f.started(kFinal), 0);
    f.h.advance(1);
    EXPECT_EQ(f.startTimes(kFinal), std::vector<double>{t0 + 1000});
    EXPECT_FALSE(line());   // the line is gone
    for (const char* n : {"path", "startPoint", "outline", "_chk1"}) EXPECT_FALSE(f.child(n)->visible()) << n;
    auto real = f.clip("real");
    EXPECT_TRUE(real->visible());
    EXPECT_LT(real->alpha(), 0.01);
    // The fade: five display frames, the first one in the frame it starts.
    int frames = 1;
    while (real->alpha() < 1 && frames < 20) {
        f.h.tick();
        ++frames;
    }
    EXPECT_EQ(frames, 5);
    f.h.advance(1499);
    EXPECT_EQ(f.started(kPraise), 0);
    f.h.advance(1);   // 1500 ms after the fade ended (between two frames)
    EXPECT_EQ(f.started(kPraise), 1);
    f.h.advance(1999);
    EXPECT_EQ(*back, 0);
    f.h.advance(1);
    EXPECT_EQ(*back, 1);
}

TEST_F(Tracing, LeavingTheTrackFailsTheStrokeAndResetsTheCount) {
    roundTheLoop();
    f.h.move(40, 300);   // off the track, every checkpoint passed
    EXPECT_FALSE(line());
    EXPECT_FALSE(startPoint()->visible());
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(chk(k)->visible());
    // The finger still down: the stroke is over all the same.
    f.h.move(140, 300);
    EXPECT_FALSE(line());
    f.h.release(140, 300);

    // A new stroke passes the first checkpoint only and comes back: not closed.
    f.h.press(140, 300);
    moves(kTopLeft);
    moves(kTopRight);
    moves({{260, 140}, {140, 140}, {140, 240}, {140, 300}});
    EXPECT_TRUE(f.home->visible());
    ASSERT_TRUE(line());
}

TEST_F(Tracing, TheTracingSoundPlaysOnAfterAFailureAndStartsAgainOnceEnded) {
    f.h.press(140, 300);
    moves(kTopLeft);
    EXPECT_EQ(f.started(kRight), 1);
    f.h.move(40, 200);   // off the track
    EXPECT_EQ(f.h.soundsPlaying(), std::vector<std::string>{kRight});   // not stopped
    f.h.release(40, 200);
    f.h.press(140, 300);
    moves({{140, 240}, {140, 180}});
    EXPECT_EQ(f.started(kRight), 1);   // still playing its one second
    f.h.advance(1000);
    f.h.move(140, 140);
    EXPECT_EQ(f.started(kRight), 2);
}

TEST_F(Tracing, BackOnTheStartWithACheckpointMissedGoesOn) {
    f.h.press(140, 300);
    moves(kTopLeft);
    moves(kTopRight);
    // Back along the top to the start, missing the other two.
    moves({{300, 100 + 40}, {200, 140}, {140, 200}, {140, 300}});
    EXPECT_TRUE(f.home->visible());
    ASSERT_TRUE(line());
    // Fetch them and come back.
    moves({{140, 400}, {140, 460}, {300, 460}, {460, 460}, {460, 300}, {460, 460}, {300, 460}, {140, 460}, {140, 300}});
    EXPECT_FALSE(f.home->visible());
}

TEST_F(Tracing, ReleaseOnTheStartClosesTheLoopAndAnyOtherReleaseFails) {
    f.h.press(140, 300);
    moves(kTopLeft);
    f.h.release(260, 140);   // too early: the line goes and the sound stops at once
    EXPECT_FALSE(line());
    EXPECT_TRUE(f.h.soundsPlaying().empty());
    EXPECT_TRUE(f.home->visible());

    roundTheLoop();
    f.h.release(140, 300);
    EXPECT_FALSE(f.home->visible());
    f.h.advance(10000);
    EXPECT_EQ(*back, 1);
}

TEST_F(Tracing, RemovedDuringTheFadeNeverReportsAWin) {
    roundTheLoop();
    f.h.move(140, 300);
    f.h.advance(1040);   // the fade has begun
    ASSERT_TRUE(f.clip("real")->visible());
    f.freeActivity();
    f.h.advance(10000);
    EXPECT_EQ(*back, 0);
    EXPECT_EQ(f.started(kPraise), 0);
}

}  // namespace
