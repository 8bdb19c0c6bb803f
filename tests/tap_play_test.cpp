// The tap games that play, pair or pop what is tapped, on small boards
// written here: tap to play and its moving form, tap to progress, matching
// pairs (both forms), memory cards, whack-a-mole and balloon pop; and the
// pair helpers of the kit. Boards lie at the stage origin, so board
// coordinates are stage points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/pairs.h"
#include "tests/game_fixture.h"

using namespace gametest;

namespace {

// A document whose root holds `mainAct` (symbol "Board", at the origin);
// `symbols` are more symbols, `kids` the board's children.
std::string doc(const std::string& symbols, const std::string& kids, int boardFrames = 1) {
    return activity(R"(
      "Box": {"type": "shape", "paths": [{"d": "M0 0 H80 V80 H0 Z", "fill": "#88aaff"}]},
      "Dot": {"type": "shape", "paths": [{"d": "M-40 -40 H40 V40 H-40 Z", "fill": "#ffaa88"}]},
      "Marker": {"type": "movieclip", "frames": 1, "children": []},
      )" + symbols,
                    kids, boardFrames, R"("stops": "all")");
}

// A fixture that also notes when the win is reported and which praise word plays.
class TapGame : public GameFixture {
public:
    double backAt = -1;
    int backs = 0;
    void listenForWin() {
        h.stage().addEventListener("backFromAct", [this](rt::Event&) {
            ++backs;
            if (backAt < 0) backAt = h.rt().now();
        });
    }
    std::vector<double> praiseTimes() {
        std::vector<double> v;
        for (auto& e : h.sound().log())
            if (e.path.find("yoWords") != std::string::npos) v.push_back(e.startedAt);
        return v;
    }
    void tapAt(double x, double y) { h.tap(x, y); }
    bool visible(const std::string& stageChild) { return h.find(stageChild)->visible(); }
    double now() { return h.rt().now(); }
};

// ============================================================ TapToPlay_Act

// obj1 and obj2 play a 5-frame animation (obj2 says "PS_Moo" on frame 3);
// objwrong is a decoy; src, _target and final as asked.
std::string playBoard(bool src, bool label = true) {
    std::string syms = R"(
      "Anim": {"type": "movieclip", "frames": 5, "children": [{"symbol": "Box"}]},
      "AnimL": {"type": "movieclip", "frames": 5, "labels": {"PS_Moo": 3}, "children": [{"symbol": "Box"}]},
      "Decoy": {"type": "movieclip", "frames": 2, "stops": "all", "children": [{"symbol": "Box"}]},
      "Src": {"type": "movieclip", "frames": 4, "children": [{"symbol": "Box"}]},
      "Target": {"type": "movieclip", "frames": 3, "children": [{"symbol": "Box"}]},
      "Final": {"type": "movieclip", "frames": 3, "stops": [3], "children": [{"symbol": "Box"}]})";
    std::string kids = kid("Marker", "_startPt", 900, 700) + "," + kid("Anim", "obj1", 100, 100) + "," +
                       kid(label ? "AnimL" : "Anim", "obj2", 300, 100) + "," + kid("Decoy", "objwrong", 500, 100) +
                       "," + kid("Target", "_target", 700, 100) + "," + kid("Final", "final", 100, 400);
    if (src) kids += "," + kid("Src", "src", 300, 400);
    return doc(syms, kids);
}

const char* kMoo = "CommonSounds/TapToPlay/Music/Moo.mp3";

TEST(TapToPlay, WonWhenTheLastTappedObjectEndsThenPraiseAndWinAfter1500) {
    TapGame g;
    g.files.add(kMoo);
    g.place(playBoard(false));
    g.listenForWin();
    ASSERT_TRUE(g.start("TapToPlay_Act", 2));
    EXPECT_FALSE(g.clip("final")->visible());
    g.tapAt(540, 140);  // the decoy: wrong sound, nothing counted
    EXPECT_EQ(g.started(kWrong), 1);
    g.tapAt(340, 140);  // obj2 first
    g.tapAt(140, 140);  // obj1 last: the win waits for its end
    // The count is reached: the buttons go and no object takes taps any more.
    g.h.tick();
    EXPECT_FALSE(g.visible("ActSkip"));
    EXPECT_FALSE(g.visible("actHome"));
    g.tapAt(540, 140);
    EXPECT_EQ(g.started(kWrong), 1);
    auto obj1 = g.clip("obj1");
    ASSERT_TRUE(g.h.rt().now() > 0);
    while (obj1->currentFrame() != 4 || obj1->isPlaying()) {
        ASSERT_TRUE(g.praiseTimes().empty()) << "won before the last object ended";
        g.h.tick();
        ASSERT_LT(g.now(), 2000);
    }
    // A finished object rests on its next-to-last frame; final plays.
    EXPECT_EQ(g.clip("obj2")->currentFrame(), 4);
    EXPECT_TRUE(g.clip("final")->visible());
    ASSERT_EQ(g.praiseTimes().size(), 1u);
    const double praisedAt = g.praiseTimes()[0];
    g.h.advance(1600);
    EXPECT_EQ(g.backs, 1);
    EXPECT_DOUBLE_EQ(g.backAt - praisedAt, 1500);
}

