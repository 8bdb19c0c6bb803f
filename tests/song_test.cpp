// The song player -- lyric line, tap sounds, tap-object controller and
// song-clip driver -- on small fixture content (tests/data/songs, made by its
// make_fixtures.py), through the headless harness with the recording sound
// backend. The song screen has its own file (song_screen_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "harness.h"
#include "song/GeneralDocClass.h"
#include "song_fixture.h"

namespace fs = std::filesystem;
using song::GeneralDocClass;
using songtest::kSongs;

namespace {

class SongPlayer : public songtest::SongFixture {};

// ------------------------------------------------------------------ ticks

TEST(SongTicks, HalvesRoundUpAndWhatIsNoNumberIsNeverATick) {
    struct Ms {
        double ms;
        std::optional<int> ticks;
    };
    for (const Ms& c : std::vector<Ms>{{0, 0}, {249.9, 0}, {250, 1}, {749, 1}, {750, 2}, {11749, 23}, {11750, 24},
                                       {NAN, std::nullopt}, {INFINITY, std::nullopt}})
        EXPECT_EQ(song::ticksOf(c.ms), c.ticks) << c.ms;
    struct Start {
        const char* field;
        std::optional<int> tick;
    };
    for (const Start& c : std::vector<Start>{{"3", 6},
                                             {"3.4", 6},
                                             {"3.5", 7},
                                             {" 1.5\n", 3},
                                             {"0", 0},
                                             {"", std::nullopt},
                                             {"abc", std::nullopt},
                                             {"1.5s", std::nullopt},
                                             {"inf", std::nullopt},
                                             {"1e400", std::nullopt}})
        EXPECT_EQ(song::startTickOf(c.field), c.tick) << '"' << c.field << '"';
}

// ------------------------------------------------------------------ the lyric line

TEST_F(SongPlayer, TheWipeFollowsTheSongPosition) {
    start();
    open("objects", "1$3$Hello$3.5$5.5$World");
    auto& line = lyrics();
    // The song is streamed, and plays at the next display frame.
    ASSERT_TRUE(line._lyricsSound && line._lyricsSound->pcm() && line._lyricsSound->pcm()->stream);
    const double requested = h->rt().now();
    h->tick();
    ASSERT_TRUE(line._lyricsSoundChannel && line._lyricsSoundChannel->playing());
    EXPECT_LE(h->sound().log().back().startedAt - requested, frame() + 1e-9);
    // The line lies over the song clip: text, then the highlight masked by the wipe.
    ASSERT_TRUE(line.highlightHolder()->stage());
    EXPECT_GT(h->stage().getChildIndex(line.highlightHolder().get()), h->stage().getChildIndex(songClip_.get()));

    // Due in tick 2, which begins at 750 ms of song time.
    ASSERT_TRUE(runUntil([&] { return line.textField()->text() == "Hello"; }));
    const double shownAt = songMs();
    EXPECT_GE(shownAt, 750);
    EXPECT_LT(shownAt, 750 + frame());
    EXPECT_EQ(line.highlightField()->text(), "Hello");
    EXPECT_EQ(line.highlightHolder()->mask(), line.mask());
    // Both holders 0.08 x H tall, centred, on the bottom edge.
    const double H = 800, W = 1280;
    EXPECT_NEAR(line.textHolder()->height(), 0.08 * H, 1e-6);
    EXPECT_NEAR(line.textHolder()->x() + line.textHolder()->width() / 2, W / 2, 1e-6);
    EXPECT_NEAR(line.textHolder()->y() + line.textHolder()->height(), H, 1e-6);

    // The mask slides from just left of the text onto it over end - start = 2 s.
    const double tx = line.textHolder()->x(), mw = line.mask()->width();
    EXPECT_NEAR(mw, line.textHolder()->width(), 1e-6);
    for (double at : {500.0, 1000.0, 1500.0}) {
        ASSERT_TRUE(runUntil([&] { return songMs() >= shownAt + at; }));
        double progress = (line.mask()->x() - (tx - mw)) / mw;
        EXPECT_NEAR(progress, (songMs() - shownAt) / 2000.0, frame() / 2000.0 + 1e-9) << at;
    }
    ASSERT_TRUE(runUntil([&] { return songMs() >= shownAt + 2000 + frame(); }));
    EXPECT_NEAR(line.mask()->x(), tx, 1e-6);
    EXPECT_FALSE(line.displayLocked());

    // The next entry in its own tick: 3.5 s is tick 7, from 3,250 ms.
    ASSERT_TRUE(runUntil([&] { return line.textField()->text() == "World"; }));
    EXPECT_GE(songMs(), 3250);
    EXPECT_LT(songMs(), 3250 + frame());
}

TEST_F(SongPlayer, EntriesThatCannotBeDueNeverShowAndNothingIsReadPastTheEnd) {
    struct Case {
        const char* lyrics;
        std::vector<std::string> shown;   // texts in the order they show
    };
    const std::vector<Case> cases = {
        {"1$3$A$", {"A"}},                  // a trailing "$": an empty start is never due
        // A start that is no number is never due; the entry after it is, and skips it.
        {"1$3$A$soon$5$B$6$7$C", {"A", "C"}},
        {"1$3", {""}},                      // an entry without its text shows nothing
        {"1", {""}},                        // nor one without its end
        {"", {}},
        {"2$1$Back$3$4$Next", {"Back", "Next"}},   // an end before the start: a wipe of no length
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lyrics);
        start();
        open("objects", c.lyrics);
        // An entry shows when the lyric index moves on.
        std::vector<std::string> seen;
        int index = 0;
        for (int i = 0; i < 24 * 9; ++i) {
            h->tick();
            if (lyrics().lyricIndex() > index) seen.push_back(lyrics().textField()->text());
            index = lyrics().lyricIndex();
        }
        EXPECT_EQ(seen, c.shown);
        EXPECT_LE(size_t(lyrics().lyricIndex()), lyrics().fields().size() + 2);
        driver.reset();
        h.reset();
    }
}

