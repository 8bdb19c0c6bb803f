// The tap games where the child picks one answer, on small boards written
// here: odd one out (both forms), counting, spot the difference, the two
// finding games and hidden objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/game_fixture.h"

using namespace gametest;

namespace {


// ---------------------------------------------------------------- boards

// A clip file whose mainAct holds `kids` (over `frames` frames), with the
// shared symbols: Sq (60 x 60 shape), Obj (one frame of Sq), Anim (four
// frames of Sq), Marker; `more` adds symbols, each followed by a comma.
std::string boardFile(const std::vector<std::string>& kids, int frames = 1, const std::string& more = "") {
    return activity(more + R"(
    "Sq": {"type": "shape", "paths": [{"d": "M0 0 H60 V60 H0 Z", "fill": "#3366cc"}]},
    "Obj": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}]},
    "Anim": {"type": "movieclip", "frames": 4, "children": [{"symbol": "Sq"}]}, )" + kMarkerSymbols,
                    join(kids), frames);
}

const std::string kStart = kid("Marker", "_startPt", 1200, 760);

// The clock time of each "backFromAct" from now on.
std::vector<double>& backTimes(GameFixture& f) {
    auto v = std::make_shared<std::vector<double>>();
    static std::vector<std::shared_ptr<std::vector<double>>> keep;
    keep.push_back(v);
    f.h.stage().addEventListener("backFromAct", [v, &f](rt::Event&) { v->push_back(f.h.rt().now()); });
    return *v;
}

void pushRandom(GameFixture& f, std::initializer_list<double> v) {
    for (double d : v) f.h.random().push(d);
}

// Runs the clock to just before `t` (the test does not hold yet) and to `t`
// (it holds): a timed step comes exactly then.
void expectStepAt(GameFixture& f, double t, const std::function<bool()>& test) {
    f.h.advance(t - 1 - f.h.rt().now());
    EXPECT_FALSE(test()) << "before " << t;
    f.h.advance(1);
    EXPECT_TRUE(test()) << "at " << t;
}

// Taps the middle of a board child, or of a clip anywhere.
void tapClip(GameFixture& f, const rt::DisplayObject& o) {
    rt::Rect b = o.getBounds(nullptr);
    f.h.tap(b.x + b.width / 2, b.y + b.height / 2);
}

rt::Point stagePos(const rt::DisplayObject& o) {
    return o.parent() ? o.parent()->localToGlobal({o.x(), o.y()}) : rt::Point{o.x(), o.y()};
}

// ================================================================ odd one out

// Sets "set_a", "set_b", "set_c" with `right` and two wrong objects each,
// spread over the board; `final`.
std::string oddBoard(const std::vector<std::string>& setNames = {"set_a", "set_b", "set_c"}) {
    std::string more = R"("Set": {"type": "movieclip", "frames": 1, "children": [)" +
                       join({kid("Obj", "w1", 0, 0), kid("Obj", "right", 100, 0), kid("Obj", "w2", 200, 0)}) + "]},";
    std::vector<std::string> kids = {kStart, kid("Obj", "final", 900, 600)};
    int i = 0;
    for (auto& n : setNames) kids.push_back(kid("Set", n, 100, 100 + 150 * i++));
    return boardFile(kids, 1, more);
}

rt::MovieClipPtr shownSet(GameFixture& f) {
    for (auto& c : f.mainAct->children())
        if (c->name().find("set") != std::string::npos && c->visible()) return std::static_pointer_cast<rt::MovieClip>(c);
    return nullptr;
}

TEST(OddOneOut, RoundsWrongTapsAndTheEnding) {
    GameFixture f;
    f.place(oddBoard());
    pushRandom(f, {0.0, 0.99, 0.0});   // praise "Excellent"; set_c, then set_a
    int& back = f.h.countStageEvent("backFromAct");
    ASSERT_TRUE(f.start("OddOneOut_Act", 2));
    EXPECT_FALSE(f.child("final")->visible());
    auto set = shownSet(f);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->name(), "set_c");
    EXPECT_FALSE(f.clip("set_a")->visible());
    // The hand points at the centre of the answer.
    auto right = set->childAs<rt::MovieClip>("right");
    EXPECT_EQ(f.handExp->x(), 100 + 100 + 30);
    EXPECT_EQ(f.handExp->y(), 400 + 30);

    // A wrong tap: the wrong sound, nothing else.
    f.handExp->setVisible(false);   // (the hand takes touches; it is out of the way here)
    tapClip(f, *set->getChildByName("w1"));
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_TRUE(f.handHolder->visible());
    EXPECT_EQ(shownSet(f), set);
    EXPECT_EQ(f.handExp->x(), 230);

    // A right tap: hand hidden, star on the answer's centre, the next set at once.
    tapClip(f, *right);
    EXPECT_FALSE(f.handHolder->visible());
    EXPECT_TRUE(f.star->visible());
    EXPECT_EQ(f.tapAnim->x(), 230);
    EXPECT_EQ(f.tapAnim->y(), 430);
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_FALSE(set->visible());
    ASSERT_TRUE(shownSet(f));
    EXPECT_EQ(shownSet(f)->name(), "set_a");

    // The second of two rounds wins: the set stays, final shows, buttons go.
    tapClip(f, *shownSet(f)->getChildByName("right"));
    const double t0 = f.h.rt().now();
    EXPECT_TRUE(f.clip("set_a")->visible());
    EXPECT_TRUE(f.child("final")->visible());
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());
    tapClip(f, *f.clip("set_a")->getChildByName("w1"));   // no more taps
    tapClip(f, *f.clip("set_a")->getChildByName("right"));
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_EQ(f.started(kRight), 2);
    expectStepAt(f, t0 + 700, [&] { return f.started(kPraise) == 1; });
    expectStepAt(f, t0 + 2000, [&] { return back == 1; });
    EXPECT_FALSE(f.clip("set_b")->visible());   // fewer rounds than sets: never shown
}

