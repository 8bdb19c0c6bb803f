// Finger scrolling with inertia, driven through the runtime's input and clock.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/loop/runtime.h"
#include "platform/window/scroller.h"

namespace {

// A 400x300 viewport at (100, 100) on the stage. The touch area covers it and
// holds a 1200x900 content (at the viewport's corner) with an 80x80 button.
struct ScrollerTest : ::testing::Test {
    rt::Runtime r;
    std::shared_ptr<rt::Container> area = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> content = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> button = std::make_shared<rt::Container>();
    std::unique_ptr<rt::KineticScroller> s;
    int clicks = 0;
    const double frame = 1000.0 / 24;

    void SetUp() override {
        area->graphics().beginFill(0xeeeeee);
        area->graphics().drawRect(100, 100, 400, 300);
        area->graphics().endFill();
        content->graphics().beginFill(0x3366ff);
        content->graphics().drawRect(0, 0, 1200, 900);
        content->graphics().endFill();
        content->setPosition(100, 100);
        button->graphics().beginFill(0xff0000);
        button->graphics().drawRect(0, 0, 80, 80);
        button->graphics().endFill();
        button->setPosition(20, 20);  // stage 120..200
        button->addEventListener(rt::ev::CLICK, [this](rt::Event&) { ++clicks; });
        content->addChild(button);
        area->addChild(content);
        r.stage().addChild(area);
        s = std::make_unique<rt::KineticScroller>(r, content, area, rt::Rect{100, 100, 400, 300});
    }

    void down(double x, double y) { r.pointerDown(x, y); r.advance(frame); }
    void move(double x, double y) { r.pointerMove(x, y); r.advance(frame); }
    void up(double x, double y) { r.pointerUp(x, y); r.advance(frame); }
    // Runs frames until the glide ends (bounded); returns how many it took.
    int settle(int maxFrames = 2000) {
        int n = 0;
        while (s->isMoving() && n < maxFrames) {
            r.advance(frame);
            ++n;
        }
        return n;
    }
    double sx() const { return s->scrollPosition().x; }
    double sy() const { return s->scrollPosition().y; }
};

}  // namespace

TEST_F(ScrollerTest, DragMovesTheContentWithTheFinger) {
    down(400, 300);
    move(380, 290);
    move(300, 250);
    EXPECT_TRUE(s->isDragging());
    EXPECT_DOUBLE_EQ(sx(), 100);
    EXPECT_DOUBLE_EQ(sy(), 50);
    EXPECT_DOUBLE_EQ(content->x(), 0);
    EXPECT_DOUBLE_EQ(content->y(), 50);
    // Held still before letting go: no glide.
    r.advance(500);
    up(300, 250);
    EXPECT_FALSE(s->isMoving());
    EXPECT_DOUBLE_EQ(sx(), 100);
    // A later drag starts from where the content is.
    down(300, 250);
    move(320, 250);
    EXPECT_DOUBLE_EQ(sx(), 80);
}

TEST_F(ScrollerTest, FlickGlidesOnSlowsDownAndStops) {
    down(450, 300);
    for (int i = 1; i <= 4; ++i) move(450 - 30 * i, 300);  // 30 px a frame to the left
    up(330, 300);
    double atRelease = sx();
    EXPECT_DOUBLE_EQ(atRelease, 120);
    ASSERT_TRUE(s->isMoving());

    std::vector<double> steps;
    double last = atRelease;
    for (int i = 0; i < 10; ++i) {
        r.advance(frame);
        steps.push_back(sx() - last);
        last = sx();
    }
    // Keeps moving the same way, each frame less than the one before.
    EXPECT_GT(steps[0], 15);
    EXPECT_LT(steps[0], 31);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]) << i;
    EXPECT_GT(steps.back(), 0);

    int frames = settle();
    EXPECT_FALSE(s->isMoving());
    EXPECT_LT(frames, 2000);
    double stopped = sx();
    // About v * tau further than the release point (0.72 px/ms * 325 ms).
    EXPECT_GT(stopped, atRelease + 150);
    EXPECT_LT(stopped, atRelease + 300);
    r.advance(1000);
    EXPECT_DOUBLE_EQ(sx(), stopped);
}