TEST_F(SongPlayer, AWipeOfNoLengthEndsAtOnce) {
    start();
    open("objects", "2$1$Back");
    ASSERT_TRUE(runUntil([&] { return lyrics().textField()->text() == "Back"; }));
    const double tx = lyrics().textHolder()->x();
    EXPECT_NEAR(lyrics().mask()->x(), tx, 1e-6);
    EXPECT_FALSE(lyrics().displayLocked());
}

TEST_F(SongPlayer, AnEntryMissedUnderTheLockIsSkippedForTheNextOne) {
    start();
    // A shows in tick 2 with a 3 s wipe; B's tick 3 passes while A holds the
    // lock; C, due in tick 5, skips B and shows at its own tick.
    open("objects", "1$4$A$1.6$2$B$2.5$3$C");
    std::vector<std::string> seen;
    double cAt = -1;
    for (int i = 0; i < 24 * 5; ++i) {
        h->tick();
        const std::string& t = lyrics().textField()->text();
        if (seen.empty() ? !t.empty() : t != seen.back()) {
            seen.push_back(t);
            if (t == "C") cAt = songMs();
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "C"}));
    EXPECT_GE(cAt, 2250);
    EXPECT_LT(cAt, 2250 + frame());
}

TEST_F(SongPlayer, AButtonSongStartsOverWithItsLyricsAtEveryEnd) {
    start();
    open("objects", "0.5$1$A$6$7$B", 1, song::kRhymeButton);
    auto& line = lyrics();
    ASSERT_TRUE(runUntil([&] { return line.textField()->text() == "B"; }));
    for (int play = 2; play <= 3; ++play) {
        ASSERT_TRUE(runUntil([&] { return songStarts() == play; }, 9000));
        EXPECT_EQ(line.lyricIndex(), 0);
        ASSERT_TRUE(runUntil([&] { return line.textField()->text() == "A"; }));
        EXPECT_LT(songMs(), 250 + frame());
        ASSERT_TRUE(runUntil([&] { return line.textField()->text() == "B"; }));
    }
}

