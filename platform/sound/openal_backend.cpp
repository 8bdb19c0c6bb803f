#include "platform/sound/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <limits>
#include <unordered_map>

namespace rt {

namespace {

// Streamed voices keep this many buffers of a quarter second each queued,
// refilled every tick (and between loopback render steps).
constexpr int kStreamBuffers = 6;
constexpr double kStreamChunkSeconds = 0.25;
// Shared buffers no voice uses are kept up to this many bytes.
constexpr size_t kIdleBufferBytes = 32u << 20;
// Longest the loopback device waits for a stream's decoder.
constexpr double kLoopbackWaitMs = 5000;
// An open output device mixes silence all the time (1.3 % of a core with
// our short period); after this long with nothing playing it is paused,
// and the next sound started resumes it.
constexpr double kPauseAfterMs = 2000;

ALenum formatFor(int channels) {
    return channels == 1 ? AL_FORMAT_MONO16 : channels == 2 ? AL_FORMAT_STEREO16 : 0;
}

// Keeps the audio libraries quiet while a device is opened: opening one
// that is not there makes ALSA and OpenAL print several lines; we say it in
// one. Setting ALSOFT_LOGLEVEL (to debug audio) keeps their messages. Only
// the libraries' own logging is muted (standard error stays as it is), so
// the probe can run beside the main thread.
extern "C" void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

struct QuietAudioLibraries {
    using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
    SetHandler setHandler = nullptr;
    // Whether the user asked for the libraries' messages (before we set the level ourselves).
    static bool wanted() {
        static const bool asked = std::getenv("ALSOFT_LOGLEVEL") != nullptr;
        return asked;
    }
    QuietAudioLibraries() {
        if (wanted()) return;
        setHandler = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"));
        if (setHandler) setHandler(dropAlsaMessage);
    }
    ~QuietAudioLibraries() {
        if (setHandler) setHandler(nullptr);
    }
    // OpenAL Soft reads its log level once, at its first call, whichever
    // device that call opens, so every way in mutes it first. The variable
    // is set once only: later calls may come from the opening thread, and
    // setenv beside other threads is not safe.
    static void muteOpenALLog() {
        static const bool once = [] {
            if (!wanted()) setenv("ALSOFT_LOGLEVEL", "0", 0);
            return true;
        }();
        (void)once;
    }
};

}  // namespace

struct OpenALBackend::Impl {
    OpenALOptions opt;
    std::string error;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    int rate = 0;

    struct SharedBuffer {
        std::weak_ptr<const PcmData> owner;
        ALuint buffer = 0;
        int users = 0;
        size_t bytes = 0;
    };
    std::unordered_map<const PcmData*, SharedBuffer> shared;

    struct Queued {
        ALuint buffer;
        int64_t frames;
    };
    struct Voice {
        std::shared_ptr<const PcmData> pcm;
        ALuint source = 0;
        bool streaming = false;
        bool done = false;       // played to its end; the source is given back
        double lengthMs = 0;
        int64_t totalFrames = 0;
        int64_t baseFrame = 0;   // frame of the first buffer still queued (streams)
        int64_t nextFrame = 0;   // next frame to queue (streams)
        std::deque<Queued> queued;
    };
    std::map<uint64_t, Voice> voices;
    uint64_t next = 1;
    std::vector<ALuint> freeSources;
    std::vector<ALuint> allSources;
    std::vector<ALuint> freeStreamBuffers;
    std::vector<ALuint> allStreamBuffers;

    bool ok() const { return context != nullptr; }

    // Pausing the output device while nothing plays (not for loopback,
    // which only mixes when asked). silentSince: when the last voice went
    // quiet, NaN while one plays or before the first update.
    LPALCDEVICEPAUSESOFT pauseDevice = nullptr;
    LPALCDEVICERESUMESOFT resumeDevice = nullptr;
    bool paused = false;
    double silentSince = std::numeric_limits<double>::quiet_NaN();

    bool anyActive() const {
        for (auto& [id, v] : voices)
            if (v.source) return true;
        return false;
    }
    void resume() {
        silentSince = std::numeric_limits<double>::quiet_NaN();
        if (!paused) return;
        resumeDevice(device);
        paused = false;
    }
    void pauseWhenLongSilent(double nowMs) {
        if (!pauseDevice || paused) return;
        if (anyActive()) {
            silentSince = std::numeric_limits<double>::quiet_NaN();
        } else if (std::isnan(silentSince)) {
            silentSince = nowMs;
        } else if (nowMs - silentSince >= kPauseAfterMs) {
            pauseDevice(device);
            paused = true;
        }
    }