// The content always sits on whole stage pixels (so its pictures are only
// moved, not drawn again), yet the glide keeps its course; an end of the
// range that falls between pixels is met at the whole pixel just inside it.
TEST_F(ScrollerTest, PlacesTheContentOnWholeStagePixelsAndReachesTheEnds) {
    area->setPosition(0.3, 0);
    area->setScale(1.5);   // the content's stage x is 0.3 + 1.5 x
    auto stageX = [&] { return 0.3 + 1.5 * content->x(); };
    down(450, 300);
    for (int i = 1; i <= 4; ++i) move(450 - 31 * i, 300);
    EXPECT_NEAR(stageX(), std::round(stageX()), 1e-9);
    up(326, 300);
    ASSERT_TRUE(s->isMoving());
    double last = sx();
    int frames = 0;
    while (s->isMoving() && frames < 2000) {
        r.advance(frame);
        ++frames;
        EXPECT_NEAR(stageX(), std::round(stageX()), 1e-9) << "frame " << frames;
        EXPECT_GE(sx(), last) << "frame " << frames;
        last = sx();
    }
    // About v * tau on from the release, as without rounding (0.5 units/ms * 325 ms).
    EXPECT_GT(last, 82.7 + 150);
    EXPECT_LT(last, 82.7 + 300);

    // A content 1200.5 units wide ends 800.5 units along: it stops on the
    // last whole stage pixel before that, less than a pixel short, and a
    // glide into that end stops there too.
    content->graphics().clear();
    content->graphics().beginFill(0x3366ff);
    content->graphics().drawRect(0, 0, 1200.5, 900);
    content->graphics().endFill();
    s->setScrollPosition({5000, 0});
    EXPECT_NEAR(stageX(), std::round(stageX()), 1e-9);
    EXPECT_LE(sx(), 800.5);
    EXPECT_GT(sx(), 800.5 - 1 / 1.5);
    const double end = sx();
    s->setScrollPosition({700, 0});
    down(450, 300);
    for (int i = 1; i <= 4; ++i) move(450 - 40 * i, 300);
    up(290, 300);
    settle();
    EXPECT_DOUBLE_EQ(sx(), end);
    // The start is where the content was placed, here between pixels too.
    s->setScrollPosition({0, 0});
    EXPECT_NEAR(stageX(), std::round(stageX()), 1e-9);
    EXPECT_GE(sx(), 0);
    EXPECT_LT(sx(), 1 / 1.5);
    s->setScrollPosition({400.1, 0});
    EXPECT_NEAR(stageX(), std::round(stageX()), 1e-9);
    EXPECT_NEAR(sx(), 400.1, 1 / 1.5);
}

TEST_F(ScrollerTest, ClampedAtBothEnds) {
    // Dragged far past the right/bottom edge: the content's edge meets the viewport's.
    down(450, 350);
    move(-2000, -2000);
    EXPECT_DOUBLE_EQ(sx(), 800);
    EXPECT_DOUBLE_EQ(sy(), 600);
    up(-2000, -2000);
    settle();
    EXPECT_DOUBLE_EQ(sx(), 800);
    // A hard flick back overshoots nothing either.
    down(110, 110);
    for (int i = 1; i <= 3; ++i) move(110 + 200 * i, 110 + 150 * i);
    up(710, 560);
    settle();
    EXPECT_DOUBLE_EQ(sx(), 0);
    EXPECT_DOUBLE_EQ(sy(), 0);
    EXPECT_DOUBLE_EQ(content->x(), 100);
    EXPECT_DOUBLE_EQ(content->y(), 100);

    rt::Rect range = s->scrollRange();
    EXPECT_DOUBLE_EQ(range.left(), 0);
    EXPECT_DOUBLE_EQ(range.right(), 800);
    EXPECT_DOUBLE_EQ(range.bottom(), 600);
}

TEST_F(ScrollerTest, DragCancelsTheClickButJitterDoesNot) {
    // The button keeps its press to itself; the scroller still sees it.
    button->addEventListener(rt::ev::MOUSE_DOWN, [](rt::Event& e) { e.stopPropagation(); });
    // Jitter under the threshold: the button is clicked and nothing moves.
    down(150, 150);
    move(153, 148);
    move(156, 151);
    up(156, 151);
    EXPECT_EQ(clicks, 1);
    EXPECT_DOUBLE_EQ(sx(), 0);

    // A real drag that started on the button: the content moves with the
    // finger (so the button stays under it), and the click is cancelled.
    down(150, 150);
    move(140, 150);
    move(130, 150);
    up(130, 150);
    EXPECT_EQ(clicks, 1);
    EXPECT_DOUBLE_EQ(sx(), 20);
    settle();

    // The next plain tap clicks again.
    s->setScrollPosition({0, 0});
    down(150, 150);
    up(150, 150);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollerTest, DisabledDirectionNeitherMovesNorCancels) {
    s->setScrollVertical(false);
    // Diagonal drag: only x follows.
    down(400, 300);
    move(300, 200);
    up(300, 200);
    settle();
    EXPECT_GT(sx(), 99);
    EXPECT_DOUBLE_EQ(sy(), 0);

    // Moving a pressed button only along the disabled direction is no drag.
    s->setScrollPosition({0, 0});
    int before = clicks;
    down(150, 150);
    move(150, 170);
    up(150, 170);
    EXPECT_EQ(clicks, before + 1);
    EXPECT_DOUBLE_EQ(sy(), 0);

    s->setScrollHorizontal(false);
    down(400, 300);
    move(200, 100);
    up(200, 100);
    EXPECT_DOUBLE_EQ(sx(), 0);
    EXPECT_DOUBLE_EQ(sy(), 0);
}

