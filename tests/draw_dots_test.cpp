// Joining dots: DotToDot_Act (lines drawn by the game) and JoinTheDots_Act
// (segment clips that play), on small boards written here. Cases the two
// share run on both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_fixture.h"

using namespace gametest;

namespace {

std::string word(const char* w) { return std::string("CommonSounds/zz_Games/") + w + ".mp3"; }

// Dots btn1..btnN (40 x 40, centred on their registration point) in rows of
// four, 200 apart; segment clips tar1..tarN (6 frames; tar2 has 9, so it
// finishes later) and the pictures `real` and `done`.
std::string boardJson(int n) {
    std::string kids = R"({"symbol": "Pic", "name": "real", "x": 1000, "y": 600},
        {"symbol": "Pic", "name": "done", "x": 1050, "y": 600},
        {"symbol": "Pic", "name": "_startPt", "x": 1100, "y": 700},
        {"symbol": "Pic", "name": "_endPt", "x": 1150, "y": 700})";
    for (int k = 1; k <= n; ++k)
        kids += R"(, {"symbol": ")" + std::string(k == 2 ? "SlowSeg" : "Seg") + R"(", "name": "tar)" +
                std::to_string(k) + R"(", "x": 900, "y": )" + std::to_string(40 * k) + "}";
    for (int k = 1; k <= n; ++k)
        kids += R"(, {"symbol": "Dot", "name": "btn)" + std::to_string(k) + R"(", "x": )" +
                std::to_string(100 + 200 * ((k - 1) % 4)) + R"(, "y": )" + std::to_string(100 + 200 * ((k - 1) / 4)) +
                "}";
    return activity(R"(
    "Sq": {"type": "shape", "paths": [{"d": "M-20 -20 H20 V20 H-20 Z", "fill": "#3366cc"}]},
    "Bar": {"type": "shape", "paths": [{"d": "M0 0 H60 V8 H0 Z", "fill": "#000000"}]},
    "Dot": {"type": "movieclip", "frames": 4, "children": [{"symbol": "Sq"}]},
    "Seg": {"type": "movieclip", "frames": 6, "children": [{"symbol": "Bar"}]},
    "SlowSeg": {"type": "movieclip", "frames": 9, "children": [{"symbol": "Bar"}]},
    "Pic": {"type": "movieclip", "frames": 5, "children": [{"symbol": "Bar"}]})",
                kids);
}

struct Kind {
    const char* cls;
    bool lines;   // DotToDot_Act
};

class DotGames : public ::testing::TestWithParam<Kind> {
protected:
    GameFixture f;
    const Kind& g = GetParam();
    int* back = nullptr;

    void start(int n) {
        f.place(boardJson(n));
        f.h.random().push(0.0);   // "Excellent"
        ASSERT_TRUE(f.start(g.cls, n));
        back = &f.h.countStageEvent("backFromAct");
    }
    rt::MovieClipPtr dot(int k) { return f.clip("btn" + std::to_string(k)); }
    rt::Point at(int k) { return f.mainAct->localToGlobal({dot(k)->x(), dot(k)->y()}); }
    void press(int k) { f.h.press(at(k).x, at(k).y); }
    void moveTo(int k) { f.h.move(at(k).x, at(k).y); }
    void tap(int k) { f.h.tap(at(k).x, at(k).y); }
    // Shapes the game drew on the board (lines, band, closing edge) that show something.
    std::vector<std::shared_ptr<rt::Shape>> drawn() {
        std::vector<std::shared_ptr<rt::Shape>> out;
        for (auto& c : f.mainAct->children())
            if (auto s = std::dynamic_pointer_cast<rt::Shape>(c); s && s->visible() && !s->graphicsConst().empty())
                out.push_back(s);
        return out;
    }
    rt::MovieClipPtr picture() { return f.clip(g.lines ? "real" : "done"); }
    // The game's end after the last join: segments finish first in JoinTheDots_Act.
    void tickUntilFading() {
        for (int i = 0; i < 30 && picture()->alpha() == 0; ++i) f.h.tick();
    }
};

INSTANTIATE_TEST_SUITE_P(Classes, DotGames,
                         ::testing::Values(Kind{"DotToDot_Act", true}, Kind{"JoinTheDots_Act", false}),
                         [](const auto& info) { return std::string(info.param.cls); });