TEST(TapToPlay, LabelledObjectIsHeardFromTheGamesFolderAndBecomesTheTapSound) {
    TapGame g;
    g.files.add(kMoo);
    g.place(playBoard(false));
    ASSERT_TRUE(g.start("TapToPlay_Act", 2));
    g.tapAt(340, 140);  // obj2, labelled on frame 3
    g.h.tick(5);
    EXPECT_EQ(g.started(kMoo), 1) << "the label is heard while obj2 shows it";
    EXPECT_EQ(g.started(kRight), 1);
    g.tapAt(140, 140);  // the next right tap plays the label's sound
    EXPECT_EQ(g.started(kMoo), 2);
    EXPECT_EQ(g.started(kRight), 1);
}

TEST(TapToPlay, LabelSoundOnAHeldFrameRestartsOnOneChannelAndAMissingFileIsPassedOver) {
    // obj1 rests on its labelled frame: its sound starts again at every frame,
    // always on the one channel of obj1; without the file nothing plays.
    for (bool file : {true, false}) {
        SCOPED_TRACE(file ? "file there" : "file missing");
        TapGame g;
        if (file) g.files.add(kMoo);
        g.place(doc(R"("Held": {"type": "movieclip", "frames": 3, "labels": {"PS_Moo": 2}, "stops": [2],
                       "children": [{"symbol": "Box"}]})",
                    kid("Marker", "_startPt", 900, 700) + "," + kid("Held", "obj1", 100, 100) + "," +
                        kid("Held", "obj2", 300, 100)));
        ASSERT_TRUE(g.start("TapToPlay_Act", 2));
        g.tapAt(140, 140);
        g.h.tick(10);
        EXPECT_EQ(g.started(kMoo), file ? 11 : 0);  // the tap's own frame and ten more
        int playing = 0;
        for (auto& p : g.h.soundsPlaying()) playing += p == kMoo;
        EXPECT_LE(playing, 1);
        g.tapAt(340, 140);  // still a right tap, whatever the label did
        EXPECT_EQ(g.started(kRight), 1);
    }
}

TEST(TapToPlay, SourceModeRefusesTapsWhileAnObjectPlays) {
    TapGame g;
    g.place(playBoard(true, false));
    ASSERT_TRUE(g.start("TapToPlay_Act", 2));
    auto src = g.clip("src");
    g.tapAt(140, 140);  // obj1 plays; src gives way
    EXPECT_FALSE(src->visible());
    g.handExp->setVisible(true);
    g.handHolder->setVisible(true);
    g.tapAt(340, 140);  // refused: no sound, obj2 stays, the hand stays
    g.tapAt(540, 140);  // the decoy too
    EXPECT_EQ(g.started(kRight), 1);
    EXPECT_EQ(g.started(kWrong), 0);
    EXPECT_TRUE(g.handHolder->visible());
    EXPECT_EQ(g.clip("obj2")->currentFrame(), 1);
    g.h.tick(5);
    // The animation has ended: obj1 is gone, src plays again, taps are taken.
    EXPECT_FALSE(g.clip("obj1")->visible());
    EXPECT_TRUE(src->visible());
    EXPECT_TRUE(src->isPlaying());
    g.tapAt(540, 140);  // a decoy tap clears the gate at once
    g.tapAt(340, 140);
    EXPECT_EQ(g.started(kWrong), 1);
    EXPECT_EQ(g.started(kRight), 2);
}

TEST(TapToPlay, TargetPlaysAfterEachAnimationAndWaitsOnFrameOne) {
    TapGame g;
    g.place(playBoard(false, false));
    ASSERT_TRUE(g.start("TapToPlay_Act", 2));
    auto target = g.clip("_target");
    g.tapAt(140, 140);
    g.h.tick(4);  // obj1 reaches frame 5
    EXPECT_TRUE(target->isPlaying());
    g.h.tick(3);
    EXPECT_EQ(target->currentFrame(), 1);
    EXPECT_FALSE(target->isPlaying());
}

// The category home button (under a hidden "actHome") frees the game
// while its end waits: nothing of the end runs afterwards.
TEST(TapToPlay, FreedDuringItsEndNothingOfTheEndRuns) {
    TapGame g;
    g.place(playBoard(false, false));
    g.listenForWin();
    ASSERT_TRUE(g.start("TapToPlay_Act", 1));
    g.tapAt(140, 140);
    g.h.tick(6);
    ASSERT_EQ(g.praiseTimes().size(), 1u);
    g.freeActivity();
    auto music = g.h.rt().sound().load(kFinal);  // the home music the child went back to
    auto ch = music->play();
    g.h.advance(3000);
    EXPECT_EQ(g.backs, 0);
    EXPECT_TRUE(ch->playing());
}

// ===================================================== TapMovingObjects_Act

