// The activity kit: screen metrics and scaling, spoken sounds, shuffles,
// star burst, hand hint, and the game scope that ends what a game started.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/drag.h"
#include "kit/end.h"
#include "kit/hand.h"
#include "kit/metrics.h"
#include "kit/scope.h"
#include "kit/shuffle.h"
#include "kit/sounds.h"
#include "kit/star.h"
#include "tests/game_fixture.h"

using namespace gametest;

namespace {

// ---------------------------------------------------------------- screen metrics

class FakeImmersive : public rt::ImmersiveExtension {
public:
    // Both flags start true, so a fake with no set-up stands for a device that supports
    // everything. The test copies the row's values over them before the code under test asks.
    bool supported = true, immersiveSupported = true;
    double w = 0, h = 0;
    // Counters, not flags: a second call to hide the bars would show as 2 and fail the comparison
    // with 1.
    int barsHidden = 0, immersiveOn = 0;
    bool isSupported() override { return supported; }
    void hideSystemBars() override { ++barsHidden; }
    bool isImmersiveModeSupported() override { return immersiveSupported; }
    double immersiveWidth() override { return w; }
    double immersiveHeight() override { return h; }
    // Adding the bool counts only the calls that turn the mode on; a call with false adds 0 and
    // leaves no trace.
    void setImmersiveMode(bool on) override { immersiveOn += on; }
};

// One row of the table: the device, the stage and the extension that go in, then the size, display
// state and extension calls expected out.
struct MetricsCase {
    const char* what;
    rt::OsKind os;
    kit::MetricsForm form;
    // Desktop rows give a real stage size and a 1 x 1 resolution; the iOS and Android rows give a
    // 10 x 10 stage and a real resolution. Reading the wrong source therefore yields a size that
    // cannot match.
    int stageW, stageH, resX, resY;
    // The stood-in extension: absent, or supported / immersive-supported with a size.
    bool ext, supported, immersiveSupported;
    // Copied to the fake only when ext is true; rows without the extension leave them at 0.
    double extW, extH;
    // Expected size, always landscape: W is the longer side, or equal to H on the square stage.
    double W, H;
    const char* displayState;
    // Compared only in rows that have an extension, since the counters live in the fake.
    int barsHidden, immersiveOn;
};

// Checks where the size comes from and that it is turned to landscape, along with the full-screen
// route taken. On Android the extension's size counts only in the Immersive form with both support
// flags true; otherwise the screen resolution is used.
TEST(KitMetrics, DisplaySettingsByOsAndForm) {
    using rt::OsKind;
    using F = kit::MetricsForm;
    // In "Android immersive, portrait size" the extension reports 1100 x 2000 and the result is
    // 2000 x 1100, so its size is turned as well. With immersive mode unsupported the bars are
    // still hidden once, but the size falls back to 1280 x 720. Without a usable extension the
    // Immersive form asks for "fullScreenInteractive" instead.
    const MetricsCase cases[] = {
        {"desktop portrait stage", OsKind::Other, F::Resolution, 600, 800, 1, 1, false, 0, 0, 0, 0, 800, 600, "normal", 0, 0},
        {"desktop square stage", OsKind::Other, F::Immersive, 700, 700, 1, 1, false, 0, 0, 0, 0, 700, 700, "normal", 0, 0},
        {"iOS portrait resolution", OsKind::IOS, F::Resolution, 10, 10, 768, 1024, false, 0, 0, 0, 0, 1024, 768, "normal", 0, 0},
        {"iOS landscape resolution", OsKind::IOS, F::Immersive, 10, 10, 1024, 768, false, 0, 0, 0, 0, 1024, 768, "normal", 0, 0},
        {"Android resolution form, portrait", OsKind::Android, F::Resolution, 10, 10, 1080, 1920, true, 1, 1, 2000, 1100, 1920, 1080, "normal", 0, 0},
        {"Android immersive", OsKind::Android, F::Immersive, 10, 10, 1080, 1920, true, 1, 1, 2000, 1100, 2000, 1100, "normal", 1, 1},
        {"Android immersive, portrait size", OsKind::Android, F::Immersive, 10, 10, 1080, 1920, true, 1, 1, 1100, 2000, 2000, 1100, "normal", 1, 1},
        {"Android immersive mode unsupported", OsKind::Android, F::Immersive, 10, 10, 1280, 720, true, 1, 0, 2000, 1100, 1280, 720, "normal", 1, 0},
        {"Android extension unsupported", OsKind::Android, F::Immersive, 10, 10, 720, 1280, true, 0, 0, 2000, 1100, 1280, 720, "fullScreenInteractive", 0, 0},
        {"Android without the extension", OsKind::Android, F::Immersive, 10, 10, 1280, 720, false, 0, 0, 0, 0, 1280, 720, "fullScreenInteractive", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new harness for each row, so that a display state or an extension set by one row
        // cannot leak into the next.
        harness::Harness h;
        h.stage().setStageSize(c.stageW, c.stageH);
        auto& dev = h.rt().device();
        dev.os = c.os;
        dev.screenResolutionX = c.resX;
        dev.screenResolutionY = c.resY;
        // Kept under its concrete type so that the counters can be read after the call. It stays
        // null in rows without the extension, and the checks at the end skip it then.
        std::shared_ptr<FakeImmersive> ext;
        if (c.ext) {
            ext = std::make_shared<FakeImmersive>();
            ext->supported = c.supported;
            ext->immersiveSupported = c.immersiveSupported;
            ext->w = c.extW;
            ext->h = c.extH;
            dev.immersive = ext;
        }
        kit::ScreenMetrics m = kit::displaySettings(h.stage(), c.form);
        EXPECT_EQ(m.W, c.W);
        EXPECT_EQ(m.H, c.H);
        EXPECT_EQ(h.stage().scaleMode, "noScale");
        EXPECT_EQ(h.stage().align, "TL");
        EXPECT_EQ(h.stage().displayState, c.displayState);
        if (ext) {
            EXPECT_EQ(ext->barsHidden, c.barsHidden);
            EXPECT_EQ(ext->immersiveOn, c.immersiveOn);
        }
    }
}

// A 200 x 100 box: the 2:1 ratio gives the other side of each size expected below.
const char* kRect = R"({
  "format": "clip", "version": 1, "root": "Box",
  "symbols": {
    "R": {"type": "shape", "paths": [{"d": "M0 0 H200 V100 H0 Z", "fill": "#00aa00"}]},
    "Box": {"type": "movieclip", "frames": 1, "children": [{"symbol": "R"}]}
  }
})";

