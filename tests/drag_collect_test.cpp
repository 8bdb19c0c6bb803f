// Collecting into numbered containers (CollectObjects_Act and its animated
// twin CollectObjects_Act_New) and into one-to-one slots (OneToOne_Act), on
// small boards written here.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clip/clipfile.h"
#include "tests/contracts/contract.h"
#include "tests/drag_boards.h"

using namespace d2;

namespace {

const rt::Point kEmpty{700, 400};

// ------------------------------------------------------------ containers

struct ContainerCase {
    const char* cls;
    bool animated;   // objects play from set-up and rest on their next-to-last frame
};

struct ContainerBoard {
    bool reveal = false;   // `logo`: container1 holds a copy of container1t1 only, container2 one of container2t1
    int containers = 2;    // ActivityNum; a third container is missing from the board
};

// container1 (100 x 100 at 100, 100) takes container1t1 and container1t2;
// container2 (at 400, 100) takes container2t1. Objects are 40 x 40 at
// y = 500; container1t1 names "PS_Apple.mp3" on the frame its game reads.
std::string containerBoard(const ContainerCase& g, const ContainerBoard& b) {
    const int frames = g.animated ? 6 : 3;
    const int labelFrame = g.animated ? frames - 1 : 2;
    std::vector<std::string> kids = d2::markers();
    kids.push_back(kid(b.reveal ? "Box1" : "Fill3", "container1", 100, 100));
    kids.push_back(kid(b.reveal ? "Box2" : "Fill2", "container2", 400, 100));
    kids.push_back(kid("ObjL", "container1t1", 100, 500));
    kids.push_back(kid("Obj", "container1t2", 250, 500));
    kids.push_back(kid("Obj", "container2t1", 400, 500));
    if (b.containers > 2) kids.push_back(kid("Obj", "container3t1", 550, 500));
    if (b.reveal) kids.push_back(kid("Marker", "logo", 1000, 400));
    return board({piece("Fill3", 3, "Big"), piece("Fill2", 2, "Big"), piece("Obj", frames),
                  piece("ObjL", frames, "Sq", R"("labels": {"PS_Apple.mp3": )" + std::to_string(labelFrame) + "}"),
                  piece("Copy", 1),
                  clip("Box1", 1, {kid("Big", ""), kid("Copy", "container1t1", 10, 10)}),
                  clip("Box2", 1, {kid("Big", ""), kid("Copy", "container2t1", 10, 10)})},
                 kids);
}

class Containers : public ::testing::TestWithParam<ContainerCase> {
protected:
    GameFixture f;
    const ContainerCase& g = GetParam();
    int* back = nullptr;

