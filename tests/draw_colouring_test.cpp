// The swatch colouring games: Colouring_New (plain form), Colouring_NewP (P
// form) and memoryColoring (the P form with a memory phase), on a small
// board written here. Cases shared by the two forms run on both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/colour.h"
#include "tests/game_fixture.h"

using namespace gametest;

namespace {

const char* kPickUp = "CommonSounds/pick up.mp3";
const char* kTimer = "CommonSounds/timer sound.mp3";

// Swatches xFF0000 (red) and x0000FF (blue) on the right; regions: two red
// (xFF0000_target, xFF0000_target2) and one blue; a border over the picture
// that takes no touches, `other`, the hand markers, and for the memory game
// `real`, `clock` with `inner` and `resetbtn`.
std::string boardJson(bool memory = false, bool blueOwnRegion = true) {
    std::string kids = R"(
      {"symbol": "Region", "name": "xFF0000_target", "x": 100, "y": 100},
      {"symbol": "Region", "name": "xFF0000_target2", "x": 200, "y": 100},
      {"symbol": "Region", "name": ")" + std::string(blueOwnRegion ? "x0000FF_target" : "x0000FF_target3") +
                       R"(", "x": 300, "y": 100},
      {"symbol": "Border", "name": "borderColoring", "x": 90, "y": 90, "mouseEnabled": false},
      {"symbol": "Marker", "name": "other", "x": 900, "y": 700},
      {"symbol": "Swatch", "name": "xFF0000", "x": 1000, "y": 100},
      {"symbol": "Swatch", "name": "x0000FF", "x": 1000, "y": 300},
      {"symbol": "Marker", "name": "_startPt", "x": 1100, "y": 700},
      {"symbol": "Marker", "name": "_endPt", "x": 1150, "y": 700})";
    if (memory)
        kids += R"(,
      {"symbol": "Picture", "name": "real", "x": 100, "y": 400},
      {"symbol": "Clock", "name": "clock", "x": 600, "y": 400},
      {"symbol": "Sq", "name": "resetbtn", "x": 600, "y": 600})";
    return activity(kMarkerSymbols + R"(,
    "Sq": {"type": "movieclip", "frames": 1, "children": [{"symbol": "SqArt"}]},
    "SqArt": {"type": "shape", "paths": [{"d": "M0 0 H40 V40 H0 Z", "fill": "#ffffff"}]},
    "Ring": {"type": "shape", "paths": [{"d": "M0 0 H240 V60 H0 Z", "stroke": {"width": 4}}]},
    "Region": {"type": "movieclip", "frames": 2, "children": [{"symbol": "SqArt"}]},
    "Swatch": {"type": "movieclip", "frames": 2, "children": [{"symbol": "SqArt"}]},
    "Border": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Ring"}]},
    "Picture": {"type": "movieclip", "frames": 1, "children": [{"symbol": "SqArt"}]},
    "Inner": {"type": "movieclip", "frames": 10, "children": [{"symbol": "SqArt"}]},
    "Clock": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Inner", "name": "inner"}]})",
                kids);
}

const rt::ColorTransform kRed = kit::flatColour(0xFF0000);
const rt::ColorTransform kBlue = kit::flatColour(0x0000FF);

struct Form {
    const char* cls;
    bool p;
};

class SwatchGames : public ::testing::TestWithParam<Form> {
protected:
    GameFixture f;
    const Form& g = GetParam();

    void start(bool blueOwnRegion = true) {
        f.place(boardJson(false, blueOwnRegion));
        // The praise word "Excellent"; the P form's swatch shuffle leaves
        // the order (each index swapped with itself).
        if (!g.p) f.h.random().push(0.0);
        for (int i = 0; i < 2; ++i) f.h.random().push(0.99);
        ASSERT_TRUE(f.start(g.cls, 0));
    }
    rt::MovieClipPtr red1() { return f.clip("xFF0000_target"); }
    rt::MovieClipPtr red2() { return f.clip("xFF0000_target2"); }
    rt::MovieClipPtr blue() { return f.clip("x0000FF_target"); }
    void pick(const char* swatch) { f.h.tap(*f.child(swatch)); }
    void tap(const rt::MovieClipPtr& c) { f.h.tap(*c); }
};

INSTANTIATE_TEST_SUITE_P(Forms, SwatchGames,
                         ::testing::Values(Form{"Colouring_New", false}, Form{"Colouring_NewP", true}),
                         [](const auto& info) { return std::string(info.param.cls); });

TEST_P(SwatchGames, RegionTapBeforeAnyPickFillsNothingButHidesTheHand) {
    start();
    EXPECT_TRUE(f.handHolder->visible());
    tap(red1());
    EXPECT_TRUE(red1()->colorTransform().isIdentity());
    EXPECT_TRUE(f.h.soundsStarted().empty());
    EXPECT_FALSE(f.handHolder->visible());
    EXPECT_FALSE(f.star->visible());
}

