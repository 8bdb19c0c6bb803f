// Sliding slides into order (Arrange_Act) on a small board written here:
// slides 100 wide on the places target_1..target_3 at x = 200, 300, 400.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/drag_boards.h"

using namespace d2;

namespace {

const rt::Point kEmpty{900, 700};

// Slides stand on the places in the order given (slide numbers by place).
std::string railBoard(const std::vector<int>& order) {
    std::vector<std::string> kids = d2::markers();
    for (size_t k = 1; k <= order.size(); ++k) kids.push_back(kid("Card", "target_" + std::to_string(k), 100 + 100.0 * k, 300));
    kids.push_back(kid("Real", "real", 250, 100));
    for (size_t p = 0; p < order.size(); ++p)
        kids.push_back(kid("Card", "slide_" + std::to_string(order[p]), 200 + 100.0 * p, 300));
    return board({R"("Bar": {"type": "shape", "paths": [{"d": "M0 0 H100 V60 H0 Z", "fill": "#66aa33"}]})",
                  piece("Card", 1, "Bar"), piece("Real", 3, "Big")},
                 kids);
}

class Arrange : public ::testing::Test {
protected:
    GameFixture f;
    int* back = nullptr;

    void start(std::vector<int> order = {2, 3, 1}) {
        f.place(railBoard(order));
        f.h.random().push(0.0);   // "Excellent"
        ASSERT_TRUE(f.start("Arrange_Act", double(order.size())));
        back = &f.h.countStageEvent("backFromAct");
    }
    rt::MovieClipPtr slide(int k) { return f.clip("slide_" + std::to_string(k)); }
    // Presses a slide in its middle, moves the finger by dx in steps of 20, releases.
    void slideBy(int k, double dx) {
        rt::Point p = f.h.centreOf(*slide(k));
        f.h.press(p.x, p.y);
        const int steps = std::max(1, int(std::abs(dx) / 20));
        for (int i = 1; i <= steps; ++i) f.h.move(p.x + dx * i / steps, p.y);
        f.h.release(p.x + dx, p.y);
    }
};

// A neighbour within half a width of the dragged slide steps one width
// aside; the released slide snaps onto the place within half a width.
TEST_F(Arrange, ANeighbourStepsAsideAndTheReleasedSlideSnaps) {
    start();
    EXPECT_FALSE(f.clip("real")->visible());
    EXPECT_EQ(f.clip("real")->currentFrame(), 1);
    auto s2 = slide(2), s3 = slide(3);
    rt::Point p = f.h.centreOf(*s2);
    f.h.press(p.x, p.y);
    EXPECT_FALSE(f.handHolder->visible());
    f.h.move(p.x + 40, p.y);
    EXPECT_EQ(s2->x(), 240);
    EXPECT_EQ(s3->x(), 300) << "60 apart: more than half a width";
    f.h.move(p.x + 60, p.y);
    EXPECT_EQ(s3->x(), 200) << "within half a width: one width to the left";
    f.h.move(p.x + 90, p.y);
    f.h.release(p.x + 90, p.y);
    EXPECT_EQ(s2->x(), 300);
    EXPECT_EQ(f.started(kRight), 1) << "the drop sound at every release";
    EXPECT_FALSE(f.clip("real")->visible());
}

// The slide is held on the rail: between the first and the last place, never off its line.
TEST_F(Arrange, ASlideCannotLeaveTheRail) {
    start();
    auto s1 = slide(1);
    rt::Point p = f.h.centreOf(*s1);
    f.h.press(p.x, p.y);
    f.h.move(p.x + 300, p.y + 200);
    EXPECT_EQ(s1->x(), 400);
    EXPECT_EQ(s1->y(), 300);
    f.h.move(p.x - 400, p.y - 300);
    EXPECT_EQ(s1->x(), 200);
    EXPECT_EQ(s1->y(), 300);
    f.h.release(p.x - 400, p.y - 300);
}

// After the first press every release on the stage belongs to the slide
// pressed last; listeners are added once, so each release makes one sound.
TEST_F(Arrange, EveryReleaseMakesOneDropSound) {
    start();
    f.h.tap(kEmpty.x, kEmpty.y);
    EXPECT_EQ(f.started(kRight), 0) << "no slide pressed yet";
    for (int i = 0; i < 3; ++i) slideBy(2, 0);
    EXPECT_EQ(f.started(kRight), 3);
    // A slide left between places: a tap on the background snaps it.
    auto s2 = slide(2);
    rt::Point p = f.h.centreOf(*s2);
    f.h.press(p.x, p.y);
    f.h.move(p.x + 30, p.y);
    s2->stopDrag();
    f.h.tap(kEmpty.x, kEmpty.y);
    EXPECT_EQ(s2->x(), 200);
    EXPECT_EQ(f.started(kRight), 4);
}

// In number order at a release: the star on `real`, the slides and places go,
// `real` plays, every sound stops and the final sound plays; only "actHome"
// goes. The praise word (without language folder) 1900 ms later, the win
// 3900 ms after the completion, leaving the sounds playing.
TEST_F(Arrange, TheOrderTestWinsAtTheReleaseThatPutsTheSlidesInOrder) {
    start();
    slideBy(1, -200);
    const double t0 = f.h.rt().now();
    ASSERT_EQ(f.startTimes(kFinal), std::vector<double>{t0});
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(slide(k)->visible());
        EXPECT_FALSE(f.child("target_" + std::to_string(k))->visible());
    }
    EXPECT_TRUE(f.clip("real")->visible());
    EXPECT_TRUE(f.clip("real")->isPlaying());
    EXPECT_TRUE(f.star->visible());
    EXPECT_EQ(f.tapAnim->x(), 250);
    EXPECT_EQ(f.tapAnim->y(), 100);
    EXPECT_EQ(f.h.soundsPlaying(), std::vector<std::string>{kFinal}) << "the drop sound is stopped";
    EXPECT_FALSE(f.home->visible());
    EXPECT_TRUE(f.skip->visible());
    f.h.tap(kEmpty.x, kEmpty.y);
    EXPECT_EQ(f.started(kRight), 1) << "releases are no longer taken";

