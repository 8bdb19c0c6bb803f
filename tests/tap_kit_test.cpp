// The kit's tap facilities: tap handlers that bubble to their clip and
// report the clip hit, exact frame labels and the each-frame label sound,
// the name parts games read, the star burst on a clip and the in-clip star
// pair.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kit/labels.h"
#include "kit/name_parts.h"
#include "kit/round_goal.h"
#include "kit/scope.h"
#include "kit/star.h"
#include "kit/star_pair.h"
#include "kit/tap.h"
#include "tests/game_fixture.h"

using namespace gametest;

namespace {

// A board: `obj_3` (100 x 100 at 100, 100) holds a shape and, in its
// bottom-right quarter, an inner clip `inner`; `plain` (at 400, 100) is a
// clip of shapes only; `lab` has labels on frames 2 ("PS_Apple") and 4
// ("tap"), `bare` none; two stars of four frames; the hand markers.
const std::string kBoard = activity(kMarkerSymbols + R"(,
    "Sq": {"type": "shape", "paths": [{"d": "M0 0 H100 V100 H0 Z", "fill": "#3366cc"}]},
    "Small": {"type": "shape", "paths": [{"d": "M0 0 H40 V40 H0 Z", "fill": "#cc3333"}]},
    "Inner": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Small"}]},
    "Holder": {"type": "movieclip", "frames": 1, "children": [
      {"symbol": "Sq"}, {"symbol": "Inner", "name": "inner", "x": 55, "y": 55}]},
    "Plain": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}]},
    "Lab": {"type": "movieclip", "frames": 5, "labels": {"PS_Apple": 2, "tap": 4},
            "children": [{"symbol": "Small"}]},
    "Bare": {"type": "movieclip", "frames": 3, "children": [{"symbol": "Small"}]},
    "Star": {"type": "movieclip", "frames": 4, "children": [{"symbol": "Small"}]})",
                R"(
      {"symbol": "Holder", "name": "obj_3", "x": 100, "y": 100},
      {"symbol": "Plain", "name": "plain", "x": 400, "y": 100},
      {"symbol": "Lab", "name": "lab", "x": 700, "y": 100},
      {"symbol": "Bare", "name": "bare", "x": 800, "y": 100},
      {"symbol": "Star", "name": "starAnim1", "x": 0, "y": 500},
      {"symbol": "Star", "name": "starAnim2", "x": 0, "y": 600},
      {"symbol": "Marker", "name": "_startPt", "x": 1000, "y": 700},
      {"symbol": "Marker", "name": "_endPt", "x": 1100, "y": 700})");

struct Heard {
    std::string holder, hit;
};

// ---------------------------------------------------------------- tap handlers

TEST(KitTap, TapsBubbleToTheHolderAndReportTheClipHit) {
    GameFixture f;
    f.place(kBoard);
    kit::GameScope scope(f.h.stage());
    kit::TapHandlers taps(scope);
    std::vector<Heard> heard;
    auto note = [&](const kit::Tap& t) { heard.push_back({t.holder->name(), t.hitName}); };
    auto holder = f.clip("obj_3"), plain = f.clip("plain");
    taps.add(holder, note);
    taps.add(plain, note);

    f.h.tap(120, 120);   // the holder's own shape
    f.h.tap(170, 170);   // the inner clip
    f.h.tap(450, 150);   // a clip of shapes only
    f.h.tap(640, 790);   // nothing
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].holder, "obj_3");
    EXPECT_EQ(heard[0].hit, "obj_3");
    EXPECT_EQ(heard[1].holder, "obj_3");
    EXPECT_EQ(heard[1].hit, "inner");
    EXPECT_EQ(heard[2].hit, "plain");

    // A press on one clip released on another is no tap.
    f.h.press(120, 120);
    f.h.release(450, 150);
    EXPECT_EQ(heard.size(), 3u);

    // Off, on again with the same handler, taken away for good.
    taps.disable(*holder);
    EXPECT_TRUE(taps.has(*holder));
    EXPECT_FALSE(taps.takesTaps(*holder));
    f.h.tap(120, 120);
    EXPECT_EQ(heard.size(), 3u);
    taps.enable(*holder);
    f.h.tap(120, 120);
    EXPECT_EQ(heard.size(), 4u);
    taps.disableAll();
    f.h.tap(450, 150);
    taps.enableAll();
    f.h.tap(450, 150);
    EXPECT_EQ(heard.size(), 5u);
    taps.remove(*plain);
    taps.enableAll();
    EXPECT_FALSE(taps.has(*plain));
    f.h.tap(450, 150);
    EXPECT_EQ(heard.size(), 5u);

    // A handler that takes its own clip's handler away runs once.
    taps.add(holder, [&](const kit::Tap& t) {
        note(t);
        taps.remove(*t.holder);
    });
    f.h.tap(120, 120);
    f.h.tap(120, 120);
    EXPECT_EQ(heard.size(), 6u);

    // Released with the scope.
    taps.add(plain, note);
    scope.releaseAll();
    f.h.tap(450, 150);
    EXPECT_EQ(heard.size(), 6u);
}