    void makeCurrent() const {
        if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    ALuint acquireSource() {
        if (!freeSources.empty()) {
            ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        if (int(allSources.size()) >= opt.maxSources) return 0;
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        allSources.push_back(s);
        return s;
    }

    ALuint acquireStreamBuffer() {
        if (!freeStreamBuffers.empty()) {
            ALuint b = freeStreamBuffers.back();
            freeStreamBuffers.pop_back();
            return b;
        }
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        allStreamBuffers.push_back(b);
        return b;
    }

    // The one buffer holding a short sound's whole PCM, made on first use.
    ALuint sharedBuffer(const std::shared_ptr<const PcmData>& pcm) {
        auto it = shared.find(pcm.get());
        if (it != shared.end()) {
            if (!it->second.owner.expired()) return it->second.buffer;
            // Another PCM that died left its buffer at the same address.
            alDeleteBuffers(1, &it->second.buffer);
            shared.erase(it);
        }
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        size_t bytes = size_t(pcm->frames()) * size_t(pcm->channels) * sizeof(int16_t);
        alBufferData(b, formatFor(pcm->channels), pcm->data(), ALsizei(bytes), pcm->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            return 0;
        }
        shared[pcm.get()] = SharedBuffer{pcm, b, 0, bytes};
        return b;
    }

    int64_t chunkFrames(const PcmData& pcm) const {
        return std::max<int64_t>(1024, int64_t(pcm.sampleRate * kStreamChunkSeconds));
    }

    // Queues more of a stream while it has room and data; false on an AL error.
    // PCM still being decoded is queued as far as it is ready; the loopback
    // device, which mixes on demand, waits for the decoder instead, so what
    // it mixes never depends on the worker thread's pace.
    bool fillStream(Voice& v) {
        const PcmData& pcm = *v.pcm;
        int64_t chunk = chunkFrames(pcm);
        while (int(v.queued.size()) < kStreamBuffers && v.nextFrame < v.totalFrames) {
            int64_t want = std::min(chunk, v.totalFrames - v.nextFrame);
            if (pcm.stream && opt.loopback) pcm.stream->waitFor(v.nextFrame + want, kLoopbackWaitMs);
            int64_t n = std::min(want, pcm.framesReady() - v.nextFrame);
            if (n <= 0) return true;   // the decoder has not got this far yet
            ALuint b = acquireStreamBuffer();
            if (!b) return false;
            const int16_t* data = pcm.data() + v.nextFrame * pcm.channels;
            alGetError();
            alBufferData(b, formatFor(pcm.channels), data, ALsizei(n * pcm.channels * int64_t(sizeof(int16_t))),
                         pcm.sampleRate);
            alSourceQueueBuffers(v.source, 1, &b);
            if (alGetError() != AL_NO_ERROR) {
                freeStreamBuffers.push_back(b);
                return false;
            }
            v.queued.push_back({b, n});
            v.nextFrame += n;
        }
        return true;
    }

    // Gives the voice's source and buffers back to the pools.
    void release(Voice& v) {
        if (!v.source) return;
        alSourceStop(v.source);
        alSourceRewind(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        if (v.streaming) {
            for (auto& q : v.queued) freeStreamBuffers.push_back(q.buffer);
            v.queued.clear();
        } else if (v.pcm) {
            auto it = shared.find(v.pcm.get());
            if (it != shared.end()) --it->second.users;
        }
        freeSources.push_back(v.source);
        v.source = 0;
        v.pcm.reset();
    }

    // Brings a voice up to date: refills streams and notices a voice that has
    // played to its end (a stopped source reads offset 0, so that is tracked here).
    void refresh(Voice& v) {
        if (v.done || !v.source) return;
        ALint state = 0;
        if (v.streaming) {
            ALint processed = 0;
            alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
            while (processed-- > 0 && !v.queued.empty()) {
                ALuint b = 0;
                alSourceUnqueueBuffers(v.source, 1, &b);
                v.baseFrame += v.queued.front().frames;
                freeStreamBuffers.push_back(v.queued.front().buffer);
                v.queued.pop_front();
            }
            fillStream(v);
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) {
                if (!v.queued.empty()) {
                    alSourcePlay(v.source);   // ran dry before we refilled it: carry on
                    return;
                }
                if (v.nextFrame < v.totalFrames) return;   // waiting for the decoder
                v.done = true;
                v.baseFrame = v.totalFrames;
                release(v);
            }
            return;
        }
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            v.done = true;
            release(v);
        }
    }

    double positionMs(Voice& v) {
        refresh(v);
        if (v.done) return v.lengthMs;
        ALint offset = 0;
        alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
        int64_t frame = (v.streaming ? v.baseFrame : 0) + std::max<ALint>(offset, 0);
        int r = v.pcm ? v.pcm->sampleRate : 0;
        return r > 0 ? std::min(v.lengthMs, 1000.0 * double(frame) / r) : 0;
    }

    void sweepSharedBuffers() {
        size_t idle = 0;
        for (auto& [k, s] : shared)
            if (s.users <= 0) idle += s.bytes;
        for (auto it = shared.begin(); it != shared.end();) {
            auto& s = it->second;
            if (s.users <= 0 && (s.owner.expired() || idle > kIdleBufferBytes)) {
                idle -= s.bytes;
                alDeleteBuffers(1, &s.buffer);
                it = shared.erase(it);
            } else {
                ++it;
            }
        }
    }

    void refreshAll() {
        for (auto& [id, v] : voices) refresh(v);
    }
};

OpenALBackend::OpenALBackend(const OpenALOptions& opt) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.opt = opt;
    if (m.opt.maxSources < 1) m.opt.maxSources = 1;
    QuietAudioLibraries::muteOpenALLog();
    if (opt.loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            m.error = "OpenAL has no loopback device";
            return;
        }
        auto openLoopback =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        m.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !supported || !m.renderSamples) {
            m.error = "OpenAL loopback functions are missing";
            return;
        }
        m.device = openLoopback(nullptr);
        if (!m.device) {
            m.error = "cannot open an OpenAL loopback device";
            return;
        }
        m.rate = opt.loopbackRate > 0 ? opt.loopbackRate : 44100;
        if (!supported(m.device, m.rate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
            m.error = "loopback format not supported";
            alcCloseDevice(m.device);
            m.device = nullptr;
            return;
        }
        ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                          ALC_FREQUENCY, m.rate, 0};
        m.context = alcCreateContext(m.device, attrs);
    } else {
        useShippedOpenALConfig();
        {
            QuietAudioLibraries quiet;
            m.device = alcOpenDevice(opt.device.empty() ? nullptr : opt.device.c_str());
        }
        if (!m.device) {
            m.error = "no audio device";
            return;
        }
        m.context = alcCreateContext(m.device, nullptr);
        if (m.context) {
            ALCint freq = 0;
            alcGetIntegerv(m.device, ALC_FREQUENCY, 1, &freq);
            m.rate = freq;
            if (alcIsExtensionPresent(m.device, "ALC_SOFT_pause_device")) {
                m.pauseDevice = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(m.device, "alcDevicePauseSOFT"));
                m.resumeDevice =
                    reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(m.device, "alcDeviceResumeSOFT"));
                if (!m.resumeDevice) m.pauseDevice = nullptr;
            }
        }
    }
    if (!m.context) {
        m.error = "cannot create an OpenAL context";
        alcCloseDevice(m.device);
        m.device = nullptr;
        return;
    }
    m.makeCurrent();
}