    void start(ContainerBoard b = {}) {
        f.place(containerBoard(g, b));
        f.h.random().push(0.0);   // the praise word: "Excellent"
        ASSERT_TRUE(f.start(g.cls, b.containers));
        back = &f.h.countStageEvent("backFromAct");
        f.h.tick(8);              // animated objects come to rest
    }
    rt::MovieClipPtr c(int i) { return f.clip("container" + std::to_string(i)); }
    rt::MovieClipPtr obj(const std::string& n) { return f.clip(n); }
    void drop(const std::string& o, int into) { f.h.dragOnto(*obj(o), *c(into)); }
};

// Each right drop fills its container one frame; the game is won when every
// container stands on its last frame: the buttons go at once, the praise word
// comes 1000 ms and the win 2800 ms after the last drop.
TEST_P(Containers, FillUpWinsWhenEveryContainerIsFull) {
    start();
    EXPECT_EQ(c(1)->currentFrame(), 1);
    EXPECT_EQ(c(2)->currentFrame(), 1);
    const int rest = g.animated ? 5 : 1;
    EXPECT_EQ(obj("container1t2")->currentFrame(), rest);
    EXPECT_FALSE(obj("container1t2")->isPlaying());

    auto o = obj("container1t2");
    rt::Point from = f.h.centreOf(*o), to = f.h.centreOf(*c(1));
    f.h.press(from.x, from.y);
    EXPECT_EQ(o->currentFrame(), g.animated ? rest : 2) << "the held look";
    f.h.move(to.x, to.y);
    f.h.release(to.x, to.y);
    EXPECT_FALSE(o->visible());
    EXPECT_EQ(c(1)->currentFrame(), 2);
    EXPECT_FALSE(f.handHolder->visible());
    EXPECT_EQ(f.tapAnim->x(), 150) << "the star at the container's centre";
    EXPECT_EQ(f.tapAnim->y(), 150);

    drop("container2t1", 2);
    EXPECT_EQ(c(2)->currentFrame(), 2);
    EXPECT_TRUE(f.home->visible()) << "container1 is not full yet";
    drop("container1t1", 1);
    const double t0 = f.h.rt().now();
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    f.h.advance(1000);
    EXPECT_EQ(f.startTimes(kPraise), std::vector<double>{t0 + 1000});
    f.h.advance(1760);
    EXPECT_EQ(*back, 0);
    f.h.advance(40);
    EXPECT_EQ(*back, 1);
    EXPECT_TRUE(f.h.soundsPlaying().empty());
}

// A drop on another container, or on nothing, is one wrong sound; the object
// goes back to its press point and the hand stays.
TEST_P(Containers, AMissIsOneWrongSoundAndTheObjectGoesBack) {
    start();
    auto o = obj("container1t2");
    const double x = o->x(), y = o->y();
    drop("container1t2", 2);
    f.h.dragObject(*o, kEmpty);
    EXPECT_EQ(f.started(kWrong), 2);
    EXPECT_EQ(f.started(kRight), 0);
    EXPECT_EQ(o->x(), x);
    EXPECT_EQ(o->y(), y);
    EXPECT_EQ(o->currentFrame(), g.animated ? 5 : 1);
    EXPECT_EQ(c(2)->currentFrame(), 1);
    EXPECT_TRUE(f.handHolder->visible());
}

// The label names the sound's whole file name ("PS_Apple.mp3" plays
// "CommonSounds/Apple.mp3"), and stays the right sound for later objects.
TEST_P(Containers, ALabelSoundNamesItsFileWithItsExtension) {
    start();
    drop("container1t1", 2);   // wrong, but the label is read at the press
    EXPECT_EQ(f.started(kWrong), 1);
    drop("container2t1", 2);
    drop("container1t2", 1);
    EXPECT_EQ(f.started(kApple), 2);
    EXPECT_EQ(f.started(kRight), 0);
}

// With `logo` every copy inside the containers is hidden and counted; each
// right drop shows the copy bearing the object's name, and the game is won
// when the right drops reach the copies (two here), whatever objects are left.
TEST_P(Containers, RevealModeCountsTheCopies) {
    ContainerBoard b;
    b.reveal = true;
    start(b);
    auto copy1 = std::dynamic_pointer_cast<rt::Container>(c(1))->getChildByName("container1t1");
    auto copy2 = std::dynamic_pointer_cast<rt::Container>(c(2))->getChildByName("container2t1");
    EXPECT_FALSE(copy1->visible());
    EXPECT_FALSE(copy2->visible());
    drop("container1t1", 1);
    EXPECT_TRUE(copy1->visible());
    EXPECT_FALSE(copy2->visible());
    EXPECT_EQ(c(1)->currentFrame(), 1);
    EXPECT_TRUE(f.home->visible());
    drop("container2t1", 2);
    EXPECT_TRUE(copy2->visible());
    EXPECT_FALSE(f.home->visible()) << "won with container1t2 still on the board";
    f.h.advance(2800);
    EXPECT_EQ(*back, 1);
}

// The praise word and the win are timeouts of the game: freeing the activity
// before they are due cancels both (the home button under a hidden "actHome").
TEST_P(Containers, FreeingTheActivityCancelsThePraiseAndTheWin) {
    start();
    drop("container1t1", 1);
    drop("container1t2", 1);
    drop("container2t1", 2);
    f.h.advance(500);
    f.freeActivity(/*forget=*/false, /*unload=*/false);
    f.h.advance(5000);
    EXPECT_EQ(f.started(kPraise), 0);
    EXPECT_EQ(*back, 0);
}

// A container the board lacks takes nothing: its object's drop is a miss, and
// a developer reads which container is missing.
TEST_P(Containers, AMissingContainerIsAMiss) {
    testing::internal::CaptureStderr();
    ContainerBoard b;
    b.containers = 3;
    start(b);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string(g.cls) + ": mainAct lacks container3"), std::string::npos) << err;
    f.h.dragObject(*obj("container3t1"), f.h.centreOf(*c(2)));
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_TRUE(obj("container3t1")->visible());
}

INSTANTIATE_TEST_SUITE_P(Drag2, Containers,
                         ::testing::Values(ContainerCase{"CollectObjects_Act", false},
                                           ContainerCase{"CollectObjects_Act_New", true}),
                         [](const ::testing::TestParamInfo<ContainerCase>& i) { return std::string(i.param.cls); });

// ------------------------------------------------------------ one to one

// Slots container_1 (100 x 100 at 100, 100) and container_2 right beside it
// (at 200, 100); good objects objA, objB, objC and the decoy objwrongX at
// y = 500; the bottom-most child objBottom is never taken; feedArrow.
std::string oneToOneBoard() {
    std::vector<std::string> kids = {kid("Obj", "objBottom", 600, 600)};
    for (auto& m : d2::markers()) kids.push_back(m);
    kids.push_back(kid("Slot", "container_1", 100, 100));
    kids.push_back(kid("Slot", "container_2", 200, 100));
    kids.push_back(kid("Slot", "containerSpare", 800, 100));
    kids.push_back(kid("Obj", "objA", 100, 500));
    kids.push_back(kid("Obj", "objB", 200, 500));
    kids.push_back(kid("Obj", "objC", 300, 500));
    kids.push_back(kid("Obj", "objwrongX", 400, 500));
    kids.push_back(kid("Arrow", "feedArrow", 100, 400));
    return board({piece("Slot", 2, "Big"), piece("Obj", 3), piece("Arrow", 4)}, kids);
}

class OneToOne : public ::testing::Test {
protected:
    GameFixture f;
    int* back = nullptr;