// The factor is a share of the screen, not of the clip's present size: 0.1 x 600 gives a height of
// 60, and the width follows at 120. The repeated call must give 60 again; multiplying the current
// scale would shrink the clip to a tenth once more.
TEST(KitMetrics, ScalingKeepsTheAspectRatioAndIsIdempotent) {
    harness::Harness h;
    auto clip = h.instantiate(h.parse(kRect));
    ASSERT_TRUE(clip);
    const kit::ScreenMetrics m{1000, 600};
    kit::scalingheight(*clip, 0.1, m);
    EXPECT_NEAR(clip->height(), 60, 1e-9);
    EXPECT_NEAR(clip->width(), 120, 1e-9);
    kit::scalingheight(*clip, 0.1, m);
    EXPECT_NEAR(clip->height(), 60, 1e-9);
    EXPECT_NEAR(clip->width(), 120, 1e-9);

    // Starts from the clip already scaled to 120 x 60 and still lands on 0.3 x 1000 = 300 wide and
    // 150 high, so earlier scaling has no influence.
    kit::scalingwidth(*clip, 0.3, m);
    EXPECT_NEAR(clip->width(), 300, 1e-9);
    EXPECT_NEAR(clip->height(), 150, 1e-9);
}

// ---------------------------------------------------------------- spoken sounds

TEST(KitSounds, PraisePathsAndDraw) {
    // The word index counts from 0. The last argument chooses between the language's own yoWords
    // folder and the common folder, where the language plays no part in the path.
    EXPECT_EQ(kit::praisePath("es", 4, true), "CommonSounds/zz_Games/es/yoWords/Good_Job.mp3");
    EXPECT_EQ(kit::praisePath("es", 4, false), "CommonSounds/zz_Games/Good_Job.mp3");

    // One draw each, floor(random x 7); the top of the range gives the last word.
    struct Draw {
        double r;
        int index;
    };
    // 0.6 x 7 = 4.2 gives index 4, and 0.999999 x 7 is just under 7, so it gives 6 and stays
    // inside the seven words.
    for (Draw d : {Draw{0.0, 0}, Draw{0.6, 4}, Draw{0.999999, 6}}) {
        GameFixture f;
        // Must be queued before the PraiseWord is built: the constructor makes the draw, as the
        // count of 1 straight after it shows.
        f.h.random().push(d.r);
        kit::PraiseWord w(f.h.rt(), "es", true);
        EXPECT_EQ(f.h.random().drawn(), 1u);
        EXPECT_EQ(w.index(), d.index);
        EXPECT_EQ(w.path(), kit::praisePath("es", d.index, true));
    }

    // Played after stop-all, a sound still playing is cut; a missing word plays nothing.
    GameFixture f;
    f.h.random().push(0.6);
    kit::PraiseWord es(f.h.rt(), "es", false);
    // Something has to be sounding already, or the stop-all below would have nothing to cut and
    // the test would prove nothing.
    auto right = f.h.rt().sound().load(gamefix::kRight)->play();
    ASSERT_TRUE(right);
    ASSERT_TRUE(es.play(/*stopAllFirst=*/true));
    EXPECT_FALSE(right->playing());
    EXPECT_EQ(f.h.soundsPlaying(), std::vector<std::string>{"CommonSounds/zz_Games/Good_Job.mp3"});
    kit::PraiseWord missing(f.h.rt(), "fr", true);
    EXPECT_EQ(missing.play(), nullptr);
}