// ---------------------------------------------------------------- frame labels

TEST(KitLabels, ExactFrameLabels) {
    GameFixture f;
    f.place(kBoard);
    auto lab = f.clip("lab"), bare = f.clip("bare");
    struct Case {
        int frame;
        const char* label;
    };
    // Frame 3 follows the labelled frame 2 but has no label of its own.
    for (Case c : {Case{1, ""}, Case{2, "PS_Apple"}, Case{3, ""}, Case{4, "tap"}, Case{5, ""}}) {
        lab->gotoAndStop(c.frame);
        EXPECT_EQ(kit::frameLabel(*lab), c.label) << "frame " << c.frame;
        EXPECT_EQ(kit::showsLabel(*lab, "tap"), c.frame == 4) << "frame " << c.frame;
    }
    lab->gotoAndStop(1);
    EXPECT_FALSE(kit::showsLabel(*lab, ""));   // an unlabelled frame shows no label, not ""
    EXPECT_TRUE(kit::hasFrameLabels(*lab));
    EXPECT_EQ(kit::labelCount(*lab), 2);
    EXPECT_FALSE(kit::hasFrameLabels(*bare));

    lab->play();
    EXPECT_TRUE(kit::stopAtLabel(*lab, "tap"));
    EXPECT_EQ(lab->currentFrame(), 4);
    EXPECT_FALSE(lab->isPlaying());
    lab->gotoAndPlay(2);
    EXPECT_FALSE(kit::stopAtLabel(*lab, "ta"));   // whole labels only
    EXPECT_EQ(lab->currentFrame(), 2);
    EXPECT_TRUE(lab->isPlaying());
}

TEST(KitLabels, EachFrameLabelSoundRestartsOnOneChannel) {
    GameFixture f;
    f.place(kBoard);
    kit::GameScope scope(f.h.stage());
    // Without extension, as a label that carries ".mp3" itself would name it;
    // here "PS_Apple" names "CommonSounds/Apple", which is no file.
    kit::EachFrameLabelSound missing(scope, f.h.rt().sound(), false);
    kit::EachFrameLabelSound sound(scope, f.h.rt().sound(), true);
    std::vector<std::string> kept;
    sound.onSound = [&](const rt::SoundPtr& s) { kept.push_back(s->path()); };
    auto lab = f.clip("lab");
    lab->gotoAndStop(2);
    sound.watch(lab);
    missing.watch(lab);

    f.h.tick(30);
    // Started again at every display frame, each start stopping the one before.
    EXPECT_EQ(f.started("CommonSounds/Apple.mp3"), 30);
    EXPECT_EQ(f.h.soundsPlaying(), std::vector<std::string>{"CommonSounds/Apple.mp3"});
    EXPECT_EQ(kept.size(), 30u);
    EXPECT_EQ(missing.channel(), nullptr);

    // Off the labelled frame nothing starts.
    lab->gotoAndStop(3);
    f.h.tick(5);
    EXPECT_EQ(f.started("CommonSounds/Apple.mp3"), 30);
}

// ---------------------------------------------------------------- name parts

TEST(KitNameParts, PartsOfNames) {
    using O = std::optional<std::string>;
    struct Case {
        const char* name;
        O second, after, less3;
        const char* key;
    };
    const Case cases[] = {
        {"set_3", "3", "3", "_3", "set"},
        {"set_12_b", "12", "12_b", "_12_b", "set"},
        {"set_", "", "", "_", "set"},
        {"Target_obj3", "obj3", "obj3", "get_obj3", "Target"},
        {"opt12", std::nullopt, std::nullopt, "12", ""},
        {"ans", std::nullopt, std::nullopt, "", ""},
        {"an", std::nullopt, std::nullopt, std::nullopt, ""},
        {"", std::nullopt, std::nullopt, std::nullopt, ""},
        {"objwrong", std::nullopt, std::nullopt, "wrong", ""},
        {"_x", "x", "x", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kit::secondPart(c.name), c.second);
        EXPECT_EQ(kit::afterFirstUnderscore(c.name), c.after);
        EXPECT_EQ(kit::lessFirstThree(c.name), c.less3);
        EXPECT_EQ(kit::beforeFirstUnderscore(c.name), c.key);
    }
    EXPECT_EQ(kit::wholeNumber("7"), 7);
    EXPECT_EQ(kit::wholeNumber("05"), 5);
    for (const char* bad : {"", "-1", "3a", " 3", "1.5", "1234567890"}) EXPECT_EQ(kit::wholeNumber(bad), std::nullopt) << bad;
}

