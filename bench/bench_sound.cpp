// Decoding a three-minute song, and how long starting it takes on OpenAL
// (streamed, so it should not depend on the song's length).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/sound/openal_backend.h"
#include "platform/sound/sound.h"

namespace {

// A 3-minute stereo 44.1 kHz 128 kbit/s MP3, made once with sox and lame.
const std::string& songPath() {
    static const std::string path = [] {
        auto p = std::filesystem::temp_directory_path() / "act_bench_song_3min.mp3";
        std::error_code ec;
        if (!std::filesystem::exists(p, ec)) {
            auto tmp = p.string() + "." + std::to_string(getpid());
            std::string cmd = "sox -q -n -r 44100 -c 2 -b 16 -t wav - synth 180 sine 220 sine 330 vol 0.4 2>/dev/null"
                              " | lame --quiet -b 128 - '" + tmp + "' && mv '" + tmp + "' '" + p.string() + "'";
            if (std::system(cmd.c_str()) != 0) return std::string();
        }
        return p.string();
    }();
    return path;
}

void BM_DecodeSong3Min(benchmark::State& state) {
    const std::string& path = songPath();
    if (path.empty()) {
        state.SkipWithError("sox or lame missing");
        return;
    }
    for (auto _ : state) {
        std::string err;
        auto pcm = rt::decodeMp3(path, err);
        if (!pcm) {
            state.SkipWithError(err.c_str());
            return;
        }
        benchmark::DoNotOptimize(pcm->samples.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}
BENCHMARK(BM_DecodeSong3Min)->Unit(benchmark::kMillisecond);

void BM_StartSongOnLoopback(benchmark::State& state) {
    std::string err;
    auto pcm = songPath().empty() ? nullptr : rt::decodeMp3(songPath(), err);
    rt::OpenALOptions o;
    o.loopback = true;
    rt::OpenALBackend al(o);
    if (!pcm || !al.ok()) {
        state.SkipWithError("no song or no loopback device");
        return;
    }
    for (auto _ : state) {
        uint64_t v = al.start(pcm, 60000);
        al.stop(v);
    }
}
BENCHMARK(BM_StartSongOnLoopback)->Unit(benchmark::kMicrosecond);

std::string songDir() { return std::filesystem::path(songPath()).parent_path().string(); }
std::string songName() { return std::filesystem::path(songPath()).filename().string(); }

// What the main thread pays to have the song ready to play when it is
// streamed: the file's header, not its samples.
void BM_StreamSong3MinOpen(benchmark::State& state) {
    const std::string& path = songPath();
    if (path.empty()) {
        state.SkipWithError("sox or lame missing");
        return;
    }
    rt::SoundSystem sys(std::make_unique<rt::RecordingBackend>());
    for (auto _ : state) {
        auto s = sys.stream(songName(), songDir());
        if (!s->ok()) {
            state.SkipWithError("stream failed");
            return;
        }
        benchmark::DoNotOptimize(s->length());
    }
}
BENCHMARK(BM_StreamSong3MinOpen)->Unit(benchmark::kMicrosecond);

// Request to playing on the loopback device, and how far ahead of the song
// the worker is one display frame (1/24 s) later.
void BM_StreamSong3MinStartAndFirstFrame(benchmark::State& state) {
    const std::string& path = songPath();
    rt::OpenALOptions o;
    o.loopback = true;
    rt::OpenALBackend al(o);
    if (path.empty() || !al.ok()) {
        state.SkipWithError("no song or no loopback device");
        return;
    }
    rt::SoundSystem sys(std::make_unique<rt::RecordingBackend>());
    double aheadMs = 0;
    for (auto _ : state) {
        auto s = sys.stream(songName(), songDir());
        uint64_t v = al.start(s->pcm(), 0);
        benchmark::DoNotOptimize(v);
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(1000000 / 24));
        aheadMs += s->pcm()->lengthMs() * double(s->pcm()->framesReady()) / double(s->pcm()->frames());
        al.stop(v);
        state.ResumeTiming();
    }
    state.counters["decoded_ms_after_one_frame"] = aheadMs / double(state.iterations());
}
BENCHMARK(BM_StreamSong3MinStartAndFirstFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