// ActivityNum below 1, not whole or above the sets, and a set whose name has
// no number: the game plays the sets it has and ends when none is left.
TEST(OddOneOut, ActivityNumOutsideTheSetsEndsWhenNoSetIsLeft) {
    struct Case {
        double num;
        int rightTaps;   // right taps that win
    };
    for (Case c : {Case{0, 1}, Case{1.5, 2}, Case{9, 2}}) {
        SCOPED_TRACE(c.num);
        GameFixture f;
        f.place(oddBoard({"set_a", "set", "set_b"}));
        auto& back = backTimes(f);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(f.start("OddOneOut_Act", c.num));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("OddOneOut_Act: mainAct: set is not named set_<n>"), std::string::npos) << err;
        EXPECT_FALSE(f.clip("set")->visible());
        f.handExp->setVisible(false);
        for (int k = 0; k < c.rightTaps; ++k) {
            auto set = shownSet(f);
            ASSERT_TRUE(set) << "round " << k;
            EXPECT_EQ(f.home->visible(), true);
            tapClip(f, *set->getChildByName("right"));
        }
        EXPECT_FALSE(f.home->visible());
        f.h.advance(2000);
        EXPECT_EQ(back.size(), 1u);
    }
}

// ================================================================ odd one out, P form

// Three frames, each with set_<k> holding w1 (rotated), right, w2 and w3 in a
// row; `cross` (four frames) and `final` on every frame.
std::string oddPBoard() {
    std::string more;
    std::vector<std::string> kids = {kStart, kid("Anim", "cross", 0, 0, R"("to": 3)"),
                                     kid("Obj", "final", 900, 600, R"("to": 3)")};
    for (int k = 1; k <= 3; ++k) {
        more += R"("Set)" + std::to_string(k) + R"(": {"type": "movieclip", "frames": 1, "children": [)" +
                join({kid("Obj", "w1", 0, 0, R"("rotation": 20, "alpha": 0.8)"), kid("Obj", "right", 100, 0),
                      kid("Obj", "w2", 200, 0), kid("Obj", "w3", 300, 0)}) +
                "]},";
        kids.push_back(kid("Set" + std::to_string(k), "set_" + std::to_string(k), 100, 300,
                          R"("from": )" + std::to_string(k) + R"(, "to": )" + std::to_string(k)));
    }
    return boardFile(kids, 3, more);
}

struct OddP : ::testing::Test {
    GameFixture f;
    std::vector<double>* back = nullptr;
    void SetUp() override {
        f.place(oddPBoard());
        back = &backTimes(f);
    }
    rt::MovieClipPtr set() { return f.clip("set_" + std::to_string(f.mainAct->currentFrame())); }
    rt::MovieClipPtr obj(const std::string& n) { return set()->childAs<rt::MovieClip>(n); }
};

TEST_F(OddP, RoundsFadeInTradePlacesAndPauseBetween) {
    // Pool shuffle of [1 2 3]: i=2 r=0 -> [3 2 1], i=1 r=1, i=0 -> frame 3. Objects
    // [w1 right w2 w3] shuffled: i=3 r=2 -> [w1 right w3 w2], i=2 r=0 -> [w3 right w1 w2],
    // i=1, i=0: w3 first, so the answer trades places with w3.
    pushRandom(f, {0.0, 0.9, 0.0,   0.6, 0.0, 0.9, 0.0});
    ASSERT_TRUE(f.start("BG_OddOneOut_ActP", 2));
    EXPECT_EQ(f.mainAct->currentFrame(), 3);
    EXPECT_FALSE(f.mainAct->isPlaying());
    EXPECT_EQ(obj("right")->x(), 300);
    EXPECT_EQ(obj("w3")->x(), 100);
    EXPECT_EQ(obj("w2")->x(), 200);
    EXPECT_FALSE(f.handHolder->mouseEnabled());   // taps go through the hand
    rt::Point p = stagePos(*obj("right"));
    EXPECT_EQ(f.handExp->x(), p.x);
    EXPECT_EQ(f.handExp->y(), p.y);
    EXPECT_EQ(obj("w1")->alpha(), 0);

    // No taps while the objects fade in.
    f.h.advance(900);
    tapClip(f, *obj("w2"));
    tapClip(f, *obj("right"));
    EXPECT_EQ(f.started(kWrong) + f.started(kRight), 0);
    f.h.advance(120);
    EXPECT_NEAR(obj("w1")->alpha(), 0.8, 1e-9);   // the authored alpha

    tapClip(f, *obj("right"));
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_EQ(obj("w1")->rotation(), 0);
    EXPECT_FALSE(f.handHolder->visible());
    EXPECT_EQ(f.tapAnim->x(), stagePos(*obj("right")).x);
    // Closed until the next round has faded in.
    tapClip(f, *obj("w2"));
    pushRandom(f, {0.9, 0.0,   0.0, 0.0, 0.0, 0.0});
    f.h.advance(1000);
    EXPECT_EQ(f.mainAct->currentFrame(), 2);   // a won frame never comes again
    tapClip(f, *obj("w2"));
    EXPECT_EQ(f.started(kWrong), 0);
    f.h.advance(1000);
    tapClip(f, *obj("right"));
    const double t0 = f.h.rt().now();
    EXPECT_FALSE(f.skip->visible());
    EXPECT_TRUE(f.child("final")->visible());
    f.h.advance(2100);
    EXPECT_EQ(*back, std::vector<double>{t0 + 2000});
    for (const char* w : {"Excellent", "Awesome", "Amazing", "Fantastic", "Good_Job", "Great_work", "Marvelous"})
        EXPECT_EQ(f.started(std::string("CommonSounds/zz_Games/en/yoWords/") + w + ".mp3"), 0);
}

