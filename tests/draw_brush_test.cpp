// BrushThrough_Act, brushing marks away, on a small board written here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Activities_files/draw/BrushThrough_Act.h"
#include "tests/game_fixture.h"

using namespace gametest;

namespace {


// The tool `_source` (40 x 40 at (100, 500), frame 2 its pressed look) with
// its foam `lather` (30 x 30) in its middle; marks 100 x 100: `_target1` at
// (300, 100), `_target2` overlapping it from (350, 100), `_target3` authored
// at 0.99 far to the right; `_target4` is missing. `_fall1` (6 frames) below
// the first mark, `real` and `final`.
const std::string kBoard = activity(R"(
    "Big": {"type": "shape", "paths": [{"d": "M0 0 H100 V100 H0 Z", "fill": "#885522"}]},
    "Tool": {"type": "shape", "paths": [{"d": "M0 0 H40 V40 H0 Z", "fill": "#ffcc00"}]},
    "Foam": {"type": "shape", "paths": [{"d": "M0 0 H30 V30 H0 Z", "fill": "#ffffff"}]},
    "Dot": {"type": "shape", "paths": [{"d": "M0 0 H4 V4 H0 Z", "fill": "#000000"}]},
    "Lather": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Foam"}]},
    "Source": {"type": "movieclip", "frames": 2, "children": [{"symbol": "Tool"}, {"symbol": "Lather", "name": "lather", "x": 5, "y": 5}]},
    "Mark": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Big"}]},
    "Fall": {"type": "movieclip", "frames": 6, "children": [{"symbol": "Big"}]},
    "Pic": {"type": "movieclip", "frames": 4, "children": [{"symbol": "Dot"}]})",
                R"(
      {"symbol": "Mark", "name": "_target1", "x": 300, "y": 100},
      {"symbol": "Mark", "name": "_target2", "x": 350, "y": 100},
      {"symbol": "Mark", "name": "_target3", "x": 800, "y": 100, "alpha": 0.99},
      {"symbol": "Fall", "name": "_fall1", "x": 300, "y": 250},
      {"symbol": "Pic", "name": "real", "x": 1000, "y": 700},
      {"symbol": "Pic", "name": "final", "x": 1050, "y": 700},
      {"symbol": "Pic", "name": "_startPt", "x": 1100, "y": 700},
      {"symbol": "Pic", "name": "_endPt", "x": 1150, "y": 700},
      {"symbol": "Source", "name": "_source", "x": 100, "y": 500}
    )");

class Brushing : public ::testing::Test {
protected:
    GameFixture f;
    rt::MovieClipPtr source;
    rt::DisplayPtr lather;
    int* back = nullptr;

    void SetUp() override {
        f.place(kBoard);
        f.h.random().push(0.0);   // "Excellent"
        ASSERT_TRUE(f.start("BrushThrough_Act", 4));
        source = f.clip("_source");
        lather = source->getChildByName("lather");
        back = &f.h.countStageEvent("backFromAct");
    }
    rt::DisplayPtr mark(int k) { return f.child("_target" + std::to_string(k)); }
    // The foam's centre follows the finger from the tool's centre.
    void pressTool() { f.h.press(120, 520); }
    // `n` moves that keep the foam's centre on (x, y), a pixel apart.
    void scrub(double x, double y, int n) {
        for (int i = 0; i < n; ++i) f.h.move(x + (i % 2), y);
    }
};

TEST(BrushThroughFade, EveryMoveTakesThreeHundredthsAndNeverStopsAHairAboveZero) {
    struct Case {
        double authored;
        int movesToGo;
    } cases[] = {{1.0, 34}, {0.99, 33}, {0.5, 17}, {0.03, 1}, {0.3, 10}};
    for (auto& c : cases) {
        double a = c.authored;
        int moves = 0;
        while (a > 0 && moves < 100) {
            a = Activities_files::BrushThrough_Act::brushed(a);
            ++moves;
        }
        EXPECT_EQ(moves, c.movesToGo) << c.authored;
    }
    EXPECT_DOUBLE_EQ(Activities_files::BrushThrough_Act::brushed(0.01), -0.02);
}

