// The shuffled drag games: DragDrop_ActP (pieces into slots after a shuffle)
// and Sequences_Act (the same with a closing scene of the character `char`),
// on small boards written here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/drag_boards.h"

using namespace d2;

namespace {

const char* kMoving = "CommonSounds/moving sound.mp3";
const rt::Point kEmpty{700, 400};

struct SlotBoard {
    bool logo = false;
    bool noSlot3 = false;    // o3Target left out; a child named "x" instead
    bool label = false;      // o2 carries "PS_Apple" on its frame 1
    bool withChar = false;   // `char` of 10 frames for Sequences_Act
    int playSound = 5;       // the frame of "PlaySound" (0: none)
};

// Pieces o1..o3 (40 x 40, three frames) at y = 600, 200 apart; their slots
// (two frames) above them at y = 100.
std::string slotBoard(const SlotBoard& b) {
    std::vector<std::string> kids = d2::withMarkers({kid("Marker", "other", 800, 300)});
    for (int k = 1; k <= 3; ++k)
        kids.push_back(kid("Slot", k == 3 && b.noSlot3 ? "x" : "o" + std::to_string(k) + "Target", 100 + 200 * (k - 1), 100));
    for (int k = 1; k <= 3; ++k)
        kids.push_back(kid(k == 2 && b.label ? "PieceL" : "Piece", "o" + std::to_string(k), 100 + 200 * (k - 1), 600));
    if (b.logo) kids.push_back(kid("Marker", "logo", 1000, 400));
    if (b.withChar) kids.push_back(kid("Char", "char", 900, 100));
    std::string charLabels = b.playSound ? R"("labels": {"PlaySound": )" + std::to_string(b.playSound) + "}" : "";
    return board({piece("Piece", 3), piece("PieceL", 3, "Sq", R"("labels": {"PS_Apple": 1})"), piece("Slot", 2),
                  piece("Char", 10, "Sq", charLabels)},
                 kids);
}

struct SlotCase {
    const char* cls;
    bool sequences;
};

class ShuffledSlots : public ::testing::TestWithParam<SlotCase> {
protected:
    GameFixture f;
    const SlotCase& g = GetParam();

