// The puzzle games on small boards written here: shadow and pattern
// matching, sets from a tray, the jigsaw, the tile rotation puzzles and the
// tangram.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game_fixture.h"

using gamefix::GameFixture;
using gamefix::kFinal;
using gamefix::kRight;
using gamefix::kWrong;

namespace {

const char* kPickUp = "CommonSounds/pick up.mp3";

std::string num(double v) { return std::to_string(v); }

// A child placement of a fixture board.
std::string kid(const std::string& symbol, const std::string& name, double x, double y, const std::string& extra = "") {
    return R"({"symbol": ")" + symbol + R"(", "name": ")" + name + R"(", "x": )" + num(x) + R"(, "y": )" + num(y) +
           extra + "}";
}

// A clip document: shared square shapes (centred, side 60 and 100), a marker,
// the given symbols, and the board `Board` as mainAct at the stage origin.
std::string boardDoc(const std::string& symbols, const std::string& boardChildren, int boardFrames = 1) {
    return R"({
  "format": "clip", "version": 1, "root": "Act",
  "symbols": {
    "Sq": {"type": "shape", "paths": [{"d": "M-30 -30 H30 V30 H-30 Z", "fill": "#3366cc"}]},
    "Big": {"type": "shape", "paths": [{"d": "M-50 -50 H50 V50 H-50 Z", "fill": "#cc6633"}]},
    "Dot": {"type": "shape", "paths": [{"d": "M0 0 H4 V4 H0 Z", "fill": "#000000"}]},
    "Marker": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Dot"}]},
    )" + symbols + R"(,
    "Board": {"type": "movieclip", "frames": )" + std::to_string(boardFrames) + R"(, "stops": "all", "children": [)" +
           boardChildren + R"(]},
    "Act": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Board", "name": "mainAct"}]}
  }
})";
}

void pushMany(harness::Harness& h, int n, double v) {
    for (int i = 0; i < n; ++i) h.random().push(v);
}

// ================================================================ shadow matching

// Two rounds. Each set: options o1..o3 (side 60, nine frames) in a row at
// y = 600, their shadows (side 100) hidden on one spot (900, 300); the
// first set's o2target hides `hint` when filled.
std::string shadowBoard() {
    std::string syms = R"("Opt": {"type": "movieclip", "frames": 9, "stops": "all", "children": [{"symbol": "Sq"}]},
    "Shadow": {"type": "movieclip", "frames": 2, "stops": "all", "children": [{"symbol": "Big"}]},
    "ShadowL": {"type": "movieclip", "frames": 2, "stops": "all", "labels": {"visible_hint_1": 2}, "children": [{"symbol": "Big"}]},
    "Count": {"type": "movieclip", "frames": 3, "stops": "all", "children": [{"symbol": "Dot"}]})";
    for (int s = 1; s <= 2; ++s) {
        std::string kids;
        for (int k = 1; k <= 3; ++k) {
            kids += kid("Opt", "o" + std::to_string(k), 200 * k, 600) + ",";
            kids += kid(s == 1 && k == 2 ? "ShadowL" : "Shadow", "o" + std::to_string(k) + "target", 900, 300,
                        R"(, "visible": false)") + (k < 3 ? "," : "");
        }
        syms += R"(, "Set)" + std::to_string(s) + R"(": {"type": "movieclip", "frames": 1, "children": [)" + kids + "]}";
    }
    std::string board = kid("Set1", "set_1", 0, 0, R"(, "from": 1, "to": 1)") + "," +
                        kid("Set2", "set_2", 0, 0, R"(, "from": 2, "to": 2)") + "," +
                        kid("Marker", "hint", 1100, 100, R"(, "to": 2)") + "," +
                        kid("Count", "CountStar", 1100, 50, R"(, "to": 2)") + "," +
                        kid("Marker", "_startPt", 50, 50, R"(, "to": 2)") + "," +
                        kid("Marker", "_endPt", 60, 60, R"(, "to": 2)");
    return boardDoc(syms, board, 2);
}