OpenALBackend::~OpenALBackend() {
    Impl& m = *impl_;
    if (!m.context) return;
    m.makeCurrent();
    for (auto& [id, v] : m.voices) m.release(v);
    m.voices.clear();
    if (!m.allSources.empty()) alDeleteSources(ALsizei(m.allSources.size()), m.allSources.data());
    if (!m.allStreamBuffers.empty()) alDeleteBuffers(ALsizei(m.allStreamBuffers.size()), m.allStreamBuffers.data());
    for (auto& [k, s] : m.shared) alDeleteBuffers(1, &s.buffer);
    m.shared.clear();
    if (alcGetCurrentContext() == m.context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(m.context);
    alcCloseDevice(m.device);
}

bool OpenALBackend::ok() const { return impl_->ok(); }
const std::string& OpenALBackend::error() const { return impl_->error; }
int OpenALBackend::outputRate() const { return impl_->rate; }

uint64_t OpenALBackend::start(const std::shared_ptr<const PcmData>& pcm, double startMs) {
    Impl& m = *impl_;
    if (!m.ok() || !pcm || pcm->sampleRate <= 0 || !formatFor(pcm->channels)) return 0;
    m.makeCurrent();
    m.resume();
    int64_t total = pcm->frames();
    if (!(startMs > 0)) startMs = 0;
    double startFrameD = std::floor(startMs * pcm->sampleRate / 1000.0);
    if (startFrameD >= double(total)) return 0;
    int64_t startFrame = int64_t(startFrameD);

    Impl::Voice v;
    v.source = m.acquireSource();
    if (!v.source) return 0;
    v.pcm = pcm;
    v.lengthMs = pcm->lengthMs();
    v.totalFrames = total;
    v.streaming = v.lengthMs > kStreamAboveMs || !pcm->complete();
    // Sources are reused: set everything a previous voice may have changed.
    alSourcef(v.source, AL_GAIN, 1.0f);
    alSourcef(v.source, AL_PITCH, 1.0f);
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0, 0, 0);

    bool good = true;
    if (v.streaming) {
        v.baseFrame = v.nextFrame = startFrame;
        good = m.fillStream(v);
    } else {
        ALuint b = m.sharedBuffer(pcm);
        if (!b) {
            good = false;
        } else {
            alGetError();
            alSourcei(v.source, AL_BUFFER, ALint(b));
            ++m.shared[pcm.get()].users;
            if (startFrame > 0) alSourcei(v.source, AL_SAMPLE_OFFSET, ALint(std::min<int64_t>(startFrame, INT_MAX)));
            good = alGetError() == AL_NO_ERROR;
        }
    }
    if (good) {
        alGetError();
        alSourcePlay(v.source);
        good = alGetError() == AL_NO_ERROR;
    }
    if (!good) {
        m.release(v);
        return 0;
    }
    uint64_t id = m.next++;
    m.voices.emplace(id, std::move(v));
    return id;
}