TEST_F(Brushing, PressShowsTheFoamAndMovesFadeOnlyTheMarksUnderIt) {
    EXPECT_FALSE(lather->visible());
    EXPECT_FALSE(f.child("final")->visible());
    pressTool();
    EXPECT_EQ(source->currentFrame(), 2);
    EXPECT_TRUE(lather->visible());
    EXPECT_FALSE(f.handHolder->visible());

    // A move over nothing: the brushing sound, nothing else.
    scrub(600, 500, 1);
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_EQ(mark(1)->alpha(), 1);
    // Over the first mark only, then over both where they overlap.
    scrub(320, 150, 1);
    EXPECT_DOUBLE_EQ(mark(1)->alpha(), 0.97);
    EXPECT_EQ(mark(2)->alpha(), 1);
    scrub(375, 150, 1);
    EXPECT_DOUBLE_EQ(mark(1)->alpha(), 0.94);
    EXPECT_DOUBLE_EQ(mark(2)->alpha(), 0.97);
    // The one-second sound ran on through the moves.
    EXPECT_EQ(f.started(kRight), 1);
}

TEST_F(Brushing, AnAuthoredFullMarkTakesThirtyFourMovesAndTheLastMoveWins) {
    pressTool();
    scrub(820, 150, 33);   // _target3, authored 0.99: gone after 33
    EXPECT_LE(mark(3)->alpha(), 0);
    scrub(375, 150, 33);
    EXPECT_GT(mark(1)->alpha(), 0);
    EXPECT_NEAR(mark(1)->alpha(), 0.01, 1e-9);
    EXPECT_TRUE(f.home->visible());
    scrub(375, 150, 1);   // the 34th
    EXPECT_LE(mark(1)->alpha(), 0);
    EXPECT_LE(mark(2)->alpha(), 0);
    // Won: every sound stopped, the praise word at once, the picture changes.
    const double t0 = f.h.rt().now();
    EXPECT_EQ(f.startTimes(kPraise), std::vector<double>{t0});
    EXPECT_EQ(f.h.soundsPlaying(), std::vector<std::string>{kPraise});
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    EXPECT_TRUE(f.child("final")->visible());
    EXPECT_FALSE(source->visible());
    EXPECT_TRUE(f.clip("real")->isPlaying());
    const int brushes = f.started(kRight);
    scrub(320, 150, 30);   // nothing listens any more
    EXPECT_EQ(f.started(kRight), brushes);
    f.h.advance(1499 - (f.h.rt().now() - t0));
    EXPECT_EQ(*back, 0);
    f.h.advance(1);
    EXPECT_EQ(*back, 1);
}

TEST_F(Brushing, ReleaseOrLeavingTheBoardEndsTheStrokeAndTheNextGoesOn) {
    pressTool();
    scrub(320, 150, 10);
    f.h.release(321, 150);
    EXPECT_EQ(source->x(), 100);
    EXPECT_EQ(source->y(), 500);
    EXPECT_FALSE(lather->visible());
    EXPECT_EQ(source->currentFrame(), 2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(f.h.soundsPlaying().empty());
    f.h.move(320, 150);   // no stroke: nothing fades
    EXPECT_NEAR(mark(1)->alpha(), 0.7, 1e-9);

    // The finger leaves the board (onto something above it): the stroke ends too.
    auto cover = std::make_shared<rt::MovieClip>();
    cover->graphics().beginFill(0, 1);
    cover->graphics().drawRect(0, 0, 100, 100);
    cover->setPosition(1100, 300);
    f.h.stage().addChild(cover);
    pressTool();
    scrub(320, 150, 5);
    EXPECT_NEAR(mark(1)->alpha(), 0.55, 1e-9);   // on from where the last stroke left it
    f.h.move(1150, 350);
    EXPECT_EQ(source->x(), 100);
    EXPECT_FALSE(lather->visible());
    f.h.move(320, 150);
    EXPECT_NEAR(mark(1)->alpha(), 0.55, 1e-9);
}

TEST_F(Brushing, AFallingPieceTouchedPlaysAndIsHiddenOnItsLastFrame) {
    auto fall = f.clip("_fall1");
    EXPECT_EQ(fall->currentFrame(), 1);
    EXPECT_FALSE(fall->isPlaying());
    pressTool();
    scrub(320, 280, 1);
    EXPECT_TRUE(fall->isPlaying());
    f.h.release(320, 280);
    for (int i = 0; i < 10 && fall->currentFrame() < 6; ++i) {
        EXPECT_TRUE(fall->visible()) << "frame " << fall->currentFrame();
        f.h.tick();
    }
    EXPECT_EQ(fall->currentFrame(), 6);
    EXPECT_FALSE(fall->visible());
}

TEST_F(Brushing, APiecePlayingWhenTheGameIsWonIsNoLongerHidden) {
    pressTool();
    scrub(820, 150, 33);
    scrub(375, 150, 33);
    scrub(320, 280, 1);   // starts the falling piece
    scrub(375, 150, 1);   // wins
    ASSERT_FALSE(f.home->visible());
    f.h.tick(10);
    EXPECT_TRUE(f.clip("_fall1")->visible());
}

}  // namespace
