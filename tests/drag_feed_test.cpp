// Feeding a character (FeedAnim_Act) in its three modes, on small boards
// written here: basic (any food while the character does not eat), multi
// (`multiObj`: a segment of the timeline per food) and box (`box` and
// `popup`: the foods asked for in number order).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/drag_boards.h"

using namespace d2;

namespace {


enum class Mode { Basic, Multi, Box, BoxAndMulti };

struct FeedBoard {
    Mode mode = Mode::Basic;
    std::string labels = "";   // basic mode: the labels of `_target` (JSON), "" for none
    bool done = false;     // `_targetDone`
    bool lostFood = false; // multi mode: a food "objLost" without its label
};

// `_target` (100 x 100 at 500, 100); foods obj1, obj2 (obj3 in box mode) and
// the decoy objwrong1 at y = 500.
//  basic: 20 frames;  multi: 17 frames, obj1 2-9, obj2 10-17, "stop" on 9 and 17;
//  box: 24 frames, "idle" on 1, 9 and 17 (with multiObj also "obj1" on 6, "stop" on 4);
//  `box` shows food k on frame k, `popup` plays 4 frames and stops.
std::string feedBoard(const FeedBoard& b) {
    std::string target;
    std::vector<std::string> kids = {kid("Held", "objwrong1", 300, 500)};
    switch (b.mode) {
        case Mode::Basic:
            target = piece("Eater", 20, "Big", b.labels.empty() ? "" : R"("labels": )" + b.labels);
            break;
        case Mode::Multi:
            target = piece("Eater", 17, "Big", R"("labels": {"obj1": 2, "obj2": 10, "stop": [9, 17]})");
            kids.push_back(kid("Marker", "multiObj", 1000, 400));
            break;
        case Mode::Box:
        case Mode::BoxAndMulti:
            target = piece("Eater", 24, "Big",
                           b.mode == Mode::Box ? R"("labels": {"idle": [1, 9, 17]})"
                                               : R"("labels": {"idle": [1, 9, 17], "stop": 4, "obj1": 6})");
            kids.push_back(kid("Bubble", "box", 800, 100));
            kids.push_back(kid("Pop", "popup", 800, 100));
            if (b.mode == Mode::BoxAndMulti) kids.push_back(kid("Marker", "multiObj", 1000, 400));
            break;
    }
    kids.push_back(kid("Eater", "_target", 500, 100));
    if (b.done) kids.push_back(kid("Done", "_targetDone", 500, 100));
    kids.push_back(kid("Held", "obj1", 100, 500));
    kids.push_back(kid("Held", "obj2", 200, 500));
    if (b.mode == Mode::Box || b.mode == Mode::BoxAndMulti) kids.push_back(kid("Held", "obj3", 400, 500));
    if (b.lostFood) kids.push_back(kid("Held", "objLost", 600, 500));
    return board({target, piece("Held", 2), piece("Bubble", 3), piece("Pop", 4, "Sq", R"("stops": [4])"),
                  piece("Done", 2, "Big")},
                 kids);
}

class Feed : public ::testing::Test {
protected:
    GameFixture f;
    int* back = nullptr;
    rt::MovieClipPtr target;