// Words exist for 1 to 10 only. Either side of that range the path is empty, and playing gives
// null instead of a channel.
TEST(KitSounds, NumberWords) {
    EXPECT_EQ(kit::numberWordPath(1), "CommonSounds/zz_Games/One.mp3");
    EXPECT_EQ(kit::numberWordPath(10), "CommonSounds/zz_Games/Ten.mp3");
    EXPECT_EQ(kit::numberWordPath(0), "");
    EXPECT_EQ(kit::numberWordPath(11), "");
    GameFixture f;
    EXPECT_TRUE(kit::playNumberWord(f.h.rt().sound(), 7));
    EXPECT_EQ(kit::playNumberWord(f.h.rt().sound(), 11), nullptr);
    // One entry, although two words were asked for: the 11 did not start a sound.
    EXPECT_EQ(f.h.soundsStarted(), std::vector<std::string>{"CommonSounds/zz_Games/Seven.mp3"});
}

// A label names a sound when it contains "PS_" in capitals. The path is the label less its first
// three characters, wherever the marker stands, put after "CommonSounds/".
TEST(KitSounds, LabelSoundPaths) {
    struct Case {
        const char* label;
        // Whether ".mp3" is appended. Without it the label must carry its own extension, as
        // "PS_bell.mp3" does.
        bool ext;
        // nullopt means that the label names no sound, which is not the same as an empty path.
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"PS_Apple", true, "CommonSounds/Apple.mp3"},
        {"PS_Apple", false, "CommonSounds/Apple"},
        {"PS_bell.mp3", false, "CommonSounds/bell.mp3"},
        // "PS_" further in: the first three characters go all the same.
        {"abPS_Drum", true, "CommonSounds/S_Drum.mp3"},
        {"abcPS_Drum", true, "CommonSounds/PS_Drum.mp3"},
        {"idle", true, std::nullopt},
        {"ps_apple", true, std::nullopt},
        {"", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(kit::labelSoundPath(c.label, c.ext), c.path);
    }
}

// Clip A has "tap" on frame 1, "PS_Apple" on frame 2 and nothing on frame 3; B has as many frames
// and no labels. Later tests rely on this fixture too: on the three frames for the frame pool, and
// on the 40 x 40 squares for the drop tests and star placement.
const char* kLabelled = R"({
  "format": "clip", "version": 1, "root": "Root",
  "symbols": {
    "Sq": {"type": "shape", "paths": [{"d": "M0 0 H40 V40 H0 Z", "fill": "#3366cc"}]},
    "A": {"type": "movieclip", "frames": 3, "labels": {"tap": 1, "PS_Apple": 2}, "children": [{"symbol": "Sq"}]},
    "B": {"type": "movieclip", "frames": 3, "children": [{"symbol": "Sq"}]},
    "Root": {"type": "movieclip", "frames": 1, "children": [
      {"symbol": "A", "name": "a"}, {"symbol": "B", "name": "b", "x": 100}]}
  }
})";