TEST_F(ScrollerTest, SetAndGetPosition) {
    s->setScrollPosition({300, 200});
    EXPECT_DOUBLE_EQ(sx(), 300);
    EXPECT_DOUBLE_EQ(sy(), 200);
    EXPECT_DOUBLE_EQ(content->x(), -200);
    EXPECT_DOUBLE_EQ(content->y(), -100);
    s->setScrollPosition({5000, -40});
    EXPECT_DOUBLE_EQ(sx(), 800);
    EXPECT_DOUBLE_EQ(sy(), 0);

    // Animated: not there at once, there after a while, and stays.
    s->setScrollPosition({100, 100}, true);
    EXPECT_DOUBLE_EQ(sx(), 800);
    r.advance(frame);
    EXPECT_LT(sx(), 800);
    EXPECT_GT(sx(), 100);
    settle();
    EXPECT_DOUBLE_EQ(sx(), 100);
    EXPECT_DOUBLE_EQ(sy(), 100);

    // A press stops an animation where it is.
    s->setScrollPosition({600, 100}, true);
    r.advance(frame);
    down(300, 300);
    double held = sx();
    r.advance(1000);
    EXPECT_DOUBLE_EQ(sx(), held);
    EXPECT_LT(held, 600);
    up(300, 300);
}

TEST_F(ScrollerTest, ContentThatFitsDoesNotMove) {
    content->graphics().clear();
    content->graphics().beginFill(0x3366ff);
    content->graphics().drawRect(0, 0, 300, 900);  // narrower than the viewport, taller
    content->graphics().endFill();
    down(400, 300);
    move(100, 100);
    r.advance(500);
    up(100, 100);
    EXPECT_DOUBLE_EQ(sx(), 0);
    EXPECT_DOUBLE_EQ(sy(), 200);
    EXPECT_EQ(s->scrollRange().width, 0);
}

TEST_F(ScrollerTest, DetachRemovesEveryListener) {
    size_t stageMoves = r.stage().listenerCount(rt::ev::MOUSE_MOVE);
    size_t areaDowns = area->listenerCount(rt::ev::MOUSE_DOWN);
    EXPECT_GE(stageMoves, 1u);
    EXPECT_GE(areaDowns, 1u);
    // Detaching in the middle of a glide stops it.
    down(450, 300);
    move(400, 300);
    move(350, 300);
    up(350, 300);
    ASSERT_TRUE(s->isMoving());
    s->detach();
    double at = sx();
    r.advance(500);
    EXPECT_DOUBLE_EQ(sx(), at);
    EXPECT_EQ(r.stage().listenerCount(rt::ev::MOUSE_MOVE), 0u);
    EXPECT_EQ(r.stage().listenerCount(rt::ev::MOUSE_UP), 0u);
    EXPECT_EQ(area->listenerCount(rt::ev::MOUSE_DOWN), 0u);
    down(400, 300);
    move(200, 300);
    up(200, 300);
    EXPECT_DOUBLE_EQ(sx(), at);

    // Destroying a scroller mid-glide is just as clean.
    auto other = std::make_unique<rt::KineticScroller>(r, content, area, rt::Rect{100, 100, 400, 300});
    down(450, 300);
    move(400, 300);
    move(350, 300);
    up(350, 300);
    ASSERT_TRUE(other->isMoving());
    other.reset();
    at = content->x();
    r.advance(500);
    EXPECT_DOUBLE_EQ(content->x(), at);
    EXPECT_EQ(r.stage().listenerCount(rt::ev::MOUSE_UP), 0u);
}