    void SetUp() override {
        f.place(oneToOneBoard());
        f.h.random().push(0.0);
        ASSERT_TRUE(f.start("OneToOne_Act", 2));
        back = &f.h.countStageEvent("backFromAct");
    }
    rt::MovieClipPtr slot(int k) { return f.clip("container_" + std::to_string(k)); }
    // Drops an object with its centre on the line between the two slots, over both.
    void dropBetween(const std::string& o) { f.h.dragObject(*f.clip(o), {200, 150}); }
};

TEST_F(OneToOne, AGoodObjectTakesTheFirstEmptySlotItOverlaps) {
    EXPECT_EQ(f.clip("containerSpare")->currentFrame(), 1);
    dropBetween("objA");
    EXPECT_FALSE(f.clip("objA")->visible());
    EXPECT_EQ(slot(1)->currentFrame(), 2);
    EXPECT_EQ(slot(2)->currentFrame(), 1);
    EXPECT_EQ(f.tapAnim->x(), 150);

    // Over slot 1 only, now filled: refused, back on frame 1.
    auto c = f.clip("objC");
    const double x = c->x();
    f.h.dragObject(*c, {130, 150});
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(c->x(), x);
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_TRUE(c->visible());

    dropBetween("objB");
    EXPECT_EQ(slot(2)->currentFrame(), 2) << "the next empty slot in number order";
    EXPECT_EQ(f.started(kRight), 2);
}

TEST_F(OneToOne, ADecoyIsRefusedEvenOnAnEmptySlot) {
    auto d = f.clip("objwrongX");
    f.h.dragOnto(*d, *slot(1));
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_TRUE(d->visible());
    EXPECT_EQ(slot(1)->currentFrame(), 1);
}

// The first touch hides the hand and the hint arrow (put on frame 1); the
// bottom-most child takes no drag although its name holds "obj".
TEST_F(OneToOne, TheFirstPressHidesTheHandAndTheArrow) {
    auto bottom = f.clip("objBottom");
    const double bx = bottom->x();
    f.h.dragObject(*bottom, kEmpty);
    EXPECT_EQ(bottom->x(), bx);
    EXPECT_TRUE(f.h.soundsStarted().empty());
    EXPECT_TRUE(f.handHolder->visible());

    auto arrow = f.clip("feedArrow");
    f.h.tick(2);
    auto a = f.clip("objA");
    rt::Point p = f.h.centreOf(*a);
    f.h.press(p.x, p.y);
    EXPECT_FALSE(f.handHolder->visible());
    EXPECT_FALSE(arrow->visible());
    EXPECT_EQ(arrow->currentFrame(), 1);
    EXPECT_EQ(a->currentFrame(), 2);
    f.h.release(kEmpty.x, kEmpty.y);
}

// The winning drop: all sounds stop and the praise word starts, the right
// sound of the drop over it; the win 1500 ms later.
TEST_F(OneToOne, TheWinningRightSoundIsHeardOverThePraiseWord) {
    dropBetween("objA");
    dropBetween("objB");
    const double t0 = f.h.rt().now();
    EXPECT_EQ(f.startTimes(kPraise), std::vector<double>{t0});
    EXPECT_EQ(f.startTimes(kRight).back(), t0);
    auto playing = f.h.soundsPlaying();
    EXPECT_EQ(playing, (std::vector<std::string>{kPraise, kRight}));
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    f.h.advance(1460);
    EXPECT_EQ(*back, 0);
    f.h.advance(40);
    EXPECT_EQ(*back, 1);
}

// The contract reads what a slot shows once filled: a slot whose frame 2
// only keeps the children of frame 1 (here a nested two-look clip, which
// stays on its own empty frame) would make the placed object vanish.
TEST(OneToOneContract, ASlotThatDrawsNothingOfItsOwnOnFrame2IsReported) {
    const std::string inner = clip("Inner", 2, {kid("Sq", "", 0, 0, R"("to": 1)"), kid("Big", "", 0, 0, R"("from": 2)")},
                                   R"("stops": "all")");
    const std::string nested = clip("Nested", 2, {kid("Inner", "")}, R"("stops": "all")");
    const std::string own = clip("Own", 2, {kid("Sq", "", 0, 0, R"("to": 1)"), kid("Big", "", 0, 0, R"("from": 2)")},
                                 R"("stops": "all")");
    const std::string json = board({inner, nested, own, piece("Obj", 2)},
                                   {kid("Obj", "objBottom", 600, 600), kid("Own", "container_1", 100, 100),
                                    kid("Nested", "container_2", 300, 100), kid("Obj", "objA", 100, 500),
                                    kid("Obj", "objB", 300, 500)});
    std::string err;
    auto file = rt::parseClipFile(json, "slots", "", err);
    ASSERT_TRUE(file) << err;
    const auto verdict = contract::judge(*file, "slots", "OneToOne_Act", 2);
    const std::string& all = verdict.lines;
    EXPECT_EQ(verdict.failures, 1) << all;
    EXPECT_NE(all.find("frame 2 of container_2 draws nothing of its own"), std::string::npos) << all;
}

}  // namespace