// The started counts are running totals for the whole test, so the order of the three effects
// matters: Replacing brings Apple to 2, Immediate to 5, and TriggerOnly must leave it there.
TEST(KitSounds, LabelMomentsAndEffects) {
    GameFixture f;
    auto root = f.h.instantiate(f.h.parse(kLabelled));
    ASSERT_TRUE(root);
    f.h.stage().addChild(root);
    auto a = root->childAs<rt::MovieClip>("a"), b = root->childAs<rt::MovieClip>("b");
    a->gotoAndStop(1);
    b->gotoAndStop(1);

    // The held frame is frame 2 whatever the clip shows; the others read the frame shown.
    EXPECT_EQ(kit::labelAt(*a, kit::LabelMoment::HeldFrame), "PS_Apple");
    EXPECT_EQ(kit::labelAt(*a, kit::LabelMoment::CurrentFrame), "tap");
    // Frame 3 has no label, so reading the frame shown gives an empty string. The clip stays here
    // for the next step, which shows that HeldFrame reads frame 2 regardless.
    a->gotoAndStop(3);
    EXPECT_EQ(kit::labelAt(*a, kit::LabelMoment::AtTap), "");

    // Replacing: the label's sound is the right sound until another label.
    kit::LabelSound right(f.h.rt().sound(), true, kit::LabelEffect::Replacing);
    right.setRightSound(gamefix::kRight);
    EXPECT_TRUE(right.read(*a, kit::LabelMoment::HeldFrame));
    right.playRight();
    // B has no label, so read returns false and changes nothing. The Apple sound taken from A is
    // still the right sound, hence two Apples and no kRight.
    EXPECT_FALSE(right.read(*b, kit::LabelMoment::HeldFrame));
    right.playRight();
    EXPECT_EQ(f.started("CommonSounds/Apple.mp3"), 2);
    EXPECT_EQ(f.started(gamefix::kRight), 0);

    // Immediate, each frame: a clip resting on a labelled frame starts the sound at every frame.
    kit::GameScope scope(f.h.stage());
    kit::LabelSound now(f.h.rt().sound(), true, kit::LabelEffect::Immediate);
    // Stopped on the labelled frame, so the label is there to be found at each of the three ticks:
    // 2 + 3 = 5 starts.
    a->gotoAndStop(2);
    now.watch(scope, a);
    f.h.tick(3);
    EXPECT_EQ(f.started("CommonSounds/Apple.mp3"), 5);

    // Trigger only: the game's own sound starts; the label's name is not used.
    kit::LabelSound trig(f.h.rt().sound(), true, kit::LabelEffect::TriggerOnly);
    int triggered = 0;
    // Called when read meets a sound label. A's frame 2 triggers it; B has no label and does not,
    // so the count ends at 1. No tick follows, so the watcher above cannot add to the Apple count.
    trig.onTrigger = [&] { ++triggered; };
    EXPECT_TRUE(trig.read(*a, kit::LabelMoment::CurrentFrame));
    EXPECT_FALSE(trig.read(*b, kit::LabelMoment::CurrentFrame));
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(f.started("CommonSounds/Apple.mp3"), 5);
}

// ---------------------------------------------------------------- shuffles

TEST(KitShuffle, ShuffleArrayDrawsOncePerIndex) {
    // The draws are used from the last index down to 0; each picks floor(draw x (i + 1)) as the
    // place to swap with.
    struct Case {
        std::vector<std::string> list;
        std::vector<double> draws;
        std::vector<std::string> want;
    };
    // With 0.99 three times the picks are floor(2.97) = 2, floor(1.98) = 1 and 0, so each item
    // swaps with itself and the order stays.
    const Case cases[] = {
        {{}, {}, {}},
        {{"a"}, {0.7}, {"a"}},
        // i=2: r=1 -> a c b; i=1: r=0 -> c a b; i=0: r=0.
        {{"a", "b", "c"}, {0.4, 0.1, 0.0}, {"c", "a", "b"}},
        // i=2: r=0 -> c b a; i=1: r=1 (no change); i=0.
        {{"a", "b", "c"}, {0.0, 0.9, 0.5}, {"c", "b", "a"}},
        {{"a", "b", "c"}, {0.99, 0.99, 0.99}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        rt::ScriptedRandom r;
        r.push(c.draws.begin(), c.draws.end());
        auto list = c.list;
        // The list is shuffled in place and the same object comes back, which the address
        // comparison checks.
        EXPECT_EQ(&kit::ShuffleArray(list, r), &list);
        EXPECT_EQ(list, c.want);
        // One draw per item, including index 0 where the swap can change nothing. Skipping that
        // draw would shift the random sequence for whatever draws next. An empty list draws none.
        EXPECT_EQ(r.drawn(), c.list.size());
    }
}

// The slots stay where they are and the clips move between them: after the shuffle, the clip now
// first in the list takes the position the first one had, and so on. Both the list order and the
// coordinates change.
TEST(KitShuffle, ShufflePosTradesPositions) {
    std::vector<rt::DisplayPtr> clips;
    const rt::Point pos[] = {{10, 20}, {30, 40}, {50, 60}};
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<rt::MovieClip>();
        c->setName(std::string(1, char('A' + i)));
        c->setPosition(pos[i].x, pos[i].y);
        clips.push_back(c);
    }
    // Held separately because the shuffle reorders the list, after which clips[0] is no longer A.
    auto A = clips[0], B = clips[1], C = clips[2];
    rt::ScriptedRandom r;
    for (double v : {0.4, 0.1, 0.0}) r.push(v);   // shuffled order: third, first, second
    kit::shufflePos(clips, r);
    EXPECT_EQ(clips, (std::vector<rt::DisplayPtr>{C, A, B}));
    EXPECT_EQ(C->x(), 10);
    EXPECT_EQ(C->y(), 20);
    EXPECT_EQ(A->x(), 30);
    EXPECT_EQ(A->y(), 40);
    EXPECT_EQ(B->x(), 50);
    EXPECT_EQ(B->y(), 60);
}

