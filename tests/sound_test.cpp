// Sound: MP3 decoding, the sound system and its channels over the recording
// backend, and the OpenAL backend on a loopback device (no sound card needed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "platform/sound/openal_backend.h"
#include "platform/sound/sound.h"

namespace fs = std::filesystem;
using namespace rt;
using namespace std::string_literals;

namespace {

const std::string kData = std::string(ACT_TEST_DATA) + "/sound";

// Gives the full path, as decodeMp3 and pcmFor take it; SoundSystem::load is given names relative
// to the base folder instead.
std::string data(const std::string& name) { return kData + "/" + name; }

// A scratch folder for files made by a test, removed afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        // Process id and test name together keep test processes running at the same time out of
        // each other's folders.
        path = fs::temp_directory_path() /
               ("sound_test_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same id may have left, so the test starts from an
        // empty folder.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure through ec instead of throwing, which matters in
        // a destructor: an exception leaving it would end the program.
        fs::remove_all(path, ec);
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        // The temporary stream is closed when this statement ends, so the file is complete before
        // its path is returned.
        std::ofstream(path / name, std::ios::binary) << bytes;
        return (path / name).string();
    }
};

int count(const std::string& s, const std::string& what) {
    int n = 0;
    // Moves on by one character after each match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
}

// A sound system over a recording backend, rooted at the fixture folder.
struct Rig {
    // Not owned. The backend belongs to sys, so this pointer is valid only as long as sys is.
    RecordingBackend* rec;
    std::unique_ptr<SoundSystem> sys;
    double now = 0;
    Rig() {
        auto b = std::make_unique<RecordingBackend>();
        // Taken before the move below, after which b is empty.
        rec = b.get();
        sys = std::make_unique<SoundSystem>(std::move(b));
        sys->setBaseDir(kData);
        // Starts the system's clock at 0, in step with now.
        sys->update(0);
    }
    // Moves the clock in 40 ms ticks, as the runtime would.
    void advance(double ms) {
        // The last tick is cut short to land exactly on end: advance(100) updates at 40, 80 and
        // 100. Ends of sounds are therefore noticed at a tick, up to 40 ms after they happen.
        double end = now + ms;
        while (now < end) {
            now = std::min(end, now + 40);
            sys->update(now);
        }
    }
};

// Counts the channel's completion events.
void completions(const ChannelPtr& ch, int* counter) {
    // The listener keeps the bare pointer, so the counter must live for as long as the channel can
    // still complete.
    ch->addEventListener(ev::SOUND_COMPLETE, [counter](Event&) { ++*counter; });
}

}  // namespace

// ---------------------------------------------------------------------------
// Decoding

TEST(SoundDecode, ExactLengthsAndFormats) {
    struct Case {
        const char* file;
        int rate, channels;
        size_t frames;
    } cases[] = {
        {"tone_1s_mono.mp3", 22050, 1, 22050},
        {"click_stereo.mp3", 44100, 2, 11025},
        {"tone_12s.mp3", 8000, 1, 96000},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string err;
        auto pcm = decodeMp3(data(c.file), err);
        ASSERT_TRUE(pcm) << err;
        EXPECT_EQ(pcm->sampleRate, c.rate);
        EXPECT_EQ(pcm->channels, c.channels);
        // Samples of all channels lie in one array, so the stereo click has 11025 * 2 = 22050
        // entries, while its length counts frames only: 11025 / 44100 s = 250 ms.
        EXPECT_EQ(pcm->samples.size(), c.frames * size_t(c.channels));
        EXPECT_DOUBLE_EQ(pcm->lengthMs(), 1000.0 * double(c.frames) / c.rate);
        // It is the tone, not silence.
        int peak = 0;
        // The level is taken as an int because -32768 has no positive counterpart in 16 bits.
        for (int16_t s : pcm->samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 4000);
    }
}