    void start(FeedBoard b, int foods = 2) {
        f.place(feedBoard(b));
        f.h.random().push(0.0);
        ASSERT_TRUE(f.start("FeedAnim_Act", foods));
        back = &f.h.countStageEvent("backFromAct");
        target = f.clip("_target");
    }
    rt::MovieClipPtr food(const std::string& n) { return f.clip(n); }
    void feed(const std::string& n) { f.h.dragOnto(*food(n), *target); }
    // Ticks until the character stands still (at most two seconds).
    void untilResting() {
        for (int i = 0; i < 50 && target->isPlaying(); ++i) f.h.tick();
    }
};

// ------------------------------------------------------------ basic mode

// While the character eats, another food is refused: the wrong sound, back
// to where it was picked up and to its former depth. Once the animation is
// over the character rests on frame 1 and takes the next food.
TEST_F(Feed, BasicModeRefusesFoodWhileEating) {
    start({});
    EXPECT_EQ(target->currentFrame(), 1);
    EXPECT_FALSE(target->isPlaying());
    feed("obj1");
    EXPECT_FALSE(food("obj1")->visible());
    EXPECT_TRUE(target->isPlaying());

    auto o2 = food("obj2");
    const int depth = f.mainAct->getChildIndex(o2.get());
    const double x = o2->x();
    feed("obj2");
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_TRUE(o2->visible());
    EXPECT_EQ(o2->x(), x);
    EXPECT_EQ(o2->currentFrame(), 1);
    EXPECT_EQ(f.mainAct->getChildIndex(o2.get()), depth);

    untilResting();
    EXPECT_EQ(target->currentFrame(), 1);
    feed("obj2");
    EXPECT_FALSE(o2->visible());
    EXPECT_EQ(f.started(kWrong), 1);
}

// A decoy is refused wherever it goes and stays on top of the other foods.
TEST_F(Feed, ADecoyIsRefusedAndStaysOnTop) {
    start({});
    auto d = food("objwrong1");
    const double x = d->x();
    feed("objwrong1");
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(d->x(), x);
    EXPECT_EQ(f.mainAct->getChildIndex(d.get()), f.mainAct->numChildren() - 1);
    EXPECT_FALSE(target->isPlaying());
    EXPECT_FALSE(f.handHolder->visible()) << "the hand goes at every press";
}

// When the eat sound plays in basic mode: at the drop when the timeline has
// no labels, on each frame whose label holds "PS_" otherwise (a timeline with
// other labels eats in silence).
struct EatCase {
    const char* labels;
    int atDrop, atFrame3;
};

class FeedEatSound : public Feed, public ::testing::WithParamInterface<EatCase> {};

TEST_P(FeedEatSound, WhenTheEatSoundPlays) {
    FeedBoard b;
    b.labels = GetParam().labels;
    start(b);
    feed("obj1");
    EXPECT_EQ(f.started(kRight), GetParam().atDrop);
    while (target->currentFrame() != 3) f.h.tick();
    EXPECT_EQ(f.started(kRight), GetParam().atDrop + GetParam().atFrame3);
    untilResting();
    EXPECT_EQ(f.started(kRight), GetParam().atDrop + GetParam().atFrame3);
}

INSTANTIATE_TEST_SUITE_P(Drag2, FeedEatSound,
                         ::testing::Values(EatCase{"", 1, 0}, EatCase{R"({"PS_eat": 3})", 0, 1},
                                           EatCase{R"({"chew": 3})", 0, 0}),
                         [](const ::testing::TestParamInfo<EatCase>& i) {
                             return std::string(i.index == 0 ? "NoLabels" : i.index == 1 ? "LabelPS" : "OtherLabel");
                         });

// The buttons go as soon as the last food is fed (before its animation ends);
// the completion at the animation's end stops every sound, plays the praise
// word (and the final sound when `_targetDone` takes the character's place),
// and "backFromAct" comes once, 2000 ms later.
class FeedEnd : public Feed, public ::testing::WithParamInterface<bool> {};

TEST_P(FeedEnd, TheGameEndsWhenTheLastFoodIsEaten) {
    FeedBoard b;
    b.done = GetParam();
    start(b);
    EXPECT_EQ(f.child("_targetDone") != nullptr, GetParam());
    if (GetParam()) {
        EXPECT_FALSE(f.child("_targetDone")->visible());
    }
    feed("obj1");
    untilResting();
    feed("obj2");
    f.h.tick();
    EXPECT_TRUE(target->isPlaying());
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    EXPECT_EQ(f.started(kPraise), 0);
    untilResting();
    const double t0 = f.h.rt().now();
    EXPECT_EQ(f.startTimes(kPraise), std::vector<double>{t0});
    EXPECT_EQ(f.started(kFinal), GetParam() ? 1 : 0);
    EXPECT_EQ(target->visible(), !GetParam());
    if (GetParam()) {
        EXPECT_TRUE(f.child("_targetDone")->visible());
    }
    f.h.advance(1960);
    EXPECT_EQ(*back, 0);
    f.h.advance(40);
    EXPECT_EQ(*back, 1);
    f.h.advance(5000);
    EXPECT_EQ(*back, 1);
}

INSTANTIATE_TEST_SUITE_P(Drag2, FeedEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "WithTargetDone" : "WithoutTargetDone";
                         });

// ------------------------------------------------------------ multi mode