TEST_F(OddP, TheCrossClosesTheObjectAndARightTapClosesTheRound) {
    pushRandom(f, {0.0, 0.0, 0.0,   0.0, 0.0, 0.0, 0.0});   // frame 1; the answer stays
    ASSERT_TRUE(f.start("BG_OddOneOut_ActP", 3));
    f.h.advance(1040);
    auto cross = f.clip("cross");
    tapClip(f, *obj("w2"));
    EXPECT_EQ(f.started(kWrong), 1);
    EXPECT_TRUE(cross->visible());
    EXPECT_EQ(cross->x(), obj("w2")->x() + set()->x());
    tapClip(f, *obj("w2"));   // closed while the cross plays
    EXPECT_EQ(f.started(kWrong), 1);
    f.h.tick(3);              // the cross's last frame opens the board again
    EXPECT_FALSE(cross->visible());
    EXPECT_EQ(cross->currentFrame(), 1);
    tapClip(f, *obj("w2"));
    EXPECT_EQ(f.started(kWrong), 2);

    // A right tap while the cross plays counts once, and the cross's end
    // gives no taps back during the pause.
    tapClip(f, *obj("right"));
    tapClip(f, *obj("right"));
    EXPECT_EQ(f.started(kRight), 1);
    f.h.tick(5);
    tapClip(f, *obj("w3"));
    tapClip(f, *obj("right"));
    EXPECT_EQ(f.started(kWrong), 2);
    EXPECT_EQ(f.started(kRight), 1);
}

// ================================================================ counting

// Boards set_<b> each with the answers obj_<n> for the given numbers (in a
// row, 100 apart); set_a's obj_5 holds a small clip `deco` in its corner and
// set_a also holds obj_05. Displays display_<n>.
std::string countBoard(const std::vector<std::string>& boards, const std::vector<int>& numbers) {
    std::string more = R"("Small": {"type": "shape", "paths": [{"d": "M0 0 H20 V20 H0 Z", "fill": "#cc3333"}]},
    "Deco": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Small"}]},
    "Five": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}, )" +
                       kid("Deco", "deco", 40, 40) + "]},";
    std::vector<std::string> kids = {kStart};
    int row = 0;
    for (auto& b : boards) {
        std::vector<std::string> answers;
        int i = 0;
        for (int n : numbers) {
            const bool inner = b == "a" && n == 5;
            answers.push_back(kid(inner ? "Five" : "Obj", "obj_" + std::to_string(n), 100.0 * i++, 0));
        }
        if (b == "a") answers.push_back(kid("Obj", "obj_05", 100.0 * i, 0));
        more += R"("Board_)" + b + R"(": {"type": "movieclip", "frames": 1, "children": [)" + join(answers) + "]},";
        kids.push_back(kid("Board_" + b, "set_" + b, 100, 300));
        ++row;
    }
    for (int n : numbers) kids.push_back(kid("Obj", "display_" + std::to_string(n), 900, 100));
    return boardFile(kids, 1, more);
}

rt::MovieClipPtr shownWith(GameFixture& f, const std::string& text) {
    for (auto& c : f.mainAct->children())
        if (c->name().find(text) != std::string::npos && c->visible()) return std::static_pointer_cast<rt::MovieClip>(c);
    return nullptr;
}