TEST(SoundDecode, BadFilesAreRefusedNamingTheFile) {
    TempDir tmp;
    // The s suffix keeps the zero bytes inside the literal; a plain C string would end at the
    // first one and lose the WAVE mark.
    std::string wav = "RIFF\x24\x10\0\0WAVEfmt "s;
    std::string noise;
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 gen(7);
    for (int i = 0; i < 20000; ++i) noise.push_back(char(gen() & 0xFF));
    // A folder with an .mp3 name, to show that the name alone does not get a path as far as
    // decoding.
    fs::create_directories(tmp.path / "folder.mp3");

    struct Case {
        std::string path, what;
    } cases[] = {
        {data("missing.mp3"), "no such file"},
        {data("not_mp3.mp3"), "not an MP3"},
        {tmp.write("empty.mp3", ""), "not an MP3"},
        {tmp.write("noise.mp3", noise), ""},
        {tmp.write("wave.mp3", wav + std::string(4000, '\0')), "a WAV file, not an MP3"},
        {(tmp.path / "folder.mp3").string(), "not a regular file"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string err;
        EXPECT_FALSE(decodeMp3(c.path, err));
        EXPECT_NE(err.find(c.path), std::string::npos) << err;
        // The noise case has an empty text, which find() matches at 0, so it accepts whatever
        // reason is given as long as the file is named.
        EXPECT_NE(err.find(c.what), std::string::npos) << err;
    }
}

// MP3 files as authors bring them, made by the build with lame: what
// decodes plays and one line says what was left out; a file of another
// format is named for what it is.
TEST(SoundDecode, FilesFromTheWildPlayWhatDecodesAndSaySo) {
    const std::string dir = ACT_MP3_FIXTURES;
    struct Case {
        const char* file;
        double minMs, maxMs;   // what plays; 0 and 0: refused
        const char* said;      // "" for nothing
    } cases[] = {
        {"whole.mp3", 999, 1001, ""},
        {"padded.mp3", 999, 1001, ""},   // zeros after the frames: encoder padding
        {"junk.mp3", 999, 1001, "ends in bytes that are not a whole MP3 frame"},
        {"junk_padded.mp3", 999, 1030, "not MP3 data after the first 10"},   // junk before the zeros is still said
        {"rate_change.mp3", 999, 1001,
         "the sample rate or channel count changes after the first 1000 ms (junk after the frames?); playing those"},
        {"cut.mp3", 100, 900, "truncated ("},
        {"cut_untagged.mp3", 100, 900, "truncated (the last frame is incomplete)"},
        {"wave.mp3", 0, 0, "a WAV file, not an MP3 file"},
        {"ogg.mp3", 0, 0, "an Ogg file, not an MP3 file"},
    };
    auto b = std::make_unique<RecordingBackend>();
    RecordingBackend* rec = b.get();
    SoundSystem sys(std::move(b));
    sys.setBaseDir(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        testing::internal::CaptureStderr();
        SoundPtr s = sys.load(c.file);
        sys.load(c.file);   // the line comes once
        const std::string out = testing::internal::GetCapturedStderr();
        if (*c.said) {
            EXPECT_EQ(count(out, "\n"), 1) << out;
            EXPECT_EQ(count(out, "sound: " + dir + "/" + c.file + ": "), 1) << out;
            EXPECT_NE(out.find(c.said), std::string::npos) << out;
        } else {
            EXPECT_EQ(out, "");
        }
        ASSERT_TRUE(s);
        if (c.maxMs == 0) {
            EXPECT_FALSE(s->ok());
            continue;
        }
        ASSERT_TRUE(s->ok());
        EXPECT_GE(s->length(), c.minMs);
        EXPECT_LE(s->length(), c.maxMs);
        const size_t started = rec->started().size();
        EXPECT_TRUE(s->play());
        EXPECT_EQ(rec->started().size(), started + 1);
    }
}

// ---------------------------------------------------------------------------
// The sound system over the recording backend

TEST(SoundSystem, BadSoundsPlayNothingAndAreReportedOnce) {
    Rig r;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        for (const char* p : {"missing.mp3", "not_mp3.mp3", "../sound/tone_1s_mono.mp3", "/etc/passwd",
                              "a/../../x.mp3", ""}) {
            SCOPED_TRACE(p);
            auto s = r.sys->load(p);
            ASSERT_TRUE(s);
            EXPECT_FALSE(s->ok());
            EXPECT_EQ(s->length(), 0);
            EXPECT_EQ(s->play(), nullptr);
        }
    }
    std::string out = testing::internal::GetCapturedStderr();
    // An empty name is no sound at all: it is not said.
    EXPECT_EQ(count(out, "\n"), 5) << out;
    EXPECT_EQ(count(out, "sound: : "), 0) << out;
    EXPECT_EQ(count(out, "sound: " + data("missing.mp3") + ": no such file\n"), 1) << out;
    EXPECT_EQ(count(out, "sound: " + data("not_mp3.mp3") + ": not an MP3"), 1) << out;
    EXPECT_EQ(count(out, "sound: ../sound/tone_1s_mono.mp3: path is outside"), 1) << out;
    EXPECT_EQ(count(out, "sound: /etc/passwd: path is outside"), 1) << out;
    EXPECT_EQ(count(out, "sound: a/../../x.mp3: path is outside"), 1) << out;
    EXPECT_TRUE(r.rec->started().empty());
}