TEST(KitRounds, ActivityNumWithinTheBoard) {
    struct Case {
        double num;
        int available, rounds;
        bool fits;
    };
    const Case cases[] = {
        {3, 5, 3, true}, {5, 5, 5, true}, {1, 1, 1, true},
        {7, 5, 5, false},     // more than the board holds
        {2.5, 5, 3, false},   // not whole: the count passes it at 3
        {0, 5, 1, false},     {-2, 5, 1, false},
        {3, 0, 0, false},     // nothing to play
        {std::nan(""), 4, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        kit::RoundGoal g = kit::roundGoal(c.num, c.available);
        EXPECT_EQ(g.rounds, c.rounds);
        EXPECT_EQ(g.problem.empty(), c.fits) << g.problem;
    }
}

// ---------------------------------------------------------------- stars

TEST(KitStar, BurstOnAClipAndTheRestHook) {
    GameFixture f;
    f.place(kBoard);
    f.mainAct->setPosition(10, 20);
    kit::GameScope scope(f.h.stage());
    kit::StarBurst star(scope, f.star, kit::StarEnd::Hook);
    int rests = 0;
    star.onRest = [&] { ++rests; };
    auto holder = f.clip("obj_3");   // 100 x 100 at (100, 100) in mainAct

    star.burstOn(*holder, kit::StarAt::Centre);
    EXPECT_EQ(f.tapAnim->x(), 160);
    EXPECT_EQ(f.tapAnim->y(), 170);
    EXPECT_TRUE(star.playing());
    star.burstOn(*holder, kit::StarAt::RegistrationPoint);
    EXPECT_EQ(f.tapAnim->x(), 110);
    EXPECT_EQ(f.tapAnim->y(), 120);
    f.h.tick(10);
    EXPECT_FALSE(star.playing());
    EXPECT_EQ(rests, 1);
}

TEST(KitStarPair, TogetherOneHookServesBothFinds) {
    GameFixture f;
    f.place(kBoard);
    kit::GameScope scope(f.h.stage());
    kit::StarPair stars(scope, f.mainAct, kit::StarPair::End::Together);
    ASSERT_TRUE(stars.present());
    auto s1 = stars.one(), s2 = stars.two();
    stars.rest();
    EXPECT_FALSE(s1->visible());
    EXPECT_EQ(s1->currentFrame(), 1);
    EXPECT_FALSE(s1->isPlaying());

    int ends = 0;
    std::vector<int> which;
    stars.play({100, 100}, {500, 100}, [&] { ++ends, which.push_back(1); });
    EXPECT_TRUE(s1->visible() && s2->visible());
    EXPECT_EQ(s2->x(), 500);
    f.h.tick(2);
    // A second find before the stars end moves both and replaces the hook.
    stars.play({200, 300}, {600, 300}, [&] { ++ends, which.push_back(2); });
    EXPECT_EQ(s1->x(), 200);
    EXPECT_EQ(s1->currentFrame(), 1);
    f.h.tick(2);
    EXPECT_EQ(ends, 0);
    f.h.tick(1);   // frame 4, the last
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(which, std::vector<int>{2});
    EXPECT_FALSE(s1->visible() || s2->visible());
    EXPECT_EQ(s2->currentFrame(), 1);
    f.h.tick(10);
    EXPECT_EQ(ends, 1);
}

TEST(KitStarPair, EachStarRestsItself) {
    GameFixture f;
    f.place(kBoard);
    kit::GameScope scope(f.h.stage());
    kit::StarPair stars(scope, f.mainAct, kit::StarPair::End::Each);
    auto s1 = stars.one(), s2 = stars.two();
    stars.rest();
    stars.play({100, 100}, {500, 100});
    f.h.tick(1);
    s2->gotoAndPlay(1);   // the second star runs one frame behind
    f.h.tick(2);
    EXPECT_FALSE(s1->visible());
    EXPECT_TRUE(s2->visible());
    f.h.tick(1);
    EXPECT_FALSE(s2->visible());
    EXPECT_EQ(s2->currentFrame(), 1);
    EXPECT_FALSE(s2->isPlaying());

    // Hooks go with the scope.
    stars.play({100, 100}, {500, 100});
    scope.releaseAll();
    f.h.tick(5);
    EXPECT_TRUE(s1->visible());
}

}  // namespace
