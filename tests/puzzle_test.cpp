// The puzzle games on small boards written here: shadow and pattern
// matching, sets from a tray, the jigsaw, the tile rotation puzzles and the
// tangram.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clip/clipfile.h"
#include "tests/contracts/contract.h"
#include "tests/game_fixture.h"

using namespace gametest;

namespace {

const char* kPickUp = "CommonSounds/pick up.mp3";

// A clip document: shared square shapes (centred, side 60 and 100), a marker,
// the given symbols, and the board `Board` as mainAct at the stage origin.
std::string boardDoc(const std::string& symbols, const std::string& boardChildren, int boardFrames = 1) {
    return activity(R"(
    "Sq": {"type": "shape", "paths": [{"d": "M-30 -30 H30 V30 H-30 Z", "fill": "#3366cc"}]},
    "Big": {"type": "shape", "paths": [{"d": "M-50 -50 H50 V50 H-50 Z", "fill": "#cc6633"}]}, )" +
                        kMarkerSymbols + ", " + symbols,
                    boardChildren, boardFrames, R"("stops": "all")");
}

rt::Point stageOf(const rt::DisplayObject& o) { return o.parent()->localToGlobal({o.x(), o.y()}); }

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
                        R"("visible": false)") + (k < 3 ? "," : "");
        }
        syms += R"(, "Set)" + std::to_string(s) + R"(": {"type": "movieclip", "frames": 1, "children": [)" + kids + "]}";
    }
    std::string board = kid("Set1", "set_1", 0, 0, R"("from": 1, "to": 1)") + "," +
                        kid("Set2", "set_2", 0, 0, R"("from": 2, "to": 2)") + "," +
                        kid("Marker", "hint", 1100, 100, R"("to": 2)") + "," +
                        kid("Count", "CountStar", 1100, 50, R"("to": 2)") + "," +
                        kid("Marker", "_startPt", 50, 50, R"("to": 2)") + "," +
                        kid("Marker", "_endPt", 60, 60, R"("to": 2)");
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
        std::string on = R"("from": )" + std::to_string(f) + R"(, "to": )" + std::to_string(f);
        for (int i = 1; i <= (f == 1 ? 6 : 4); ++i)
            board += kid("Cell", "tar" + std::to_string(i), 100 + 150 * (i - 1), 200, on) + ",";
        board += kid("Opt", "obj1", 300, 600, on) + "," + kid("Opt", "obj2", 600, 600, on) + ",";
    }
    board += kid("Cell", "tar8", 1000, 500, R"("from": 1, "to": 1)") + ",";
    board += kid("Marker", "_startPt", 50, 50, R"("to": 2)") + "," + kid("Marker", "_endPt", 60, 60, R"("to": 2)");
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

TEST_F(PatternGame, ABurstDuringTheLastOneKeepsTheStarsSize) {
    f.h.advance(400);
    pushMany(f.h, 5, 0.99);   // round 2: frame 2, B B A and a blank, options in authored order
    f.h.dragOnto(*f.clip("obj1"), *f.clip("tar6"));
    ASSERT_EQ(f.started(kRight), 1);
    EXPECT_DOUBLE_EQ(f.tapAnim->height(), 0.1 * 800);
    const double scale = f.tapAnim->scaleY();
    // The fixture's star is over in six frames, a real one runs on past the
    // next round's pop-up: it is held midway, on a frame whose spark is
    // twice its size at rest.
    f.tapAnim->gotoAndStop(3);
    auto spark = f.tapAnim->getChildAt(0);
    spark->setScaleX(2);
    spark->setScaleY(2);
    f.h.advance(400);
    f.h.dragOnto(*f.clip("obj1"), *f.clip("tar4"));
    ASSERT_EQ(f.started(kRight), 2);
    EXPECT_DOUBLE_EQ(f.tapAnim->scaleY(), scale);
    EXPECT_DOUBLE_EQ(f.tapAnim->scaleX(), scale);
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
        EXPECT_EQ(f.h.soundsPlaying(), std::vector<std::string>{kPraise});
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(tile(k)->alpha(), 1);
    }
    tapTile(1);
    EXPECT_EQ(tile(1)->rotation(), 0);
    f.h.advance(t0 + 1960 - f.h.rt().now());
    EXPECT_EQ(back, 0);
    f.h.advance(40);
    EXPECT_EQ(back, 1);
}