// Wrappers obj1_INNER and obj2_INNER hold their reaction clips (6 frames,
// stopping on the last); "objwrong" holds "_TAP"; objX has no reaction clip.
std::string movingBoard(bool src) {
    std::string syms = R"(
      "React": {"type": "movieclip", "frames": 6, "stops": [6], "children": [{"symbol": "Box"}]},
      "W1": {"type": "movieclip", "frames": 40, "children": [{"symbol": "React", "name": "obj1_TAP"}]},
      "W2": {"type": "movieclip", "frames": 40, "children": [{"symbol": "React", "name": "obj2_TAP"}]},
      "ReactD": {"type": "movieclip", "frames": 6, "stops": [1, 6], "children": [{"symbol": "Box"}]},
      "WD": {"type": "movieclip", "frames": 40, "children": [{"symbol": "ReactD", "name": "_TAP"}]},
      "WX": {"type": "movieclip", "frames": 40, "children": [{"symbol": "Box"}]},
      "Src": {"type": "movieclip", "frames": 4, "children": [{"symbol": "Box"}]},
      "Final": {"type": "movieclip", "frames": 3, "stops": [3], "children": [{"symbol": "Box"}]})";
    std::string kids = kid("Marker", "_startPt", 900, 700) + "," + kid("W1", "obj1_INNER", 100, 100) + "," +
                       kid("W2", "obj2_INNER", 300, 100) + "," + kid("WD", "objwrong", 500, 100) + "," +
                       kid("Final", "final", 100, 400);
    if (src) kids += "," + kid("Src", "src", 300, 400);
    else kids += "," + kid("WX", "objX", 700, 100);
    return doc(syms, kids);
}

TEST(TapMovingObjects, TapStopsTheObjectAndPlaysItsReactionAndTheHandRidesTheFirst) {
    TapGame g;
    g.place(movingBoard(false));
    ASSERT_TRUE(g.start("TapMovingObjects_Act", 2));
    auto w1 = g.clip("obj1_INNER");
    EXPECT_TRUE(w1->isPlaying());
    g.h.tick();
    auto p = g.h.rt().stage().localToGlobal({0, 0});
    (void)p;
    EXPECT_DOUBLE_EQ(g.handExp->x(), 100);
    EXPECT_DOUBLE_EQ(g.handExp->y(), 100);
    EXPECT_DOUBLE_EQ(g.child("_startPt")->x(), 100);
    g.tapAt(140, 140);
    EXPECT_FALSE(w1->isPlaying());
    auto r1 = w1->childAs<rt::MovieClip>("obj1_TAP");
    EXPECT_TRUE(r1->isPlaying());
    EXPECT_EQ(g.started(kRight), 1);
    // A clip holding "obj" without a reaction clip is tapped without harm.
    g.tapAt(740, 140);
    EXPECT_EQ(g.started(kRight), 2);
}

TEST(TapMovingObjects, DecoyTappedAfterTheLastRightTapMakesTheWinWaitForItsReaction) {
    TapGame g;
    g.place(movingBoard(true));
    g.listenForWin();
    ASSERT_TRUE(g.start("TapMovingObjects_Act", 2));
    g.tapAt(140, 140);
    auto r1 = g.clip("obj1_INNER")->childAs<rt::MovieClip>("obj1_TAP");
    EXPECT_TRUE(r1->isPlaying());
    EXPECT_FALSE(g.clip("src")->visible());
    g.h.tick(8);  // obj1's reaction ends: the gate opens, src shows again
    EXPECT_EQ(r1->currentFrame(), 6);
    EXPECT_TRUE(g.clip("src")->visible());
    g.tapAt(340, 140);  // the last right tap
    g.h.tick(3);
    g.tapAt(540, 140);  // a decoy, still taken; the wrong sound plays
    EXPECT_EQ(g.started(kWrong), 1);
    EXPECT_FALSE(g.visible("ActSkip"));
    auto decoyReaction = g.clip("objwrong")->childAs<rt::MovieClip>("_TAP");
    while (decoyReaction->currentFrame() != decoyReaction->totalFrames()) {
        ASSERT_TRUE(g.praiseTimes().empty()) << "won before the decoy's reaction ended";
        g.h.tick();
        ASSERT_LT(g.now(), 3000);
    }
    EXPECT_TRUE(g.clip("final")->visible());
    ASSERT_EQ(g.praiseTimes().size(), 1u);
    g.h.advance(1600);
    EXPECT_DOUBLE_EQ(g.backAt - g.praiseTimes()[0], 1500);
}

// ======================================================== TapToProgress_Act

// obj1: "tap" on frames 1 and 4, last frame 8. obj2: no labels on frames
// 1-2, "stop" on 3 (its bottom child an animated clip), last frame 4.
std::string progressBoard(const std::string& obj2 = "Steps", const std::string& extraSyms = "",
                          const std::string& obj1 = "Grow") {
    std::string syms = R"(
      "Grow": {"type": "movieclip", "frames": 8, "labels": {"tap": [1, 4]}, "children": [{"symbol": "Box"}]},
      "Spin": {"type": "movieclip", "frames": 6, "children": [{"symbol": "Box"}]},
      "Steps": {"type": "movieclip", "frames": 4, "labels": {"stop": 3}, "children": [
          {"symbol": "Box", "to": 2}, {"symbol": "Spin", "from": 3, "to": 3}, {"symbol": "Box", "from": 4}]},
      "Flat": {"type": "movieclip", "frames": 4, "labels": {"stop": 3}, "children": [{"symbol": "Box"}]})" +
                       extraSyms;
    return doc(syms, kid("Marker", "_startPt", 900, 700) + "," + kid(obj1, "obj1", 100, 100) + "," +
                         kid(obj2, "obj2", 300, 100));
}