    // The shuffle of o1, o2, o3 ends as (o3, o1, o2): o3 takes o1's place,
    // o1 takes o2's, o2 takes o3's.
    void start(SlotBoard b = {}) {
        b.withChar = g.sequences;
        f.place(slotBoard(b));
        for (double v : {0.5, 0.0, 0.0}) f.h.random().push(v);
        ASSERT_TRUE(f.start(g.cls, 3));
    }
    rt::MovieClipPtr piece(int k) { return f.clip("o" + std::to_string(k)); }
    rt::MovieClipPtr slot(int k) { return f.clip("o" + std::to_string(k) + "Target"); }
    void dropOn(int k, int onSlot) { f.h.dragOnto(*piece(k), *slot(onSlot)); }
};

TEST_P(ShuffledSlots, PiecesTradePlacesAndTheHandLoopsFromTheFirstToItsSlot) {
    start();
    EXPECT_EQ(f.h.random().drawn(), 3u) << "one draw per piece, no praise word";
    EXPECT_EQ(piece(3)->x(), 100);
    EXPECT_EQ(piece(1)->x(), 300);
    EXPECT_EQ(piece(2)->x(), 500);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(slot(k)->currentFrame(), 2) << "empty slot " << k;

    // The markers on the first piece of the shuffled list and on its slot.
    auto s = f.child("_startPt"), e = f.child("_endPt");
    EXPECT_EQ(s->x(), 100);
    EXPECT_EQ(s->y(), 600);
    EXPECT_EQ(e->x(), 500);
    EXPECT_EQ(e->y(), 100);
    EXPECT_FALSE(s->mouseEnabled());
    EXPECT_FALSE(e->mouseEnabled());

    // The hand turned along that line, over and over in 2 seconds.
    EXPECT_NEAR(f.handExp->rotation(), std::atan2(-500.0, 400.0) * 180 / M_PI, 1e-9);
    EXPECT_EQ(f.handExp->x(), 100);
    EXPECT_EQ(f.handExp->y(), 600);
    f.h.advance(1000);
    EXPECT_GT(f.handExp->x(), 300);   // quadratic ease-out: past the middle at half time
    f.h.advance(1000);
    EXPECT_NEAR(f.handExp->x(), 100, 40) << "back on the start point for the next pass";

    // Skipped in the middle of a pass: no tween of the hand remains.
    f.h.advance(500);
    f.freeActivity(/*forget=*/false, /*unload=*/false);
    const double x = f.handExp->x();
    EXPECT_EQ(f.h.rt().tweens().activeCount(), 0u);
    f.h.advance(3000);
    EXPECT_EQ(f.handExp->x(), x);
}

TEST_P(ShuffledSlots, ARightDropHidesThePieceAndShowsTheSlotFilled) {
    SlotBoard b;
    b.label = true;
    start(b);
    auto p2 = piece(2), s2 = slot(2);
    rt::Point from = f.h.centreOf(*p2), to = f.h.centreOf(*s2);
    f.h.press(from.x, from.y);
    EXPECT_EQ(p2->currentFrame(), 1) << "the piece keeps its one look while held";
    EXPECT_TRUE(f.handHolder->visible()) << "the hand goes at the first right drop, not at the press";
    f.h.move(to.x, to.y);
    f.h.release(to.x, to.y);
    EXPECT_FALSE(p2->visible());
    EXPECT_EQ(s2->currentFrame(), 1) << "filled slot";
    EXPECT_FALSE(s2->isPlaying());
    EXPECT_FALSE(f.handHolder->visible());
    // The star on the slot's registration point; the label of the frame the piece showed.
    EXPECT_TRUE(f.star->visible());
    EXPECT_EQ(f.tapAnim->x(), s2->x());
    EXPECT_EQ(f.tapAnim->y(), s2->y());
    EXPECT_EQ(f.started(kApple), 1);
    EXPECT_EQ(f.started(kRight), 0);

    // A piece dropped on another piece's slot is a miss: wrong sound, back, slot still empty.
    const double x = piece(1)->x(), y = piece(1)->y();
    dropOn(1, 3);
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(piece(1)->x(), x);
    EXPECT_EQ(piece(1)->y(), y);
    EXPECT_TRUE(piece(1)->visible());
    EXPECT_EQ(slot(3)->currentFrame(), 2);
    dropOn(1, 1);
    EXPECT_EQ(f.started(kApple), 2) << "the label sound stays the right sound";
}

TEST_P(ShuffledSlots, InOrderedModeTheHandMayShowAPieceNotYetAccepted) {
    SlotBoard b;
    b.logo = true;
    start(b);
    EXPECT_EQ(f.child("_startPt")->x(), piece(3)->x()) << "the hand shows o3";
    const double x = piece(3)->x();
    dropOn(3, 3);
    EXPECT_TRUE(f.h.soundsStarted().empty()) << "out of turn: back in silence";
    EXPECT_EQ(piece(3)->x(), x);
    EXPECT_EQ(slot(3)->currentFrame(), 2);
    for (int k = 1; k <= 3; ++k) dropOn(k, k);
    EXPECT_EQ(f.started(kRight), 3);
}

// A piece whose slot is missing can never be placed: every drop is a miss.
// A child whose name is shorter than the piece rule reads is no piece.
TEST_P(ShuffledSlots, APieceWithoutItsSlotOnlyMisses) {
    SlotBoard b;
    b.noSlot3 = true;
    testing::internal::CaptureStderr();
    start(b);
    testing::internal::GetCapturedStderr();
    auto x = f.clip("x");
    f.h.dragObject(*x, kEmpty);
    EXPECT_EQ(x->x(), 500) << "not a piece";
    f.h.dragOnto(*piece(3), *x);
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_TRUE(piece(3)->visible());
}

INSTANTIATE_TEST_SUITE_P(Drag2, ShuffledSlots,
                         ::testing::Values(SlotCase{"DragDrop_ActP", false}, SlotCase{"Sequences_Act", true}),
                         [](const ::testing::TestParamInfo<SlotCase>& i) { return std::string(i.param.cls); });

class ShuffledEnding : public ::testing::Test {
protected:
    GameFixture f;
    int* back = nullptr;

