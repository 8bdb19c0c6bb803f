// Collecting into one target with copy reveal (CollectAllObjectsInOne_Act)
// and dressing up page by page (Dressup_Act), on small boards written here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/drag_boards.h"

using namespace d2;

namespace {

const rt::Point kEmpty{700, 700};

// ------------------------------------------------- collecting into one

struct OneBoard {
    bool collectPlay = false;
    bool real = true;
};

// `container` (100 x 100 at 500, 100): its base picture, the copies
// CopyobjSun and CopyobjSunflower (four frames each), CollectPlay when asked,
// and a front picture on top. Items objSun, objSunflower and the decoy
// objwrongX at y = 500; the bottom-most child objBottom is never taken.
std::string oneBoard(const OneBoard& b) {
    std::vector<std::string> basket = {kid("Big", ""), kid("Anim", "CopyobjSun", 10, 10),
                                       kid("Anim", "CopyobjSunflower", 50, 10)};
    if (b.collectPlay) basket.push_back(kid("Progress", "CollectPlay", 0, -20));
    basket.push_back(kid("Sq", "front", 60, 60));
    std::vector<std::string> kids = {kid("Held", "objBottom", 1100, 100), kid("Marker", "_endPt", 900, 300),
                                     kid("Basket", "container", 500, 100), kid("Marker", "other", 800, 600),
                                     kid("Held", "objSun", 100, 500), kid("Held", "objSunflower", 200, 500),
                                     kid("Held", "objwrongX", 300, 500)};
    if (b.real) kids.push_back(kid("Real", "real", 500, 100));
    return board({piece("Held", 2), piece("Anim", 4), piece("Progress", 3), piece("Real", 3, "Big"),
                  clip("Basket", 1, basket)},
                 kids);
}

class CollectInOne : public ::testing::Test {
protected:
    GameFixture f;
    int* back = nullptr;
    rt::MovieClipPtr container, sun, sunflower;

    void start(OneBoard b = {}) {
        f.place(oneBoard(b));
        f.h.random().push(0.0);
        ASSERT_TRUE(f.start("CollectAllObjectsInOne_Act", 2));
        back = &f.h.countStageEvent("backFromAct");
        container = f.clip("container");
        sun = container->childAs<rt::MovieClip>("CopyobjSun");
        sunflower = container->childAs<rt::MovieClip>("CopyobjSunflower");
    }
    void drop(const std::string& item) { f.h.dragOnto(*f.clip(item), *container); }
};

TEST_F(CollectInOne, ADecoyIsRefusedAlsoOnTheContainer) {
    start();
    EXPECT_FALSE(sun->visible());
    EXPECT_FALSE(sunflower->visible());
    EXPECT_FALSE(f.clip("real")->visible());
    auto d = f.clip("objwrongX");
    const double x = d->x();
    drop("objwrongX");
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(d->x(), x);
    EXPECT_EQ(d->currentFrame(), 1);
    EXPECT_FALSE(f.handHolder->visible()) << "every press hides the hand";
    // The bottom-most child is no item.
    auto bottom = f.clip("objBottom");
    f.h.dragObject(*bottom, f.h.centreOf(*container));
    EXPECT_EQ(bottom->x(), 1100);
    EXPECT_EQ(f.started(kWrong), 1);
}

// A right drop shows every copy whose name holds the item's name: objSun's
// also shows CopyobjSunflower. The star bursts on `_endPt`.
TEST_F(CollectInOne, ARightDropRevealsEveryCopyThatHoldsTheItemsName) {
    start();
    drop("objSun");
    EXPECT_FALSE(f.clip("objSun")->visible());
    EXPECT_TRUE(sun->visible());
    EXPECT_TRUE(sunflower->visible());
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_EQ(f.tapAnim->x(), 900);
    EXPECT_EQ(f.tapAnim->y(), 300);
}

// With CollectPlay the copies start on frame 1 and play when shown; the
// progress clip moves a frame at the first display frame at which a copy
// stands past its middle, once per right drop.
TEST_F(CollectInOne, CollectPlayMovesOneFramePerItem) {
    OneBoard b;
    b.collectPlay = true;
    start(b);
    auto progress = container->childAs<rt::MovieClip>("CollectPlay");
    EXPECT_EQ(progress->currentFrame(), 1);
    EXPECT_EQ(sunflower->currentFrame(), 1);
    EXPECT_FALSE(sunflower->isPlaying());
    drop("objSunflower");
    EXPECT_FALSE(sun->visible());
    EXPECT_TRUE(sunflower->isPlaying());
    int ticks = 0;
    while (progress->currentFrame() == 1 && ticks < 10) {
        EXPECT_LE(sunflower->currentFrame(), 2) << "moved before the copy passed its middle";
        f.h.tick();
        ++ticks;
    }
    EXPECT_EQ(progress->currentFrame(), 2);
    EXPECT_GT(sunflower->currentFrame(), 2);
    f.h.tick(6);
    EXPECT_EQ(progress->currentFrame(), 2) << "one move per right drop";
    EXPECT_EQ(sunflower->currentFrame(), 4);
    EXPECT_FALSE(sunflower->isPlaying()) << "stopped on its last frame";
    drop("objSun");
    f.h.tick(2);
    EXPECT_EQ(progress->currentFrame(), 3);
}

// The winning drop stops every sound (its right sound too), the finished
// picture takes the container's place, the praise word plays and the win
// comes 3000 ms later. Without `real` the container stays.
class CollectInOneEnd : public CollectInOne, public ::testing::WithParamInterface<bool> {};

TEST_P(CollectInOneEnd, TheWinningDropEndsWithThePraiseWordAlone) {
    OneBoard b;
    b.real = GetParam();
    start(b);
    drop("objSun");
    EXPECT_TRUE(playing(f, kRight));
    drop("objSunflower");
    const double t0 = f.h.rt().now();
    EXPECT_EQ(f.h.soundsPlaying(), std::vector<std::string>{kPraise});
    EXPECT_EQ(f.startTimes(kPraise), std::vector<double>{t0});
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    EXPECT_FALSE(f.child("other")->visible());
    EXPECT_EQ(container->visible(), !GetParam());
    if (GetParam()) {
        EXPECT_TRUE(f.clip("real")->visible());
        EXPECT_TRUE(f.clip("real")->isPlaying());
    }
    f.h.advance(2960);
    EXPECT_EQ(*back, 0);
    f.h.advance(40);
    EXPECT_EQ(*back, 1);
}

INSTANTIATE_TEST_SUITE_P(Drag2, CollectInOneEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "WithReal" : "WithoutReal"; });

