#pragma once
// Sound playback: MP3 files decoded with libmpg123, played on channels by an
// audio backend (OpenAL in the app, a recording backend in tests).
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/events.h"
#include "platform/display/kept_values.h"
#include "platform/sound/sound_stream.h"

namespace rt {

// Decoded PCM of one file, shared by every sound made from it: either all of
// it in `samples`, or a stream that a worker thread is still filling.
struct PcmData {
    std::string path;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;   // interleaved; empty for a stream
    std::shared_ptr<PcmStream> stream;

    int64_t frames() const {
        if (stream) return stream->frames();
        return channels > 0 ? int64_t(samples.size() / size_t(channels)) : 0;
    }
    const int16_t* data() const { return stream ? stream->data() : samples.data(); }
    // Frames that may be read now: all of them unless a stream is still decoding.
    int64_t framesReady() const { return stream ? stream->ready() : frames(); }
    bool complete() const { return framesReady() >= frames(); }
    double lengthMs() const { return sampleRate > 0 ? 1000.0 * double(frames()) / sampleRate : 0; }
};

// Decodes an MP3 file; returns null and sets err when it is missing or not
// MP3 (naming a WAV, Ogg or FLAC file for what it is). A file that decodes
// only in part (cut short, or followed by padding or junk) gives what
// decodes, and err says what was left out.
std::shared_ptr<const PcmData> decodeMp3(const std::string& path, std::string& err);

// Where sounds are actually played. Voice handles are never reused.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice at startMs into the data; returns 0 when it cannot play.
    virtual uint64_t start(const std::shared_ptr<const PcmData>& pcm, double startMs) = 0;
    virtual void stop(uint64_t voice) = 0;
    virtual void stopAll() = 0;
    // Playback position in ms from the start of the data.
    virtual double position(uint64_t voice) = 0;
    // True once the voice has played to its end (not when stopped).
    virtual bool finished(uint64_t voice) = 0;
    // Called once per tick with the runtime's clock (and between ticks when
    // the loop sleeps).
    virtual void update(double nowMs) { (void)nowMs; }
    // The clock time by which update() must run again to keep playing (a
    // stream that needs refilling); infinity when it needs no calls.
    virtual double serviceDue(double nowMs) const {
        (void)nowMs;
        return std::numeric_limits<double>::infinity();
    }
    virtual std::string name() const = 0;
};

// A test backend: no output; a voice ends when the virtual clock has run its length.
class RecordingBackend : public AudioBackend {
public:
    struct Entry {
        std::string path;
        double startedAt;   // clock ms
        double fromMs;      // start position in the sound
        double stoppedAt = -1;
        bool completed = false;
    };
    uint64_t start(const std::shared_ptr<const PcmData>& pcm, double startMs) override;
    void stop(uint64_t voice) override;
    void stopAll() override;
    double position(uint64_t voice) override;
    bool finished(uint64_t voice) override;
    void update(double nowMs) override { now_ = nowMs; }
    std::string name() const override { return "recording"; }

    const std::vector<Entry>& log() const { return log_; }
    // Paths of voices playing now, in start order.
    std::vector<std::string> playing() const;
    // Paths started so far, in order.
    std::vector<std::string> started() const;
    void clearLog() { log_.clear(); voices_.clear(); }

private:
    struct Voice {
        std::shared_ptr<const PcmData> pcm;
        double startedAt, fromMs;
        bool stopped = false;
        size_t logIndex;
    };
    std::map<uint64_t, Voice> voices_;
    std::vector<Entry> log_;
    uint64_t next_ = 1;
    double now_ = 0;
};

class SoundSystem;

// A playing sound. "soundComplete" fires once when it plays to its end; stop
// and stop-all never fire it.
class SoundChannel : public EventDispatcher {
public:
    SoundChannel(SoundSystem& sys, uint64_t voice, std::string path, double lengthMs)
        : sys_(&sys), voice_(voice), path_(std::move(path)), length_(lengthMs) {}
    ~SoundChannel() override;
    double position() const;   // ms
    double length() const { return length_; }
    void stop();
    bool playing() const { return !stopped_ && !completed_; }
    const std::string& path() const { return path_; }

    // Internal.
    uint64_t voice() const { return voice_; }
    void markStopped() { stopped_ = true; }
    bool poll();   // true when it completed just now
    void detach() { sys_ = nullptr; }

private:
    SoundSystem* sys_;
    uint64_t voice_;
    std::string path_;
    double length_;
    bool stopped_ = false, completed_ = false;
    double lastPos_ = 0;
};
using ChannelPtr = std::shared_ptr<SoundChannel>;

// A sound made from a file. A missing or bad file plays nothing (play returns
// null) and is reported once on standard error.
class Sound {
public:
    Sound(SoundSystem& sys, std::string path);
    // A sound over PCM already decoded (null: plays nothing); path is what it reports.
    Sound(SoundSystem& sys, std::string path, std::shared_ptr<const PcmData> pcm);
    bool ok() const { return pcm_ != nullptr; }
    double length() const { return pcm_ ? pcm_->lengthMs() : 0; }
    const std::string& path() const { return path_; }
    const std::shared_ptr<const PcmData>& pcm() const { return pcm_; }
    // Plays from startMs on a new channel; null when it cannot play.
    ChannelPtr play(double startMs = 0);

private:
    SoundSystem* sys_;
    std::string path_;
    std::shared_ptr<const PcmData> pcm_;
};
using SoundPtr = std::shared_ptr<Sound>;

class SoundSystem {
public:
    explicit SoundSystem(std::unique_ptr<AudioBackend> backend);
    ~SoundSystem();

    // Resolves a path relative to the install directory and loads it. Decoded
    // PCM is kept for the next load of the same file while a sound holds it,
    // and after that within a budget, least recently used going first.
    SoundPtr load(const std::string& relPath);
    // Opens a sound to play while it is decoded: only the file's header is
    // read here (its format and exact length), the samples are decoded on a
    // worker thread, so even a long song can start at once. The path is
    // relative to baseDir (the install directory when empty) and must stay
    // inside it. Each call opens the file anew; nothing is cached. A missing
    // or bad file plays nothing and is reported once on standard error.
    SoundPtr stream(const std::string& relPath, const std::string& baseDir = "");
    // Streams still being decoded.
    size_t streamsDecoding() const { return decoder_.pending(); }
    void setBaseDir(const std::string& dir) { base_ = dir; }
    const std::string& baseDir() const { return base_; }

    void stopAll();
    AudioBackend& backend() { return *backend_; }
    void setBackend(std::unique_ptr<AudioBackend> b);

    // Internal: once per tick; fires completions.
    void update(double nowMs);
    std::shared_ptr<const PcmData> pcmFor(const std::string& absPath);
    ChannelPtr startChannel(const std::shared_ptr<const PcmData>& pcm, const std::string& path, double startMs);
    void forget(SoundChannel* ch);
    size_t activeChannels() const { return channels_.size(); }
    // Bytes of decoded PCM kept (in use and idle).
    size_t decodedBytes() const;
    // When the first playing channel is expected to reach its end (from its
    // position now); infinity when none plays.
    double nextCompletion(double nowMs) const;

private:
    std::unique_ptr<AudioBackend> backend_;
    std::string base_;
    KeptValues<PcmData> cache_;   // decoded files; idle ones within a budget
    std::map<std::string, bool> reported_;
    std::vector<std::weak_ptr<SoundChannel>> channels_;
    std::vector<ChannelPtr> live_;   // playing channels are kept alive until they end
    StreamDecoder decoder_;
};

}  // namespace rt