    void start(const char* cls, SlotBoard b = {}) {
        f.files.add(kMoving);
        f.place(slotBoard(b));
        ASSERT_TRUE(f.start(cls, 3));
        back = &f.h.countStageEvent("backFromAct");
    }
    void placeAll() {
        for (int k = 1; k <= 3; ++k)
            f.h.dragOnto(*f.clip("o" + std::to_string(k)), *f.clip("o" + std::to_string(k) + "Target"));
    }
};

// The P form: no praise word; the final sound 800 ms after the last drop and
// the win 1500 ms after that, once all sounds are stopped.
TEST_F(ShuffledEnding, DragDropPEndsWithTheFinalSound) {
    start("DragDrop_ActP");
    placeAll();
    const double t0 = f.h.rt().now();
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    EXPECT_FALSE(f.child("other")->visible());
    f.h.advance(800);
    EXPECT_EQ(f.startTimes(kFinal), std::vector<double>{t0 + 800});
    f.h.advance(1460);
    EXPECT_EQ(*back, 0);
    f.h.advance(40);
    EXPECT_EQ(*back, 1);
    EXPECT_EQ(f.h.rt().now(), t0 + 2300);
    EXPECT_TRUE(f.h.soundsPlaying().empty());
    EXPECT_EQ(f.h.startedCount("yoWords/Excellent.mp3") + f.h.startedCount("Awesome.mp3"), 0);
}

// The closing scene: the moving sound from the last drop until `char` shows
// "PlaySound" (or, without that label, until its last frame); the final sound
// once `char` stands on its last frame, held there; the win 1000 ms later.
struct SceneCase {
    int playSound;
    double movingStopsAfter;   // ms after the last drop (25 frames a second)
};

class SequenceScene : public ShuffledEnding, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SequenceScene, TheFinalSoundWaitsForTheCharactersLastFrame) {
    SlotBoard b;
    b.withChar = true;
    b.playSound = GetParam().playSound;
    start("Sequences_Act", b);
    auto ch = f.clip("char");
    EXPECT_EQ(ch->currentFrame(), 1);
    EXPECT_FALSE(ch->isPlaying());
    placeAll();
    const double t0 = f.h.rt().now();
    EXPECT_FALSE(f.home->visible());
    EXPECT_TRUE(ch->isPlaying());
    EXPECT_EQ(f.startTimes(kMoving), std::vector<double>{t0});
    while (playing(f, kMoving) && f.h.rt().now() < t0 + 2000) f.h.tick();
    EXPECT_EQ(f.h.rt().now() - t0, GetParam().movingStopsAfter);
    while (f.started(kFinal) == 0 && f.h.rt().now() < t0 + 2000) f.h.tick();
    ASSERT_EQ(f.started(kFinal), 1);
    const double tFinal = f.startTimes(kFinal)[0];
    // `char` plays from the frame of the last drop: frame 10 at +320, and the
    // final sound comes with the 0 ms step after that hook.
    EXPECT_EQ(tFinal - t0, 360);
    EXPECT_EQ(ch->currentFrame(), 10);
    f.h.advance(500);
    EXPECT_EQ(ch->currentFrame(), 10) << "held on its last frame";
    f.h.advance(460);
    EXPECT_EQ(*back, 0);
    f.h.advance(40);
    EXPECT_EQ(*back, 1);
    EXPECT_EQ(f.h.rt().now(), tFinal + 1000);
}

INSTANTIATE_TEST_SUITE_P(Drag2, SequenceScene, ::testing::Values(SceneCase{5, 120}, SceneCase{0, 360}),
                         [](const ::testing::TestParamInfo<SceneCase>& i) {
                             return std::string(i.param.playSound ? "WithPlaySound" : "WithoutPlaySound");
                         });

// Without `char` the game says so and ends without its closing scene.
TEST_F(ShuffledEnding, SequencesWithoutCharStillEnd) {
    testing::internal::CaptureStderr();
    start("Sequences_Act");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Sequences_Act: mainAct lacks char"), std::string::npos) << err;
    placeAll();
    f.h.advance(1100);
    EXPECT_EQ(*back, 1);
}

}  // namespace