void OpenALBackend::stop(uint64_t voice) {
    Impl& m = *impl_;
    auto it = m.voices.find(voice);
    if (it == m.voices.end()) return;
    m.makeCurrent();
    m.release(it->second);
    m.voices.erase(it);
}

void OpenALBackend::stopAll() {
    Impl& m = *impl_;
    if (m.voices.empty()) return;
    m.makeCurrent();
    std::vector<ALuint> sources;
    for (auto& [id, v] : m.voices)
        if (v.source) sources.push_back(v.source);
    // One call, so they all fall silent in the same mix.
    if (!sources.empty()) alSourceStopv(ALsizei(sources.size()), sources.data());
    for (auto& [id, v] : m.voices) m.release(v);
    m.voices.clear();
}

double OpenALBackend::position(uint64_t voice) {
    Impl& m = *impl_;
    auto it = m.voices.find(voice);
    if (it == m.voices.end()) return 0;
    m.makeCurrent();
    return m.positionMs(it->second);
}

bool OpenALBackend::finished(uint64_t voice) {
    Impl& m = *impl_;
    auto it = m.voices.find(voice);
    if (it == m.voices.end()) return false;
    m.makeCurrent();
    m.refresh(it->second);
    if (!it->second.done) return false;
    // Reported once; the voice is forgotten.
    m.voices.erase(it);
    return true;
}

double OpenALBackend::serviceDue(double nowMs) const {
    const Impl& m = *impl_;
    for (auto& [id, v] : m.voices)
        if (v.streaming && !v.done && v.source) return nowMs + 2 * kStreamChunkSeconds * 1000;
    // A short voice's end is a channel's completion, which wakes the loop
    // anyway; after that, one wake to pause the device.
    if (m.pauseDevice && !m.paused && !std::isnan(m.silentSince)) return std::max(nowMs, m.silentSince + kPauseAfterMs);
    return std::numeric_limits<double>::infinity();
}

void OpenALBackend::update(double nowMs) {
    Impl& m = *impl_;
    if (!m.ok()) return;
    m.makeCurrent();
    m.refreshAll();
    m.sweepSharedBuffers();
    m.pauseWhenLongSilent(nowMs);
}

bool OpenALBackend::devicePaused() const { return impl_->paused; }