// More tiles asked for than the board has: the count is kept to the tiles
// there are (one line on standard error) and the game is won on them.
TEST_P(TileGames, ActivityNumAboveTheTilesSkipsTheMissingOnes) {
    testing::internal::CaptureStderr();
    start(6);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ActivityNum 6 is not a whole number from 1 to 4; playing 4"), std::string::npos) << err;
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

// The contract wants a dark bed under the tiles, which the game shows half
// transparent until they are turned: a pale outline, or a tile laid beneath
// the outline, is reported.
TEST(TileContract, TilesStillToTurnLieOnADarkBed) {
    const struct {
        const char* bed;
        bool tileBeneath;
        std::vector<std::string> reports;
    } cases[] = {
        {"#2b2450", false, {}},
        {"#ffffff", false, {"outline has no dark bed"}},
        {"#2b2450", true, {"p1 lies beneath the outline"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bed) + (c.tileBeneath ? ", p1 beneath" : ""));
        std::string syms = R"("Tile": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}]},
    "BedArt": {"type": "shape", "paths": [{"d": "M-300 -100 H300 V100 H-300 Z", "fill": ")" +
                           std::string(c.bed) + R"("}]},
    "Bed": {"type": "movieclip", "frames": 1, "children": [{"symbol": "BedArt"}]})";
        std::string tiles;
        for (int k = c.tileBeneath ? 2 : 1; k <= 2; ++k) tiles += "," + kid("Tile", "p" + std::to_string(k), 200.0 * k, 300);
        std::string board = (c.tileBeneath ? kid("Tile", "p1", 200, 300) + "," : std::string()) +
                            kid("Bed", "outline", 300, 300) + tiles + "," + kid("Marker", "_startPt", 50, 50);
        std::string err;
        auto file = rt::parseClipFile(boardDoc(syms, board), "tiles", "", err);
        ASSERT_TRUE(file) << err;
        const auto verdict = contract::judge(*file, "tiles", "CubicPuzzle_Act", 2);
        EXPECT_EQ(verdict.failures, int(c.reports.size())) << verdict.lines;
        for (const auto& r : c.reports) EXPECT_NE(verdict.lines.find(r), std::string::npos) << verdict.lines;
    }
}

}  // namespace

namespace {

// ================================================================ jigsaw

// A 3 x 3 grid of cells (side 100, registration point top-left) from (300,
// 200), the pieces on them; with a character, the board plays on to its
// frame 2, where `mainChar` rests on its frame labelled "cow".
std::string jigsawBoard(bool character) {
    std::string syms = R"("Sq100": {"type": "shape", "paths": [{"d": "M0 0 H100 V100 H0 Z", "fill": "#33aa66"}]},
    "Piece": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq100"}]},
    "Cell": {"type": "movieclip", "frames": 2, "stops": "all", "children": [{"symbol": "Sq100"}]},
    "Pic": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Big"}]},
    "Char": {"type": "movieclip", "frames": 3, "stops": "all", "labels": {"cow": 1, "owl": 3}, "children": [{"symbol": "Dot"}]})";
    const std::string span = character ? R"("to": 2)" : "";
    std::string board = kid("Pic", "outline", 450, 350, span) + "," + kid("Pic", "real", 450, 350, span);
    for (const char* what : {"Cell", "Piece"})
        for (int k = 1; k <= 9; ++k)
            board += "," + kid(what, (what[0] == 'C' ? "tar" : "piece") + std::to_string(k), 300 + 100 * ((k - 1) % 3),
                               200 + 100 * ((k - 1) / 3), span);
    board += "," + kid("Marker", "_startPt", 50, 50, span) + "," + kid("Marker", "_endPt", 60, 60, span);
    if (character) board += "," + kid("Char", "mainChar", 1100, 700, R"("from": 2, "to": 2)");
    std::string doc = boardDoc(syms, board, character ? 2 : 1);
    if (character) doc.replace(doc.find(R"("stops": "all", "children": [{"symbol": "Pic")"), 15, R"("stops": [2],)");
    return doc;
}