TEST_P(SwatchGames, RightFillsTakeAFlatCopyOfThePickAndWrongOnesAreRefused) {
    start();
    pick("xFF0000");
    const int pickSounds = f.started(kRight);
    EXPECT_EQ(pickSounds, g.p ? 1 : 0);   // the P form's pick sound

    // A region of another colour: the wrong sound, nothing changes.
    tap(blue());
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_TRUE(blue()->colorTransform().isIdentity());

    tap(red1());
    EXPECT_EQ(red1()->colorTransform(), kRed);
    EXPECT_EQ(red1()->currentFrame(), 1);
    // The plain form's right sound and star; the P form's pick-up sound, its star unseen.
    EXPECT_EQ(f.started(kRight), pickSounds + (g.p ? 0 : 1));
    EXPECT_EQ(f.started(kPickUp), g.p ? 1 : 0);
    EXPECT_EQ(f.star->visible(), !g.p);
    EXPECT_EQ(f.tapAnim->x(), red1()->x());
    EXPECT_EQ(f.tapAnim->y(), red1()->y());

    // A later pick leaves the filled region as it is, and it takes no more taps.
    pick("x0000FF");
    tap(red1());
    EXPECT_EQ(red1()->colorTransform(), kRed);
    EXPECT_EQ(f.started(kWrong), 1);
    tap(blue());
    EXPECT_EQ(blue()->colorTransform(), kBlue);
}

TEST_P(SwatchGames, PickShowsTheSwatchAsThePartSays) {
    start();
    auto red = f.clip("xFF0000"), blueSwatch = f.clip("x0000FF");
    pick("xFF0000");
    pick("x0000FF");
    if (!g.p) {
        EXPECT_EQ(red->scaleX(), 0.8);
        EXPECT_EQ(red->scaleY(), 0.8);
        EXPECT_EQ(blueSwatch->scaleX(), 1);
        pick("xFF0000");
        EXPECT_EQ(red->scaleX(), 1);
        EXPECT_EQ(blueSwatch->scaleX(), 0.8);
        EXPECT_TRUE(f.h.soundsStarted().empty());   // a pick makes no sound
    } else {
        EXPECT_EQ(red->currentFrame(), 1);
        EXPECT_EQ(blueSwatch->currentFrame(), 2);
        EXPECT_EQ(red->scaleX(), 1);
        // The hand stands on the blue swatch's own region.
        EXPECT_EQ(f.handExp->x(), blue()->x());
        EXPECT_EQ(f.handExp->y(), blue()->y());
        EXPECT_EQ(f.started(kRight), 2);
    }
}

TEST_P(SwatchGames, WonWhenEveryRegionIsFilledWithTheEndingOnTime) {
    start();
    int& back = f.h.countStageEvent("backFromAct");
    pick("xFF0000");
    tap(red1());
    pick("x0000FF");
    tap(blue());
    // One red region is still white: not won.
    EXPECT_TRUE(f.home->visible());
    pick("xFF0000");
    tap(red2());
    const double t0 = f.h.rt().now();
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    EXPECT_FALSE(f.child("borderColoring")->visible());
    EXPECT_FALSE(f.child("other")->visible());

    // Taps during the ending do nothing.
    const size_t sounds = f.h.soundsStarted().size();
    auto blueSwatch = f.clip("x0000FF");
    const double scale = blueSwatch->scaleX();
    pick("x0000FF");
    EXPECT_EQ(blueSwatch->scaleX(), scale);
    EXPECT_EQ(blueSwatch->currentFrame(), 1);
    EXPECT_EQ(f.h.soundsStarted().size(), sounds);

    const char* endSound = g.p ? kFinal : kPraise;
    const double over = g.p ? 1800 : 800 + 1200 + 1500;
    f.h.advance(799 - (f.h.rt().now() - t0));
    EXPECT_EQ(f.started(endSound), 0);
    f.h.advance(1);
    EXPECT_EQ(f.startTimes(endSound), std::vector<double>{t0 + 800});
    f.h.advance(over - 801);
    EXPECT_EQ(back, 0);
    f.h.advance(1);
    EXPECT_EQ(back, 1);
    EXPECT_TRUE(f.h.soundsPlaying().empty());
}

// Swatches but no region: the board says so once and never ends, whatever
// is picked; skip and home stay up.
TEST_P(SwatchGames, ABoardWithoutRegionsNeverEnds) {
    std::string board = boardJson();
    for (size_t at; (at = board.find(R"({"symbol": "Region")")) != std::string::npos;)
        board.erase(at, board.find('}', at) + 2 - at);   // the entry and its comma
    f.place(board);
    if (!g.p) f.h.random().push(0.0);
    for (int i = 0; i < 2; ++i) f.h.random().push(0.99);
    int& back = f.h.countStageEvent("backFromAct");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(f.start(g.cls, 0));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("has no region"), std::string::npos) << err;
    pick("xFF0000");
    pick("x0000FF");
    f.h.advance(5000);
    EXPECT_EQ(back, 0);
    EXPECT_TRUE(f.skip->visible());
    EXPECT_TRUE(f.home->visible());
}