// Each food plays its own segment, from its label to the next "stop"; the eat
// sound never plays; the buttons go at the completion, which comes once also
// when the last "stop" is the timeline's last frame.
TEST_F(Feed, MultiModePlaysEachFoodsSegment) {
    start({Mode::Multi});
    feed("obj2");
    EXPECT_EQ(target->currentLabel(), "obj2");
    EXPECT_TRUE(target->isPlaying());
    auto o1 = food("obj1");
    feed("obj1");
    EXPECT_EQ(f.started(kWrong), 1) << "refused while eating";
    untilResting();
    EXPECT_EQ(target->currentFrame(), 1) << "obj2's stop is the last frame: back to rest";
    EXPECT_TRUE(f.home->visible());
    feed("obj1");
    EXPECT_EQ(target->currentLabel(), "obj1");
    untilResting();
    EXPECT_EQ(target->currentFrame(), 9) << "stopped on obj1's stop";
    EXPECT_FALSE(f.home->visible());
    EXPECT_EQ(f.started(kRight), 0);
    f.h.advance(2000);
    EXPECT_EQ(*back, 1);
}

// A food without its label: the jump goes nowhere (a goto to a missing label
// does nothing); the developer reads which label is missing.
TEST_F(Feed, AMultiModeFoodWithoutItsLabelIsHarmless) {
    testing::internal::CaptureStderr();
    FeedBoard b;
    b.mode = Mode::Multi;
    b.lostFood = true;
    start(b);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("FeedAnim_Act: _target has no label objLost"), std::string::npos) << err;
    feed("objLost");
    f.h.tick(5);
    EXPECT_EQ(target->currentFrame(), 1);
    EXPECT_FALSE(target->isPlaying());
}

// ------------------------------------------------------------ box mode

// The character asks for food 1, 2, 3 in turn: on each "idle" frame `popup`
// plays, then `box` shows the food asked for. Any other food is refused and
// stays on top; the food asked for is taken even while `popup` still plays.
TEST_F(Feed, BoxModeAsksForTheFoodsInNumberOrder) {
    start({Mode::Box}, 3);
    auto box = f.clip("box"), popup = f.clip("popup");
    EXPECT_FALSE(box->visible());
    f.h.tick();
    EXPECT_TRUE(popup->visible());
    EXPECT_TRUE(popup->isPlaying());
    EXPECT_FALSE(box->visible());
    f.h.tick(4);
    EXPECT_FALSE(popup->visible());
    EXPECT_TRUE(box->visible());
    EXPECT_EQ(box->currentFrame(), 1);

    feed("obj2");
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(f.mainAct->getChildIndex(food("obj2").get()), f.mainAct->numChildren() - 1);
    feed("obj1");
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_FALSE(box->visible());
    EXPECT_TRUE(target->isPlaying());
    feed("obj2");
    EXPECT_EQ(f.started(kWrong), 2) << "during the meal box still shows food 1";

    while (target->isPlaying()) f.h.tick();
    EXPECT_EQ(target->currentFrame(), 9);
    EXPECT_EQ(box->currentFrame(), 2);
    EXPECT_TRUE(popup->isPlaying());
    feed("obj2");   // while popup plays
    EXPECT_FALSE(food("obj2")->visible());
    while (target->isPlaying()) f.h.tick();
    EXPECT_EQ(target->currentFrame(), 17);
    f.h.tick(5);
    EXPECT_EQ(box->currentFrame(), 3);
    feed("obj3");
    f.h.tick();
    EXPECT_FALSE(f.home->visible()) << "the buttons go before the last animation ends";
    while (target->isPlaying()) f.h.tick();
    EXPECT_EQ(target->currentFrame(), 24);
    EXPECT_EQ(f.started(kPraise), 1);
    f.h.advance(2000);
    EXPECT_EQ(*back, 1);
}

// With both `box` and `multiObj` the box rules apply, in the watcher too: a
// "stop" label does not halt the meal, the next "idle" does.
TEST_F(Feed, BoxWinsOverMultiObj) {
    start({Mode::BoxAndMulti}, 3);
    f.h.tick(6);
    feed("obj1");
    EXPECT_EQ(target->currentFrame(), 2) << "played on from where it stood, no jump to the food's label";
    while (target->isPlaying()) f.h.tick();
    EXPECT_EQ(target->currentFrame(), 9);
    f.h.tick(5);
    EXPECT_EQ(f.clip("box")->currentFrame(), 2);
}

}  // namespace