TEST(SoundSystem, DecodesOncePerFileAndNamesSoundsByTheirInstallPath) {
    Rig r;
    auto a = r.sys->load("tone_1s_mono.mp3");
    // Goes through ".." but never leaves the base folder, so it is accepted and reduced to the
    // same name as the plain path.
    auto b = r.sys->load("./sub/../tone_1s_mono.mp3");
    ASSERT_TRUE(a->ok());
    ASSERT_TRUE(b->ok());
    EXPECT_NEAR(a->length(), 1000, 1e-9);
    EXPECT_EQ(a->path(), "tone_1s_mono.mp3");
    EXPECT_EQ(b->path(), "tone_1s_mono.mp3");
    auto p1 = r.sys->pcmFor(data("tone_1s_mono.mp3"));
    auto p2 = r.sys->pcmFor(data("tone_1s_mono.mp3"));
    // Both pointers are still held, so equal addresses mean one shared decode and not memory used
    // again.
    EXPECT_EQ(p1.get(), p2.get());
    b->play();
    // The log holds the path relative to the base folder even though the sound was loaded under a
    // longer spelling.
    EXPECT_EQ(r.rec->started(), std::vector<std::string>{"tone_1s_mono.mp3"});
}

TEST(SoundSystem, ChannelCompletesOnceAtItsEnd) {
    Rig r;
    auto s = r.sys->load("click_stereo.mp3");   // 250 ms
    auto ch = s->play();
    ASSERT_TRUE(ch);
    int done = 0;
    completions(ch, &done);
    r.advance(120);
    EXPECT_TRUE(ch->playing());
    EXPECT_NEAR(ch->position(), 120, 1e-6);
    EXPECT_EQ(done, 0);
    // Ticks fall at 160, 200, 240, 280 and 320 ms. The 250 ms click is found ended at 280, and its
    // position then stays at 250 instead of following the clock.
    r.advance(200);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ch->playing());
    EXPECT_NEAR(ch->position(), 250, 1e-6);
    r.advance(1000);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(r.sys->activeChannels(), 1u);   // only because we still hold it
    ASSERT_EQ(r.rec->log().size(), 1u);
    EXPECT_TRUE(r.rec->log()[0].completed);
    // -1 marks a voice that nobody stopped, which tells a natural end from a stop.
    EXPECT_EQ(r.rec->log()[0].stoppedAt, -1);
}

TEST(SoundSystem, StopAndStopAllNeverComplete) {
    Rig r;
    auto s = r.sys->load("click_stereo.mp3");
    int done = 0;
    auto a = s->play();
    auto b = s->play(100);
    auto c = s->play();
    for (auto& ch : {a, b, c}) completions(ch, &done);
    r.advance(80);
    a->stop();
    EXPECT_FALSE(a->playing());
    EXPECT_NEAR(a->position(), 80, 1e-6);
    a->stop();   // twice is harmless
    EXPECT_EQ(r.rec->playing().size(), 2u);
    r.sys->stopAll();
    EXPECT_FALSE(b->playing());
    EXPECT_FALSE(c->playing());
    // Started at 100 ms and played for 80 ms, then frozen there by stopAll().
    EXPECT_NEAR(b->position(), 180, 1e-6);
    // Runs well past the point where all three would have ended, to show that no late completion
    // arrives.
    r.advance(1000);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(r.rec->playing().empty());
    auto& log = r.rec->log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].stoppedAt, 80);
    EXPECT_EQ(log[1].stoppedAt, 80);
    // fromMs is a place within the sound, while startedAt and stoppedAt are times on the system's
    // clock.
    EXPECT_EQ(log[1].fromMs, 100);
    for (auto& e : log) EXPECT_FALSE(e.completed);
}