    // (1900 ms falls between two frames: the praise word starts then.)
    f.h.advance(1890 - (f.h.rt().now() - t0));
    EXPECT_EQ(f.started(d2::kPraiseNoFolder), 0);
    f.h.advance(10);
    EXPECT_EQ(f.started(d2::kPraiseNoFolder), 1);
    f.h.advance(1960);
    EXPECT_EQ(*back, 0);
    f.h.advance(40);
    EXPECT_EQ(*back, 1);
    EXPECT_EQ(f.h.soundsPlaying(), std::vector<std::string>{kFinal}) << "the win stops no sound";
}

// Slides the content put in order are recognised at the first release.
TEST_F(Arrange, SlidesAlreadyInOrderWinAtTheFirstRelease) {
    start({1, 2, 3});
    EXPECT_FALSE(f.clip("real")->visible());
    slideBy(3, 0);
    EXPECT_TRUE(f.clip("real")->visible());
}

// Fewer than two slides: no order test passes, the game is never won.
TEST_F(Arrange, OneSlideIsNeverInOrder) {
    testing::internal::CaptureStderr();
    start({1});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Arrange_Act:"), std::string::npos) << err;
    slideBy(1, 0);
    f.h.advance(5000);
    EXPECT_FALSE(f.clip("real")->visible());
    EXPECT_EQ(*back, 0);
    EXPECT_EQ(f.started(kFinal), 0);
}

// A skip during the ending: before 1400 ms nothing of it remains.
TEST_F(Arrange, FreeingTheActivityCancelsThePraiseAndTheWin) {
    start();
    slideBy(1, -200);
    f.h.advance(1000);
    f.freeActivity(/*forget=*/false, /*unload=*/false);
    f.h.advance(5000);
    EXPECT_EQ(f.started(d2::kPraiseNoFolder), 0);
    EXPECT_EQ(*back, 0);
}

}  // namespace