TEST(Counting, TheNumberOfTheClipHitMustEqualTheDisplayAsText) {
    GameFixture f;
    f.place(countBoard({"a", "b"}, {3, 5}));
    pushRandom(f, {0.0, 0.0, 0.9});   // praise; board set_a, display display_5
    ASSERT_TRUE(f.start("CountObjects_Act", 2));
    auto board = shownWith(f, "set"), display = shownWith(f, "display");
    ASSERT_TRUE(board && display);
    EXPECT_EQ(board->name(), "set_a");
    EXPECT_EQ(display->name(), "display_5");
    EXPECT_FALSE(f.clip("set_b")->visible());
    EXPECT_FALSE(f.clip("display_3")->visible());
    auto five = board->childAs<rt::MovieClip>("obj_5");
    // The hand points at the centre of the answer for the display.
    EXPECT_EQ(f.handExp->x(), 100 + 100 + 30);
    f.handExp->setVisible(false);

    struct Tap {
        const char* what;
        rt::Point at;
        bool right;
    };
    const Tap taps[] = {
        {"obj_05: a leading zero makes another text", {100 + 200 + 30, 330}, false},
        {"obj_3", {130, 330}, false},
        {"deco inside obj_5: the hit clip's name is read, not the handler's", {200 + 50, 300 + 50}, false},
        {"obj_5", {200 + 10, 300 + 10}, true},
    };
    int wrong = 0;
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.what);
        f.h.tap(t.at.x, t.at.y);
        EXPECT_FALSE(f.handHolder->visible());   // any tap on an answer hides the hand
        if (!t.right) {
            EXPECT_EQ(f.started(kWrong), ++wrong);
        }
    }
    EXPECT_EQ(f.started("CommonSounds/zz_Games/Five.mp3"), 1);
    EXPECT_EQ(f.started(kRight), 0);
    EXPECT_FALSE(board->visible());
    EXPECT_FALSE(display->visible());
    EXPECT_TRUE(f.star->visible());
    EXPECT_EQ(f.tapAnim->x(), 100 + 100 + 30);   // the centre of the answer tapped

    // The next round at once, from what is left: set_b with display_3.
    EXPECT_EQ(shownWith(f, "set")->name(), "set_b");
    EXPECT_EQ(shownWith(f, "display")->name(), "display_3");
    tapClip(f, *f.clip("set_b")->getChildByName("obj_3"));
    const double t0 = f.h.rt().now();
    EXPECT_EQ(f.started("CommonSounds/zz_Games/Three.mp3"), 1);
    EXPECT_FALSE(f.home->visible());
    int& back = f.h.countStageEvent("backFromAct");
    expectStepAt(f, t0 + 1000, [&] { return f.started(kPraise) == 1; });
    expectStepAt(f, t0 + 2500, [&] { return back == 1; });
}

// Seeded draws: a board or display never comes twice, and they are drawn
// apart; with ActivityNum above what the board holds, the game ends when
// no board is left.
TEST(Counting, DrawsNeverRepeatAndTheGameEndsWhenNoneIsLeft) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        GameFixture f;
        f.h.rt().setRandom(std::make_unique<rt::SeededRandom>(seed));
        f.place(countBoard({"a", "b", "c"}, {1, 2, 3}));
        auto& back = backTimes(f);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(f.start("CountObjects_Act", 5));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("ActivityNum 5 is not a whole number from 1 to 3"),
                  std::string::npos);
        std::set<std::string> boards, displays;
        f.handExp->setVisible(false);
        for (int k = 0; k < 3; ++k) {
            auto board = shownWith(f, "set"), display = shownWith(f, "display");
            ASSERT_TRUE(board && display) << "round " << k;
            boards.insert(board->name());
            displays.insert(display->name());
            const std::string n = display->name().substr(8);
            rt::Rect r = board->getChildByName("obj_" + n)->getBounds(nullptr);
            f.h.tap(r.x + 5, r.y + 5);
        }
        EXPECT_EQ(boards.size(), 3u);
        EXPECT_EQ(displays.size(), 3u);
        f.h.advance(2500);
        EXPECT_EQ(back.size(), 1u);
    }
}

// ================================================================ spot the difference

// Pairs opt<i> (left) and ans<i> (right, two frames), the score with its
// text field, the two stars (four frames), the hand marker.
std::string spotBoard(int pairs) {
    std::string more = R"("Two": {"type": "movieclip", "frames": 2, "children": [{"symbol": "Sq"}]},
    "Txt": {"type": "text", "box": [-80, 0, 80, 30], "text": "", "size": 20},
    "Score": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}, {"symbol": "Txt", "name": "txt"}]},)";
    std::vector<std::string> kids = {kStart, kid("Score", "score", 600, 20), kid("Anim", "starAnim1", 0, 0),
                                     kid("Anim", "starAnim2", 0, 0)};
    for (int i = 0; i < pairs; ++i) {
        kids.push_back(kid("Obj", "opt" + std::to_string(i), 100, 100 + 120 * i));
        kids.push_back(kid("Two", "ans" + std::to_string(i), 700, 100 + 120 * i));
    }
    return boardFile(kids, 1, more);
}

struct SpotGame {
    GameFixture f;
    std::vector<double>* back = nullptr;
    void start(int pairs, double num) {
        f.place(spotBoard(pairs));
        back = &backTimes(f);
        ASSERT_TRUE(f.start("spotTheDifference", num));
    }
    std::string score() { return f.clip("score")->childAs<rt::TextField>("txt")->text(); }
    rt::MovieClipPtr opt(int i) { return f.clip("opt" + std::to_string(i)); }
    rt::MovieClipPtr ans(int i) { return f.clip("ans" + std::to_string(i)); }
};