TEST(SoundSystem, PlayFromAPosition) {
    Rig r;
    auto s = r.sys->load("tone_1s_mono.mp3");
    int done = 0;
    auto ch = s->play(900);
    ASSERT_TRUE(ch);
    completions(ch, &done);
    EXPECT_NEAR(ch->position(), 900, 1e-6);
    r.advance(80);
    EXPECT_NEAR(ch->position(), 980, 1e-6);
    EXPECT_EQ(done, 0);
    // The sound has 20 ms left at position 980, so this single tick carries it over its end at
    // 1000.
    r.advance(40);
    EXPECT_EQ(done, 1);
    // At or past the end there is nothing to play; before the start means from it.
    EXPECT_EQ(s->play(1000), nullptr);
    EXPECT_EQ(s->play(5000), nullptr);
    auto early = s->play(-50);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->position(), 0);
}

TEST(SoundSystem, UnheldChannelsPlayToTheEndAndAreDropped) {
    Rig r;
    auto s = r.sys->load("click_stereo.mp3");
    int done = 0;
    // The returned pointer dies with this statement; the system itself has to keep the channel,
    // and its listener, alive until the end.
    completions(s->play(), &done);
    s->play();
    EXPECT_EQ(r.sys->activeChannels(), 2u);
    r.advance(300);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(r.sys->activeChannels(), 0u);
}

TEST(SoundSystem, CompletionHandlersMayStartAndStopSounds) {
    Rig r;
    auto click = r.sys->load("click_stereo.mp3");
    auto tone = r.sys->load("tone_1s_mono.mp3");
    int chained = 0;
    ChannelPtr next;
    // A chain: each completion starts the next click, three times.
    std::function<void(Event&)> again = [&](Event& e) {
        EXPECT_EQ(e.type, ev::SOUND_COMPLETE);
        if (++chained < 3) {
            // Starts a channel from inside the completion event, while the system is still in its
            // update, so the update has to cope with its channels changing.
            next = click->play();
            next->addEventListener(ev::SOUND_COMPLETE, again);
        }
    };
    click->play()->addEventListener(ev::SOUND_COMPLETE, again);
    // Each 250 ms click is noticed at a 40 ms tick and the next one starts there, so the third is
    // done at about 840 ms.
    r.advance(2000);
    EXPECT_EQ(chained, 3);
    EXPECT_EQ(r.rec->started().size(), 3u);

    // Two channels end in the same tick; the first one's handler stops
    // everything, so the second does not report completion, and a sound
    // started by the handler after stopAll plays on.
    int second = 0;
    ChannelPtr started;
    auto a = click->play();
    auto b = click->play();
    a->addEventListener(ev::SOUND_COMPLETE, [&](Event&) {
        r.sys->stopAll();
        // Must come after stopAll(), which would otherwise stop this sound as well.
        started = tone->play();
    });
    completions(b, &second);
    r.advance(300);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(b->playing());
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->playing());
    // The tone started when the clicks were found ended, within the 300 ms above, so its 1000 ms
    // are over by now.
    r.advance(1100);
    EXPECT_FALSE(started->playing());
}

TEST(SoundSystem, ChannelsOutliveTheSystemSafely) {
    ChannelPtr ch;
    // The inner scope destroys the system first, while the sound and channel pointers declared
    // outside stay alive.
    SoundPtr s;
    {
        Rig r;
        s = r.sys->load("tone_1s_mono.mp3");
        ch = s->play();
        r.advance(100);
    }
    EXPECT_FALSE(ch->playing());
    // Stopping a channel whose system is gone must do nothing and leave the position alone.
    ch->stop();
    EXPECT_NEAR(ch->position(), 100, 1e-6);   // where it was when the system went
}