class JigsawGame : public ::testing::Test {
protected:
    GameFixture f;
    void start(double n, std::vector<double> draws, bool character = false) {
        f.place(jigsawBoard(character));
        for (double v : draws) f.h.random().push(v);
        ASSERT_TRUE(f.start("jigsawP", n));
    }
    rt::MovieClipPtr piece(int k) { return f.clip("piece" + std::to_string(k)); }
    rt::MovieClipPtr cell(int k) { return f.clip("tar" + std::to_string(k)); }
    // The draw value that picks piece k (1..9).
    static double pick(int k) { return (k - 1 + 0.5) / 9; }
};

TEST_F(JigsawGame, TrayColumnsBesideTheGrid) {
    struct Case {
        int n;
        std::vector<rt::Point> at;   // tray places of the drawn pieces, in draw order
    };
    // tar3 at (500, 200), tar1 at (300, 200), cells 100 wide; pieces 100 high.
    const Case cases[] = {
        {2, {{660, 165}, {660, 295}}},
        {5, {{620, 165}, {620, 295}, {620, 425}, {180, 165}, {180, 295}}},
        {9, {{500, 165}, {500, 295}, {500, 425}, {180, 165}, {180, 295}, {180, 425}, {180, 165}, {180, 295}, {180, 425}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        GameFixture g;
        g.place(jigsawBoard(false));
        for (int k = 9; k > 9 - c.n; --k) g.h.random().push(pick(k));   // piece9 first, then 8, ...
        ASSERT_TRUE(g.start("jigsawP", c.n));
        for (int i = 0; i < c.n; ++i) {
            auto p = g.clip("piece" + std::to_string(9 - i));
            EXPECT_NEAR(p->x(), c.at[size_t(i)].x, 1e-9) << p->name();
            EXPECT_NEAR(p->y(), c.at[size_t(i)].y, 1e-9) << p->name();
        }
        // Cells are empty; pieces not drawn stay on theirs.
        EXPECT_EQ(g.clip("tar1")->currentFrame(), 2);
        if (c.n < 9) {
            EXPECT_EQ(g.clip("piece1")->x(), 300);
            EXPECT_EQ(g.clip("piece1")->y(), 200);
        }
    }
}

// Outside 1..9 the count is clamped and said on standard error; a random
// source that keeps drawing a taken piece does not hang the draw.
TEST_F(JigsawGame, CountOutsideOneToNineIsClampedAndNeverHangs) {
    const struct {
        double n;
        int drawn;
    } cases[] = {{12, 9}, {0, 1}, {-3, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.n);
        GameFixture g;
        g.place(jigsawBoard(false));
        for (int i = 0; i < 40; ++i) g.h.random().push(0.0);   // always piece1
        testing::internal::CaptureStderr();
        ASSERT_TRUE(g.start("jigsawP", c.n));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("is not a whole number from 1 to 9"), std::string::npos) << err;
        int moved = 0;
        for (int k = 1; k <= 9; ++k) {
            auto p = g.clip("piece" + std::to_string(k)), t = g.clip("tar" + std::to_string(k));
            moved += p->x() != t->x() || p->y() != t->y();
        }
        EXPECT_EQ(moved, c.drawn);
    }
}

TEST_F(JigsawGame, PiecesGoBackUnlessDroppedOnTheirOwnCellAndTheEndComesAfter1500ms) {
    start(2, {pick(4), pick(9)});
    int& back = f.h.countStageEvent("backFromAct");
    EXPECT_TRUE(f.handHolder->visible());
    // Piece 4 on piece 9's empty cell: wrong, back to the tray; the hand is gone.
    const rt::Point tray = {piece(4)->x(), piece(4)->y()};
    f.h.dragOnto(*piece(4), *cell(9));
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(piece(4)->x(), tray.x);
    EXPECT_EQ(piece(4)->y(), tray.y);
    EXPECT_FALSE(f.handHolder->visible());
    EXPECT_EQ(f.started(kPickUp), 1);
    // A release anywhere else is wrong too.
    f.h.drag(f.h.centreOf(*piece(4)), {1000, 700});
    EXPECT_EQ(f.started(kWrong), 2);

    f.h.dragOnto(*piece(4), *cell(4));
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_FALSE(piece(4)->visible());
    EXPECT_EQ(cell(4)->currentFrame(), 1);
    EXPECT_FALSE(f.child("real")->visible());
    f.h.dragOnto(*piece(9), *cell(9));
    const double t0 = f.h.rt().now();
    // The finished picture at once; everything else of the grid goes.
    EXPECT_TRUE(f.child("real")->visible());
    EXPECT_FALSE(f.child("outline")->visible());
    for (int k = 1; k <= 9; ++k) {
        EXPECT_FALSE(piece(k)->visible());
        EXPECT_FALSE(cell(k)->visible());
    }
    EXPECT_FALSE(f.home->visible());
    EXPECT_EQ(f.h.soundsPlaying().back(), kFinal);
    f.h.advance(t0 + 1460 - f.h.rt().now());
    EXPECT_EQ(back, 0);
    f.h.advance(40);
    EXPECT_EQ(back, 1);
}

TEST_F(JigsawGame, TeardownCancelsThePendingEnd) {
    start(1, {pick(2)});
    int& back = f.h.countStageEvent("backFromAct");
    f.h.dragOnto(*piece(2), *cell(2));
    f.h.advance(500);
    f.game->removeAllStuff();
    f.h.advance(3000);
    EXPECT_EQ(back, 0);
}

// The character sound starts again at every frame on a labelled frame of
// `mainChar`, from the first press on, and only one of it plays at a time.
TEST_F(JigsawGame, CharacterSoundRestartsOnOneChannel) {
    const std::string moo = "sounds trundo games/CowMooing2.mp3";
    f.files.add(moo);
    start(2, {pick(1), pick(2)}, true);
    f.h.tick(3);
    EXPECT_EQ(f.mainAct->currentFrame(), 2);
    EXPECT_EQ(f.started(moo), 0);   // not before the first press
    f.h.drag(f.h.centreOf(*piece(1)), {1000, 100});
    const int after = f.started(moo);
    EXPECT_GT(after, 0);
    f.h.tick(30);
    EXPECT_GE(f.started(moo), after + 30);
    int playing = 0;
    for (auto& p : f.h.soundsPlaying()) playing += p == moo;
    EXPECT_EQ(playing, 1);
    // Another label plays nothing.
    f.clip("mainChar")->gotoAndStop(2);
    const int before = f.started(moo);
    f.h.tick(5);
    EXPECT_EQ(f.started(moo), before);
    // The end stops the hook.
    f.clip("mainChar")->gotoAndStop(1);
    f.h.dragOnto(*piece(1), *cell(1));
    f.h.dragOnto(*piece(2), *cell(2));
    const int atEnd = f.started(moo);
    f.h.tick(5);
    EXPECT_EQ(f.started(moo), atEnd);
}

}  // namespace

