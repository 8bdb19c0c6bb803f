// The three drag-to-target games: DragDrop_Act (pieces snap onto their
// targets), Puzzle_Act (pieces vanish into targets that step to their filled
// look) and Ascending_Descending_Act (animated pieces into hidden slots).
// Every case runs on each game, on a small board written here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_fixture.h"

using namespace gametest;

namespace {

enum class Kind { Snap, Fill, Slot };

struct GameCase {
    const char* cls;
    Kind kind;
    const char* suffix;  // target name = piece name + suffix
    bool heldFrame;      // frame 2 while held, frame 1 after a miss
    int restFrame;       // the frame a resting piece shows
    int labelFrame;      // the frame whose label the press reads
};

const GameCase kGames[] = {
    {"DragDrop_Act", Kind::Snap, "Target", true, 1, 2},
    {"Puzzle_Act", Kind::Fill, "target", true, 1, 2},
    // Pieces play from frame 1 and rest on their next-to-last frame (3 of 4).
    {"Ascending_Descending_Act", Kind::Slot, "target", false, 3, 3},
};

struct Board {
    std::string suffix = "Target";
    int pieces = 3;
    bool logo = false;
    double o1x = 100, o1y = 600;
    int labelPiece = 0;   // the piece whose frame carries "PS_Apple" (0: none)
    int labelFrame = 2;
};

// Pieces o1..o3 (40 x 40, registration point top-left) in a row at y = 600,
// their targets above them at y = 100, 200 apart; markers, `real`, `other`
// and optionally `logo` away from them.
std::string boardJson(const Board& b) {
    std::string kids = R"({"symbol": "Marker", "name": "_startPt", "x": 1000, "y": 700},
        {"symbol": "Marker", "name": "_endPt", "x": 1100, "y": 700},
        {"symbol": "Real", "name": "real", "x": 600, "y": 300},
        {"symbol": "Marker", "name": "other", "x": 800, "y": 300})";
    for (int k = 1; k <= b.pieces; ++k)
        kids += R"(, {"symbol": "Slot", "name": "o)" + std::to_string(k) + b.suffix + R"(", "x": )" +
                std::to_string(100 + 200 * (k - 1)) + R"(, "y": 100})";
    for (int k = 1; k <= b.pieces; ++k) {
        double x = k == 1 ? b.o1x : 100 + 200 * (k - 1), y = k == 1 ? b.o1y : 600;
        kids += R"(, {"symbol": ")" + std::string(k == b.labelPiece ? "PieceL" : "Piece") + R"(", "name": "o)" +
                std::to_string(k) + R"(", "x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}";
    }
    if (b.logo) kids += R"(, {"symbol": "Flag", "name": "logo", "x": 1000, "y": 400})";
    return activity(kMarkerSymbols + R"(,
    "Sq": {"type": "shape", "paths": [{"d": "M0 0 H40 V40 H0 Z", "fill": "#3366cc"}]},
    "Piece": {"type": "movieclip", "frames": 4, "children": [{"symbol": "Sq"}]},
    "PieceL": {"type": "movieclip", "frames": 4, "labels": {"PS_Apple": )" +
           std::to_string(b.labelFrame) + R"(}, "children": [{"symbol": "Sq"}]},
    "Slot": {"type": "movieclip", "frames": 4, "children": [{"symbol": "Sq"}]},
    "Real": {"type": "movieclip", "frames": 3, "children": [{"symbol": "Sq"}]},
    "Flag": {"type": "movieclip", "frames": 2, "children": [{"symbol": "Sq"}]})",
                kids);
}

const rt::Point kEmpty{640, 500};   // a spot where nothing lies
const char* kApple = "CommonSounds/Apple.mp3";

class DragDropGames : public ::testing::TestWithParam<GameCase> {
protected:
    GameFixture f;
    const GameCase& g = GetParam();

    void start(Board b = {}) {
        b.suffix = g.suffix;
        if (b.labelPiece) b.labelFrame = g.labelFrame;
        f.place(boardJson(b));
        f.h.random().push(0.0);   // the praise word: "Excellent"
        ASSERT_TRUE(f.start(g.cls, b.pieces));
        f.h.tick(4);              // animated pieces come to rest
    }
    rt::MovieClipPtr piece(int k) { return f.clip("o" + std::to_string(k)); }
    rt::MovieClipPtr target(int k) { return f.clip("o" + std::to_string(k) + g.suffix); }
    void dropOn(int k, int onTarget) { f.h.dragOnto(*piece(k), *target(onTarget)); }

