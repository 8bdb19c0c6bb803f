#pragma once
// Sound output through OpenAL Soft: every voice is a source. Short sounds play
// from one buffer shared by all voices of the same PCM; long ones are streamed
// from the PCM in small queued buffers, so a song starts at once. A loopback
// device mixes on demand, for tests.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/sound.h"

namespace rt {

struct OpenALOptions {
    // Mix on demand through render() instead of opening an output device.
    bool loopback = false;
    int loopbackRate = 44100;   // stereo 16-bit
    // Output device name; empty for the default one.
    std::string device;
    // Sources kept at most (OpenAL Soft allows 256 by default).
    int maxSources = 250;
};

class OpenALBackend : public AudioBackend {
public:
    // Sounds longer than this are streamed.
    static constexpr double kStreamAboveMs = 10000;

    explicit OpenALBackend(const OpenALOptions& opt = {});
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    // False when the device or context could not be opened; error() says why.
    bool ok() const;
    const std::string& error() const;

    uint64_t start(const std::shared_ptr<const PcmData>& pcm, double startMs) override;
    void stop(uint64_t voice) override;
    void stopAll() override;
    double position(uint64_t voice) override;
    bool finished(uint64_t voice) override;
    void update(double nowMs) override;
    double serviceDue(double nowMs) const override;
    std::string name() const override { return "openal"; }

    // Loopback only: mixes the next frames (refilling streams as it goes,
    // unless refill is false, as when the program stalls) and appends the
    // interleaved stereo output to out when given.
    void render(int frames, std::vector<int16_t>* out = nullptr, bool refill = true);
    int outputRate() const;
    // Voices that still hold a source.
    size_t activeVoices() const;
    // Sources made so far (they are reused).
    size_t sourcesMade() const;
    // Whether the voice is streamed rather than played from one buffer.
    bool streaming(uint64_t voice) const;
    // Whether the output device is paused (it is after a while with nothing
    // playing, until the next sound starts).
    bool devicePaused() const;

    // Opens the default device; when there is none, says so once on standard
    // error and returns a backend that plays nothing but keeps time.
    static std::unique_ptr<AudioBackend> openDefault();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

std::unique_ptr<AudioBackend> openDefaultAudio();

// The default device, opened on a worker thread so that the program's first
// frame does not wait for it. Until it is open nothing plays and time is
// kept; the first sound started waits for it (as openDefault, it runs silent
// when there is no device).
class DeferredAudio : public AudioBackend {
public:
    DeferredAudio();
    ~DeferredAudio() override;
    uint64_t start(const std::shared_ptr<const PcmData>& pcm, double startMs) override;
    void stop(uint64_t voice) override;
    void stopAll() override;
    double position(uint64_t voice) override;
    bool finished(uint64_t voice) override;
    void update(double nowMs) override;
    double serviceDue(double nowMs) const override;
    std::string name() const override;
    // Whether the device has been opened (or found missing) by now.
    bool ready() const;

private:
    mutable std::future<std::unique_ptr<AudioBackend>> pending_;
    mutable std::unique_ptr<AudioBackend> real_;
    double now_ = 0;
    AudioBackend& device() const;
    void adopt() const;
};

// No output: a voice runs by the clock passed to update() and ends when its
// length has passed. Used when no audio device opens.
class SilentBackend : public AudioBackend {
public:
    uint64_t start(const std::shared_ptr<const PcmData>& pcm, double startMs) override;
    void stop(uint64_t voice) override { voices_.erase(voice); }
    void stopAll() override { voices_.clear(); }
    double position(uint64_t voice) override;
    bool finished(uint64_t voice) override;
    void update(double nowMs) override { now_ = nowMs; }
    std::string name() const override { return "silent"; }

private:
    struct Voice {
        double startedAt, fromMs, lengthMs;
    };
    std::map<uint64_t, Voice> voices_;
    uint64_t next_ = 1;
    double now_ = 0;
};

// Points OpenAL Soft at the alsoft.conf beside the executable (unless
// ALSOFT_CONF is already set). Returns the file used, or empty.
std::string useShippedOpenALConfig();

}  // namespace rt
