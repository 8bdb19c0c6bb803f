// The song screen, through its own entry points on the song fixtures
// (tests/data/songs): a caller opens a song in the four steps the screen
// expects, then the child pauses, resumes, sees the song through to the
// finish view, replays it or leaves for the home strip. Pause and resume run
// once more on the OpenAL loopback device, where the song's position is what
// has really been mixed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "host/home_strip.h"
#include "host/main_doc.h"
#include "host/other_screens.h"
#include "platform/sound/openal_backend.h"
#include "platform/data/paths.h"
#include "platform/render/render_text.h"
#include "platform/render/renderer.h"
#include "song_fixture.h"

namespace fs = std::filesystem;

namespace {

using songtest::kSongs;

// Opens a song the way the song screen expects its caller to, from the home
// strip: its music stops first.
void openSong(activities_MainDoc& doc, host::SongScreen& s, rt::Runtime& rt, const std::string& clip,
              const std::string& lyricText, double count, const std::string& type = song::kRhymeContinue,
              const std::string& songName = song::kPreviewSong) {
    doc.forgetHomeMusic();
    rt.sound().stopAll();
    s.loader = std::make_shared<rt::Loader>();
    s.loader->load(rt, "songs/" + clip);
    for (int i = 0; i < 10 && !s.loader->loaded(); ++i) rt.tick();
    ASSERT_TRUE(s.loader->loaded()) << s.loader->error();
    // 1. The clip on the stage, held with its loader.
    rt.stage().addChild(s.loader);
    s.rhymeClip = s.loader->content();
    // 2. The driver, the lyrics, the clip.
    s.GenAS = std::make_unique<song::GeneralDocClass>(rt.stage(), s.library());
    s.GenAS->_lyricsClass->addLyrics(songName, lyricText, count, type);
    s.GenAS->loadRhyme(s.rhymeClip);
    s.GenAS->_lyricsClass->lyricstofront();
    // 3. Home and pause, 4. the song-end handler.
    s.addNRHomeButton();
    s.addPauseButton();
    s.listenForSongEnd();
}

class SongScreen : public songtest::SongFixture {
protected:
    std::unique_ptr<activities_MainDoc> doc;
    std::shared_ptr<host::OtherScreens> screens;

    void TearDown() override {
        screens.reset();
        doc.reset();
        SongFixture::TearDown();
    }
    song::GeneralDocClass* player() override { return screen().GenAS.get(); }
    host::SongScreen& screen() { return screens->song(); }