TEST_F(SongPlayer, SongNamesFindTheirFileOnlyWhereTheyBelong) {
    struct Case {
        const char* name;
        bool downloaded;        // farmSong.mp3 copied into the download folder first
        const char* plays;      // the file that plays, or "" for none
        bool refused;           // a line on standard error names the song
    };
    const std::vector<Case> cases = {
        {"fennowlPreviewSong", false, "fennowlPreviewSong.mp3", false},
        {"farmSong", true, "farmSong.mp3", false},
        // The install directory holds a farmSong.mp3 too; a download is never looked for there.
        {"farmSong", false, "", false},
        {"../farmSong", true, "", true},
        {"sub/farmSong", true, "", true},
        {"..", true, "", true},
        {"a\\b", true, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        if (c.downloaded) {
            fs::create_directories(tmp.path + "/com.quorvane.download");
            fs::copy_file(kSongs + "/farmSong.mp3", tmp.path + "/com.quorvane.download/farmSong.mp3",
                          fs::copy_options::overwrite_existing);
        }
        testing::internal::CaptureStderr();
        open("objects", "1$2$x", 1, song::kRhymeContinue, c.name);
        h->tick(3);
        std::string err = testing::internal::GetCapturedStderr();
        auto started = h->soundsStarted();
        if (*c.plays) {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_TRUE(rt::endsWith(started[0], c.plays)) << started[0];
            EXPECT_TRUE(lyrics().checking());
        } else {
            EXPECT_TRUE(started.empty());
            EXPECT_FALSE(lyrics().lyrics_pos.has_value());
        }
        if (c.refused) {
            EXPECT_NE(err.find(std::string("\"") + c.name + "\" is refused"), std::string::npos) << err;
        }
        driver.reset();
        h.reset();
        fs::remove_all(tmp.path + "/com.quorvane.download");
    }
}

TEST_F(SongPlayer, RemovingTheLineEndsEverythingItStarted) {
    start();
    open("objects", "1$3$Hello");
    // Mid-wipe, with lock timeouts pending from every frame of the due tick.
    ASSERT_TRUE(runUntil([&] { return songMs() > 1000; }));
    ASSERT_GT(h->rt().timers().pendingCount(), 0u);
    ASSERT_TRUE(lyrics().currentWipe() && lyrics().currentWipe()->running());
    auto channel = lyrics()._lyricsSoundChannel;
    auto mask = lyrics().mask();
    const double maskX = mask->x();

    lyrics().removeLyrics();
    EXPECT_EQ(h->rt().timers().pendingCount(), 0u);
    EXPECT_EQ(h->rt().tweens().activeCount(), 0u);
    EXPECT_FALSE(lyrics().checking());
    EXPECT_FALSE(channel->playing());
    for (auto o : {lyrics().textHolder(), lyrics().highlightHolder()}) EXPECT_EQ(o->parent(), nullptr);
    EXPECT_EQ(mask->parent(), nullptr);
    h->advance(3000);
    EXPECT_EQ(mask->x(), maskX);
    EXPECT_FALSE(lyrics().displayLocked());
    EXPECT_EQ(lyrics().lyricIndex(), 0);
}

// ------------------------------------------------------------------ tap sounds

TEST(SongTapSounds, LabelsNameAFolderOfTheTableOrNothing) {
    struct Case {
        const char* label;
        std::optional<std::string> path;
    };
    for (const Case& c : std::vector<Case>{{"PS_2_Moo", "CommonSounds/animals/Moo.mp3"},
                                           {"OPS_11_Pop", "CommonSounds/Sfx/Pop.mp3"},
                                           {"PS_10_Bubbles", "CommonSounds/other sounds/Bubbles.mp3"},
                                           {"PS_12_Twang", "CommonSounds/springs&strings/Twang.mp3"},
                                           {"PS_18_Zap_extra", "CommonSounds/xtra/Zap.mp3"},
                                           {"PS_1_Go", "CommonSounds/actions/Go.mp3"},
                                           {"PS_0_Moo", std::nullopt},
                                           {"PS_19_Moo", std::nullopt},
                                           {"PS_-2_Moo", std::nullopt},
                                           {"PS_two_Moo", std::nullopt},
                                           {"PS_2", std::nullopt},
                                           {"PS_2_", std::nullopt},
                                           {"PS", std::nullopt},
                                           {"PS_999999999999_Moo", std::nullopt}})
        EXPECT_EQ(song::tapSoundPath(c.label), c.path) << c.label;
}

TEST_F(SongPlayer, AMuteBetweenTapSoundsLeavesTheLaterOnePlayingToItsEnd) {
    start();
    song::TapSoundClass sounds(h->stage());
    sounds.loadAndPlaySound("PS_2_Moo");
    sounds.loadAndPlaySound("PS_11_Pop");
    sounds.muteAll();
    sounds.loadAndPlaySound("PS_3_Tweet");
    sounds.loadAndPlaySound("PS_19_Nothing");
    EXPECT_EQ(sounds.playingCount(), 1u);
    EXPECT_EQ(h->soundsPlaying(), std::vector<std::string>{"CommonSounds/birds/Tweet.mp3"});
    h->advance(500);
    EXPECT_EQ(sounds.playingCount(), 0u);
    const auto& log = h->sound().log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[2].completed);
    EXPECT_GE(log[0].stoppedAt, 0);
    EXPECT_FALSE(log[0].completed);
}