TEST(TapToProgress, TapFramePlaysOnOtherFramesStepAndTheLastObjectWins) {
    TapGame g;
    g.place(progressBoard());
    g.listenForWin();
    ASSERT_TRUE(g.start("TapToProgress_Act", 2));
    auto obj1 = g.clip("obj1"), obj2 = g.clip("obj2");
    g.tapAt(140, 140);  // from "tap": plays on to frame 4 and stops there
    g.tapAt(140, 140);  // while it plays a tap does nothing
    EXPECT_EQ(g.started(kRight), 1);
    g.h.tick(4);
    EXPECT_EQ(obj1->currentFrame(), 4);
    EXPECT_FALSE(obj1->isPlaying());
    g.tapAt(340, 140);  // one step per tap, each with the tap sound
    EXPECT_EQ(obj2->currentFrame(), 2);
    EXPECT_EQ(g.started(kRight), 2);
    g.tapAt(340, 140);
    g.tapAt(340, 140);
    g.h.tick();
    EXPECT_EQ(g.started(kFinal), 1);  // obj2 done
    g.tapAt(340, 140);                // done objects take no taps
    EXPECT_EQ(g.started(kRight), 4);
    g.tapAt(140, 140);
    g.h.tick(6);
    // The last done sound is cut by the stop of all sounds: only the praise word follows.
    ASSERT_EQ(g.praiseTimes().size(), 1u);
    EXPECT_EQ(g.started(kFinal), 2);
    EXPECT_TRUE(g.h.soundsPlaying().size() == 1);
    g.h.advance(2300);
    EXPECT_DOUBLE_EQ(g.backAt - g.praiseTimes()[0], 2200);
}

TEST(TapToProgress, NavigationGoesAtTheLastLabelLessOneOverAllObjects) {
    // obj2 (the last object) has two labels: the buttons go at the first
    // "tap"-frame tap, whichever object takes it.
    TapGame g;
    g.place(progressBoard("Grow"));
    ASSERT_TRUE(g.start("TapToProgress_Act", 2));
    EXPECT_TRUE(g.visible("ActSkip"));
    g.tapAt(140, 140);
    EXPECT_FALSE(g.visible("ActSkip"));
    EXPECT_FALSE(g.visible("actHome"));
}

TEST(TapToProgress, StopFrameHoldsItsBottomClipAndAShapeThereIsPassedOver) {
    for (const char* obj2 : {"Steps", "Flat"}) {
        SCOPED_TRACE(obj2);
        TapGame g;
        g.place(progressBoard(obj2));
        ASSERT_TRUE(g.start("TapToProgress_Act", 2));
        g.tapAt(340, 140);
        g.tapAt(340, 140);  // onto the "stop" frame
        auto obj2clip = g.clip("obj2");
        EXPECT_EQ(obj2clip->currentFrame(), 3);
        g.h.tick(12);
        if (std::string(obj2) == "Steps") {
            auto spin = std::dynamic_pointer_cast<rt::MovieClip>(obj2clip->getChildAt(0));
            ASSERT_TRUE(spin);
            EXPECT_EQ(spin->currentFrame(), 5);
            EXPECT_FALSE(spin->isPlaying());
        }
        g.tapAt(340, 140);
        EXPECT_EQ(obj2clip->currentFrame(), 4);
    }
}

TEST(TapToProgress, SkipComesBackWhenTheButtonsWentAndNoObjectCanMoveOn) {
    // obj1 plays from "tap" into a stop action that is no "tap" frame: it can
    // never finish. obj2 (one label "tap" on 1 of 2) hides the buttons at once.
    TapGame g;
    g.place(progressBoard("Short", R"(,
      "Stuck": {"type": "movieclip", "frames": 6, "labels": {"tap": 1}, "stops": [3], "children": [{"symbol": "Box"}]},
      "Short": {"type": "movieclip", "frames": 5, "labels": {"tap": 1, "x": 2}, "children": [{"symbol": "Box"}]})",
                          "Stuck"));
    auto stuck = g.clip("obj1");
    ASSERT_TRUE(g.start("TapToProgress_Act", 2));
    g.tapAt(340, 140);  // obj2's "tap" tap: labels of obj2 (2) less one -> the buttons go
    EXPECT_FALSE(g.visible("ActSkip"));
    g.h.tick(8);  // obj2 is done
    g.tapAt(140, 140);
    g.h.tick(5);  // obj1 stops on frame 3 for good
    EXPECT_EQ(stuck->currentFrame(), 3);
    EXPECT_TRUE(g.visible("ActSkip"));
    EXPECT_FALSE(g.visible("actHome"));
}


// ============================================================ the pair kit

TEST(PairKit, KeysAreComparedWhole) {
    const struct { const char* a; const char* b; bool pair; } cases[] = {
        {"obj1_1", "obj1_2", true},   {"obj1_1", "obj10_1", false}, {"obj10_1", "obj10_2", true},
        {"obj2_1", "obj1_2", false},  {"obj3_1_x", "obj3_2", true},
    };
    for (auto& c : cases) EXPECT_EQ(kit::samePair(c.a, c.b), c.pair) << c.a << " / " << c.b;
    EXPECT_EQ(kit::pairKey("obj12_2"), "obj12");
}

// ====================================================== MatchObjects_Act

