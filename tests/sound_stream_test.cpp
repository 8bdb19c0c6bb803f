// Streamed sounds: opened by reading the file's header, decoded on a worker
// thread while they play. Checked against whole decodes, on the recording
// backend and on the OpenAL loopback device.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "platform/sound/openal_backend.h"
#include "platform/sound/sound.h"

namespace fs = std::filesystem;

namespace {

// Checks streamed sounds against the same MP3 decoded whole: length, format and samples have to
// match, and on the loopback device so do the mixed output and the play position. Tests get a
// sound system from one helper and open sounds by name under the fixture folder. A worker fills
// the sample buffer while the test runs, so samples are compared only after waitFor succeeds. The
// other tests cover unusable and cut files, and streams or systems dropped during decoding.
const std::string kData = std::string(ACT_TEST_DATA) + "/sound";

// Builds a new system on each call, so a file already reported in one test can't hide its line in
// another.
std::unique_ptr<rt::SoundSystem> system() {
    auto sys = std::make_unique<rt::SoundSystem>(std::make_unique<rt::RecordingBackend>());
    sys->setBaseDir(kData);
    return sys;
}

TEST(SoundStream, HasItsExactLengthAtOnceAndTheSamplesOfAWholeDecode) {
    for (const char* name : {"tone_12s.mp3", "tone_1s_mono.mp3", "click_stereo.mp3"}) {
        SCOPED_TRACE(name);
        auto sys = system();
        std::string err;
        auto whole = rt::decodeMp3(kData + "/" + name, err);
        ASSERT_TRUE(whole) << err;
        rt::SoundPtr s = sys->stream(name);
        ASSERT_TRUE(s->ok());
        // Asked before any wait, so the length can't depend on how far the worker has got.
        EXPECT_EQ(s->length(), whole->lengthMs());
        auto pcm = s->pcm();
        ASSERT_TRUE(pcm && pcm->stream);
        EXPECT_EQ(pcm->frames(), whole->frames());
        EXPECT_EQ(pcm->channels, whole->channels);
        EXPECT_EQ(pcm->sampleRate, whole->sampleRate);
        ASSERT_TRUE(pcm->stream->waitFor(pcm->frames(), 5000));
        // memcmp counts bytes: frames times channels gives the 16-bit samples, and each takes 2.
        EXPECT_EQ(std::memcmp(pcm->data(), whole->data(), size_t(whole->frames() * whole->channels) * 2), 0);
        EXPECT_EQ(pcm->path, name);
    }
}

TEST(SoundStream, BadFilesPlayNothingAndAreReportedOnce) {
    auto sys = system();
    // In order: no such file, a file that isn't MP3, a path that climbs out of the base folder,
    // and a folder.
    for (const char* name : {"missing.mp3", "not_mp3.mp3", "../sound/../../x.mp3", "."}) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        auto s = sys->stream(name);
        auto again = sys->stream(name);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(s->ok());
        EXPECT_EQ(s->play(0), nullptr);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // A file cut short plays what it holds, then silence, and says so once.
    harness::TempDir dir("sound_stream");
    {
        std::ifstream in(kData + "/tone_1s_mono.mp3", std::ios::binary);
        // The first 1000 bytes keep the header, so the stream opens with a length that the
        // remaining data can't fill.
        std::string bytes(1000, '\0');
        in.read(bytes.data(), 1000);
        std::ofstream(dir.path + "/truncated.mp3", std::ios::binary) << bytes;
    }
    testing::internal::CaptureStderr();
    auto cut = sys->stream("truncated.mp3", dir.path);
    ASSERT_TRUE(cut->ok());
    auto pcm = cut->pcm();
    ASSERT_TRUE(pcm->stream->waitFor(pcm->frames(), 5000));
    while (sys->streamsDecoding() > 0) std::this_thread::yield();
    // Read only once no stream is decoding; ending the capture sooner could miss a line the worker
    // prints late.
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("truncated.mp3: truncated"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    const int16_t* d = pcm->data();
    const int64_t n = pcm->frames() * pcm->channels;
    EXPECT_EQ(d[n - 1], 0);
}

TEST(SoundStream, StreamsNobodyHoldsAreLetGoAndASystemMayGoWhileOneDecodes) {
    auto sys = system();
    for (int i = 0; i < 4; ++i) sys->stream("tone_12s.mp3");
    // Gives up after 2000 sleeps of 1 ms, so a stuck worker fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 2000 && sys->streamsDecoding() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(sys->streamsDecoding(), 0u);
    // Held, but the system goes: what was not decoded yet is silence, never garbage.
    auto kept = sys->stream("tone_12s.mp3");
    auto pcm = kept->pcm();
    sys.reset();
    EXPECT_TRUE(pcm->complete());
}

// ---------------------------------------------------------------------------
// On the loopback device

class SoundStreamOpenAL : public ::testing::Test {
protected:
    // Returns null without a loopback device, which the caller turns into a skip.
    std::unique_ptr<rt::OpenALBackend> open() {
        rt::OpenALOptions o;
        o.loopback = true;
        auto al = std::make_unique<rt::OpenALBackend>(o);
        if (!al->ok()) return nullptr;
        return al;
    }
};

TEST_F(SoundStreamOpenAL, StartsAtOnceAndMixesExactlyWhatAWholeDecodeMixes) {
    auto a = open(), b = open();
    if (!a || !b) GTEST_SKIP() << "no OpenAL loopback";
    auto sys = system();
    std::string err;
    auto whole = rt::decodeMp3(kData + "/tone_12s.mp3", err);
    ASSERT_TRUE(whole) << err;
    // Started the moment it is opened, while the worker has barely begun.
    auto streamed = sys->stream("tone_12s.mp3")->pcm();
    uint64_t vs = a->start(streamed, 2000);
    uint64_t vw = b->start(whole, 2000);
    ASSERT_TRUE(vs && vw);
    EXPECT_TRUE(a->streaming(vs));
    std::vector<int16_t> outS, outW;
    // 30 steps of 4410 frames are 132300 frames, or 3000 ms at 44100 Hz.
    for (int step = 0; step < 30; ++step) {
        a->render(4410, &outS);
        b->render(4410, &outW);
        EXPECT_EQ(a->position(vs), b->position(vw)) << step;
    }
    EXPECT_EQ(outS, outW);
    // The tolerance is 1024 output frames plus 1 ms, about 24 ms at 44100 Hz.
    EXPECT_NEAR(a->position(vs), 2000 + 3000, 1000.0 * 1024 / a->outputRate() + 1);
    // To its end.
    a->render(44100 * 8);
    // 5000 ms plus 8 s more passes the 12 s end.
    EXPECT_TRUE(a->finished(vs));
}

}  // namespace