class ShadowGame : public ::testing::Test {
protected:
    GameFixture f;
    void SetUp() override {
        f.place(shadowBoard());
        // Round 1 on frame 1 with the shadow of o2; options in authored order.
        f.h.random().push(0.99);
        f.h.random().push(0.99);
        f.h.random().push(0.99);
        f.h.random().push(0.0);
        f.h.random().push(0.0);
        pushMany(f.h, 3, 0.99);
        ASSERT_TRUE(f.start("DragDrop_shadowMacthingP", 7));
    }
    rt::MovieClipPtr set() { return f.clip("set_" + std::to_string(f.mainAct->currentFrame())); }
    rt::MovieClipPtr in(const std::string& name) { return set()->childAs<rt::MovieClip>(name); }
    // Drags an option by its centre so that its centre ends on a stage point.
    void dropAt(const std::string& option, rt::Point to) { f.h.drag(f.h.centreOf(*in(option)), to); }
};

TEST_F(ShadowGame, RoundsPopUpAndTheEndSoundComesBeforeBackFromAct) {
    int& back = f.h.countStageEvent("backFromAct");
    auto shadow = in("o2target");
    EXPECT_EQ(f.mainAct->currentFrame(), 1);
    EXPECT_TRUE(shadow->visible());
    EXPECT_FALSE(in("o1target")->visible());
    // While the options grow in, a press does nothing.
    f.h.tick(2);
    EXPECT_LT(in("o2")->scaleX(), 1.0);
    dropAt("o2", {900, 300});
    EXPECT_EQ(f.started(kPickUp), 0);
    EXPECT_EQ(shadow->currentFrame(), 1);
    f.h.advance(400);
    // Shadow of option 2 among three options: every option on frame 6.
    for (const char* o : {"o1", "o2", "o3"}) EXPECT_EQ(in(o)->currentFrame(), 6) << o;

    // The wrong option on the shadow: the wrong sound; off the shadow: silence. Both go back.
    dropAt("o1", {900, 300});
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(in("o1")->x(), 200);
    dropAt("o2", {640, 100});
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(in("o2")->x(), 400);
    EXPECT_EQ(f.started(kPickUp), 2);
    EXPECT_FALSE(f.hand->visible());

    dropAt("o2", {900, 300});
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_EQ(shadow->currentFrame(), 2);
    EXPECT_FALSE(in("o2")->visible());
    EXPECT_FALSE(f.child("hint")->visible());
    EXPECT_EQ(f.clip("CountStar")->currentFrame(), 2);
    EXPECT_TRUE(f.star->visible());
    EXPECT_DOUBLE_EQ(f.tapAnim->height(), 0.1 * 800);
    EXPECT_EQ(f.tapAnim->x(), 900);

    // The next round 1300 ms later, on the frame not yet won.
    pushMany(f.h, 7, 0.99);
    f.h.advance(1260);
    EXPECT_EQ(f.mainAct->currentFrame(), 1);
    f.h.advance(40);
    EXPECT_EQ(f.mainAct->currentFrame(), 2);
    f.h.advance(400);
    EXPECT_EQ(in("o1")->currentFrame(), 3);
    dropAt("o1", {900, 300});
    EXPECT_EQ(f.clip("CountStar")->currentFrame(), 3);   // 1 + the number of rounds

    f.h.advance(1260);
    EXPECT_TRUE(f.home->visible());
    EXPECT_EQ(f.started(kFinal), 0);
    f.h.advance(40);
    EXPECT_EQ(f.started(kFinal), 1);
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    f.h.advance(1260);
    EXPECT_EQ(back, 0);
    f.h.advance(40);
    EXPECT_EQ(back, 1);
    EXPECT_TRUE(f.h.soundsPlaying().empty());
}