TEST(Spot, ScoreStarsAndPairs) {
    SpotGame g;
    auto& f = g.f;
    auto score = [&] { return g.score(); };
    auto opt = [&](int i) { return g.opt(i); };
    auto ans = [&](int i) { return g.ans(i); };
    auto& back = g.back;
    g.start(3, 3);
    EXPECT_EQ(score(), "0 / 3");
    auto sc = f.clip("score");
    EXPECT_NEAR(sc->height(), 0.05 * 800, 1e-6);
    EXPECT_NEAR(sc->x(), 0.96 * 1280, 1e-6);
    EXPECT_NEAR(sc->y(), 0.02 * 800, 1e-6);
    EXPECT_EQ(opt(1)->currentFrame(), 1);
    EXPECT_EQ(ans(1)->currentFrame(), 2);
    EXPECT_EQ(f.handExp->x(), 100);   // on the first difference
    EXPECT_EQ(f.handExp->y(), 100);
    EXPECT_FALSE(f.handHolder->mouseEnabled());
    auto s1 = f.clip("starAnim1"), s2 = f.clip("starAnim2");
    EXPECT_NEAR(s1->height(), 0.08 * 800, 1e-6);
    EXPECT_FALSE(s1->visible());

    // Either clip of a pair finds it; the tapped one gets starAnim1.
    tapClip(f, *ans(1));
    EXPECT_EQ(score(), "1  / 3");
    EXPECT_EQ(ans(1)->currentFrame(), 1);
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_FALSE(f.handExp->visible());
    EXPECT_TRUE(f.handHolder->visible());
    EXPECT_TRUE(s1->visible() && s2->visible());
    EXPECT_EQ(s1->x(), 700);
    EXPECT_EQ(s1->y(), 220);
    EXPECT_EQ(s2->x(), 100);
    // A found pair takes no more taps.
    tapClip(f, *opt(1));
    EXPECT_EQ(score(), "1  / 3");
    EXPECT_EQ(f.started(kRight), 1);
    tapClip(f, *opt(0));
    EXPECT_EQ(score(), "2  / 3");
    EXPECT_EQ(s1->x(), 100);
    f.h.tick(6);
    EXPECT_FALSE(s1->visible() || s2->visible());
    EXPECT_EQ(back->size(), 0u);
}

// The win comes when the stars of the find that reaches ActivityNum end;
// a find made before they end does not push the count past the win. With
// ActivityNum above the pairs, the game is won when all are found.
TEST(Spot, WonOnceWhenTheLastStarsEnd) {
    struct Case {
        int pairs;
        double num;
        const char* text;   // the score after the last find
    };
    for (Case c : {Case{3, 3, "3  / 3"}, Case{3, 2, "3  / 2"}, Case{2, 5, "2  / 2"}}) {
        SCOPED_TRACE(c.num);
        SpotGame g;
        auto& f = g.f;
        testing::internal::CaptureStderr();
        g.start(c.pairs, c.num);
        testing::internal::GetCapturedStderr();
        auto& back = g.back;
        for (int i = 0; i < c.pairs; ++i) {
            tapClip(f, *g.opt(i));
            f.h.tick(1);
        }
        EXPECT_EQ(g.score(), c.text);
        auto ch = f.h.sound().playing();
        EXPECT_FALSE(ch.empty());   // the last find sound still plays
        EXPECT_EQ(back->size(), 0u);
        f.h.tick(2);                // the last find's stars reach their last frame
        EXPECT_EQ(back->size(), 1u);
        EXPECT_FALSE(f.skip->visible());
        EXPECT_TRUE(f.h.soundsPlaying().empty());   // cut by the stop of all sounds
        f.h.tick(20);
        EXPECT_EQ(back->size(), 1u);
    }
}

// ================================================================ finding the asked object

struct FindBoard {
    bool focus = false, popup = false;
    bool toPlay = false;   // objects for FindObjToPlay_Act: obj1 plain, obj2 "PS_Bell.mp3", obj3 plain, obj4 "idle"
};

// objScreen (four frames), carrier (five), obj1..obj4 in a row at y = 300
// and a decoy obj9; for FindGivenObject_Act obj1 shows "PS_Apple" on its
// frame 1; optionally the focus marker and the popup (four frames).
std::string findBoard(const FindBoard& b) {
    std::string more = R"("Two": {"type": "movieclip", "frames": 2, "children": [{"symbol": "Sq"}]},
    "Steps": {"type": "movieclip", "frames": 5, "children": [{"symbol": "Sq"}]},
    "Apple": {"type": "movieclip", "frames": 1, "labels": {"PS_Apple": 1}, "children": [{"symbol": "Sq"}]},
    "Bell": {"type": "movieclip", "frames": 5, "labels": {"PS_Bell.mp3": 2}, "children": [{"symbol": "Sq"}]},
    "Idle": {"type": "movieclip", "frames": 4, "labels": {"idle": 2}, "children": [{"symbol": "Sq"}]},)";
    std::vector<std::string> kids = {kStart, kid("Anim", "objScreen", 900, 50), kid("Steps", "carrier", 900, 650)};
    const char* syms[] = {b.toPlay ? "Anim" : "Apple", b.toPlay ? "Bell" : "Obj", b.toPlay ? "Anim" : "Obj",
                          b.toPlay ? "Idle" : "Obj"};
    for (int k = 1; k <= 4; ++k) kids.push_back(kid(syms[k - 1], "obj" + std::to_string(k), 100.0 * k, 300));
    kids.push_back(kid("Obj", "obj9", 600, 500));
    if (b.focus) {
        kids.push_back(kid("Two", "focusObj_stop", 0, 600));
        kids.push_back(kid("Anim", "focusObj_play", 100, 600));
    }
    if (b.popup) kids.push_back(kid("Anim", "popup", 900, 300));
    return boardFile(kids, 1, more);
}