    void expectPlaced(int k) {
        SCOPED_TRACE("piece " + std::to_string(k));
        auto p = piece(k), t = target(k);
        switch (g.kind) {
            case Kind::Snap:
                EXPECT_FALSE(t->visible());
                EXPECT_TRUE(p->visible());
                EXPECT_EQ(p->x(), t->x());
                EXPECT_EQ(p->y(), t->y());
                EXPECT_EQ(p->currentFrame(), 2);
                break;
            case Kind::Fill:
                EXPECT_EQ(t->currentFrame(), 2);
                EXPECT_FALSE(p->visible());
                break;
            case Kind::Slot:
                EXPECT_FALSE(p->visible());
                EXPECT_TRUE(t->visible());
                f.h.tick(5);   // the slot plays and rests on its next-to-last frame
                EXPECT_EQ(t->currentFrame(), 3);
                EXPECT_FALSE(t->isPlaying());
                break;
        }
    }
    // The state of a target nobody has filled.
    void expectUntouched(int k) {
        auto t = target(k);
        switch (g.kind) {
            case Kind::Snap: EXPECT_TRUE(t->visible()); break;
            case Kind::Fill: EXPECT_EQ(t->currentFrame(), 1); break;
            case Kind::Slot: EXPECT_FALSE(t->visible()); break;
        }
    }
};

TEST_P(DragDropGames, WonEndsWithFinalSoundPraiseAndBackFromAct) {
    start();
    int& back = f.h.countStageEvent("backFromAct");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(piece(k)->currentFrame(), g.restFrame);

    // The first piece step by step: the hand goes at the press or at the right drop.
    auto p1 = piece(1), t1 = target(1);
    rt::Point from = f.h.centreOf(*p1), to = f.h.centreOf(*t1);
    f.h.press(from.x, from.y);
    EXPECT_EQ(p1->currentFrame(), g.heldFrame ? 2 : g.restFrame);
    EXPECT_EQ(f.handHolder->visible(), g.kind == Kind::Snap);
    f.h.move((from.x + to.x) / 2, (from.y + to.y) / 2);
    f.h.release(to.x, to.y);
    EXPECT_FALSE(f.handHolder->visible());
    // The star bursts at the target's centre.
    EXPECT_TRUE(f.star->visible());
    EXPECT_EQ(f.tapAnim->x(), t1->x() + 20);
    EXPECT_EQ(f.tapAnim->y(), t1->y() + 20);
    expectPlaced(1);
    EXPECT_TRUE(f.home->visible());

    dropOn(2, 2);
    expectPlaced(2);
    dropOn(3, 3);
    const double t0 = f.h.rt().now();
    EXPECT_EQ(f.started(kRight), 3);
    EXPECT_EQ(f.started(kWrong), 0);
    EXPECT_EQ(f.startTimes(kFinal), std::vector<double>{t0});

    // The ending at 0.
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    EXPECT_TRUE(f.clip("real")->visible());
    EXPECT_TRUE(f.clip("real")->isPlaying());
    EXPECT_FALSE(f.child("other")->visible());
    for (int k = 1; k <= 3; ++k) {
        if (g.kind == Kind::Slot) {
            EXPECT_TRUE(target(k)->visible());
        } else {
            EXPECT_FALSE(piece(k)->visible());
            EXPECT_FALSE(target(k)->visible());
        }
    }

    // The praise word at 2800, "backFromAct" 1800 later, after all sounds stop.
    f.h.advance(2760);
    EXPECT_EQ(f.started(kPraise), 0);
    f.h.advance(40);
    EXPECT_EQ(f.startTimes(kPraise), std::vector<double>{t0 + 2800});
    f.h.advance(1760);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(f.h.soundsPlaying(), std::vector<std::string>{kFinal});   // twelve seconds long
    f.h.advance(40);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(f.h.rt().now(), t0 + 4600);
    EXPECT_TRUE(f.h.soundsPlaying().empty());
    f.h.advance(10000);
    EXPECT_EQ(back, 1);
}

TEST_P(DragDropGames, DropOnANeighboursTargetIsAMiss) {
    start();
    auto p1 = piece(1);
    const int index = f.mainAct->getChildIndex(p1.get());
    const double x = p1->x(), y = p1->y();

    dropOn(1, 2);   // its box lies on o2's target only
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(f.started(kRight), 0);
    EXPECT_EQ(p1->x(), x);
    EXPECT_EQ(p1->y(), y);
    EXPECT_EQ(p1->currentFrame(), g.heldFrame ? 1 : g.restFrame);
    EXPECT_EQ(f.mainAct->getChildIndex(p1.get()), index);
    EXPECT_TRUE(p1->visible());
    expectUntouched(1);
    expectUntouched(2);
    EXPECT_FALSE(f.star->visible());

    // The piece still takes presses and its own target.
    dropOn(1, 1);
    EXPECT_EQ(f.started(kRight), 1);
    expectPlaced(1);
}