// Plays as many rounds as the clip has frames, winning each one. The three frames shown must all
// differ and the pool must then be empty.
TEST(KitShuffle, FramePoolNeverRepeatsAWonFrame) {
    harness::Harness h;
    auto root = h.instantiate(h.parse(kLabelled), "A");   // three frames
    ASSERT_TRUE(root);
    for (double v : {0.9, 0.2, 0.5, 0.0, 0.7, 0.3}) h.random().push(v);
    kit::FramePool pool(root->totalFrames());
    std::vector<int> shown;
    for (int round = 0; round < 3; ++round) {
        int f = pool.startRound(*root, h.random());
        // startRound both picks the frame and shows it, leaving the clip stopped there.
        EXPECT_EQ(root->currentFrame(), f);
        EXPECT_FALSE(root->isPlaying());
        shown.push_back(f);
        pool.roundWon();
    }
    // Sorted because the order depends on the draws; what matters is that each frame came up
    // exactly once.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(pool.empty());
}

// ---------------------------------------------------------------- ordered mode and drop tests

TEST(KitDrag, OrderedModeNumbersAndDropTests) {
    // The number is whatever follows the first character, and that character itself is not
    // checked. "o10" gives 10, not 1; "logo" leaves "ogo" and "o" leaves nothing, so neither has a
    // number.
    EXPECT_EQ(kit::OrderedMode::numberOf("o1"), 1.0);
    EXPECT_EQ(kit::OrderedMode::numberOf("o10"), 10.0);
    EXPECT_EQ(kit::OrderedMode::numberOf("logo"), std::nullopt);
    EXPECT_EQ(kit::OrderedMode::numberOf("o"), std::nullopt);
    // Starts by expecting 1. After advance it expects 2, and a name with no number is refused
    // rather than matched by chance.
    kit::OrderedMode m;
    EXPECT_TRUE(m.accepts("o1"));
    EXPECT_FALSE(m.accepts("o2"));
    m.advance();
    EXPECT_TRUE(m.accepts("x2"));
    EXPECT_FALSE(m.accepts("logo"));

    harness::Harness h;
    auto root = h.instantiate(h.parse(kLabelled));
    h.stage().addChild(root);
    auto a = root->getChildByName("a"), b = root->getChildByName("b");   // 40 x 40 at x 0 and 100
    b->setX(40);   // touching along an edge: overlapping boxes
    EXPECT_TRUE(kit::boundsOverlap(*a, *b));
    // One unit of gap is enough to end the overlap, whereas the shared edge at 40 still counted.
    b->setX(41);
    EXPECT_FALSE(kit::boundsOverlap(*a, *b));
    b->setPosition(20, 20);   // b's registration point inside a's box
    EXPECT_TRUE(kit::registrationPointInside(*a, *b));
    b->setPosition(-20, -20);   // boxes overlap, registration point outside
    EXPECT_TRUE(kit::boundsOverlap(*a, *b));
    EXPECT_FALSE(kit::registrationPointInside(*a, *b));
}