// ------------------------------------------------------------ dress-up

struct DressBoard {
    bool real = true;
};

// The figure `container` (100 x 100 at 100, 100) with copies of the three
// items; the panel `back_panel` (200 x 400 at 700, 100) and `rightMark` at
// x = 1150; page set_1 holds objHat and objScarf, page set_2 objBoots.
std::string dressBoard(const DressBoard& b) {
    std::vector<std::string> kids = {
        kid("Figure", "container", 100, 100), kid("Panel", "back_panel", 700, 100), kid("Marker", "rightMark", 1150, 0),
        kid("Marker", "other", 400, 600),     kid("Page1", "set_1", 0, 0),          kid("Page2", "set_2", 0, 0)};
    if (b.real) kids.push_back(kid("Real", "real", 100, 100));
    return board({R"("Tall": {"type": "shape", "paths": [{"d": "M0 0 H200 V400 H0 Z", "fill": "#eeddcc"}]})",
                  piece("Held", 2), piece("Copy", 1), piece("Real", 3, "Big"), piece("Panel", 2, "Tall"),
                  clip("Figure", 1, {kid("Big", ""), kid("Copy", "CopyobjHat", 10, 0), kid("Copy", "CopyobjScarf", 10, 40),
                                     kid("Copy", "CopyobjBoots", 10, 60)}),
                  clip("Page1", 1, {kid("Held", "objHat", -20, -120), kid("Held", "objScarf", -20, 80)}),
                  clip("Page2", 1, {kid("Held", "objBoots", -20, -20)})},
                 kids);
}

struct Screen {
    int width, height;
    double panelX;   // where the panel stands
};

class DressUp : public ::testing::Test {
protected:
    std::unique_ptr<GameFixture> fx;
    int* back = nullptr;

    GameFixture& f() { return *fx; }
    void start(int activityNum = 3, DressBoard b = {}, Screen s = {1280, 800, 952}) {
        harness::Options o = gamefix::defaultOptions();
        o.width = s.width;
        o.height = s.height;
        fx = std::make_unique<GameFixture>(o);
        f().place(dressBoard(b));
        f().h.random().push(0.0);
        ASSERT_TRUE(f().start("Dressup_Act", activityNum));
        back = &f().h.countStageEvent("backFromAct");
    }
    rt::MovieClipPtr page(int k) { return f().clip("set_" + std::to_string(k)); }
    rt::MovieClipPtr item(int k, const std::string& name) { return page(k)->childAs<rt::MovieClip>(name); }
    rt::DisplayPtr copy(const std::string& name) { return f().clip("container")->getChildByName(name); }
    void dress(int k, const std::string& name) { f().h.dragOnto(*item(k, name), *f().clip("container")); }
};

// On screens wider than 3:2 the panel stands against `rightMark`
// (x = mark - 0.99 x its width); the pages wait hidden at its centre, the
// first one shown; the hand is hidden from the start.
class DressUpScreens : public DressUp, public ::testing::WithParamInterface<Screen> {};