// ------------------------------------------------------------------ the controller

TEST_F(SongPlayer, ObjectsAreSortedByTheFirstKindTheirNameHolds) {
    start();
    auto& d = open("objects", "");
    auto names = [](const std::vector<rt::MovieClipPtr>& v) {
        std::vector<std::string> out;
        for (auto& c : v) out.push_back(c->name());
        return out;
    };
    auto& tap = *d._tapClass;
    EXPECT_EQ(names(tap.taps()), (std::vector<std::string>{"ball_TAP", "lid_TAP", "star_TAP_ASYNC", "moon_TAP",
                                                           "comet_TAP"}));
    // "_LOOP" is tested before "_TAP".
    EXPECT_EQ(names(tap.loops()), (std::vector<std::string>{"frog_LOOP", "both_TAP_LOOP"}));
    EXPECT_EQ(names(tap.syncs()), (std::vector<std::string>{"car_SYNC_D", "van_SYNC_D"}));
    EXPECT_EQ(names(tap.onlySounds()), std::vector<std::string>{"bell_OS"});
    EXPECT_EQ(names(tap.wrappers()), std::vector<std::string>{"box_INNER"});
    // A child with the runtime's kind of name is no song object; "_DISABLE" takes no taps.
    for (auto& o : d.objects()) EXPECT_EQ(o->name().find("instance"), std::string::npos);
    auto rock = object("rock_DISABLE");
    EXPECT_FALSE(rock->mouseEnabled());
    EXPECT_EQ(h->rt().device().multitouchInputMode, "touchPoint");
}

TEST_F(SongPlayer, ATapObjectPlaysOnAndComesBackToRest) {
    start();
    open("objects", "");
    auto ball = object("ball_TAP");
    h->tick(3);
    EXPECT_EQ(ball->currentFrame(), 1);
    EXPECT_FALSE(ball->isPlaying());
    tapObject(ball);
    EXPECT_EQ(ball->currentFrame(), 2);
    // Tapped again while it plays, it goes on.
    tapObject(ball);
    EXPECT_EQ(ball->currentFrame(), 3);
    h->tick();
    EXPECT_EQ(ball->currentFrame(), 4);
    EXPECT_EQ(h->startedCount("animals/Moo.mp3"), 1);
    h->tick(2);
    EXPECT_EQ(ball->currentFrame(), 6);
    h->tick();
    EXPECT_EQ(ball->currentFrame(), 1);
    h->tick(3);
    EXPECT_EQ(ball->currentFrame(), 1);
}

TEST_F(SongPlayer, ALoopObjectIdlesAndIgnoresTapsUntilItsTapAnimationEnds) {
    start();
    open("objects", "");
    auto frog = object("frog_LOOP");
    int highest = 0;
    for (int i = 0; i < 12; ++i) {
        h->tick();
        highest = std::max(highest, frog->currentFrame());
    }
    EXPECT_EQ(highest, 2);   // the idle loop: on "idleStop" it goes straight back to 1
    // The tap sends it to "tapStart" (frame 4); the same display frame moves it on.
    tapObject(frog);
    EXPECT_EQ(frog->currentFrame(), 5);
    EXPECT_FALSE(frog->mouseEnabled());
    tapObject(frog);   // no effect during the tap animation
    EXPECT_EQ(frog->currentFrame(), 6);
    h->tick(2);
    EXPECT_EQ(frog->currentFrame(), 8);
    EXPECT_TRUE(frog->mouseEnabled());
    h->tick();
    EXPECT_EQ(frog->currentFrame(), 1);
}