// Goes through a whole drag twice, ended first by a release on the stage and then by the pointer
// leaving the activity clip. The fractional start position shows what wholeUnits does to the
// remembered point and to the position during the drag.
TEST(KitDrag, DragCycleVariants) {
    GameFixture f;
    f.place(activity(R"("Sq": {"type": "shape", "paths": [{"d": "M0 0 H40 V40 H0 Z", "fill": "#3366cc"}]},
        "P": {"type": "movieclip", "frames": 2, "children": [{"symbol": "Sq"}]})",
                     kid("P", "a", 10.5, -20.75) + ", " + kid("P", "b", 300, 300)));
    kit::GameScope scope(f.h.stage());
    kit::DragOptions o;
    o.wholeUnits = o.keepDepth = o.heldFrame = o.pickUpSound = true;
    // The clip whose ROLL_OUT counts as a release.
    o.releaseOnLeave = f.act;
    kit::DragCycle drag(scope, o);
    auto a = f.clip("a");
    int releases = 0;
    // DragCycle is started by the game's own press handler, and the callback handed to press
    // decides what a release does. Here it ends the drag and sends the piece home.
    a->addEventListener(rt::ev::MOUSE_DOWN, scope.guard([&](rt::Event&) {
        drag.press(a, [&] {
            ++releases;
            drag.endDrag();
            drag.sendBack();
        });
    }));

    // Pressed: held frame, on top, pick-up sound, following the finger with its offset.
    f.h.press(45, 5);   // beside the hand, which lies at the origin
    EXPECT_EQ(a->currentFrame(), 2);
    // Two clips lie on the board, so index 1 is the top. The release must bring the piece back to
    // 0, because keepDepth is set.
    EXPECT_EQ(f.mainAct->getChildIndex(a.get()), 1);
    EXPECT_EQ(f.started(kit::kPickUpSound), 1);
    EXPECT_EQ(drag.pressPoint().x, 10);
    // -20.75 becomes -20, where rounding down would give -21.
    EXPECT_EQ(drag.pressPoint().y, -20);   // toward zero
    f.h.move(145, 105);
    // The finger moved by 100 each way and the piece with it, from 10.5 to 110.5 and from -20.75
    // to 79.25. The fractions are kept while dragging; only the press point is cut to whole units.
    EXPECT_EQ(a->x(), 110.5);
    EXPECT_EQ(a->y(), 79.25);
    // Released far from any clip: the stage hears it; the piece goes back.
    f.h.release(1200, 20);
    EXPECT_EQ(releases, 1);
    // Back to the press point, 10, not to the original 10.5.
    EXPECT_EQ(a->x(), 10);
    EXPECT_EQ(a->currentFrame(), 1);
    EXPECT_EQ(f.mainAct->getChildIndex(a.get()), 0);
    EXPECT_FALSE(drag.listening());
    // A second release without a press must not run the callback again, as the drag no longer
    // listens.
    f.h.release(1200, 20);
    EXPECT_EQ(releases, 1);

    // The pointer leaving the activity clip also releases.
    f.h.press(45, 5);
    rt::MouseEvent out(rt::ev::ROLL_OUT, 900, 900, false);
    f.act->dispatchEvent(out);
    EXPECT_EQ(releases, 2);
    EXPECT_FALSE(drag.listening());
}

// ---------------------------------------------------------------- star burst

const std::string kBoard =
    activity(kMarkerSymbols, kid("Marker", "_startPt", 100, 100) + ", " + kid("Marker", "_endPt", 300, 100));

// Runs the same steps for both ways of noticing the end of the animation. A burst that interrupts
// another must not be hidden by the end of the first.
TEST(KitStar, BurstDuringABurstRestartsAtTheNewPoint) {
    for (kit::StarEnd end : {kit::StarEnd::Watcher, kit::StarEnd::Hook}) {
        SCOPED_TRACE(end == kit::StarEnd::Watcher ? "watcher" : "hook");
        GameFixture f;
        f.place(kBoard);
        kit::GameScope scope(f.h.stage());
        kit::StarBurst star(scope, f.star, end);
        // Only the Watcher mode is given a clip to watch; the Hook mode works without this call.
        if (end == kit::StarEnd::Watcher) star.watch(f.mainAct);

        // At rest the watcher leaves tapAnim alone.
        f.h.tick(3);
        EXPECT_EQ(f.tapAnim->currentFrame(), 1);
        EXPECT_FALSE(f.star->visible());

        star.burst({100, 50});
        f.h.tick(2);
        EXPECT_EQ(f.tapAnim->currentFrame(), 3);
        // Comes while the first run is on frame 3. The clip moves, goes back to frame 1 and plays
        // its full length again.
        star.burst({400, 300});
        EXPECT_EQ(f.tapAnim->x(), 400);
        EXPECT_EQ(f.tapAnim->y(), 300);
        EXPECT_EQ(f.tapAnim->currentFrame(), 1);
        // Shown through the whole second run, hidden once at its end.
        for (int i = 0; i < 4; ++i) {
            f.h.tick();
            EXPECT_TRUE(f.star->visible()) << "tick " << i;
        }
        f.h.tick();
        EXPECT_FALSE(f.star->visible());
        EXPECT_EQ(f.tapAnim->currentFrame(), 1);
        EXPECT_FALSE(f.tapAnim->isPlaying());
        // Ten idle ticks show that the end stopped the animation for good instead of letting it
        // loop.
        f.h.tick(10);
        EXPECT_EQ(f.tapAnim->currentFrame(), 1);
    }
}

// Both points are returned in stage coordinates, so the parent's offset and scale count. The 40 x
// 40 clip at (10, 20) has its centre at (30, 40) in the parent, which is (100 + 2 x 30, 50 + 2 x
// 40) = (160, 130) on the stage.
TEST(KitStar, Placements) {
    harness::Harness h;
    auto parent = std::make_shared<rt::MovieClip>();
    parent->setPosition(100, 50);
    parent->setScale(2);
    h.stage().addChild(parent);
    auto root = h.instantiate(h.parse(kLabelled), "B");   // 40 x 40, registration point top-left
    root->setPosition(10, 20);
    parent->addChild(root);
    rt::Point c = kit::targetCentre(*root);
    EXPECT_EQ(c.x, 100 + 2 * 30);
    EXPECT_EQ(c.y, 50 + 2 * 40);
    rt::Point r = kit::registrationPoint(*root);
    // The registration point (10, 20) goes through the same transform: 100 + 2 x 10 and 50 + 2 x
    // 20.
    EXPECT_EQ(r.x, 120);
    EXPECT_EQ(r.y, 90);
}