TEST_P(DressUpScreens, ThePanelStandsAgainstTheMarkOnlyOnWideScreens) {
    start(3, {}, GetParam());
    auto panel = f().clip("back_panel");
    EXPECT_DOUBLE_EQ(panel->x(), GetParam().panelX);
    EXPECT_EQ(panel->currentFrame(), 1);
    EXPECT_FALSE(panel->isPlaying());
    for (int k = 1; k <= 2; ++k) {
        EXPECT_DOUBLE_EQ(page(k)->x(), GetParam().panelX + 100) << k;
        EXPECT_DOUBLE_EQ(page(k)->y(), 300) << k;
    }
    EXPECT_TRUE(page(1)->visible());
    EXPECT_FALSE(page(2)->visible());
    EXPECT_FALSE(f().handHolder->visible());
}

INSTANTIATE_TEST_SUITE_P(Drag2, DressUpScreens,
                         ::testing::Values(Screen{1200, 800, 700}, Screen{1280, 800, 952}, Screen{1024, 768, 700}),
                         [](const ::testing::TestParamInfo<Screen>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

// The next page shows once every item of the page shown is placed; the
// emptied page stays shown. A miss goes back to its place on the page.
TEST_F(DressUp, TheNextPageComesOnceThePageIsEmpty) {
    start();
    EXPECT_FALSE(copy("CopyobjHat")->visible());
    auto hat = item(1, "objHat");
    f().h.dragObject(*hat, kEmpty);
    EXPECT_EQ(f().started(kWrong), 1);
    EXPECT_EQ(hat->x(), -20);
    EXPECT_EQ(hat->y(), -120);
    EXPECT_EQ(hat->currentFrame(), 1);

    dress(1, "objHat");
    EXPECT_FALSE(hat->visible());
    EXPECT_TRUE(copy("CopyobjHat")->visible());
    EXPECT_FALSE(copy("CopyobjScarf")->visible());
    EXPECT_FALSE(page(2)->visible());
    dress(1, "objScarf");
    EXPECT_TRUE(page(2)->visible());
    EXPECT_TRUE(page(1)->visible());
    EXPECT_EQ(f().started(kRight), 2);
    EXPECT_TRUE(f().home->visible());
}

// After the last item the buttons go; 800 ms later every sound stops, the
// finished picture plays with the final sound and the praise word; the win
// 3000 ms after that. The panel slides away 5 units a frame. Without `real`
// no final sound.
class DressUpEnd : public DressUp, public ::testing::WithParamInterface<bool> {};

TEST_P(DressUpEnd, TheEndingComes800MsAfterTheLastItem) {
    DressBoard b;
    b.real = GetParam();
    start(3, b);
    auto panel = f().clip("back_panel");
    dress(1, "objHat");
    dress(1, "objScarf");
    const double x = panel->x();
    dress(2, "objBoots");
    const double t0 = f().h.rt().now();
    EXPECT_FALSE(f().home->visible());
    EXPECT_FALSE(f().skip->visible());
    EXPECT_TRUE(f().clip("container")->visible());
    f().h.tick(4);
    EXPECT_GT(panel->x(), x + 5 * 3);
    f().h.advance(800 - (f().h.rt().now() - t0));
    EXPECT_EQ(f().startTimes(kPraise), std::vector<double>{t0 + 800});
    EXPECT_EQ(f().started(kFinal), GetParam() ? 1 : 0);
    EXPECT_FALSE(playing(f(), kRight));
    EXPECT_EQ(f().clip("container")->visible(), !GetParam());
    EXPECT_FALSE(f().child("other")->visible());
    f().h.advance(2960);
    EXPECT_EQ(*back, 0);
    f().h.advance(40);
    EXPECT_EQ(*back, 1);
    EXPECT_EQ(f().h.rt().now(), t0 + 3800);
}

INSTANTIATE_TEST_SUITE_P(Drag2, DressUpEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "WithReal" : "WithoutReal"; });

// A count larger than the items offered is played as the items there are
// (one line says so): the last item of the last page wins, where the game
// used to wait for a page that does not exist.
TEST_F(DressUp, MoreItemsCountedThanOfferedIsPlayedAsTheItemsThereAre) {
    testing::internal::CaptureStderr();
    start(5);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ActivityNum 5 is not a whole number from 1 to 3; playing 3"), std::string::npos) << err;
    dress(1, "objHat");
    dress(1, "objScarf");
    dress(2, "objBoots");
    f().h.advance(5000);
    EXPECT_TRUE(page(2)->visible());
    EXPECT_FALSE(f().home->visible());
    EXPECT_EQ(*back, 1);
    EXPECT_EQ(f().started(kRight), 3);
}

}  // namespace