TEST_F(SongPlayer, ADirectionObjectWaitsForItsInnerAnimation) {
    start();
    auto& d = open("objects", "");
    auto car = object("car_SYNC_D"), van = object("van_SYNC_D");
    auto carWheel = car->childAs<rt::MovieClip>("wheel_SYNCINNER");
    auto vanWheel = van->childAs<rt::MovieClip>("wheel_SYNCINNER");
    carWheel->gotoAndStop(1);
    vanWheel->gotoAndStop(1);
    // Its body outside the two areas does nothing.
    rt::Point body = car->localToGlobal({0, 70});
    h->tap(body.x, body.y);
    EXPECT_EQ(d._tapClass->waiting(), nullptr);
    EXPECT_TRUE(car->mouseEnabled());

    tapChild(car, "ONLEFT");
    EXPECT_EQ(d._tapClass->waiting(), car);
    EXPECT_EQ(d._tapClass->waitingDirection(), "ONLEFT");
    EXPECT_FALSE(car->mouseEnabled());
    // A tap outside the areas while it waits changes nothing; one on the
    // van's area takes the car's place, and the car keeps taking no taps.
    rt::Point vanBody = van->localToGlobal({0, 70});
    h->tap(vanBody.x, vanBody.y);
    EXPECT_EQ(d._tapClass->waiting(), car);
    tapChild(van, "ONRIGHT");
    EXPECT_EQ(d._tapClass->waiting(), van);
    EXPECT_FALSE(car->mouseEnabled());

    // The van runs once its wheel stands on "ONRIGHT", the car never does.
    h->tick(2);
    EXPECT_EQ(van->currentFrame(), 1);
    vanWheel->gotoAndStop("ONRIGHT");
    h->tick();
    EXPECT_EQ(van->currentFrame(), 5);
    EXPECT_EQ(d._tapClass->waiting(), nullptr);
    h->tick(2);
    EXPECT_EQ(van->currentFrame(), 7);
    EXPECT_EQ(car->currentFrame(), 1);

    // A left run goes back to rest, taking taps, when it reaches the next direction label.
    vanWheel->gotoAndStop(1);
    van->gotoAndStop(1);
    takeTapsAgain(van);
    tapChild(van, "ONLEFT");
    vanWheel->gotoAndStop("ONLEFT");
    h->tick();
    EXPECT_EQ(van->currentFrame(), 2);
    h->tick(3);
    EXPECT_EQ(van->currentFrame(), 1);
    EXPECT_TRUE(van->mouseEnabled());
}

TEST_F(SongPlayer, AnOnlySoundObjectPlaysAllItsTapSoundsAndStaysPut) {
    start();
    open("objects", "");
    auto bell = object("bell_OS");
    tapObject(bell);
    EXPECT_EQ(h->startedCount("animals/Moo.mp3"), 1);
    EXPECT_EQ(h->startedCount("Sfx/Pop.mp3"), 1);
    EXPECT_EQ(bell->currentFrame(), 1);
}

TEST_F(SongPlayer, AWrapperHoldsWhileItsChildPlaysAndStartsOverAfter) {
    start();
    open("objects", "");
    auto box = object("box_INNER");
    auto lid = box->childAs<rt::MovieClip>("lid_TAP");
    h->tick(3);
    ASSERT_TRUE(box->isPlaying());
    tapObject(lid);
    const int held = box->currentFrame();
    EXPECT_FALSE(box->isPlaying());
    h->tick(3);
    EXPECT_EQ(box->currentFrame(), held);
    // The lid plays round to "stop": the wrapper starts over from its frame 1.
    ASSERT_TRUE(runUntil([&] { return lid->currentFrame() == 1; }, 1000));
    EXPECT_TRUE(box->isPlaying());
    EXPECT_EQ(box->currentFrame(), 1);
    EXPECT_FALSE(lid->isPlaying());
}