// A background at the bottom, pairs obj1 and obj2 (tiles 80 x 80, their
// registration point top-left), the hand markers.
std::string plainPairs() {
    std::string syms = R"(
      "Tile": {"type": "movieclip", "frames": 4, "children": [{"symbol": "Box"}]},
      "Back": {"type": "movieclip", "frames": 1, "children": []})";
    return doc(syms, kid("Back", "bg_obj1_1", 0, 0) + "," + kid("Tile", "obj1_1", 100, 100) + "," +
                         kid("Tile", "obj2_1", 300, 100) + "," + kid("Tile", "obj1_2", 500, 100) + "," +
                         kid("Tile", "obj2_2", 700, 100) + "," + kid("Marker", "_startPt", 900, 700) + "," +
                         kid("Marker", "_endPt", 1000, 700));
}

TEST(MatchObjects, PairsAreFoundWrongPairsTappableAtOnceThenPraiseAndWin) {
    TapGame g;
    g.place(plainPairs());
    g.listenForWin();
    ASSERT_TRUE(g.start("MatchObjects_Act", 2));
    g.tapAt(140, 140);  // obj1_1: selected, the first-tap sound, the hand on its partner
    EXPECT_TRUE(g.clip("obj1_1")->isPlaying());
    EXPECT_EQ(g.started(kRight), 1);
    EXPECT_DOUBLE_EQ(g.handExp->x(), 500);
    EXPECT_DOUBLE_EQ(g.child("_endPt")->x(), 500);
    g.tapAt(140, 140);  // the member already selected takes no taps
    EXPECT_EQ(g.started(kRight), 1);
    g.tapAt(340, 140);  // a wrong pair: both take taps again at once
    EXPECT_EQ(g.started(kWrong), 1);
    EXPECT_EQ(g.clip("obj1_1")->currentFrame(), 1);
    g.tapAt(140, 140);
    g.tapAt(540, 140);  // the pair: hidden, the final sound, the star on obj1_2's centre
    EXPECT_EQ(g.started(kFinal), 1);
    EXPECT_FALSE(g.clip("obj1_1")->visible());
    EXPECT_FALSE(g.clip("obj1_2")->visible());
    EXPECT_TRUE(g.star->visible());
    EXPECT_DOUBLE_EQ(g.tapAnim->x(), 540);
    EXPECT_FALSE(g.handHolder->visible());
    g.tapAt(340, 140);
    g.tapAt(740, 140);  // the last pair: its sound is cut, the praise word plays
    ASSERT_EQ(g.praiseTimes().size(), 1u);
    EXPECT_FALSE(g.visible("ActSkip"));
    g.h.tick();
    for (auto& p : g.h.soundsPlaying()) EXPECT_NE(p, kFinal);
    g.h.advance(1600);
    EXPECT_DOUBLE_EQ(g.backAt - g.praiseTimes()[0], 1500);
}

// ============================================== MatchObjects_ActP / MatchCards_ActP

// Members 80 x 80 around their registration point: frame 1 still (or face
// down), 2 selected (face up), 3 the wrong look holding `_inner` (the symbol
// given); the in-clip stars.
std::string pPairs(const std::string& inner = "Inner", int pairs = 2) {
    std::string syms = R"(
      "Inner": {"type": "movieclip", "frames": 5, "stops": [5], "children": [{"symbol": "Dot"}]},
      "OneFrame": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Dot"}]},
      "StopsShort": {"type": "movieclip", "frames": 5, "stops": [2], "children": [{"symbol": "Dot"}]},
      "Member": {"type": "movieclip", "frames": 3, "stops": "all", "children": [
          {"symbol": "Dot", "to": 2}, {"symbol": ")" + (inner == "none" ? std::string("Inner") : inner) +
                       R"(", "name": "_inner", "from": 3}]},
      "Plain": {"type": "movieclip", "frames": 3, "stops": "all", "children": [{"symbol": "Dot"}]},
      "Star": {"type": "movieclip", "frames": 4, "children": [{"symbol": "Dot"}]})";
    const char* member = inner == "none" ? "Plain" : "Member";
    std::string kids = kid("Star", "starAnim1", 0, 0) + "," + kid("Star", "starAnim2", 0, 0) + "," +
                       kid("Marker", "_startPt", 900, 700) + "," + kid("Marker", "_endPt", 1000, 700);
    int x = 100;
    for (int k = 1; k <= pairs; ++k)
        for (int m = 1; m <= 2; ++m, x += 200)
            kids += "," + kid(member, "obj" + std::to_string(k) + "_" + std::to_string(m), x, 300);
    return doc(syms, kids);
}

// The position shuffle leaves every member where it was authored when the
// random source gives 0.999 at every draw.
void keepPlaces(TapGame& g, int draws) {
    for (int i = 0; i < draws; ++i) g.h.random().push(0.999);
}