TEST(SoundSystem, RecordingLogTellsWhatPlayedWhen) {
    Rig r;
    auto click = r.sys->load("click_stereo.mp3");
    auto tone = r.sys->load("tone_1s_mono.mp3");
    r.advance(40);
    auto t = tone->play(250);
    r.advance(40);
    click->play();
    // Listed in the order they were started, not by name or length.
    EXPECT_EQ(r.rec->playing(), (std::vector<std::string>{"tone_1s_mono.mp3", "click_stereo.mp3"}));
    // The click began at 80 and ends at 330, inside this stretch. The tone has 750 ms to play from
    // 40, so it is still going at 480 when it is stopped.
    r.advance(400);
    EXPECT_EQ(r.rec->playing(), std::vector<std::string>{"tone_1s_mono.mp3"});
    t->stop();
    auto& log = r.rec->log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].path, "tone_1s_mono.mp3");
    EXPECT_EQ(log[0].startedAt, 40);
    EXPECT_EQ(log[0].fromMs, 250);
    EXPECT_EQ(log[0].stoppedAt, 480);
    EXPECT_FALSE(log[0].completed);
    EXPECT_EQ(log[1].startedAt, 80);
    EXPECT_EQ(log[1].fromMs, 0);
    EXPECT_TRUE(log[1].completed);
    EXPECT_EQ(r.rec->started(), (std::vector<std::string>{"tone_1s_mono.mp3", "click_stereo.mp3"}));
}

TEST(SoundSystem, SilentBackendKeepsTime) {
    std::string err;
    auto pcm = decodeMp3(data("click_stereo.mp3"), err);
    ASSERT_TRUE(pcm);
    SilentBackend b;
    // Start the clock away from zero, so that a position taken from the absolute time instead of
    // the time since start() would show.
    b.update(1000);
    auto v = b.start(pcm, 50);
    ASSERT_NE(v, 0u);
    // The click is exactly 250 ms long, so starting at 250 leaves nothing to play and gives the
    // null handle 0.
    EXPECT_EQ(b.start(pcm, 250), 0u);
    b.update(1100);
    EXPECT_NEAR(b.position(v), 150, 1e-9);
    EXPECT_FALSE(b.finished(v));
    // 200 ms after the start from 50 the position reaches 250, and reaching the end exactly
    // already counts as finished.
    b.update(1200);
    EXPECT_TRUE(b.finished(v));
}

TEST(SoundSystem, DefaultAudioAlwaysGivesABackend) {
    // Without a device it runs silent and says so in one line, once.
    for (int i = 0; i < 2; ++i) {
        testing::internal::CaptureStderr();
        auto b = openDefaultAudio();
        std::string out = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(b);
        if (b->name() == "silent") {
            // (Another test may already have opened it and said so.)
            std::string said = i == 0 && !out.empty() ? "sound: no audio device; running silent\n" : "";
            EXPECT_EQ(out, said);
        } else {
            EXPECT_EQ(b->name(), "openal");
        }
    }
}

// ---------------------------------------------------------------------------
// OpenAL on a loopback device

class SoundOpenAL : public testing::Test {
protected:
    void SetUp() override {
        OpenALOptions o;
        o.loopback = true;
        // The helper below relies on this rate: it turns milliseconds into frames by multiplying
        // by 44.1.
        o.loopbackRate = 44100;
        al = std::make_unique<OpenALBackend>(o);
        // Skipping here also keeps the test body from running, so the tests may use al without
        // checking it.
        if (!al->ok()) GTEST_SKIP() << "no OpenAL loopback: " << al->error();
        std::string err;
        tone = decodeMp3(data("tone_1s_mono.mp3"), err);
        click = decodeMp3(data("click_stereo.mp3"), err);
        song = decodeMp3(data("tone_12s.mp3"), err);
        ASSERT_TRUE(tone && click && song) << err;
    }
    // Renders the given ms of output; returns its peak level.
    int render(double ms) {
        std::vector<int16_t> out;
        // Time on the loopback device moves only as output is rendered, so render(100) plays
        // exactly 4410 frames, however long the test itself takes.
        al->render(int(std::lround(ms * 44.1)), &out);
        int peak = 0;
        for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
        return peak;
    }
    std::unique_ptr<OpenALBackend> al;
    std::shared_ptr<const PcmData> tone, click, song;
};