// ---------------------------------------------------------------- hand hint

TEST(KitHand, LoopTurnsTheHandAndEndsWithTheScope) {
    struct Case {
        double ex, ey, rotation;
    };
    // The start marker is at (100, 100). An end to its right needs no turn; an end below it needs
    // 90 degrees, since y grows downwards.
    for (Case c : {Case{300, 100, 0}, Case{100, 300, 90}}) {
        SCOPED_TRACE(c.rotation);
        GameFixture f;
        f.place(kBoard);
        // Moved before the loop starts, because startFromMarkers takes its direction and path from
        // the markers.
        f.child("_endPt")->setPosition(c.ex, c.ey);
        auto scope = std::make_unique<kit::GameScope>(f.h.stage());
        kit::HandLoop loop(*scope, f.hand);
        loop.startFromMarkers(*f.mainAct);
        EXPECT_NEAR(f.handExp->rotation(), c.rotation, 1e-9);
        EXPECT_EQ(f.handExp->x(), 100);
        EXPECT_EQ(f.handExp->y(), 100);

        // Quadratic ease-out over 2 s: three quarters of the way at 1 s.
        f.h.advance(1000);
        // Half the time gives 1 - (1 - 0.5)² = 0.75 of the distance, so x is 250 in the first
        // case.
        EXPECT_NEAR(f.handExp->x(), 100 + 0.75 * (c.ex - 100), 1e-9);
        EXPECT_NEAR(f.handExp->y(), 100 + 0.75 * (c.ey - 100), 1e-9);
        // At 2 s it is back on the start and goes again.
        f.h.advance(1000);
        EXPECT_EQ(f.handExp->x(), 100);
        EXPECT_EQ(f.handExp->y(), 100);
        f.h.advance(1000);
        EXPECT_NEAR(f.handExp->x(), 100 + 0.75 * (c.ex - 100), 1e-9);

        // Nothing of the loop survives the scope's release.
        scope->releaseAll();
        // Read after the release and compared with itself later: the test asks that the hand stays
        // where the release left it, not that it returns to the start.
        const double x = f.handExp->x(), y = f.handExp->y();
        f.h.advance(5000);
        EXPECT_EQ(f.handExp->x(), x);
        EXPECT_EQ(f.handExp->y(), y);
        EXPECT_EQ(f.h.rt().tweens().activeCount(), 0u);
        EXPECT_NEAR(f.handExp->rotation(), c.rotation, 1e-9);
    }
}

TEST(KitHand, QuinticLoopAndHandOperations) {
    GameFixture f;
    f.place(kBoard);
    kit::GameScope scope(f.h.stage());
    // An odd angle that no marker direction here would give, so a change of rotation by startQuint
    // or pointHand would show.
    f.handExp->setRotation(33);
    kit::HandLoop loop(scope, f.hand);
    loop.startQuint({200, 200}, {400, 200});
    EXPECT_NEAR(f.handExp->rotation(), 33, 1e-9);
    f.h.advance(760);   // 760 ms of 1500: a little past half way
    // Just past half the time the ease is just past half the distance, as in a quintic that eases
    // both in and out: about 0.53 of 200, or x near 306. A plain ease-out would already be close
    // to the end.
    EXPECT_GT(f.handExp->x(), 300);
    EXPECT_LT(f.handExp->x(), 320);
    f.h.advance(760);   // the tick at 1520 ends the pass
    EXPECT_EQ(f.handExp->x(), 200);   // back on the start, again
    // 3000 ms is twice the length of a pass, so a loop still running would have moved the hand.
    loop.stop();
    f.h.advance(3000);
    EXPECT_EQ(f.handExp->x(), 200);

    kit::pointHand(*f.handExp, {640, 400});
    EXPECT_EQ(f.handExp->x(), 640);
    EXPECT_NEAR(f.handExp->rotation(), 33, 1e-9);

    // Both switches are needed: one covers the holder itself, the other the clips inside it, and
    // either alone would still let the hint catch touches.
    kit::handTouchTransparent(f.h.stage());
    EXPECT_FALSE(f.handHolder->mouseEnabled());
    EXPECT_FALSE(f.handHolder->mouseChildren());
    kit::hideHand(f.h.stage());
    EXPECT_FALSE(f.handHolder->visible());
}