    void startApp() {
        start();
        doc = std::make_unique<activities_MainDoc>(h->rt());
        screens = installOtherScreens(*doc);
        ASSERT_TRUE(runUntil([&] { return doc->currentScene() == "LoadSWF" && doc->homeStrip().built(); }));
    }
    void open(const std::string& clip, const std::string& lyricText, double count) {
        openSongNamed(clip, lyricText, count, song::kRhymeContinue, song::kPreviewSong);
    }
    void openSongNamed(const std::string& clip, const std::string& lyricText, double count, const std::string& type,
                       const std::string& songName) {
        openSong(*doc, screen(), h->rt(), clip, lyricText, count, type, songName);
        songClip_ = screen().rhymeClip;
    }
    bool onStage(const rt::DisplayPtr& o) { return o && o->stage() == &h->stage() && o->visible(); }
    void tapIn(const rt::DisplayPtr& view, const std::string& child) {
        auto c = std::dynamic_pointer_cast<rt::Container>(view);
        ASSERT_TRUE(c);
        auto o = c->getChildByName(child);
        ASSERT_TRUE(o) << child;
        h->tap(*o);
    }
    // Plays the song through its play count to the finish view.
    void playToTheEnd(double maxMs = 40000) {
        const int ends = screen().songEnds();
        ASSERT_TRUE(runUntil([&] { return screen().songEnds() > ends; }, maxMs));
    }
};

TEST_F(SongScreen, PauseAndResumeContinueTheSongAndTheWipeFromWhereTheyStopped) {
    for (const char* by : {"resume button", "cover"}) {
        SCOPED_TRACE(by);
        startApp();
        open("scenes", "0.5$4$One two three", 1);
        auto& s = screen();
        // The controls: home top left, pause top right, both 0.12 x H.
        EXPECT_NEAR(s.homeButton()->x(), 16, 1e-6);
        EXPECT_NEAR(s.pauseButton()->x() + s.pauseButton()->width(), 1280 - 16, 1e-6);
        EXPECT_NEAR(s.pauseButton()->height(), 96, 1e-6);

        ASSERT_TRUE(runUntil([&] { return lyrics().textField()->text() == "One two three"; }));
        const double shownAt = songMs();
        ASSERT_TRUE(runUntil([&] { return songMs() >= 1200; }));

        h->tap(*s.pauseButton());
        const double pausedAt = s.lyricsPos;
        EXPECT_NEAR(pausedAt, 1200, 2 * frame());
        EXPECT_FALSE(lyrics()._lyricsSoundChannel->playing());
        EXPECT_TRUE(onStage(s.cover()) && onStage(s.resumeButton()));
        EXPECT_GT(h->stage().getChildIndex(s.resumeButton().get()), h->stage().getChildIndex(s.cover().get()));
        // The display halts 50 ms later; nothing moves while it is halted.
        EXPECT_EQ(h->stage().frameRate(), 24);
        h->advance(60);
        EXPECT_EQ(h->stage().frameRate(), 0);
        const double maskX = lyrics().mask()->x();
        const size_t started = h->soundsStarted().size();
        h->advance(3000);
        EXPECT_EQ(lyrics().mask()->x(), maskX);
        EXPECT_EQ(songClip_->currentFrame(), 1);   // its scene would have changed at 1,750 ms
        EXPECT_EQ(h->soundsStarted().size(), started);

        if (std::string(by) == "cover") h->tap(40, 400);
        else h->tap(*s.resumeButton());
        EXPECT_EQ(h->stage().frameRate(), 24);
        EXPECT_FALSE(s.cover() || s.resumeButton());
        // A new channel from the stored position.
        const auto& entry = h->sound().log().back();
        EXPECT_TRUE(rt::endsWith(entry.path, "fennowlPreviewSong.mp3"));
        EXPECT_EQ(entry.fromMs, pausedAt);
        // The wipe goes on from where it stood, in step with the song.
        ASSERT_TRUE(runUntil([&] { return songMs() >= pausedAt + 400; }));
        const double tx = lyrics().textHolder()->x(), mw = lyrics().mask()->width();
        EXPECT_NEAR((lyrics().mask()->x() - (tx - mw)) / mw, (songMs() - shownAt) / 3500, frame() / 3500 + 1e-9);
        ASSERT_TRUE(runUntil([&] { return songClip_->currentFrame() == 2; }));
        EXPECT_GE(songMs(), 1750);
        EXPECT_LT(songMs(), 1750 + frame());
        // The song ends once: the handler moved to the new channel.
        playToTheEnd();
        EXPECT_EQ(s.songEnds(), 1);
        TearDown();
    }
}

TEST_F(SongScreen, AResumeWithinTheHaltDelayLeavesNoHaltPending) {
    startApp();
    open("scenes", "", 1);
    ASSERT_TRUE(runUntil([&] { return songMs() >= 500; }));
    h->tap(*screen().pauseButton());
    EXPECT_TRUE(screen().pausePending());
    h->tap(*screen().resumeButton());   // one display frame later: 42 ms
    EXPECT_FALSE(screen().pausePending());
    h->advance(1500);
    EXPECT_EQ(h->stage().frameRate(), 24);
    EXPECT_TRUE(lyrics()._lyricsSoundChannel->playing());
    EXPECT_EQ(songClip_->currentFrame(), 3);
}

TEST_F(SongScreen, APlayCountOfThreeShowsTheFinishViewOnceAfterTheThirdPlay) {
    startApp();
    int& repeats = h->countStageEvent(song::kAddSoundChannel);
    open("scenes", "", 3);
    auto& s = screen();
    ASSERT_TRUE(runUntil([&] { return repeats == 2; }, 20000));
    EXPECT_FALSE(s.finishView());
    EXPECT_EQ(s.songEnds(), 0);

    playToTheEnd();
    EXPECT_EQ(songStarts(), 3);
    EXPECT_TRUE(onStage(s.finishView()) && onStage(s.cover()));
    EXPECT_GT(h->stage().getChildIndex(s.finishView().get()), h->stage().getChildIndex(s.cover().get()));
    EXPECT_NEAR(s.finishView()->height(), 0.25 * 800, 1e-6);
    EXPECT_TRUE(h->soundsPlaying().empty());
    // Home and pause are hidden: the finish view cannot be paused.
    EXPECT_FALSE(s.homeButton()->visible());
    EXPECT_FALSE(s.pauseButton()->visible());
    rt::Point p = h->centreOf(*s.pauseButton());
    h->tap(p.x, p.y);
    EXPECT_FALSE(s.resumeButton());
    h->advance(30000);
    EXPECT_EQ(s.songEnds(), 1);
    EXPECT_EQ(repeats, 2);
}

TEST_F(SongScreen, ReplayPlaysTheSongAgainWithItsFullPlayCount) {
    startApp();
    int& repeats = h->countStageEvent(song::kAddSoundChannel);
    open("scenes", "0.5$2$Again", 3);
    auto& s = screen();
    playToTheEnd();

    tapIn(s.finishView(), "btnreplay");
    EXPECT_FALSE(s.finishView() || s.cover());
    EXPECT_TRUE(onStage(s.homeButton()) && onStage(s.pauseButton()));
    EXPECT_EQ(songClip_->currentFrame(), 1);
    EXPECT_EQ(s.GenAS->playedTimes, 1);
    EXPECT_EQ(songStarts(), 4);
    EXPECT_EQ(lyrics().lyricIndex(), 0);
    ASSERT_TRUE(runUntil([&] { return lyrics().textField()->text() == "Again" && lyrics().lyricIndex() == 3; }));

    playToTheEnd();
    EXPECT_EQ(songStarts(), 6);
    EXPECT_EQ(repeats, 4);
    EXPECT_EQ(s.songEnds(), 2);
    // The pause button kept its handler through the replay.
    tapIn(s.finishView(), "btnreplay");
    h->tap(*s.pauseButton());
    EXPECT_TRUE(s.resumeButton());
}

TEST_F(SongScreen, LeavingReturnsToTheHomeStripWithItsMusicAndLeavesNothingBehind) {
    // From the finish view, or by the home button while the song plays.
    for (bool atEnd : {true, false}) {
        SCOPED_TRACE(atEnd ? "finish view" : "home button");
        startApp();
        open("scenes", "0.5$2$Bye", 1);
        auto& s = screen();
        ASSERT_TRUE(runUntil([&] { return songMs() >= 1000; }));
        tapObject(object("bell_OS"));
        if (atEnd) playToTheEnd();
        auto oldLoader = s.loader;
        auto oldClip = s.rhymeClip;
        std::vector<rt::DisplayPtr> gone = {s.homeButton(), s.pauseButton(), s.cover(), s.finishView(),
                                            lyrics().textHolder(), lyrics().highlightHolder(), lyrics().mask(),
                                            oldLoader};
        if (atEnd) tapIn(s.finishView(), "btnhome");
        else h->tap(*s.homeButton());

        EXPECT_EQ(doc->currentScene(), "LoadSWF");
        ASSERT_TRUE(runUntil([&] { return doc->homeStrip().built(); }));
        EXPECT_TRUE(doc->holdsHomeMusic() && doc->homeMusicChannel()->playing());
        for (auto& o : gone) EXPECT_TRUE(!o || !o->stage()) << o->name();
        EXPECT_FALSE(oldLoader->loaded());
        EXPECT_FALSE(oldClip->isPlaying());
        EXPECT_FALSE(s.loader || s.rhymeClip);
        EXPECT_EQ(h->stage().frameRate(), 24);
        EXPECT_EQ(h->rt().tweens().activeCount(), 0u);
        // Time goes on: nothing of the song acts any more.
        const int songs = songStarts(), taps = h->startedCount("Moo.mp3");
        h->advance(10000);
        EXPECT_EQ(songStarts(), songs);
        EXPECT_EQ(h->startedCount("Moo.mp3"), taps);

        // A song opened afterwards has its home button again.
        open("objects", "", 1);
        EXPECT_TRUE(onStage(s.homeButton()));
        TearDown();
    }
}

TEST_F(SongScreen, TheSongListIsReadByPackKey) {
    startApp();
    auto& s = screen();
    s.loadXML();
    EXPECT_FALSE(s.myXML);   // it arrives as a load does, later
    h->tick();
    ASSERT_TRUE(s.myXML);
    struct Case {
        const char* key;
        std::vector<std::string> swf, lyrics;
    };
    for (const Case& c : std::vector<Case>{
             {"preview", {"songs/scenes", "songs/objects"}, {"0.5$2$One$3$4$Two", "1$3$Three"}},
             {"wildanimals", {"songs/objects"}, {"1$2$Roar"}},
             {"insects", {}, {}},
             {"", {}, {}}}) {
        s.btn_name = c.key;
        s.getXMLData();
        EXPECT_EQ(s.swfNames, c.swf) << c.key;
        EXPECT_EQ(s.lyricsNames, c.lyrics) << c.key;
        EXPECT_EQ(s.swfList.size(), c.swf.size());
    }
}

TEST_F(SongScreen, ASongPackButtonOpensTheCategoryPlayerOnItsPackKey) {
    startApp();
    auto& s = screen();
    ASSERT_FALSE(h->soundsPlaying().empty());   // the home music
    for (const auto& pack : host::songPacks()) {
        ASSERT_TRUE(runUntil([&] { return doc->homeStrip().built(); }));
        auto strip = doc->homeStrip().loader();
        // The fixtures hold no catalogue: the player, once entered, says so
        // and takes the child back to the home strip.
        testing::internal::CaptureStderr();
        s.openPhonics(pack.button);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot open the activity catalogue"), std::string::npos) << err;
        EXPECT_EQ(doc->categoryKey(), pack.key);
        EXPECT_EQ(s.soundPlayed, pack.display);
        EXPECT_FALSE(strip->loaded());   // the strip went down
        EXPECT_TRUE(h->soundsPlaying().empty());
    }
    EXPECT_EQ(s.soundPlayed, "Preview");
}

TEST_F(SongScreen, TheAddActivitiesCoverGoesUpOnceAndATapTakesItDown) {
    startApp();
    auto& s = screen();
    s.addActCover();
    auto cover = s.actCover();
    s.addActCover();
    EXPECT_EQ(s.actCover(), cover);
    ASSERT_TRUE(onStage(cover));
    EXPECT_NEAR(cover->height(), 800, 1e-6);
    EXPECT_NEAR(cover->x(), 640, 1e-6);
    h->tap(*cover);
    EXPECT_EQ(cover->stage(), nullptr);
    EXPECT_FALSE(s.actCover());
}

// ------------------------------------------------------------------ on the loopback device

TEST(SongScreenLoopback, PauseAndResumeKeepTheSongsMixedPosition) {
    rt::OpenALOptions ao;
    ao.loopback = true;
    auto backend = std::make_unique<rt::OpenALBackend>(ao);
    if (!backend->ok()) GTEST_SKIP() << "no OpenAL loopback: " << backend->error();
    rt::OpenALBackend* al = backend.get();
    harness::TempDir storage("song_loopback");
    rt::RuntimeOptions o;
    o.installDir = kSongs;
    o.storageDir = storage.path;
    o.audio = std::move(backend);
    rt::Runtime runtime(std::move(o));
    // Each display frame mixes its 1/24 s of sound.
    const int rate = al->outputRate();
    long mixed = 0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            runtime.tick();
            long due = long(runtime.now() * rate / 1000.0);
            al->render(int(due - mixed));
            mixed = due;
        }
    };
    {
        activities_MainDoc doc(runtime);
        auto screens = installOtherScreens(doc);
        frames(12);
        auto& s = screens->song();
        openSong(doc, s, runtime, "scenes", "0.5$4$One two three", 1);
        auto& line = *s.GenAS->_lyricsClass;
        frames(2);
        ASSERT_TRUE(line._lyricsSoundChannel);
        const double startedAt = runtime.now(), from = line._lyricsSoundChannel->position();
        frames(24 * 1);
        // The position is what has been mixed, to the mixer's period.
        const double period = 1000.0 * 1024 / rate + 6;
        double played = line._lyricsSoundChannel->position();
        EXPECT_NEAR(played - from, runtime.now() - startedAt, period);

        s.pauseSong();
        const double pausedAt = s.lyricsPos;
        EXPECT_NEAR(pausedAt, played, period);
        frames(48);
        EXPECT_EQ(runtime.stage().frameRate(), 0);
        EXPECT_EQ(al->activeVoices(), 0u);

        s.resumeSongs();
        const double resumedAt = runtime.now();
        frames(24);
        const double now = line._lyricsSoundChannel->position();
        EXPECT_NEAR(now - pausedAt, runtime.now() - resumedAt, period);
        ASSERT_TRUE(line.lyrics_pos);
        EXPECT_NEAR(*line.lyrics_pos, now / 500, 1);
        s.GenAS->removeAllStuff();
    }
}

}  // namespace