TEST(MatchObjectsP, RightPairShrinksUnderTheStarsWrongPairWaitsForInnerThenFinalSound) {
    TapGame g;
    g.files.add("CommonSounds/Shake.mp3");
    g.place(pPairs());
    g.listenForWin();
    keepPlaces(g, 4);
    ASSERT_TRUE(g.start("MatchObjects_ActP", 2));
    EXPECT_FALSE(g.handHolder->mouseEnabled());
    g.tapAt(100, 300);  // obj1_1 selected: frame 2, the shake sound loops
    EXPECT_EQ(g.clip("obj1_1")->currentFrame(), 2);
    EXPECT_EQ(g.started("CommonSounds/Shake.mp3"), 1);
    g.h.advance(2100);
    EXPECT_GE(g.started("CommonSounds/Shake.mp3"), 2);
    g.tapAt(500, 300);  // wrong: both show frame 3 until obj1_1's _inner ends
    EXPECT_EQ(g.started(kWrong), 1);
    EXPECT_EQ(g.clip("obj2_1")->currentFrame(), 3);
    g.tapAt(300, 300);  // no taps during the wrong display
    EXPECT_EQ(g.clip("obj1_2")->currentFrame(), 1);
    g.h.tick(6);
    EXPECT_EQ(g.clip("obj1_1")->currentFrame(), 1);
    EXPECT_EQ(g.clip("obj2_1")->currentFrame(), 1);
    g.tapAt(100, 300);
    g.tapAt(300, 300);  // right: the pair shrinks, the stars play on both
    EXPECT_EQ(g.started(kRight), 1);
    EXPECT_TRUE(g.clip("starAnim1")->visible());
    EXPECT_DOUBLE_EQ(g.clip("starAnim2")->x(), 300);
    g.tapAt(500, 300);  // no taps during the shrink
    EXPECT_EQ(g.clip("obj2_1")->currentFrame(), 1);
    g.h.advance(1100);
    EXPECT_DOUBLE_EQ(g.clip("obj1_2")->scaleX(), 0);
    g.tapAt(100, 300);  // a found member takes no taps
    EXPECT_EQ(g.started(kRight), 1);
    g.tapAt(500, 300);
    const double lastTap = g.now();
    g.tapAt(700, 300);
    EXPECT_FALSE(g.visible("ActSkip"));
    g.h.advance(1100);
    ASSERT_EQ(g.startTimes(kFinal).size(), 1u);
    EXPECT_NEAR(g.startTimes(kFinal)[0] - lastTap, 1000, 41);
    g.h.advance(500);
    EXPECT_EQ(g.backs, 1);
    EXPECT_NEAR(g.backAt - lastTap, 1500, 41);
}

TEST(MatchObjectsP, WrongDisplayWhoseHookNeverFiresStillGivesTheBoardBack) {
    // _inner missing, on its last frame already (one frame), or stopped short.
    for (const char* inner : {"none", "OneFrame", "StopsShort"}) {
        SCOPED_TRACE(inner);
        TapGame g;
        g.files.add("CommonSounds/Shake.mp3");
        g.place(pPairs(inner));
        keepPlaces(g, 4);
        ASSERT_TRUE(g.start("MatchObjects_ActP", 2));
        g.tapAt(100, 300);
        g.tapAt(500, 300);
        g.h.tick(4);
        EXPECT_EQ(g.clip("obj1_1")->currentFrame(), 1);
        g.tapAt(100, 300);
        EXPECT_EQ(g.clip("obj1_1")->currentFrame(), 2) << "the board takes taps again";
    }
}

TEST(MatchObjectsP, FoundMemberAtScaleZeroNeverTakesATapMeantForTheOneBelow) {
    // obj1_1 is raised above obj2_1, which lies on the same spot.
    TapGame g;
    g.files.add("CommonSounds/Shake.mp3");
    g.place(pPairs());
    keepPlaces(g, 4);
    ASSERT_TRUE(g.start("MatchObjects_ActP", 2));
    g.clip("obj2_1")->setPosition(100, 300);
    g.tapAt(100, 300);  // obj1_1, now on top
    g.tapAt(300, 300);
    g.h.advance(1100);
    g.tapAt(100, 300);  // reaches obj2_1 under the shrunk obj1_1
    EXPECT_EQ(g.clip("obj2_1")->currentFrame(), 2);
}

std::string cards(int pairs) { return pPairs("Inner", pairs); }

TEST(MatchCards, PreviewAndFlipTakeNoTapsThenPairsAreFoundAndTheWinFollowsIn1500) {
    TapGame g;
    g.files.add("CommonSounds/flipSound.mp3");
    g.place(cards(2), false);
    g.listenForWin();
    keepPlaces(g, 4);
    ASSERT_TRUE(g.start("MatchCards_ActP", 4));
    auto o11 = g.clip("obj1_1");
    EXPECT_EQ(o11->currentFrame(), 2);  // face up
    EXPECT_FALSE(g.handExp->visible());
    g.tapAt(100, 300);
    EXPECT_EQ(g.started("CommonSounds/flipSound.mp3"), 0);
    g.h.advance(2000);
    EXPECT_EQ(g.started("CommonSounds/flipSound.mp3"), 1);  // the flip
    EXPECT_EQ(o11->currentFrame(), 1);
    g.tapAt(100, 300);  // during the mirror turn
    EXPECT_EQ(o11->currentFrame(), 1);
    g.h.advance(520);
    EXPECT_DOUBLE_EQ(o11->scaleX(), -1);
    EXPECT_TRUE(g.handExp->visible());  // shown on the start point, whatever the host did
    EXPECT_DOUBLE_EQ(g.handExp->x(), 100);
    g.tapAt(100, 300);  // every tap plays the flip sound
    EXPECT_EQ(o11->currentFrame(), 2);
    g.tapAt(500, 300);
    EXPECT_EQ(g.started("CommonSounds/flipSound.mp3"), 3);
    EXPECT_EQ(g.started(kWrong), 1);
    g.h.tick(6);
    EXPECT_EQ(o11->currentFrame(), 1);
    g.tapAt(100, 300);
    g.tapAt(300, 300);
    EXPECT_FALSE(g.handHolder->visible());
    g.h.advance(1100);
    g.tapAt(500, 300);
    const double lastTap = g.now();
    g.tapAt(700, 300);
    EXPECT_FALSE(g.visible("ActSkip"));
    EXPECT_FALSE(g.visible("actHome"));
    g.h.advance(1600);
    EXPECT_EQ(g.backs, 1);
    EXPECT_NEAR(g.backAt - lastTap, 1500, 41);
}