// ---------------------------------------------------------------- scope and end sequence

TEST(KitScope, ReleaseEndsEveryRegistrationIncludingAnOlderTimeout) {
    GameFixture f;
    f.place(kBoard);
    // Each kind of callback adds its own amount: 1 and 10 for the two timeouts, 100 for the other
    // registrations, 1000 for the destroyed scope. A wrong total therefore hints at what got
    // through.
    int ran = 0;
    auto scope = std::make_unique<kit::GameScope>(f.h.stage());

    // A pending step whose field holds only the newer timeout.
    kit::PendingStep step(*scope);
    step.set(1000, [&] { ran += 1; });
    step.set(2000, [&] { ran += 10; });
    scope->listenStage("ping", [&](rt::Event&) { ran += 100; });
    scope->listenApplication(rt::ev::DEACTIVATE, [&](rt::Event&) { ran += 100; });
    scope->onEnterFrame(f.mainAct, [&] { ran += 100; });
    scope->onStageEnterFrame([&] { ran += 100; });
    scope->frameScript(f.tapAnim, 3, [&] { ran += 100; });
    auto timer = scope->createTimer(100);
    timer->addEventListener(rt::ev::TIMER, scope->guard([&](rt::Event&) { ran += 100; }));
    timer->start();
    scope->tweenTo(f.handExp, 500, [] { rt::TweenProps p; p.x = 900; return p; }(), rt::Ease::Linear,
                   [&] { ran += 100; });
    // A handler on a board clip, guarded by the scope.
    f.mainAct->addEventListener("poke", scope->guard([&](rt::Event&) { ran += 100; }));
    // Two timeouts, two listeners, two enter-frame handlers, a frame script, a timer and a tween
    // make nine. The check is a lower bound, so extra registrations do not break it.
    EXPECT_GE(scope->activeCount(), 9u);

    scope->releaseAll();
    EXPECT_EQ(scope->activeCount(), 0u);
    EXPECT_FALSE(scope->alive());
    // A released scope takes no new work: the id returned is 0, and the callback must not run in
    // the 3000 ms that follow.
    EXPECT_EQ(scope->setTimeout(10, [&] { ran += 100; }), 0u);
    // From here each registration gets its chance to fire: both events, the deactivation, frame 3
    // of tapAnim, and enough time for the 2000 ms timeout, the timer and the tween.
    f.h.stage().dispatchEvent("ping");
    f.mainAct->dispatchEvent("poke");
    f.h.rt().deactivate();
    f.tapAnim->gotoAndPlay(1);
    f.h.advance(3000);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(f.mainAct->hasEventListener(rt::ev::ENTER_FRAME));
    EXPECT_FALSE(f.h.stage().hasEventListener("ping"));
    EXPECT_FALSE(f.tapAnim->hasFrameScript(3));

    // A scope destroyed while the clip still holds its guarded handler.
    {
        kit::GameScope gone(f.h.stage());
        // The listener is added to the clip directly, so the clip can hold the wrapped handler
        // after the scope has gone out of existence. Calling it then must do nothing.
        f.mainAct->addEventListener("poke", gone.guard([&](rt::Event&) { ran += 1000; }));
    }
    f.mainAct->dispatchEvent("poke");
    EXPECT_EQ(ran, 0);

    // Without a release both timeouts run: setting the field cancels nothing.
    kit::GameScope live(f.h.stage());
    // The counterpart of the release above: ran is still 0 here, and 1 + 10 = 11 shows that the
    // older timeout ran although the newer one had taken its place in the field.
    kit::PendingStep both(live);
    both.set(1000, [&] { ran += 1; });
    both.set(2000, [&] { ran += 10; });
    f.h.advance(2000);
    EXPECT_EQ(ran, 11);
    EXPECT_FALSE(both.pending());
}

TEST(KitEnd, ButtonsAndGameOver) {
    GameFixture f;
    f.place(kBoard);
    // A reference to a live counter, so it can be read again after each call.
    int& back = f.h.countStageEvent("backFromAct");
    kit::hideEndButtons(f.h.stage());
    EXPECT_FALSE(f.home->visible());
    EXPECT_FALSE(f.skip->visible());

    auto ch = f.h.rt().sound().load(gamefix::kRight)->play();
    // DispatchOnly sends backFromAct and leaves the sound playing; the default form below sends it
    // and stops the sound too.
    kit::ftnGameOver(f.h.stage(), kit::GameOver::DispatchOnly);
    EXPECT_EQ(back, 1);
    EXPECT_TRUE(ch->playing());
    kit::ftnGameOver(f.h.stage());
    EXPECT_EQ(back, 2);
    EXPECT_FALSE(ch->playing());
}

}  // namespace