TEST_P(SwatchGames, RemovedDuringTheEndingNeverReportsAWin) {
    start();
    int& back = f.h.countStageEvent("backFromAct");
    for (auto [swatch, region] : {std::pair{"xFF0000", "xFF0000_target"}, {"xFF0000", "xFF0000_target2"},
                                  {"x0000FF", "x0000FF_target"}}) {
        pick(swatch);
        tap(f.clip(region));
    }
    f.h.advance(400);
    f.freeActivity();
    f.h.advance(5000);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(f.started(kFinal) + f.started(kPraise), 0);
}

TEST(ColouringNewP, SwatchesTradeTheirPlacesAtTheStart) {
    GameFixture f;
    f.place(boardJson());
    // Index 1 swaps with index 0, then index 0 with itself.
    f.h.random().push(0.0);
    f.h.random().push(0.0);
    ASSERT_TRUE(f.start("Colouring_NewP", 0));
    EXPECT_EQ(f.clip("xFF0000")->y(), 300);
    EXPECT_EQ(f.clip("x0000FF")->y(), 100);
}

// A swatch without its own region is content outside the contract: its pick
// does nothing (and is reported), the others work.
TEST(ColouringNewP, SwatchWithoutItsOwnRegionIsIgnored) {
    GameFixture f;
    f.place(boardJson(false, false));
    f.h.random().push(0.99);
    f.h.random().push(0.99);
    ASSERT_TRUE(f.start("Colouring_NewP", 0));
    testing::internal::CaptureStderr();
    f.h.tap(*f.child("x0000FF"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("swatch x0000FF has no region x0000FF_target"), std::string::npos) << err;
    EXPECT_EQ(f.clip("x0000FF")->currentFrame(), 1);
    EXPECT_TRUE(f.h.soundsStarted().empty());
    f.h.tap(*f.child("x0000FF_target3"));   // still no colour picked
    EXPECT_TRUE(f.clip("x0000FF_target3")->colorTransform().isIdentity());
}

// ---------------------------------------------------------------- from memory

class MemoryColoring : public ::testing::Test {
protected:
    GameFixture f;
    rt::DisplayPtr real, reset;
    rt::MovieClipPtr clock, inner;
    double t0 = 0;

    void SetUp() override {
        f.files.add(kTimer, ACT_TEST_DATA "/sound/tone_12s.mp3");
        f.place(boardJson(true));
        for (int i = 0; i < 2; ++i) f.h.random().push(0.99);
        t0 = f.h.rt().now();
        ASSERT_TRUE(f.start("memoryColoring", 0));
        real = f.child("real");
        reset = f.child("resetbtn");
        clock = f.clip("clock");
        inner = clock->childAs<rt::MovieClip>("inner");
    }
    void expectPhase(bool on) {
        EXPECT_EQ(real->visible(), on);
        EXPECT_EQ(clock->visible(), on);
        EXPECT_EQ(reset->visible(), !on);
        if (!on) {
            EXPECT_EQ(inner->currentFrame(), 1);
            EXPECT_FALSE(inner->isPlaying());
        }
    }
};

TEST_F(MemoryColoring, PictureShowsForTwoSecondsAndAgainAtEveryReset) {
    expectPhase(true);
    EXPECT_TRUE(inner->isPlaying());
    EXPECT_EQ(f.startTimes(kTimer), std::vector<double>{t0});
    // The hand is never seen in this game.
    EXPECT_FALSE(f.hand->visible());

    f.h.advance(1999);
    expectPhase(true);
    f.h.advance(1);
    expectPhase(false);
    EXPECT_TRUE(f.h.soundsPlaying().empty());   // the twelve-second timer sound is cut

    f.h.advance(500);
    f.h.tap(*reset);
    const double t1 = f.h.rt().now();
    expectPhase(true);
    EXPECT_EQ(f.startTimes(kTimer).back(), t1);
    f.h.advance(1999);
    expectPhase(true);
    f.h.advance(1);
    expectPhase(false);
}

TEST_F(MemoryColoring, ColouringGoesOnDuringAPhaseAndTheEndingLeavesTheResetButton) {
    int& back = f.h.countStageEvent("backFromAct");
    // Everything filled while the picture is still shown.
    for (auto [swatch, region] : {std::pair{"xFF0000", "xFF0000_target"}, {"xFF0000", "xFF0000_target2"},
                                  {"x0000FF", "x0000FF_target"}}) {
        f.h.tap(*f.child(swatch));
        f.h.tap(*f.child(region));
    }
    EXPECT_EQ(f.clip("x0000FF_target")->colorTransform(), kBlue);
    EXPECT_FALSE(f.home->visible());
    EXPECT_EQ(f.started(kPickUp), 3);
    // The phase still ends at its own time.
    f.h.advance(t0 + 2000 - f.h.rt().now());
    expectPhase(false);
    // A reset during the ending shows the finished picture again.
    f.h.tap(*reset);
    expectPhase(true);
    f.h.advance(1000);
    EXPECT_EQ(back, 1);
}

}  // namespace