TEST_F(SongPlayer, ASignalMovesOnlyRespondersThatCarryTheSignallersName) {
    start();
    open("objects", "");
    auto star = object("star_TAP_ASYNC"), moon = object("moon_TAP"), comet = object("comet_TAP");
    h->tick();
    tapObject(star);
    // Star reaches "PLAYANOTHER" (frame 3) at the next frame and signals.
    h->tick();
    ASSERT_EQ(star->currentFrame(), 3);
    EXPECT_EQ(moon->currentFrame(), 4);
    EXPECT_TRUE(moon->isPlaying());
    // Comet's label "star" occurs in the name, but it has no label of the whole name: it stays.
    EXPECT_EQ(comet->currentFrame(), 1);
    h->tick();
    EXPECT_EQ(moon->currentFrame(), 5);
    EXPECT_EQ(comet->currentFrame(), 1);
}

TEST_F(SongPlayer, SeveralFingersTapSeveralObjectsAtOnce) {
    start();
    open("objects", "");
    auto ball = object("ball_TAP"), bell = object("bell_OS");
    rt::Point a = h->centreOf(*ball), b = h->centreOf(*bell);
    h->rt().pointerDown(a.x, a.y, 1);
    h->rt().pointerDown(b.x, b.y, 2);
    h->rt().pointerUp(a.x, a.y, 1);
    h->rt().pointerUp(b.x, b.y, 2);
    h->tick();
    EXPECT_EQ(ball->currentFrame(), 2);
    EXPECT_EQ(h->startedCount("Sfx/Pop.mp3"), 1);
}

// ------------------------------------------------------------------ the driver

// A song clip of one frame whose layers are 400 x 200 rectangles around
// their registration point, named as given.
std::string layerClip(const std::vector<std::string>& names, int frames = 1) {
    nlohmann::json symbols = {
        {"Art", {{"type", "shape"}, {"paths", {{{"d", "M-200 -100 H200 V100 H-200 Z"}, {"fill", "#336699"}}}}}},
        {"Layer", {{"type", "movieclip"}, {"children", {{{"symbol", "Art"}}}}}}};
    nlohmann::json kids = nlohmann::json::array();
    for (size_t i = 0; i < names.size(); ++i) {
        nlohmann::json k = {{"symbol", "Layer"}, {"name", names[i]}};
        if (frames > 1) k["from"] = k["to"] = int(i) + 1;
        kids.push_back(k);
    }
    symbols["Song"] = {{"type", "movieclip"}, {"frames", frames}, {"stops", "all"}, {"children", kids}};
    return nlohmann::json{{"root", "Song"}, {"symbols", symbols}}.dump();
}