TEST_F(SoundOpenAL, PositionFollowsTheMixedSamplesAndCompletesAtTheEnd) {
    uint64_t v = al->start(tone, 0);
    ASSERT_NE(v, 0u);
    // A one-second sound is not streamed, unlike the 12 s song further down.
    EXPECT_FALSE(al->streaming(v));
    EXPECT_NEAR(al->position(v), 0, 0.1);
    EXPECT_GT(render(100), 1000);   // audible
    EXPECT_NEAR(al->position(v), 100, 0.1);
    render(800);
    EXPECT_NEAR(al->position(v), 900, 0.1);
    EXPECT_FALSE(al->finished(v));
    // Only 100 ms are left at 900, so the voice ends within this call and the rest is silence.
    render(150);
    EXPECT_NEAR(al->position(v), 1000, 0.1);   // a stopped source reads 0; we do not
    EXPECT_TRUE(al->finished(v));
    EXPECT_EQ(al->activeVoices(), 0u);
    EXPECT_LT(render(50), 10);   // nothing left playing
}

TEST_F(SoundOpenAL, PlaysFromAPosition) {
    uint64_t v = al->start(click, 200);
    ASSERT_NE(v, 0u);
    EXPECT_NEAR(al->position(v), 200, 0.1);
    render(30);
    EXPECT_NEAR(al->position(v), 230, 0.1);
    // 230 + 30 passes the click's end at 250.
    render(30);
    EXPECT_TRUE(al->finished(v));
    EXPECT_EQ(al->start(click, 250), 0u);
    EXPECT_EQ(al->start(click, 1e9), 0u);
}

TEST_F(SoundOpenAL, StopAndStopAllSilenceWithoutCompletion) {
    uint64_t a = al->start(tone, 0), b = al->start(click, 0), c = al->start(song, 0);
    ASSERT_TRUE(a && b && c);
    render(100);
    al->stop(a);
    // finished() means the sound reached its own end; a stopped voice must not report it, or the
    // sound system would announce a completion.
    EXPECT_FALSE(al->finished(a));
    EXPECT_EQ(al->activeVoices(), 2u);
    al->stopAll();
    EXPECT_EQ(al->activeVoices(), 0u);
    render(5);   // the mixer fades stopped sources out over a few samples
    // The song would still have more than 11 s to play, so silence here shows that it was really
    // stopped.
    EXPECT_LT(render(2000), 10);
    for (auto v : {a, b, c}) EXPECT_FALSE(al->finished(v));
    // Sources are reused afterwards.
    uint64_t d = al->start(tone, 0);
    EXPECT_GT(d, c);   // handles are never reused
    // Four voices were started with three sources, so the last one took over a source set free by
    // the stops.
    EXPECT_EQ(al->sourcesMade(), 3u);
}

TEST_F(SoundOpenAL, LongSoundsStreamAndKeepExactPositions) {
    uint64_t v = al->start(song, 0);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(al->streaming(v));
    double last = 0;
    for (int i = 0; i < 11; ++i) {
        render(1000);
        double p = al->position(v);
        // The position must keep counting across the stream's refills, with no jump back when one
        // piece ends and the next begins.
        EXPECT_NEAR(p, 1000.0 * (i + 1), 1.0);
        EXPECT_GT(p, last);
        last = p;
    }
    EXPECT_FALSE(al->finished(v));
    // Runs to 11900 ms, and the tail must still be audible; the 200 ms after it cross the end at
    // 12000.
    EXPECT_GT(render(900), 1000);
    render(200);
    EXPECT_TRUE(al->finished(v));

    // From the middle of a stream.
    uint64_t w = al->start(song, 9000);
    EXPECT_NEAR(al->position(w), 9000, 0.1);
    // 9000 + 2500 = 11500, then 600 more pass the end at 12000.
    render(2500);
    EXPECT_NEAR(al->position(w), 11500, 1.0);
    EXPECT_FALSE(al->finished(w));
    render(600);
    EXPECT_TRUE(al->finished(w));
}