// The shadow's registration point must lie inside the option's box; an
// option that only overlaps the shadow's edge is no drop at all.
TEST_F(ShadowGame, DropTestIsTheShadowsRegistrationPointInsideTheOption) {
    f.h.advance(400);
    dropAt("o2", {900 - 70, 300});   // box 800..860 overlaps the shadow's 850..950
    EXPECT_EQ(f.started(kRight) + f.started(kWrong), 0);
    EXPECT_EQ(in("o2target")->currentFrame(), 1);
    dropAt("o2", {900 - 25, 300});   // box 845..905 holds 900
    EXPECT_EQ(f.started(kRight), 1);
}

TEST_F(ShadowGame, TeardownStopsTheGrowthAndTheNextRound) {
    int& back = f.h.countStageEvent("backFromAct");
    f.h.tick(2);
    const double scale = in("o1")->scaleX();
    ASSERT_LT(scale, 1.0);
    f.game->removeAllStuff();
    f.h.advance(3000);
    EXPECT_EQ(in("o1")->scaleX(), scale);
    EXPECT_EQ(in("o1")->currentFrame(), 1);
    dropAt("o2", {900, 300});
    EXPECT_TRUE(f.h.soundsStarted().empty());
    EXPECT_EQ(back, 0);
}

// ================================================================ pattern matching

// Frame 1: cells tar1..tar6 at y = 200 and a stray tar8 (after a gap);
// frame 2: tar1..tar4. Each frame its own obj1 and obj2 at y = 600.
std::string patternBoard() {
    std::string syms = R"("Cell": {"type": "movieclip", "frames": 3, "stops": "all", "children": [{"symbol": "Big"}]},
    "Opt": {"type": "movieclip", "frames": 2, "stops": "all", "children": [{"symbol": "Sq"}]})";
    std::string board;
    for (int f = 1; f <= 2; ++f) {
        std::string on = R"(, "from": )" + std::to_string(f) + R"(, "to": )" + std::to_string(f);
        for (int i = 1; i <= (f == 1 ? 6 : 4); ++i)
            board += kid("Cell", "tar" + std::to_string(i), 100 + 150 * (i - 1), 200, on) + ",";
        board += kid("Opt", "obj1", 300, 600, on) + "," + kid("Opt", "obj2", 600, 600, on) + ",";
    }
    board += kid("Cell", "tar8", 1000, 500, R"(, "from": 1, "to": 1)") + ",";
    board += kid("Marker", "_startPt", 50, 50, R"(, "to": 2)") + "," + kid("Marker", "_endPt", 60, 60, R"(, "to": 2)");
    return boardDoc(syms, board, 2);
}

class PatternGame : public ::testing::Test {
protected:
    GameFixture f;
    int* stopHand = nullptr;
    int* pra = nullptr;
    void SetUp() override {
        f.place(patternBoard());
        stopHand = &f.h.countStageEvent("stopHandTween");
        pra = &f.h.countStageEvent("praTween");
        // Frame 1; picture A first; runs of two; options in authored order.
        pushMany(f.h, 2, 0.99);
        f.h.random().push(0.0);
        f.h.random().push(0.5);
        pushMany(f.h, 2, 0.99);
        ASSERT_TRUE(f.start("DragDrop_patternMacthingP", 0));
    }
    std::vector<int> rowFrames(int n) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i) v.push_back(f.clip("tar" + std::to_string(i))->currentFrame());
        return v;
    }
};

TEST_F(PatternGame, LaysThePatternOnExactlyTheNumberedCells) {
    EXPECT_EQ(rowFrames(6), (std::vector<int>{1, 1, 2, 2, 1, 3}));   // A A B B A, blank (answer A)
    // Neither the stray tar8 after the gap nor `_startPt` (which holds "tar") is a cell.
    EXPECT_EQ(f.clip("tar8")->currentFrame(), 1);
    EXPECT_EQ(f.clip("tar8")->scaleX(), 1.0);
    EXPECT_EQ(f.child("_startPt")->x(), 300);   // on obj1, which shows picture A
    EXPECT_EQ(f.child("_endPt")->x(), 100 + 150 * 5);
    EXPECT_EQ(*stopHand, 1);
    EXPECT_EQ(*pra, 1);
}