struct FindGame {
    GameFixture f;
    std::vector<double>* back = nullptr;
    void start(const FindBoard& b, const char* cls, double num) {
        f.place(findBoard(b));
        back = &backTimes(f);
        f.h.random().push(0.0);   // praise "Excellent"
        ASSERT_TRUE(f.start(cls, num));
        f.handExp->setVisible(false);
    }
    rt::MovieClipPtr c(const std::string& n) { return f.clip(n); }
    int asked() { return c("objScreen")->currentFrame(); }
    void tap(const std::string& n) { tapClip(f, *c(n)); }
};

TEST(FindGiven, FindsAdvanceAtOnceLabelsReplaceAndTheWinCutsTheFindSound) {
    FindGame g;
    auto& f = g.f;
    g.start({}, "FindGivenObject_Act", 3);
    EXPECT_EQ(g.asked(), 1);
    EXPECT_EQ(g.c("carrier")->currentFrame(), 1);

    g.tap("obj2");        // not the asked object
    g.tap("objScreen");   // objScreen takes taps: a wrong one
    EXPECT_EQ(f.started(kWrong), 2);
    EXPECT_FALSE(f.handHolder->visible());
    EXPECT_EQ(g.asked(), 1);

    g.tap("obj1");   // its frame's "PS_Apple" becomes the find sound
    EXPECT_EQ(f.started("CommonSounds/Apple.mp3"), 1);
    EXPECT_EQ(f.started(kRight), 0);
    EXPECT_FALSE(g.c("obj1")->visible());
    EXPECT_EQ(g.asked(), 2);   // at once, without the focus marker
    EXPECT_EQ(g.c("carrier")->currentFrame(), 2);
    EXPECT_EQ(f.tapAnim->x(), 100 + 30);
    g.tap("obj2");   // no label: the last label's sound plays again
    EXPECT_EQ(f.started("CommonSounds/Apple.mp3"), 2);
    EXPECT_EQ(g.asked(), 3);

    g.tap("obj3");
    const double t0 = f.h.rt().now();
    EXPECT_TRUE(f.h.soundsPlaying() == std::vector<std::string>{kPraise});   // the find sound is cut
    EXPECT_FALSE(g.c("objScreen")->visible());
    EXPECT_FALSE(f.home->visible());
    g.tap("obj9");   // a decoy after the win does nothing
    g.tap("obj4");
    EXPECT_EQ(f.started(kWrong), 2);
    expectStepAt(f, t0 + 1500, [&] { return g.back->size() == 1; });
}

TEST(FindGiven, TheFocusMarkerConfirmsEachTapFor500Ms) {
    FindGame g;
    auto& f = g.f;
    g.start({.focus = true}, "FindGivenObject_Act", 3);
    auto stop = g.c("focusObj_stop"), play = g.c("focusObj_play");
    EXPECT_FALSE(stop->visible());
    EXPECT_TRUE(play->visible());

    g.tap("obj1");
    double t = f.h.rt().now();
    EXPECT_TRUE(stop->visible());
    EXPECT_EQ(stop->currentFrame(), 1);
    EXPECT_EQ(stop->x(), 100);
    EXPECT_FALSE(play->visible());
    expectStepAt(f, t + 500, [&] { return g.asked() == 2 && !stop->visible() && play->visible(); });

    // A wrong tap's step that comes after a later find makes that find's
    // advance; the find's own step then only resets the marker.
    g.tap("obj9");
    t = f.h.rt().now();
    EXPECT_EQ(stop->currentFrame(), 2);
    EXPECT_EQ(stop->x(), 600);
    f.h.advance(200);
    g.tap("obj2");
    EXPECT_EQ(g.asked(), 2);
    expectStepAt(f, t + 500, [&] { return g.asked() == 3 && play->visible(); });
    f.h.advance(400);
    EXPECT_EQ(g.asked(), 3);   // once per find
    EXPECT_EQ(f.started(kWrong), 1);

    // The winning tap's own step shows nothing again.
    g.tap("obj3");
    EXPECT_FALSE(stop->visible() || play->visible());
    f.h.advance(600);
    EXPECT_FALSE(stop->visible() || play->visible());
    EXPECT_EQ(g.back->size(), 0u);
}

// Every tap with the focus marker has its own 500 ms step; none of them
// runs once the game is torn down.
TEST(FindGiven, EveryPendingConfirmStepEndsWithTheGame) {
    FindGame g;
    auto& f = g.f;
    g.start({.focus = true}, "FindGivenObject_Act", 2);
    auto stop = g.c("focusObj_stop"), play = g.c("focusObj_play");
    g.tap("obj1");
    f.h.advance(100);
    g.tap("obj9");
    f.h.advance(100);
    g.tap("obj3");
    f.freeActivity(false, false);
    f.h.advance(1000);
    EXPECT_EQ(g.asked(), 1);
    EXPECT_TRUE(stop->visible());
    EXPECT_FALSE(play->visible());
}

