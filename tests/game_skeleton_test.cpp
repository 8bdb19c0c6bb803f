// The game skeleton, through the template game on a small board: set-up,
// the ending held as timed steps, a game that ends only once, teardown that
// leaves nothing behind, and a board without mainAct.
#include <gtest/gtest.h>

#include "kit/game.h"
#include "tests/game_fixture.h"
#include "tests/solvers/solver.h"

namespace {

const std::string kBoard = boardfix::activity(R"(
    "Dot": {"type": "shape", "paths": [{"d": "M0 0 H80 V80 H0 Z", "fill": "#3366cc"}]},
    "Obj": {"type": "movieclip", "frames": 2, "stops": [1, 2], "children": [{"symbol": "Dot"}]})",
                R"(
      {"symbol": "Obj", "name": "obj1", "x": 200, "y": 300},
      {"symbol": "Obj", "name": "obj2", "x": 600, "y": 300}
    )");

TEST(GameSkeleton, TemplateGameIsWonByItsSolverWithItsEndingOnTime) {
    gamefix::GameFixture f;
    f.place(kBoard);
    ASSERT_TRUE(f.start("Template_Act", 2));
    int& wins = f.h.countStageEvent("backFromAct");
    const double t0 = f.h.rt().now();
    {
        solve::Board b(f.h.rt(), f.act, "Template_Act", 2);
        (*solve::Registry::instance().find("Template_Act"))(b);
        EXPECT_EQ(b.failure, "");
    }
    EXPECT_EQ(f.clip("obj1")->currentFrame(), 2);
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    EXPECT_EQ(f.started(gamefix::kFinal), 1);
    f.h.advance(2600);
    EXPECT_EQ(wins, 1);
    auto praise = f.h.sound().log();
    double praisedAt = -1;
    for (auto& e : praise)
        if (e.path.find("yoWords") != std::string::npos) praisedAt = e.startedAt;
    // The praise word a second after the last tap, the win 1.5 s later.
    EXPECT_NEAR(praisedAt - t0, 1000, 120);
    // A tap after the win changes nothing and never ends the game again.
    f.h.tap(*f.child("obj1"));
    f.h.advance(5000);
    EXPECT_EQ(wins, 1);
}

TEST(GameSkeleton, TeardownDuringTheEndingLeavesNothingPending) {
    gamefix::GameFixture f;
    f.place(kBoard);
    ASSERT_TRUE(f.start("Template_Act", 1));
    int& wins = f.h.countStageEvent("backFromAct");
    f.h.tap(*f.child("obj1"));
    f.freeActivity();
    f.h.advance(5000);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(f.h.startedCount("yoWords/Excellent.mp3") + f.h.startedCount("yoWords/Awesome.mp3") +
                  f.h.startedCount("yoWords/Amazing.mp3") + f.h.startedCount("yoWords/Fantastic.mp3") +
                  f.h.startedCount("yoWords/Good_Job.mp3") + f.h.startedCount("yoWords/Great_work.mp3") +
                  f.h.startedCount("yoWords/Marvelous.mp3"),
              0);
}

TEST(GameSkeleton, BoardWithoutMainActIsReportedAndDoesNothing) {
    gamefix::GameFixture f;
    f.place(boardfix::activity("", ""));
    f.mainAct->setName("notMainAct");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(f.start("Template_Act", 2));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Template_Act: the activity clip has no mainAct"), std::string::npos) << err;
    f.h.advance(1000);
    f.freeActivity();
}

}  // namespace