namespace {

// ================================================================ sets from a tray

// A tray `panel` (tall: 100 x 300 left of its registration point; wide: 300
// x 100 above it) with set1 {o1, o2} and set2 {o1} at tray scale 0.5 (in a
// column in the tall tray, in a row in the wide one); the
// targets o1target (three frames, the last hiding `hint`) at (300, 300) and
// o2target at (600, 300), at scale 1.
// `reach` moves the tray's edge that faces the screen's edge past the
// registration point by that much.
std::string setsBoard(bool tall, int reach = 0) {
    const std::string r = std::to_string(reach);
    std::string syms = R"("TallArt": {"type": "shape", "paths": [{"d": "M-100 -150 H)" + r +
                       R"( V150 H-100 Z", "fill": "#ffeecc"}]},
    "WideArt": {"type": "shape", "paths": [{"d": "M-150 -100 H150 V)" + r + R"( H-150 Z", "fill": "#ffeecc"}]},
    "Piece": {"type": "movieclip", "frames": 2, "stops": "all", "children": [{"symbol": "Sq"}]},
    "T1": {"type": "movieclip", "frames": 3, "stops": "all", "labels": {"visible_hint_1": 3}, "children": [{"symbol": "Big"}]},
    "T2": {"type": "movieclip", "frames": 2, "stops": "all", "children": [{"symbol": "Big"}]},
    "Set1": {"type": "movieclip", "frames": 1, "children": [)" +
                       kid("Piece", "o1", tall ? -50 : -100, -50 - (tall ? 50 : 0), R"("scale": 0.5)") + "," +
                       kid("Piece", "o2", tall ? -50 : 50, tall ? 50 : -50, R"("scale": 0.5)") + R"(]},
    "Set2": {"type": "movieclip", "frames": 1, "children": [)" +
                       kid("Piece", "o1", tall ? -50 : -100, -50 - (tall ? 50 : 0), R"("scale": 0.5)") + R"(]},
    "Tray": {"type": "movieclip", "frames": 1, "children": [{"symbol": ")" +
                       (tall ? "TallArt" : "WideArt") + R"("}, )" + kid("Set1", "set1", 0, 0) + "," +
                       kid("Set2", "set2", 0, 0) + "]}";
    std::string board = kid("Tray", "panel", 900, 400) + "," + kid("T1", "o1target", 300, 300) + "," +
                        kid("T2", "o2target", 600, 300) + "," + kid("Marker", "hint", 100, 100) + "," +
                        kid("Marker", "_startPt", 50, 50) + "," + kid("Marker", "_endPt", 60, 60);
    return boardDoc(syms, board);
}


// The game puts the tray's registration point on the screen's edge: the
// contract reports a tray reaching past it, tall or wide, and takes one
// that ends on it.
TEST(SetsTrayContract, ATrayReachingPastTheScreensEdgeIsReported) {
    for (bool tall : {true, false})
        for (int reach : {0, 6}) {
            SCOPED_TRACE(std::string(tall ? "tall" : "wide") + " reaching " + std::to_string(reach));
            std::string err;
            auto file = rt::parseClipFile(setsBoard(tall, reach), "sets", "", err);
            ASSERT_TRUE(file) << err;
            const auto verdict = contract::judge(*file, "sets", "DragDrop_Sets", 0);
            EXPECT_EQ(verdict.failures, reach > 0 ? 1 : 0) << verdict.lines;
            if (reach > 0) {
                EXPECT_NE(verdict.lines.find(tall ? "screen's right edge" : "screen's bottom edge"), std::string::npos)
                    << verdict.lines;
            }
        }
}

TEST(SetsTray, StandsAtTheRightOrBottomEdgeWhateverTheScreensShape) {
    const struct {
        int w, h;
    } screens[] = {{1000, 800}, {1200, 800}, {1280, 720}};   // W/H below, at and above 1.5
    for (auto& s : screens)
        for (bool tall : {true, false}) {
            SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + (tall ? " tall" : " wide"));
            harness::Options o = gamefix::defaultOptions();
            o.width = s.w;
            o.height = s.h;
            GameFixture f(o);
            f.place(setsBoard(tall));
            f.h.random().push(0.0);
            ASSERT_TRUE(f.start("DragDrop_Sets", 0));
            auto panel = f.child("panel");
            rt::Point at = stageOf(*panel);
            EXPECT_EQ(at.x, tall ? s.w : s.w / 2.0);
            EXPECT_EQ(at.y, tall ? s.h / 2.0 : s.h);
            rt::Rect b = panel->getBounds(nullptr);
            EXPECT_LE(b.x + b.width, s.w);   // drawn inside the screen
            EXPECT_LE(b.y + b.height, s.h);
        }
}

class SetsGame : public ::testing::Test {
protected:
    GameFixture f;
    void SetUp() override {
        f.place(setsBoard(true));
        f.h.random().push(0.0);   // the praise word
        ASSERT_TRUE(f.start("DragDrop_Sets", 0));
    }
    rt::MovieClipPtr set(int k) { return f.clip("panel")->childAs<rt::MovieClip>("set" + std::to_string(k)); }
    rt::MovieClipPtr in(int s, const char* name) { return set(s)->childAs<rt::MovieClip>(name); }
};

TEST_F(SetsGame, SetsComeInTurnAndTheLastEndsWithThePraiseWord) {
    int& back = f.h.countStageEvent("backFromAct");
    EXPECT_TRUE(set(1)->visible());
    EXPECT_FALSE(set(2)->visible());
    f.h.advance(400);
    auto o1 = in(1, "o1"), o2 = in(1, "o2");
    // Held: under the finger, at its target's scale, on the board.
    rt::Point c = f.h.centreOf(*o2);
    f.h.press(c.x, c.y);
    EXPECT_EQ(o2->parent(), f.mainAct.get());
    EXPECT_EQ(o2->scaleX(), 1);
    EXPECT_EQ(o2->currentFrame(), 2);
    EXPECT_NEAR(stageOf(*o2).x, c.x, 1e-9);
    // A release hardly moved is wrong too; back in the tray at tray scale, frame 1.
    f.h.release(c.x + 2, c.y);
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(o2->parent(), set(1).get());
    EXPECT_EQ(o2->scaleX(), 0.5);
    EXPECT_EQ(o2->currentFrame(), 1);
    EXPECT_EQ(o2->x(), -50);
    EXPECT_EQ(o2->y(), 50);
    EXPECT_TRUE(f.handHolder->visible());   // wrong drops leave the hand looping

    f.h.dragOnto(*o2, *f.clip("o2target"));
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_FALSE(o2->visible());
    EXPECT_FALSE(f.handHolder->visible());
    EXPECT_EQ(f.clip("o2target")->currentFrame(), 2);
    EXPECT_FALSE(set(2)->visible());   // set 2 only when set 1 is done
    f.h.dragOnto(*o1, *f.clip("o1target"));
    EXPECT_TRUE(set(2)->visible());
    EXPECT_TRUE(f.child("hint")->visible());
    f.h.advance(400);
    // The second o1 steps the shared target again.
    f.h.dragOnto(*in(2, "o1"), *f.clip("o1target"));
    const double t0 = f.h.rt().now();
    EXPECT_EQ(f.clip("o1target")->currentFrame(), 3);
    EXPECT_FALSE(f.child("hint")->visible());
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    EXPECT_EQ(f.started(kPraise), 1);
    EXPECT_EQ(f.startTimes(kPraise), std::vector<double>{f.startTimes(kRight).back()});   // with the last right sound
    f.h.advance(t0 + 1260 - f.h.rt().now());
    EXPECT_EQ(back, 0);
    f.h.advance(40);
    EXPECT_EQ(back, 1);
}

// The hand loops over o1 from the start: the press on o1 under it and a drag
// through it reach the piece, and the drop is right.
TEST(SetsHand, TakesNoTouchesSoThePieceUnderItCanBeDraggedThroughIt) {
    GameFixture f;
    f.place(setsBoard(true));
    f.h.random().push(0.0);
    ASSERT_TRUE(f.start("DragDrop_Sets", 0));
    f.h.advance(400);
    auto o1 = f.clip("panel")->childAs<rt::MovieClip>("set1")->childAs<rt::MovieClip>("o1");
    auto target = f.clip("o1target");
    ASSERT_TRUE(f.handHolder->visible());
    const rt::Point from = f.h.centreOf(*o1), to = f.h.centreOf(*target);
    // Wherever the hand is on its way, the drag passes over it.
    const rt::Point hand = f.h.centreOf(*f.handExp);
    f.h.press(from.x, from.y);
    EXPECT_EQ(o1->parent(), f.mainAct.get()) << "the press did not reach o1";
    f.h.move(hand.x, hand.y);
    f.h.move(from.x, from.y);
    for (int i = 1; i <= 8; ++i) f.h.move(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
    f.h.release(to.x, to.y);
    EXPECT_EQ(f.started(kWrong), 0);
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_FALSE(o1->visible());
    EXPECT_EQ(target->currentFrame(), 2);
}

// A press during the zoom-in finishes it, so a missed piece goes back at
// its full tray size and place, not at the part-way scale of the press.
TEST_F(SetsGame, PressDuringTheZoomInThenAMissGoesBackAtFullSize) {
    auto o1 = in(1, "o1");
    f.h.tick(2);
    ASSERT_LT(o1->scaleX(), 0.5);
    rt::Point c = f.h.centreOf(*o1);
    f.h.press(c.x, c.y);
    f.h.release(c.x, c.y + 150);
    EXPECT_EQ(f.started(kWrong), 1);
    f.h.advance(400);
    EXPECT_EQ(o1->scaleX(), 0.5);
    EXPECT_EQ(o1->scaleY(), 0.5);
    EXPECT_EQ(o1->x(), -50);
    EXPECT_EQ(o1->y(), -100);
}

// Only the pointer leaving the whole activity clip ends a drag, not leaving one of its children.
TEST_F(SetsGame, LeavingTheActivityClipEndsTheDrag) {
    f.h.advance(400);
    auto o1 = in(1, "o1");
    rt::Point c = f.h.centreOf(*o1);
    f.h.press(c.x, c.y);
    rt::Event out(rt::ev::ROLL_OUT);
    f.mainAct->dispatchEvent(out);
    EXPECT_EQ(f.started(kWrong), 0);
    EXPECT_EQ(o1->parent(), f.mainAct.get());
    f.act->dispatchEvent(out);
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(o1->parent(), set(1).get());
}

}  // namespace

namespace {

// ================================================================ tangram

// Pieces a, b, c (side 60, centred) with shadows s_a (0 degrees), s_b (90)
// and s_c (180); the entry places at (200, 200) and (200, 500).
std::string tangramBoard(bool pieces = true) {
    std::string syms = R"("P": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}]})";
    std::string board = kid("P", "s_a", 700, 200) + "," + kid("P", "s_b", 900, 200, R"("rotation": 90)") + "," +
                        kid("P", "s_c", 700, 500, R"("rotation": 180)") + "," + kid("Marker", "dottedBorder", 0, 0) +
                        "," + kid("Marker", "dottedBorder1", 200, 200) + "," + kid("Marker", "dottedBorder2", 200, 500) +
                        "," + kid("Marker", "_startPt", 50, 50) + "," + kid("Marker", "_endPt", 60, 60);
    if (pieces)
        board += "," + kid("P", "a", 0, 0) + "," + kid("P", "b", 0, 0, R"("rotation": 90)") + "," +
                 kid("P", "c", 0, 0, R"("rotation": 180)");
    return boardDoc(syms, board);
}

class TangramGame : public ::testing::Test {
protected:
    GameFixture f;
    void SetUp() override {
        f.files.add("CommonSounds/flipSound.mp3");
        f.place(tangramBoard());
        for (int i = 0; i < 3; ++i) f.h.random().push(0.99);   // each 360: at its authored angle
        ASSERT_TRUE(f.start("tangram_Act", 0));
        f.h.advance(1040);   // the first pair comes in
        f.handHolder->setMouseEnabled(false);
        f.handHolder->setMouseChildren(false);
    }
    rt::MovieClipPtr piece(const char* n) { return f.clip(n); }
    // Drags a piece so that its registration point moves to (x, y).
    void dragTo(const char* n, double x, double y) {
        auto p = piece(n);   // the game sizes the board to the screen: go through stage points
        rt::Point c = f.h.centreOf(*p), from = stageOf(*p), to = f.mainAct->localToGlobal({x, y});
        f.h.drag(c, {c.x + to.x - from.x, c.y + to.y - from.y});
    }
};

TEST_F(TangramGame, PairsComeInAndADropSnapsWithinTwoDegrees) {
    int& back = f.h.countStageEvent("backFromAct");
    EXPECT_EQ(piece("a")->x(), 200);
    EXPECT_EQ(piece("b")->y(), 500);
    EXPECT_GT(piece("c")->x(), 1280);   // parked until the pair is done
    // At 3 degrees off the shadow refuses it, and it stays where it lies.
    piece("a")->setRotation(3);
    dragTo("a", 703, 202);
    EXPECT_NEAR(piece("a")->x(), 703, 1);
    EXPECT_TRUE(f.child("s_a")->visible());
    EXPECT_EQ(f.started(kFinal), 0);
    // At 2 degrees and a little off its place it snaps to the shadow's x and y, keeping its angle.
    piece("a")->setRotation(2);
    dragTo("a", 704, 197);
    EXPECT_EQ(piece("a")->x(), 700);
    EXPECT_EQ(piece("a")->y(), 200);
    EXPECT_EQ(piece("a")->rotation(), 2);
    EXPECT_FALSE(f.child("s_a")->visible());
    EXPECT_EQ(f.started(kFinal), 1);
    EXPECT_GT(piece("c")->x(), 1280);   // the next pair waits for b
    dragTo("b", 900, 200);
    f.h.advance(1040);
    EXPECT_EQ(piece("c")->x(), 200);   // the odd one comes in alone at the first place
    // 180 and -180 are one angle.
    piece("c")->setRotation(-180);
    dragTo("c", 700, 500);
    const double t0 = f.h.rt().now();
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.child("dottedBorder")->visible());
    f.h.advance(t0 + 1460 - f.h.rt().now());
    EXPECT_EQ(back, 0);
    f.h.advance(40);
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(f.h.soundsStarted().empty());
    f.h.advance(5000);
    EXPECT_EQ(back, 1);   // once
}

// A tap turns a quarter turn clockwise the shorter way (170 to -100 through
// 180, not back through 0); a press while it turns is refused, so no drag is
// left running when the turn ends.
TEST_F(TangramGame, TapTurnsTheShorterWayAndRefusesPressesWhileTurning) {
    auto a = piece("a");
    a->setRotation(170);
    f.h.tap(*a);
    EXPECT_EQ(f.started("CommonSounds/flipSound.mp3"), 1);
    EXPECT_FALSE(f.hand->visible());
    f.h.advance(200);
    EXPECT_TRUE(a->rotation() > 170 || a->rotation() < -100) << a->rotation();
    rt::Point c = f.h.centreOf(*a);
    f.h.press(c.x, c.y);
    f.h.move(c.x + 200, c.y + 100);
    EXPECT_EQ(a->x(), 200);
    f.h.release(c.x + 200, c.y + 100);
    f.h.advance(400);
    EXPECT_EQ(a->rotation(), -100);
    EXPECT_EQ(a->x(), 200);
    f.h.move(c.x + 300, c.y);
    EXPECT_EQ(a->x(), 200);
    // Once the turn is over, the next tap turns it again.
    f.h.tap(*a);
    f.h.advance(600);
    EXPECT_EQ(a->rotation(), -10);
}

// The contract turns each piece's outline: a square (the same at every
// quarter turn) is reported for each turn, a right triangle for none.
TEST(TangramContract, APieceThatLooksTheSameTurnedIsReported) {
    std::string syms = R"("P": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}]},
    "TriArt": {"type": "shape", "paths": [{"d": "M-30 30 L30 30 L-30 -30 Z", "fill": "#33cc66"}]},
    "T": {"type": "movieclip", "frames": 1, "children": [{"symbol": "TriArt"}]})";
    std::string kids = kid("P", "s_a", 700, 200) + "," + kid("T", "s_t", 900, 200) + "," +
                       kid("Marker", "dottedBorder", 0, 0) + "," + kid("Marker", "dottedBorder1", 200, 200) + "," +
                       kid("Marker", "dottedBorder2", 200, 500) + "," + kid("P", "a", 0, 0) + "," + kid("T", "t", 0, 0);
    std::string err;
    auto file = rt::parseClipFile(boardDoc(syms, kids), "tangram", "", err);
    ASSERT_TRUE(file) << err;
    const auto verdict = contract::judge(*file, "tangram", "tangram_Act", 0);
    const std::string& all = verdict.lines;
    EXPECT_EQ(verdict.failures, 3) << all;
    for (const char* turn : {"a looks the same turned by 90", "a looks the same turned by 180",
                             "a looks the same turned by 270"})
        EXPECT_NE(all.find(turn), std::string::npos) << all;
}

// A board with no pieces is outside what the game plays: it says so and
// reports no win; the buttons stay up.
TEST(TangramBoard, WithoutPiecesReportsNoWin) {
    GameFixture f;
    f.place(tangramBoard(false));
    int& back = f.h.countStageEvent("backFromAct");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(f.start("tangram_Act", 0));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no pieces"), std::string::npos);
    f.h.advance(3000);
    EXPECT_EQ(back, 0);
    EXPECT_TRUE(f.home->visible());
    EXPECT_TRUE(f.skip->visible());
}

}  // namespace