TEST_F(PatternGame, RightPictureOnTheBlankCellEndsTheRoundsAndReportsSilently) {
    int& back = f.h.countStageEvent("backFromAct");
    auto blank = f.clip("tar6");
    // A press during the growth does nothing.
    f.h.tick(2);
    f.h.dragOnto(*f.clip("obj1"), *blank);
    EXPECT_EQ(f.started(kPickUp), 0);
    f.h.advance(400);

    // Picture B on the blank cell: wrong; off the cell: silent; both go back.
    f.h.dragOnto(*f.clip("obj2"), *blank);
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(blank->currentFrame(), 3);
    EXPECT_EQ(f.clip("obj2")->x(), 600);
    f.h.drag(f.h.centreOf(*f.clip("obj2")), {640, 420});
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_TRUE(f.handHolder->visible());   // the hand keeps moving until a right drop

    // Boxes that overlap count, with the cell's registration point outside the option.
    pushMany(f.h, 1, 0.99);   // frame 2
    f.h.random().push(0.99);  // picture B first
    f.h.random().push(0.99);  // with four cells the last kind, doubleAlternate
    pushMany(f.h, 2, 0.99);
    f.h.drag(f.h.centreOf(*f.clip("obj1")), {850 - 80, 200});
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_FALSE(f.handHolder->visible());
    EXPECT_EQ(f.tapAnim->x(), 850);
    // The next round at once: four cells, B B A and a blank, never three of a kind.
    EXPECT_EQ(f.mainAct->currentFrame(), 2);
    EXPECT_EQ(rowFrames(4), (std::vector<int>{2, 2, 1, 3}));
    EXPECT_EQ(*pra, 2);
    f.h.dragOnto(*f.clip("obj1"), *f.clip("tar4"));   // still growing
    EXPECT_EQ(f.started(kPickUp), 3);
    f.h.advance(400);
    f.h.dragOnto(*f.clip("obj1"), *f.clip("tar4"));
    const double t0 = f.h.rt().now();
    EXPECT_EQ(*pra, 3);   // the round start that ends the game
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    f.h.advance(1260);
    EXPECT_EQ(back, 0);
    f.h.advance(40);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(f.h.rt().now(), t0 + 1300);
    EXPECT_EQ(f.started(kFinal), 0);
}

}  // namespace