// Cards come in pairs: an odd count is played as the next even one (here
// all four cards), where 1.5 pairs could never be found.
TEST(MatchCards, AnOddCountOfCardsIsPlayedAsWholePairs) {
    TapGame g;
    g.files.add("CommonSounds/flipSound.mp3");
    g.place(cards(2));
    g.listenForWin();
    keepPlaces(g, 4);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(g.start("MatchCards_ActP", 3));  // 1.5 pairs
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ActivityNum 3 is not a multiple of 2 from 2 to 4; playing 4"), std::string::npos) << err;
    g.h.advance(2600);
    for (auto [a, b] : {std::pair{100, 300}, std::pair{500, 700}}) {
        g.tapAt(a, 300);
        g.tapAt(b, 300);
        g.h.advance(1100);
    }
    g.h.advance(3000);
    EXPECT_EQ(g.backs, 1);
}

TEST(MatchCards, SkipDuringThePreviewCancelsTheFlip) {
    TapGame g;
    g.files.add("CommonSounds/flipSound.mp3");
    g.place(cards(2));
    ASSERT_TRUE(g.start("MatchCards_ActP", 4));
    g.h.advance(1000);
    g.freeActivity();
    g.h.advance(3000);
    EXPECT_EQ(g.started("CommonSounds/flipSound.mp3"), 0);
}

// ========================================================= WhackAMole_Act

// Moles 80 x 80 (registration top-left) popping over 6 frames; hit animations
// that stop on their "stop" frame.
// A board may leave one mole out (`missing`), keeping its hit animation.
std::string moles(int n, int missing = 0) {
    std::string syms = R"(
      "Mole": {"type": "movieclip", "frames": 6, "children": [{"symbol": "Box"}]},
      "Whack": {"type": "movieclip", "frames": 6, "labels": {"stop": 4}, "children": [{"symbol": "Box"}]})";
    std::string kids = kid("Marker", "_startPt", 900, 700);
    for (int k = 1; k <= n; ++k) {
        if (k != missing) kids += "," + kid("Mole", "mole" + std::to_string(k), 100 * k, 300);
        kids += "," + kid("Whack", "whack" + std::to_string(k % 10), 100 * k, 500);
    }
    return doc(syms, kids);
}

TEST(WhackAMole, MissedMoleStaysInThePoolAndAHitMoleLeavesIt) {
    TapGame g;
    g.place(moles(2));
    g.listenForWin();
    // Draws, from the last index down: turn 1 keeps [mole1, mole2]; after the
    // miss, turn 2 keeps the order again; then mole2 is drawn.
    // The praise word's draw comes first.
    for (double v : {0.0, 0.999, 0.0, 0.999, 0.0, 0.0, 0.0}) g.h.random().push(v);
    ASSERT_TRUE(g.start("WhackAMole_Act", 2));
    auto m1 = g.clip("mole1"), m2 = g.clip("mole2");
    EXPECT_TRUE(m1->isPlaying());
    EXPECT_DOUBLE_EQ(g.handExp->x(), 100);
    g.tapAt(240, 340);  // mole2 is down: only the hand goes
    EXPECT_FALSE(g.handHolder->visible());
    EXPECT_EQ(g.started(kRight), 0);
    g.h.tick(6);  // mole1 goes down unhit and is drawn again
    EXPECT_TRUE(m1->isPlaying());
    EXPECT_LE(m1->currentFrame(), 3);  // popping again from frame 1
    g.tapAt(140, 340);  // hit: hidden, the whack sound, its hit animation holds on "stop"
    EXPECT_FALSE(m1->visible());
    EXPECT_EQ(g.started(kRight), 1);
    auto w1 = g.clip("whack1");
    EXPECT_TRUE(w1->visible());
    g.h.tick(6);
    EXPECT_EQ(w1->currentFrame(), 4);
    EXPECT_FALSE(w1->isPlaying());
    EXPECT_TRUE(m2->isPlaying());  // the only mole left
    const double lastHit = (g.tapAt(240, 340), g.now());
    EXPECT_FALSE(g.visible("ActSkip"));
    g.h.advance(2500);
    ASSERT_EQ(g.praiseTimes().size(), 1u);
    EXPECT_NEAR(g.praiseTimes()[0] - lastHit, 800, 41);
    EXPECT_NEAR(g.backAt - lastHit, 2400, 41);
}