void OpenALBackend::render(int frames, std::vector<int16_t>* out, bool refill) {
    Impl& m = *impl_;
    if (!m.ok() || !m.renderSamples || frames <= 0) return;
    m.makeCurrent();
    // Small steps, refilling streams between them as the tick would.
    constexpr int kStep = 1024;
    std::vector<int16_t> buf(size_t(kStep) * 2);
    while (frames > 0) {
        int n = std::min(frames, kStep);
        if (refill) m.refreshAll();
        m.renderSamples(m.device, buf.data(), n);
        if (out) out->insert(out->end(), buf.begin(), buf.begin() + n * 2);
        frames -= n;
    }
    if (refill) m.refreshAll();
}

size_t OpenALBackend::activeVoices() const {
    size_t n = 0;
    for (auto& [id, v] : impl_->voices)
        if (v.source) ++n;
    return n;
}

size_t OpenALBackend::sourcesMade() const { return impl_->allSources.size(); }

bool OpenALBackend::streaming(uint64_t voice) const {
    auto it = impl_->voices.find(voice);
    return it != impl_->voices.end() && it->second.streaming;
}

std::unique_ptr<AudioBackend> OpenALBackend::openDefault() {
    auto b = std::make_unique<OpenALBackend>(OpenALOptions{});
    if (b->ok()) return b;
    static bool said = false;
    if (!said) {
        said = true;
        std::fprintf(stderr, "sound: no audio device; running silent\n");
    }
    return std::make_unique<SilentBackend>();
}

std::unique_ptr<AudioBackend> openDefaultAudio() {
    QuietAudioLibraries::muteOpenALLog();
    return OpenALBackend::openDefault();
}

// ---------------------------------------------------------------------------
// Opening the device beside the main thread

DeferredAudio::DeferredAudio() {
    QuietAudioLibraries::muteOpenALLog();   // before the worker starts: setenv is not thread-safe
    useShippedOpenALConfig();
    pending_ = std::async(std::launch::async, [] { return OpenALBackend::openDefault(); });
}

DeferredAudio::~DeferredAudio() {
    if (pending_.valid()) pending_.wait();
}

bool DeferredAudio::ready() const {
    if (!real_ && pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) adopt();
    return real_ != nullptr;
}

AudioBackend& DeferredAudio::device() const {
    if (!real_) adopt();
    return *real_;
}

void DeferredAudio::adopt() const {
    real_ = pending_.get();
    real_->update(now_);   // a silent backend keeps time from here
}

uint64_t DeferredAudio::start(const std::shared_ptr<const PcmData>& pcm, double startMs) {
    return device().start(pcm, startMs);
}
void DeferredAudio::stop(uint64_t voice) {
    if (real_) real_->stop(voice);   // voices exist only once the device is there
}
void DeferredAudio::stopAll() {
    if (ready()) real_->stopAll();
}
double DeferredAudio::position(uint64_t voice) { return real_ ? real_->position(voice) : 0; }
bool DeferredAudio::finished(uint64_t voice) { return real_ && real_->finished(voice); }
void DeferredAudio::update(double nowMs) {
    now_ = nowMs;
    if (ready()) real_->update(nowMs);
}
double DeferredAudio::serviceDue(double nowMs) const {
    return real_ ? real_->serviceDue(nowMs) : std::numeric_limits<double>::infinity();
}
std::string DeferredAudio::name() const { return ready() ? real_->name() : "opening"; }

std::string useShippedOpenALConfig() {
    if (const char* set = std::getenv("ALSOFT_CONF"); set && *set) return set;
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    exe[n] = 0;
    std::error_code ec;
    auto conf = std::filesystem::path(exe).parent_path() / "alsoft.conf";
    if (!std::filesystem::is_regular_file(conf, ec)) return {};
    setenv("ALSOFT_CONF", conf.c_str(), 0);
    return conf.string();
}

// ---------------------------------------------------------------------------
// Silent backend

uint64_t SilentBackend::start(const std::shared_ptr<const PcmData>& pcm, double startMs) {
    if (!pcm) return 0;
    double len = pcm->lengthMs();
    if (!(startMs > 0)) startMs = 0;
    if (startMs >= len) return 0;
    uint64_t id = next_++;
    voices_[id] = Voice{now_, startMs, len};
    return id;
}

double SilentBackend::position(uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    const Voice& v = it->second;
    return std::clamp(v.fromMs + (now_ - v.startedAt), 0.0, v.lengthMs);
}

bool SilentBackend::finished(uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (v.fromMs + (now_ - v.startedAt) < v.lengthMs) return false;
    voices_.erase(it);
    return true;
}

}  // namespace rt