namespace {

// ================================================================ tile rotation

// Tiles p1..p4 (side 60, centred) in a row at y = 300; `outline`, `real`.
std::string tilesBoard() {
    std::string syms = R"("Tile": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}]},
    "Pic": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Big"}]})";
    std::string board = kid("Pic", "outline", 500, 600) + "," + kid("Pic", "real", 500, 600);
    for (int k = 1; k <= 4; ++k) board += "," + kid("Tile", "p" + std::to_string(k), 200.0 * k, 300);
    board += "," + kid("Marker", "_startPt", 50, 50);
    return boardDoc(syms, board);
}

const char* kPraiseWord = "CommonSounds/zz_Games/en/yoWords/Excellent.mp3";

class TileGames : public ::testing::TestWithParam<const char*> {
protected:
    GameFixture f;
    bool pForm() const { return std::string(GetParam()) == "CubicPuzzle_ActP"; }
    // Tiles turned by 90, 180 and 270 degrees.
    void start(double n = 3) {
        f.place(tilesBoard());
        if (!pForm()) f.h.random().push(0.0);   // the praise word
        for (double v : {0.0, 0.4, 0.7, 0.0}) f.h.random().push(v);
        ASSERT_TRUE(f.start(GetParam(), n));
    }
    rt::MovieClipPtr tile(int k) { return f.clip("p" + std::to_string(k)); }
    void tapTile(int k) { f.h.tap(*tile(k)); }
};

TEST_P(TileGames, NoTileStartsUprightAndQuarterTurnsStayExact) {
    start();
    EXPECT_EQ(tile(1)->rotation(), 90);
    EXPECT_EQ(tile(2)->rotation(), 180);
    EXPECT_EQ(tile(3)->rotation(), -90);   // 270 reads back as -90
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(tile(k)->alpha(), 0.5);
    // Tiles above n stay as authored and take no taps.
    EXPECT_EQ(tile(4)->rotation(), 0);
    EXPECT_EQ(tile(4)->alpha(), 1);
    tapTile(4);
    EXPECT_EQ(tile(4)->rotation(), 0);
    EXPECT_EQ(f.started(kRight), 0);

    tapTile(3);
    EXPECT_EQ(tile(3)->rotation(), 0);
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_FALSE(f.handHolder->visible());
    if (pForm()) {
        // Upright tiles go on turning: four more taps bring it back exactly.
        EXPECT_EQ(tile(3)->alpha(), 0.5);
        for (double r : {90.0, 180.0, -90.0, 0.0}) {
            tapTile(3);
            EXPECT_EQ(tile(3)->rotation(), r);
        }
    } else {
        // Locked at full opacity; further taps do nothing.
        EXPECT_EQ(tile(3)->alpha(), 1);
        tapTile(3);
        EXPECT_EQ(tile(3)->rotation(), 0);
        EXPECT_EQ(f.started(kRight), 1);
    }
}

TEST_P(TileGames, WinningTapEndsTheGameAndReportsTwoSecondsLater) {
    start();
    int& back = f.h.countStageEvent("backFromAct");
    for (int i = 0; i < 3; ++i) tapTile(1);
    for (int i = 0; i < 2; ++i) tapTile(2);
    EXPECT_TRUE(f.home->visible());
    tapTile(3);   // the winning tap
    const double t0 = f.h.rt().now();
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    EXPECT_FALSE(f.child("outline")->visible());
    // The winning tap's sound is cut at once.
    EXPECT_EQ(f.started(kRight), 6);
    EXPECT_EQ(f.h.sound().log()[f.h.sound().log().size() - 2].stoppedAt, t0);
    if (pForm()) {
        EXPECT_EQ(f.h.soundsPlaying(), std::vector<std::string>{kFinal});
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(tile(k)->alpha(), 0);
        auto real = f.child("real");
        EXPECT_TRUE(real->visible());
        EXPECT_EQ(real->alpha(), 0.5);
        f.h.advance(480);
        EXPECT_GT(real->alpha(), 0.5);
        EXPECT_LT(real->alpha(), 1);
        f.h.advance(520);
        EXPECT_EQ(real->alpha(), 1);
    } else {
        EXPECT_EQ(f.h.soundsPlaying(), std::vector<std::string>{kPraiseWord});
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(tile(k)->alpha(), 1);
    }
    tapTile(1);
    EXPECT_EQ(tile(1)->rotation(), 0);
    f.h.advance(t0 + 1960 - f.h.rt().now());
    EXPECT_EQ(back, 0);
    f.h.advance(40);
    EXPECT_EQ(back, 1);
}

// More tiles asked for than the board has: the missing ones are skipped
// (one line on standard error) and the game is won on the tiles there are.
TEST_P(TileGames, ActivityNumAboveTheTilesSkipsTheMissingOnes) {
    testing::internal::CaptureStderr();
    start(6);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("p5, p6"), std::string::npos) << err;
    int& back = f.h.countStageEvent("backFromAct");
    for (int k = 1; k <= 4; ++k)
        for (int i = 0; i < 4 && tile(k)->rotation() != 0; ++i) tapTile(k);
    f.h.advance(2000);
    EXPECT_EQ(back, 1);
}

TEST(TileGameP, TeardownStopsTheFadeOfTheFinishedPicture) {
    GameFixture f;
    f.place(tilesBoard());
    f.h.random().push(0.7);
    ASSERT_TRUE(f.start("CubicPuzzle_ActP", 1));
    f.h.tap(*f.clip("p1"));
    f.h.advance(200);
    const double a = f.child("real")->alpha();
    f.game->removeAllStuff();
    f.h.advance(2000);
    EXPECT_EQ(f.child("real")->alpha(), a);
}

INSTANTIATE_TEST_SUITE_P(Tiles, TileGames, ::testing::Values("CubicPuzzle_Act", "CubicPuzzle_ActP"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