TEST(FindGiven, ThePopupAnnouncesEachObject) {
    FindGame g;
    auto& f = g.f;
    g.start({.popup = true}, "FindGivenObject_Act", 3);
    auto popup = g.c("popup"), screen = g.c("objScreen");
    EXPECT_FALSE(screen->visible());
    EXPECT_TRUE(popup->isPlaying());
    g.tap("obj1");   // taps are judged while the popup plays
    EXPECT_EQ(g.asked(), 2);
    f.h.tick(4);
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(popup->currentFrame(), 1);
    EXPECT_TRUE(screen->visible());
    g.tap("obj2");
    EXPECT_FALSE(screen->visible());
    EXPECT_TRUE(popup->visible() && popup->isPlaying());
    f.h.tick(4);
    EXPECT_TRUE(screen->visible());
    g.tap("obj3");   // the winning find hides both
    EXPECT_FALSE(screen->visible() || popup->visible());
}

TEST(FindToPlay, FoundObjectsPlayOnceAndTheNextWaitsForTheStar) {
    FindGame g;
    auto& f = g.f;
    g.start({.toPlay = true}, "FindObjToPlay_Act", 4);
    auto o1 = g.c("obj1");
    g.tap("obj1");
    EXPECT_EQ(f.started(kRight), 1);   // no frame labels: the find sound
    EXPECT_TRUE(o1->visible());
    EXPECT_EQ(g.asked(), 2);
    g.tap("obj2");   // the asked object waits for the star: nothing at all
    EXPECT_EQ(f.started(kWrong), 0);
    EXPECT_EQ(g.asked(), 2);   // not taken as a find either
    EXPECT_EQ(g.c("obj2")->currentFrame(), 1);
    EXPECT_FALSE(g.c("obj2")->isPlaying());
    f.h.tick(4);
    EXPECT_EQ(o1->currentFrame(), 4);
    EXPECT_FALSE(o1->isPlaying());
    g.tap("obj1");   // a found object takes no more taps
    EXPECT_EQ(f.started(kWrong) + f.started(kRight), 1);

    // obj2 has labels: no find sound; passing its "PS_Bell.mp3" frame starts
    // that sound, which becomes the find sound.
    f.h.tick(2);
    g.tap("obj2");
    EXPECT_EQ(f.started(kRight), 1);
    f.h.tick(2);
    EXPECT_EQ(f.started("CommonSounds/Bell.mp3"), 1);
    f.h.tick(8);
    g.tap("obj3");
    EXPECT_EQ(f.started("CommonSounds/Bell.mp3"), 2);
    f.h.tick(8);
    g.tap("obj4");   // labels without "PS_": found in silence
    const double t0 = f.h.rt().now();
    EXPECT_EQ(f.started("CommonSounds/Bell.mp3"), 2);
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_FALSE(f.skip->visible());
    EXPECT_FALSE(f.h.soundsPlaying().empty());   // no sound is stopped at the win
    expectStepAt(f, t0 + 1200, [&] { return f.started(kPraise) == 1; });
    expectStepAt(f, t0 + 2600, [&] { return g.back->size() == 1; });
}

TEST(FindToPlay, TheFocusPointerReturnsAfterTheStarOr800MsAfterAWrongTap) {
    FindGame g;
    auto& f = g.f;
    g.start({.focus = true, .toPlay = true}, "FindObjToPlay_Act", 4);
    auto stop = g.c("focusObj_stop"), play = g.c("focusObj_play");
    g.tap("obj3");
    const double t = f.h.rt().now();
    EXPECT_EQ(stop->currentFrame(), 2);
    expectStepAt(f, t + 800, [&] { return play->visible() && !stop->visible(); });
    EXPECT_TRUE(play->isPlaying());

    g.tap("obj1");
    EXPECT_TRUE(stop->visible());
    EXPECT_FALSE(play->visible());
    for (int i = 0; i < 10 && f.star->visible(); ++i) f.h.tick();
    EXPECT_TRUE(play->visible());
    EXPECT_FALSE(stop->visible());

    // A pending 800 ms step ends with the game.
    g.tap("obj4");
    f.freeActivity(false, false);
    f.h.advance(1000);
    EXPECT_TRUE(stop->visible());
    EXPECT_FALSE(play->visible());
}

// ================================================================ hidden objects