TEST_P(DragDropGames, MissReturnsToTheWholeUnitPressPoint) {
    Board b;
    b.o1x = 10.75;
    b.o1y = 600.5;
    start(b);
    auto p1 = piece(1);
    EXPECT_EQ(p1->x(), 10.75);
    f.h.dragObject(*p1, kEmpty);
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(p1->x(), 10);
    EXPECT_EQ(p1->y(), 600);
}

TEST_P(DragDropGames, OrderedModeTakesPiecesInNumberOrder) {
    Board b;
    b.logo = true;
    start(b);
    int& back = f.h.countStageEvent("backFromAct");

    // Piece 2 before piece 1: back to where it was picked up, silently, on
    // the frame it shows and on top of its siblings.
    auto p2 = piece(2);
    const double x = p2->x(), y = p2->y();
    dropOn(2, 2);
    EXPECT_TRUE(f.h.soundsStarted().empty());
    EXPECT_EQ(p2->x(), x);
    EXPECT_EQ(p2->y(), y);
    EXPECT_EQ(p2->currentFrame(), g.heldFrame ? 2 : g.restFrame);
    EXPECT_EQ(f.mainAct->getChildIndex(p2.get()), f.mainAct->numChildren() - 1);
    expectUntouched(2);
    EXPECT_EQ(f.h.stage().listenerCount(rt::ev::MOUSE_UP), 0u);

    // The flag clip takes no presses.
    auto logo = f.clip("logo");
    const double lx = logo->x(), ly = logo->y();
    f.h.dragObject(*logo, kEmpty);
    EXPECT_EQ(logo->x(), lx);
    EXPECT_EQ(logo->y(), ly);
    EXPECT_EQ(logo->currentFrame(), 1);
    EXPECT_TRUE(f.h.soundsStarted().empty());

    // In order, each is accepted (the last drop ends the game).
    for (int k = 1; k <= 3; ++k) {
        dropOn(k, k);
        EXPECT_EQ(f.started(kRight), k);
        if (k < 3) expectPlaced(k);
    }
    f.h.advance(5000);
    EXPECT_EQ(back, 1);
}

TEST_P(DragDropGames, LabelSoundReplacesTheRightSoundForLaterDrops) {
    Board b;
    b.labelPiece = 1;
    start(b);
    // The labelled piece dropped wrong still makes its sound the right sound.
    f.h.dragObject(*piece(1), kEmpty);
    EXPECT_EQ(f.started(kWrong), 1);
    dropOn(2, 2);
    EXPECT_EQ(f.started(kApple), 1);
    dropOn(1, 1);
    dropOn(3, 3);   // a piece without a label keeps the last label sound
    EXPECT_EQ(f.started(kApple), 3);
    EXPECT_EQ(f.started(kRight), 0);
}

TEST_P(DragDropGames, NothingActsAfterRemoveAllStuff) {
    start();
    int& back = f.h.countStageEvent("backFromAct");
    for (int k = 1; k <= 3; ++k) dropOn(k, k);
    f.h.advance(1000);   // in the middle of the ending

    // Torn down while the game object and its clips still exist.
    f.freeActivity(/*forget=*/false, /*unload=*/false);
    const size_t log = f.h.sound().log().size();
    EXPECT_FALSE(f.mainAct->hasEventListener(rt::ev::ENTER_FRAME));
    EXPECT_EQ(f.h.stage().listenerCount(rt::ev::MOUSE_UP), 0u);
    f.h.advance(10000);
    EXPECT_EQ(f.h.sound().log().size(), log);
    EXPECT_EQ(back, 0);
}

TEST_P(DragDropGames, TeardownInTheMiddleOfADrag) {
    start();
    int& back = f.h.countStageEvent("backFromAct");
    auto p1 = piece(1);
    rt::Point c = f.h.centreOf(*p1);
    f.h.press(c.x, c.y);
    f.h.move(c.x + 30, c.y - 30);
    const double x = p1->x(), y = p1->y();
    f.game->removeAllStuff();
    f.h.move(c.x + 300, c.y - 300);
    f.h.release(c.x + 300, c.y - 300);
    EXPECT_EQ(p1->x(), x);
    EXPECT_EQ(p1->y(), y);

    // The game destroyed, its board still on the stage: presses reach nothing.
    f.game.reset();
    f.h.dragOnto(*piece(2), *target(2));
    f.h.advance(6000);
    EXPECT_TRUE(f.h.soundsStarted().empty());
    EXPECT_EQ(back, 0);
    expectUntouched(2);
}

INSTANTIATE_TEST_SUITE_P(DragDrop, DragDropGames, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<GameCase>& i) { return std::string(i.param.cls); });

}  // namespace