TEST_F(SoundOpenAL, AStreamThatRanDryCarriesOnWhereItStopped) {
    uint64_t v = al->start(song, 0);
    ASSERT_NE(v, 0u);
    // Nobody refills it for 3 s: the queued 1.5 s play out and the source stops.
    al->render(3 * 44100, nullptr, false);
    EXPECT_FALSE(al->finished(v));
    EXPECT_NEAR(al->position(v), 1500, 1.0);
    // Refilling is on again, so playing goes on from 1500 and not from 3000, where the clock would
    // put it.
    render(1000);
    EXPECT_NEAR(al->position(v), 2500, 1.0);
    // 2500 + 9600 = 12100, just past the song's end.
    render(9600);
    EXPECT_TRUE(al->finished(v));
}

TEST_F(SoundOpenAL, ManyVoicesAtOnceUpToThePool) {
    std::vector<uint64_t> voices;
    for (int i = 0; i < 260; ++i)
        if (uint64_t v = al->start(click, 0)) voices.push_back(v);
    // 250 voices fit; the last ten starts return 0 and are not collected.
    EXPECT_EQ(voices.size(), 250u);
    render(300);
    for (auto v : voices) EXPECT_TRUE(al->finished(v));
    EXPECT_NE(al->start(click, 0), 0u);
    // The start after the 250 clicks ended reuses a free source, so the number made does not grow.
    EXPECT_EQ(al->sourcesMade(), 250u);
}

TEST_F(SoundOpenAL, DrivesTheSoundSystem) {
    // From here on al is empty, so the fixture's render() must not be used; the test renders
    // through the backend pointer, which is valid while sys lives.
    auto owned = std::move(al);
    OpenALBackend* backend = owned.get();
    SoundSystem sys(std::move(owned));
    sys.setBaseDir(kData);
    auto s = sys.load("click_stereo.mp3");
    int done = 0, stoppedDone = 0;
    auto ch = s->play();
    auto stopped = s->play();
    ASSERT_TRUE(ch && stopped);
    completions(ch, &done);
    completions(stopped, &stoppedDone);
    for (int t = 0; t < 10; ++t) {
        std::vector<int16_t> out;
        // Rendering comes before the update, so the system sees the new positions in the same
        // step: 1764 frames / 44100 Hz = 40 ms.
        backend->render(1764);   // 40 ms
        sys.update(40.0 * (t + 1));
        // Three steps are done when t is 2, so the channel stops at 120 ms; the other one passes
        // its end at 250 ms in the seventh step.
        if (t == 2) stopped->stop();
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(stoppedDone, 0);
    EXPECT_NEAR(stopped->position(), 120, 0.1);
    // Both channels have ended but are still held by ch and stopped, so the system goes on
    // counting them.
    EXPECT_EQ(sys.activeChannels(), 2u);
}

// ---------------------------------------------------------------------------
// OpenAL on an output device (OpenAL Soft's null output, which mixes in
// real time like a sound card; skipped when the library was started
// without it, as when an earlier test in this process opened loopback)

// An open device mixes silence all the time: after a while with nothing
// playing it is paused, and the next sound resumes it and plays to its end.
TEST(SoundDevice, PausesAfterASilenceAndResumesForTheNextSound) {
    setenv("ALSOFT_DRIVERS", "null", 0);   // read by OpenAL Soft at its first call
    OpenALBackend al;
    if (!al.ok()) GTEST_SKIP() << "no OpenAL output device: " << al.error();
    std::string err;
    auto click = decodeMp3(data("click_stereo.mp3"), err);
    ASSERT_TRUE(click) << err;
    // Plays the click to its end in real time.
    auto playToTheEnd = [&] {
        const uint64_t v = al.start(click, 0);
        EXPECT_NE(v, 0u);
        EXPECT_FALSE(al.devicePaused());
        for (int i = 0; i < 300 && !al.finished(v); ++i) usleep(10000);
        EXPECT_EQ(al.activeVoices(), 0u) << "the sound did not play to its end";
    };
    playToTheEnd();
    al.update(1000);   // the silence starts
    EXPECT_NEAR(al.serviceDue(1000), 3000, 1) << "one wake to pause it";
    al.update(2999);
    EXPECT_FALSE(al.devicePaused());
    al.update(3000);
    EXPECT_TRUE(al.devicePaused());
    EXPECT_EQ(al.serviceDue(3000), std::numeric_limits<double>::infinity());
    playToTheEnd();
    al.update(3100);
    EXPECT_FALSE(al.devicePaused());
}