TEST_P(DotGames, SetUpCuesTheFirstDotAboveEveryLine) {
    start(4);
    EXPECT_TRUE(dot(1)->isPlaying());
    for (int k = 2; k <= 4; ++k) {
        EXPECT_EQ(dot(k)->currentFrame(), 1);
        EXPECT_FALSE(dot(k)->isPlaying());
    }
    EXPECT_EQ(f.mainAct->getChildAt(f.mainAct->numChildren() - 1), dot(4));
    EXPECT_EQ(picture()->alpha(), 0);
    if (g.lines) {
        // The closing edge joins dot 4 back to dot 1: white, 5 wide.
        auto lines = drawn();
        ASSERT_EQ(lines.size(), 1u);
        const auto& it = lines[0]->graphicsConst().items()[0];
        EXPECT_EQ(it.stroke.width, 5);
        EXPECT_EQ(it.stroke.paint.color, 0xFFFFFFu);
        EXPECT_EQ(it.path.cmds[0].x, dot(4)->x());
        EXPECT_EQ(it.path.cmds[1].x, dot(1)->x());
    } else {
        for (int k = 1; k <= 3; ++k) EXPECT_FALSE(f.clip("tar" + std::to_string(k))->visible()) << k;
        EXPECT_TRUE(f.clip("tar4")->visible());
        EXPECT_EQ(f.clip("tar4")->currentFrame(), 5);
    }
}

TEST_P(DotGames, OneStrokeJoinsTheDotsInOrderSpeakingEachNumber) {
    start(4);
    press(1);
    EXPECT_EQ(f.started(word("One")), 1);
    EXPECT_FALSE(f.handHolder->visible());
    EXPECT_TRUE(dot(2)->isPlaying());   // the cue
    // The rubber band follows the finger from the current dot.
    f.h.move(200, 150);
    auto band = drawn();
    ASSERT_FALSE(band.empty());
    // The band is the first drawing the game added.
    EXPECT_EQ(band.front()->graphicsConst().items()[0].stroke.paint.color, g.lines ? 0xFFFFFFu : 0x000000u);
    // Skipping dot 2 and passing over dot 3 joins nothing.
    moveTo(3);
    EXPECT_EQ(f.started(word("Three")), 0);
    moveTo(2);
    moveTo(3);
    EXPECT_EQ(f.started(word("Two")), 1);
    EXPECT_EQ(f.started(word("Three")), 1);
    EXPECT_TRUE(dot(4)->isPlaying());
    if (g.lines) {
        EXPECT_EQ(drawn().size(), 3u);   // the closing edge and two lines; the band is cleared at a join
    }
    // A release away from the next dot: only the band goes.
    f.h.release(600, 600);
    EXPECT_EQ(f.h.soundsStarted().size(), 3u);
    for (auto& s : drawn()) EXPECT_NE(s, band.front());
    // A later press is silent; the stroke goes on from the current dot.
    press(3);
    EXPECT_EQ(f.h.soundsStarted().size(), 3u);
    moveTo(4);
    EXPECT_EQ(f.started(word("Four")), 1);
    EXPECT_FALSE(f.home->visible());
}

TEST_P(DotGames, FirstActATapOnTheSecondDot) {
    start(4);
    tap(2);
    EXPECT_EQ(f.started(word("Two")), 1);
    EXPECT_EQ(f.started(kRight), g.lines ? 1 : 0);   // the right sound only where a tap sets the first sound
    tap(4);   // not the next dot: nothing
    EXPECT_EQ(f.h.soundsStarted().size(), g.lines ? 2u : 1u);
    press(2);
    // DotToDot: silent (the tap spoke first). JoinTheDots: a press speaks what the player holds.
    EXPECT_EQ(f.started(word("Two")), g.lines ? 1 : 2);
    moveTo(3);
    EXPECT_EQ(f.started(word("Three")), 1);
}

TEST_P(DotGames, DotsBeyondTenSpeakTenAgain) {
    start(12);
    press(1);
    for (int k = 2; k <= 12; ++k) moveTo(k);
    EXPECT_EQ(f.started(word("Ten")), 3);
    EXPECT_FALSE(f.home->visible());
}