// ------------------------------------------------------------------ the sample content package

namespace {

// Every song of the sample package's song list, opened from the list the way
// a caller would: each of its scenes shown (with a screenshot), every song
// object tapped once, and the song played through to the finish view.
class SongScreenContent : public SongScreen {
protected:
    const std::string content = ACT_CONTENT_DIR;

    void SetUp() override {
        if (!fs::exists(content + "/RhymeData.xml") || !fs::exists(content + "/main.clip"))
            GTEST_SKIP() << "content package not built at " << content;
    }
    void begin() {
        rt::installTextMeasurer();
        rt::addFontDirectory(content + "/fonts");
        harness::Options o;
        o.installDir = content;
        o.storageDir = tmp.path;
        h = std::make_unique<harness::Harness>(o);
        doc = std::make_unique<activities_MainDoc>(h->rt());
        screens = installOtherScreens(*doc);
        ASSERT_TRUE(runUntil([&] { return doc->homeStrip().built(); }));
    }
    void shot(const std::string& name) {
        const std::string dir = rt::executableDir() + "/screenshots";
        fs::create_directories(dir);
        const std::string path = dir + "/song_" + name + ".png";
        ASSERT_TRUE(rt::renderToPng(h->stage(), path)) << path;
        std::printf("screenshot: %s\n", path.c_str());
    }
};

TEST_F(SongScreenContent, EverySongOfTheListPlaysToItsFinishView) {
    begin();
    auto& s = screen();
    s.loadXML();
    h->tick();
    ASSERT_TRUE(s.myXML);
    s.btn_name = "preview";
    s.getXMLData();
    ASSERT_EQ(s.swfList.size(), 2u);
    for (size_t i = 0; i < s.swfList.size(); ++i) {
        const std::string clip = s.swfNames[i];
        const std::string songName = rt::attr(s.swfList[i], "SONG");
        const double times = std::stod(rt::attr(s.swfList[i], "TIMES", "1"));
        const std::string type = rt::attr(s.swfList[i], "TYPE");
        SCOPED_TRACE(clip);
        // A download: the sample song goes where downloads are.
        if (songName != song::kPreviewSong) {
            fs::create_directories(tmp.path + "/com.quorvane.download");
            fs::copy_file(content + "/songs/" + songName + ".mp3",
                          tmp.path + "/com.quorvane.download/" + songName + ".mp3",
                          fs::copy_options::overwrite_existing);
        }
        ASSERT_TRUE(clip.rfind("songs/", 0) == 0);
        openSongNamed(clip.substr(6), s.lyricsNames[i], times, type, songName);
        ASSERT_TRUE(runUntil([&] { return lyrics()._lyricsSoundChannel != nullptr; }, 500));
        const int scenes = songClip_->totalFrames();
        for (int scene = 1; scene <= scenes; ++scene) {
            ASSERT_TRUE(runUntil([&] { return songClip_->currentFrame() == scene; }, 70000)) << scene;
            h->advance(3000);
            shot(fs::path(clip).filename().string() + "_" + std::to_string(scene));
            for (const auto& o : std::vector<rt::MovieClipPtr>(player()->objects())) {
                if (!o->stage() || !o->mouseEnabled()) continue;
                h->tap(*o);
            }
        }
        const std::string file = songName + ".mp3";
        playToTheEnd(200000);
        EXPECT_TRUE(onStage(s.finishView()));
        EXPECT_TRUE(h->soundsPlaying().empty());
        // A "BUTTON" song starts over at its end, and the finish view's silence stops it at once.
        EXPECT_EQ(h->startedCount(file), type == song::kRhymeButton ? 2 : int(times));
        tapIn(s.finishView(), "btnhome");
        EXPECT_EQ(doc->currentScene(), "LoadSWF");
    }
}

}  // namespace