// Targets Target_obj1..Target_obj<L> along y = 200, slots option1..option<S>
// along y = 600 (frame 1 empty, frame k + 1 labelled obj<k>); each has a
// `check` on all its frames.
std::string hiddenBoard(int L, int S) {
    std::string labels;
    for (int k = 1; k <= L; ++k) labels += (k > 1 ? ", " : "") + std::string(R"(")") + "obj" + std::to_string(k) + R"(": )" + std::to_string(k + 1);
    std::string more = R"("Tgt": {"type": "movieclip", "frames": 1, "children": [{"symbol": "Sq"}, )" +
                       kid("Obj", "check", 20, 20) + R"(]},
    "Slot": {"type": "movieclip", "frames": )" + std::to_string(L + 1) + R"(, "labels": {)" + labels +
                       R"(}, "children": [{"symbol": "Sq"}, )" + kid("Obj", "check", 20, 20, R"("to": )" + std::to_string(L + 1)) + "]},";
    std::vector<std::string> kids = {kStart};
    for (int k = 1; k <= L; ++k) kids.push_back(kid("Tgt", "Target_obj" + std::to_string(k), 100.0 * k, 200));
    for (int i = 1; i <= S; ++i) kids.push_back(kid("Slot", "option" + std::to_string(i), 100.0 * i, 600));
    return boardFile(kids, 1, more);
}

bool checkShown(const rt::MovieClipPtr& c) { return c->getChildByName("check")->visible(); }

TEST(Hidden, ListedTargetsTickTheirSlots) {
    GameFixture f;
    f.place(hiddenBoard(4, 3));
    // [1 2 3 4]: i=3 r=1 -> [1 4 3 2]; i=2 r=2; i=1 r=0 -> [4 1 3 2]; i=0: listed 4, 1, 3.
    pushRandom(f, {0.3, 0.9, 0.0, 0.0});
    auto& back = backTimes(f);
    ASSERT_TRUE(f.start("HiddenObjectK", 3));
    auto slot = [&](int i) { return f.clip("option" + std::to_string(i)); };
    auto target = [&](int k) { return f.clip("Target_obj" + std::to_string(k)); };
    EXPECT_EQ(slot(1)->currentFrameLabel(), "obj4");
    EXPECT_EQ(slot(2)->currentFrameLabel(), "obj1");
    EXPECT_EQ(slot(3)->currentFrameLabel(), "obj3");
    EXPECT_FALSE(slot(1)->isPlaying());
    EXPECT_FALSE(checkShown(slot(1)) || checkShown(target(4)));
    EXPECT_EQ(f.handExp->x(), 400);   // on the first listed object's target
    EXPECT_EQ(f.handExp->y(), 200);
    EXPECT_FALSE(f.hand->mouseEnabled());
    EXPECT_EQ(f.tapAnim->height(), 0.1 * 800);
    f.handExp->setVisible(true);

    tapClip(f, *target(2));   // not listed: only the hand goes
    EXPECT_FALSE(f.hand->visible());
    EXPECT_EQ(f.started(kRight), 0);
    EXPECT_FALSE(checkShown(target(2)));

    tapClip(f, *target(1));
    EXPECT_EQ(f.started(kRight), 1);
    EXPECT_TRUE(checkShown(target(1)) && checkShown(slot(2)));
    EXPECT_FALSE(checkShown(slot(1)));
    EXPECT_TRUE(f.star->visible());
    EXPECT_EQ(f.tapAnim->x(), 100);   // the target's registration point
    tapClip(f, *target(1));           // found: takes no more taps
    EXPECT_EQ(f.started(kRight), 1);
    tapClip(f, *target(4));           // two finds in a row: the star moves on
    EXPECT_EQ(f.tapAnim->x(), 400);
    f.h.tick(7);
    EXPECT_FALSE(f.star->visible());

    tapClip(f, *target(3));
    const double t0 = f.h.rt().now();
    EXPECT_FALSE(f.home->visible());
    expectStepAt(f, t0 + 1000, [&] { return f.started(kFinal) == 1; });
    expectStepAt(f, t0 + 2000, [&] { return back.size() == 1; });
}

// ActivityNum different objects in the order drawn, never a repeat, with
// slots left over empty; an ActivityNum above the targets or slots never
// makes the draw run on.
TEST(Hidden, DrawsAreDistinctAndCappedByTargetsAndSlots) {
    struct Case {
        int L, S;
        double num;
        int listed;
    };
    for (Case c : {Case{5, 4, 2, 2}, Case{5, 4, 4, 4}, Case{3, 5, 9, 3}, Case{5, 2, 9, 2}}) {
        for (uint64_t seed : {1u, 7u, 42u}) {
            SCOPED_TRACE(std::to_string(c.num) + " of " + std::to_string(c.L) + ", seed " + std::to_string(seed));
            GameFixture f;
            f.h.rt().setRandom(std::make_unique<rt::SeededRandom>(seed));
            f.place(hiddenBoard(c.L, c.S));
            testing::internal::CaptureStderr();
            ASSERT_TRUE(f.start("HiddenObjectK", c.num));
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(err.find("ActivityNum") != std::string::npos, c.num > std::min(c.L, c.S)) << err;
            std::set<std::string> labels;
            for (int i = 1; i <= c.S; ++i) {
                std::string l = f.clip("option" + std::to_string(i))->currentFrameLabel();
                if (i <= c.listed) labels.insert(l);
                else EXPECT_EQ(f.clip("option" + std::to_string(i))->currentFrame(), 1);
            }
            EXPECT_EQ(int(labels.size()), c.listed);
            EXPECT_FALSE(labels.count(""));
            // Every listed object found wins.
            auto& back = backTimes(f);
            for (auto& l : labels) tapClip(f, *f.clip("Target_" + l));
            f.h.advance(2000);
            EXPECT_EQ(back.size(), 1u);
        }
    }
}

}  // namespace