TEST_P(DotGames, TheLastJoinShowsThePictureAndTheEndingRunsOnTime) {
    start(2);
    if (g.lines) {
        EXPECT_EQ(drawn().size(), 1u);   // the closing edge until then
    }
    press(1);
    moveTo(2);
    EXPECT_FALSE(f.home->visible());
    EXPECT_TRUE(f.skip->visible());
    tickUntilFading();
    ASSERT_EQ(f.started(kFinal), 1);
    const double t0 = f.startTimes(kFinal)[0];
    for (int k = 1; k <= 2; ++k) EXPECT_FALSE(dot(k)->visible()) << k;
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(picture()->isPlaying());
    int frames = 1;
    while (picture()->alpha() < 1 && frames < 20) {
        f.h.tick();
        ++frames;
    }
    EXPECT_EQ(frames, 5);
    const double faded = f.h.rt().now();
    EXPECT_FALSE(f.skip->visible());
    // Moves after the last join draw nothing and join nothing.
    f.h.move(400, 400);
    EXPECT_TRUE(drawn().empty());
    f.h.advance(t0 + 1199 - f.h.rt().now());
    EXPECT_EQ(f.started(kPraise), 0);
    f.h.advance(1);
    EXPECT_EQ(f.startTimes(kPraise), std::vector<double>{t0 + 1200});
    f.h.advance(faded + 2999 - f.h.rt().now());
    EXPECT_EQ(*back, 0);
    f.h.advance(1);
    EXPECT_EQ(*back, 1);
    EXPECT_TRUE(f.h.soundsPlaying().empty());
}

// One handle for the praise and the end timeout let the praise run after the
// game was freed; a skip during the fade leaves nothing behind.
TEST_P(DotGames, FreedDuringTheFadeLeavesNoPraiseAndNoWin) {
    start(2);
    press(1);
    moveTo(2);
    tickUntilFading();
    f.h.tick();
    ASSERT_LT(picture()->alpha(), 1);
    f.freeActivity();
    f.h.advance(10000);
    EXPECT_EQ(*back, 0);
    EXPECT_EQ(f.started(kPraise), 0);
}

TEST(JoinTheDots, TheEndingWaitsForEverySegmentStillPlaying) {
    GameFixture f;
    f.place(boardJson(3));
    ASSERT_TRUE(f.start("JoinTheDots_Act", 3));
    auto dotAt = [&](int k) {
        auto d = f.clip("btn" + std::to_string(k));
        return f.mainAct->localToGlobal({d->x(), d->y()});
    };
    f.h.press(dotAt(1).x, dotAt(1).y);
    f.h.move(dotAt(2).x, dotAt(2).y);   // tar1: 6 frames
    f.h.move(dotAt(3).x, dotAt(3).y);   // tar2: 9 frames, started a frame later
    auto tar1 = f.clip("tar1"), tar2 = f.clip("tar2"), done = f.clip("done");
    EXPECT_TRUE(tar1->isPlaying());
    EXPECT_TRUE(tar2->isPlaying());
    f.h.tick(5);
    EXPECT_EQ(tar1->currentFrame(), 5);   // held on its next-to-last frame
    EXPECT_FALSE(tar1->isPlaying());
    EXPECT_EQ(done->alpha(), 0);          // tar2 still plays
    EXPECT_EQ(f.started(kFinal), 0);
    f.h.tick(3);
    EXPECT_EQ(tar2->currentFrame(), 8);
    EXPECT_GT(done->alpha(), 0);
    EXPECT_EQ(f.started(kFinal), 1);
    EXPECT_FALSE(tar1->visible());
}

// Two segments that finish on the same frame both leave the list: the walk
// over a list that shrinks while it is walked misses none.
TEST(JoinTheDots, SegmentsFinishingTogetherAreAllTakenOut) {
    GameFixture f;
    f.place(boardJson(4));
    ASSERT_TRUE(f.start("JoinTheDots_Act", 4));
    // tar1 and tar3 have 6 frames; started in the same frame, they finish together.
    auto p = [&](int k) {
        auto d = f.clip("btn" + std::to_string(k));
        return f.mainAct->localToGlobal({d->x(), d->y()});
    };
    f.h.press(p(1).x, p(1).y);
    f.h.rt().pointerMove(p(2).x, p(2).y);
    f.h.rt().pointerMove(p(3).x, p(3).y);
    f.h.rt().pointerMove(p(4).x, p(4).y);
    f.h.tick();
    f.h.tick(12);
    EXPECT_EQ(f.clip("tar1")->currentFrame(), 5);
    EXPECT_EQ(f.clip("tar3")->currentFrame(), 5);
    EXPECT_FALSE(f.clip("tar3")->isPlaying());
    EXPECT_EQ(f.started(kFinal), 1);   // every segment was seen finished
}

}  // namespace