TEST(WhackAMole, ATenthMoleIsHitEvenThoughItsHitAnimationCannotBeFound) {
    TapGame g;
    g.place(moles(10));
    g.listenForWin();
    g.h.random().push(0.0);  // the praise word
    for (int i = 0; i < 10; ++i) g.h.random().push(0.999);  // mole1 first, then in order
    ASSERT_TRUE(g.start("WhackAMole_Act", 10));
    for (int k = 1; k <= 10; ++k) {
        for (int i = 0; i < 10 - k; ++i) g.h.random().push(0.999);
        g.tapAt(100 * k + 40, 340);
    }
    g.h.advance(2500);
    EXPECT_EQ(g.started(kRight), 10);
    EXPECT_EQ(g.backs, 1);
}

// A board short of a mole says so, and is won once every mole it holds is hit.
TEST(WhackAMole, ABoardMissingAMoleIsWonWhenTheMolesItHoldsAreHit) {
    TapGame g;
    g.place(moles(3, /*missing=*/2));
    g.listenForWin();
    g.h.random().push(0.0);  // the praise word
    for (int i = 0; i < 10; ++i) g.h.random().push(0.999);  // every draw keeps the order
    testing::internal::CaptureStderr();
    ASSERT_TRUE(g.start("WhackAMole_Act", 3));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("mainAct lacks mole2"), std::string::npos) << err;
    g.tapAt(140, 340);  // mole1
    g.tapAt(340, 340);  // mole3, the last on the board
    g.h.advance(2500);
    EXPECT_EQ(g.started(kRight), 2);
    EXPECT_EQ(g.backs, 1);
}

// ========================================================= Ballon_Pop_Act

// Balloons bub1..bub3: a picture (whole, burst, shreds; stops on every
// frame) whose burst frame holds a 5-frame animation; `bg` 800 high at y 200.
std::string balloons() {
    std::string syms = R"(
      "Burst": {"type": "movieclip", "frames": 5, "children": [{"symbol": "Dot"}]},
      "Pic": {"type": "movieclip", "frames": 3, "stops": "all", "children": [
          {"symbol": "Dot", "to": 1}, {"symbol": "Burst", "from": 2, "to": 2}, {"symbol": "Dot", "from": 3, "scale": 0.3}]},
      "Balloon": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Pic"}]},
      "Bg": {"type": "shape", "paths": [{"d": "M0 -400 H1200 V400 H0 Z", "fill": "#ddeeff"}]},
      "BgClip": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Bg"}]})";
    return doc(syms, kid("BgClip", "bg", 0, 200) + "," + kid("Marker", "_startPt", 900, 700) + "," +
                         kid("Balloon", "bub1", 200, 200) + "," + kid("Balloon", "bub2", 400, 200) + "," +
                         kid("Balloon", "bub3", 600, 200));
}

TEST(BallonPop, BalloonsStartBelowAndRiseAtTheirOwnTicks) {
    TapGame g;
    g.place(balloons());
    ASSERT_TRUE(g.start("Ballon_Pop_Act", 99));  // ActivityNum plays no part
    auto b1 = g.clip("bub1"), b2 = g.clip("bub2"), b3 = g.clip("bub3");
    const double below = 800 + 40;
    for (auto& b : {b1, b2, b3}) EXPECT_DOUBLE_EQ(b->y(), below);
    // Balloon i (from 0) starts rising at (i + 1) x 100 ms.
    const std::vector<rt::MovieClipPtr> all{b1, b2, b3};
    for (int i = 0; i < 3; ++i) {
        g.h.advance(i == 0 ? 150 : 100);  // 150, 250, 350 ms
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(all[size_t(j)]->y() < below, j <= i) << "balloon " << j << " at " << g.now() << " ms";
    }
    g.h.advance(1500);
    EXPECT_DOUBLE_EQ(b2->y(), 200);
    EXPECT_LT(b3->y(), below);
}

TEST(BallonPop, PopsBurstToShredsAndTheEndWaitsForTheLastStarThen800And3500) {
    TapGame g;
    g.place(balloons());
    g.listenForWin();
    ASSERT_TRUE(g.start("Ballon_Pop_Act", 1));
    g.h.advance(150);
    // bub1 popped while it rises: it stops where it is and bursts there.
    const double y1 = g.clip("bub1")->y();
    g.tapAt(200, y1);
    EXPECT_EQ(g.started(kRight), 1);
    g.h.advance(500);
    EXPECT_DOUBLE_EQ(g.clip("bub1")->y(), y1);
    auto pic1 = std::dynamic_pointer_cast<rt::MovieClip>(g.clip("bub1")->getChildAt(0));
    EXPECT_EQ(pic1->currentFrame(), 3);  // the shreds
    g.h.advance(2000);  // the others have risen to bg's y
    EXPECT_DOUBLE_EQ(g.clip("bub3")->y(), 200);
    g.tapAt(400, 200);
    g.h.tick(2);
    g.tapAt(600, 200);  // during the star of bub2: it jumps and plays again
    EXPECT_FALSE(g.visible("ActSkip"));
    EXPECT_DOUBLE_EQ(g.tapAnim->x(), 600);
    while (g.star->visible()) {
        g.h.tick();
        ASSERT_LT(g.now(), 6000);
    }
    const double starEnd = g.now();
    g.h.advance(3600);
    ASSERT_EQ(g.praiseTimes().size(), 1u);
    EXPECT_NEAR(g.praiseTimes()[0] - starEnd, 800, 1);
    EXPECT_NEAR(g.backAt - starEnd, 3500, 1);
}

}  // namespace