TEST_F(SongPlayer, LayersArePlacedAndScaledByTheirNames) {
    // W / H at most 1.5 fits plain layers by their height, wider screens by their width.
    struct Screen {
        int w, h;
    };
    for (const Screen s : {Screen{1280, 800}, Screen{1024, 768}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        start(s.w, s.h);
        const double W = s.w, H = s.h;
        const bool tall = W / H <= 1.5;
        const std::vector<std::string> names = {"a_TR", "b_BR", "c_TL", "d_BL", "e_TC", "f_BC",
                                                "g_TR_C", "h", "i_PROB", "j_WIDE_TL", "k_PROB_WIDE"};
        openClip(h->instantiate(h->parse(layerClip(names))), "");
        auto layer = [&](const std::string& n) { return songClip_->getChildByName(n); };
        // Sizes: the aspect ratio kept.
        for (const auto& n : names) EXPECT_NEAR(layer(n)->width(), 2 * layer(n)->height(), 1e-6) << n;
        for (const char* n : {"a_TR", "h"}) {
            if (tall) EXPECT_NEAR(layer(n)->height(), 1.01 * H, 1e-6) << n;
            else EXPECT_NEAR(layer(n)->width(), 1.01 * W, 1e-6) << n;
        }
        for (const char* n : {"i_PROB", "k_PROB_WIDE"}) {
            if (tall) EXPECT_NEAR(layer(n)->height(), 1.2 * H, 1e-6) << n;
            else EXPECT_NEAR(layer(n)->width(), 1.2 * W, 1e-6) << n;
        }
        EXPECT_NEAR(layer("j_WIDE_TL")->width(), 1.01 * W, 1e-6);

        // Places: the corner names are swapped; "_C" anywhere wins.
        struct Place {
            const char* name;
            std::function<rt::Point(double, double)> at;   // from the layer's w and h
        };
        const std::vector<Place> places = {
            {"a_TR", [&](double w, double h) { return rt::Point{W - w / 2, H - h / 2}; }},
            {"b_BR", [&](double w, double h) { return rt::Point{W - w / 2, h / 2}; }},
            {"c_TL", [&](double w, double h) { return rt::Point{w / 2, H - h / 2}; }},
            {"d_BL", [&](double w, double h) { return rt::Point{w / 2, h / 2}; }},
            {"e_TC", [&](double, double h) { return rt::Point{W / 2, h / 2}; }},
            {"f_BC", [&](double, double h) { return rt::Point{W / 2, H - h / 2}; }},
            {"g_TR_C", [&](double, double) { return rt::Point{W / 2, H / 2}; }},
            {"h", [&](double, double) { return rt::Point{W / 2, H / 2}; }},
            {"j_WIDE_TL", [&](double w, double h) { return rt::Point{w / 2, H - h / 2}; }},
        };
        for (const auto& p : places) {
            auto l = layer(p.name);
            rt::Point want = p.at(l->width(), l->height());
            EXPECT_NEAR(l->x(), want.x, 1e-6) << p.name;
            EXPECT_NEAR(l->y(), want.y, 1e-6) << p.name;
        }
        driver.reset();
        h.reset();
    }
}

TEST_F(SongPlayer, ScenesChangeOnTheTicksTheirLayersName) {
    start();
    auto& d = open("scenes", "", 1, song::kRhymeContinue);
    EXPECT_EQ(d.sceneChangeTick(), 4.0);
    // Tick 4 begins at 1,750 ms.
    ASSERT_TRUE(runUntil([&] { return songClip_->currentFrame() == 2; }));
    EXPECT_GE(songMs(), 1750);
    EXPECT_LT(songMs(), 1750 + frame());
    // Frame 2 sets no tick: it keeps 4 and is left at the next display frame.
    EXPECT_EQ(d.sceneChangeTick(), 4.0);
    h->tick();
    EXPECT_EQ(songClip_->currentFrame(), 3);
    EXPECT_EQ(d.sceneChangeTick(), 10.0);
    ASSERT_TRUE(runUntil([&] { return songClip_->currentFrame() == 4; }));
    EXPECT_GE(songMs(), 4750);
    EXPECT_LT(songMs(), 4750 + frame());
    // The last scene lasts to the end of the song; its "_WB" layer turned the colours.
    ASSERT_TRUE(runUntil([&] { return !lyrics()._lyricsSoundChannel->playing(); }, 4000));
    EXPECT_EQ(songClip_->currentFrame(), 4);
    EXPECT_EQ(lyrics().textField()->defaultTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(lyrics().highlightField()->defaultTextFormat().color, 0x000000u);
}

TEST_F(SongPlayer, WhatIsNotSetOrNotANumberIsNeverReached) {
    // A song that does not load: no position, so no scene change.
    start();
    testing::internal::CaptureStderr();
    open("scenes", "", 1, song::kRhymeContinue, "missingSong");
    h->advance(3000);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(songClip_->currentFrame(), 1);
    EXPECT_FALSE(lyrics().lyrics_pos.has_value());
    driver.reset();
    h.reset();

    // A scene tick that is no number: the scene stays, and no earlier tick is kept.
    start();
    openClip(h->instantiate(h->parse(layerClip({"a_scene_2", "b_scene_soon", "c_scene_4", "d"}, 4))), "");
    EXPECT_EQ(driver->sceneChangeTick(), 2.0);
    ASSERT_TRUE(runUntil([&] { return songClip_->currentFrame() == 2; }));
    EXPECT_FALSE(driver->sceneChangeTick().has_value());
    h->advance(4000);
    EXPECT_EQ(songClip_->currentFrame(), 2);

    // "BUTTON" songs read no tick at all.
    driver.reset();
    h.reset();
    start();
    open("scenes", "", 1, song::kRhymeButton);
    h->advance(3000);
    EXPECT_EQ(songClip_->currentFrame(), 1);
    EXPECT_FALSE(driver->sceneChangeTick().has_value());
}

TEST_F(SongPlayer, TheSongRepeatsItsPlayCountOncePerPlay) {
    struct Case {
        const char* clip;
        double count;
    };
    for (const Case& c : {Case{"scenes", 3}, Case{"objects", 2}}) {
        SCOPED_TRACE(c.clip);
        start();
        int& channels = h->countStageEvent(song::kAddSoundChannel);
        std::vector<int> framesAtStart;
        auto& d = open(c.clip, "", c.count, song::kRhymeContinue);
        h->stage().addEventListener(song::kAddSoundChannel, [&](rt::Event&) {
            framesAtStart.push_back(songClip_->currentFrame());
        });
        // Long enough for four plays: never more than the count.
        h->advance(4 * 8000);
        EXPECT_EQ(songStarts(), int(c.count));
        EXPECT_EQ(channels, int(c.count) - 1);
        EXPECT_EQ(d.playedTimes, c.count);
        for (int f : framesAtStart) EXPECT_EQ(f, 1);
        // Every play but the last was cut only at its last tick.
        const auto& log = h->sound().log();
        for (size_t i = 0; i + 1 < log.size(); ++i)
            EXPECT_NEAR(log[i].stoppedAt - log[i].startedAt, 7750, frame());
        driver.reset();
        h.reset();
    }
}

TEST_F(SongPlayer, LyricTimedObjectsStartAtTheirTickLabels) {
    start();
    open("scenes", "");
    auto bird = object("bird_TAP_ONLYR");
    // Label "0": it rests on that frame for the whole first tick.
    h->tick(2);
    EXPECT_EQ(bird->currentFrame(), 2);
    // The last display frame of tick 0, then two into tick 1.
    ASSERT_TRUE(runUntil([&] { return songMs() > 250 - frame() - 1; }));
    ASSERT_LT(songMs(), 250);
    EXPECT_EQ(bird->currentFrame(), 2);
    h->tick(2);
    EXPECT_EQ(bird->currentFrame(), 4);   // played on from tick 1 to its stop
    // Label "3": from 1,250 ms.
    ASSERT_TRUE(runUntil([&] { return bird->currentFrame() == 5; }));
    EXPECT_GE(songMs(), 1250);
    EXPECT_LT(songMs(), 1250 + frame());
}

TEST_F(SongPlayer, ASceneChangeCutsTheTapSoundsStillPlaying) {
    start();
    open("scenes", "");
    ASSERT_TRUE(runUntil([&] { return songMs() >= 1000; }));
    tapObject(object("bell_OS"));
    ASSERT_EQ(h->soundsPlaying().size(), 2u);   // the song and the tap sound
    ASSERT_TRUE(runUntil([&] { return songClip_->currentFrame() == 2; }));
    EXPECT_EQ(h->soundsPlaying(), std::vector<std::string>{"fennowlPreviewSong.mp3"});
}

TEST_F(SongPlayer, RemoveAllStuffLeavesNothingThatActsLater) {
    start();
    auto& d = open("scenes", "0.5$3$Hello", 2);
    ASSERT_TRUE(runUntil([&] { return songMs() >= 1000; }));
    tapObject(object("bell_OS"));
    d.removeAllStuff();
    EXPECT_FALSE(d.driving());
    EXPECT_TRUE(d.objects().empty());
    EXPECT_EQ(h->rt().timers().pendingCount(), 0u);
    EXPECT_EQ(h->rt().tweens().activeCount(), 0u);
    // The song and the tap sound are silent.
    EXPECT_TRUE(h->soundsPlaying().empty());
    const int frameNow = songClip_->currentFrame();
    h->advance(20000);
    EXPECT_EQ(songClip_->currentFrame(), frameNow);
    EXPECT_EQ(songStarts(), 1);
    EXPECT_EQ(h->rt().device().multitouchInputMode, "touchPoint");
}

}  // namespace
