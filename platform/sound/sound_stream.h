#pragma once
// MP3 files played while they are decoded. Opening one reads only its header
// (format and exact length) on the calling thread; a worker thread decodes
// the samples into a buffer of the announced length, front to back, and
// publishes how far it has got. Readers touch only the frames published, so
// the buffer is never read and written at the same place at once, and it is
// never moved while it lives.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

typedef struct mpg123_handle_struct mpg123_handle;

namespace rt {

// Shared by whole decodes and streams. Whether a file may be opened as a
// sound: no NUL in its name, present, a regular file; err says why not.
bool soundFileUsable(const std::string& path, std::string& err);
// A new MP3 decoder that gives 16-bit samples at the file's own rate and
// channel count, gapless and quiet; null with err set when none can be made.
mpg123_handle* newMp3Decoder(const std::string& path, std::string& err);
// Owns a decoder: closed and deleted with it.
struct Mp3Handle {
    mpg123_handle* h = nullptr;
    Mp3Handle() = default;
    Mp3Handle(const Mp3Handle&) = delete;
    Mp3Handle& operator=(const Mp3Handle&) = delete;
    ~Mp3Handle();
};
// The longest sound decoded or streamed; a longer one is refused rather
// than filling memory.
inline constexpr double kMaxSoundSeconds = 30 * 60;

// The samples of one streamed file: interleaved 16-bit, `frames` long.
class PcmStream {
public:
    PcmStream(int64_t frames, int channels);
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    int64_t frames() const { return frames_; }
    int channels() const { return channels_; }
    const int16_t* data() const { return buf_.get(); }
    // Frames decoded so far; every sample before them may be read.
    int64_t ready() const { return ready_.load(std::memory_order_acquire); }
    bool complete() const { return ready() >= frames_; }
    // Waits until at least n frames are ready (or all are); false on timeout.
    bool waitFor(int64_t n, double timeoutMs) const;

    // The decoder's side.
    int16_t* writable() { return buf_.get(); }
    void publish(int64_t frames);
    // Silence from the frame reached to the end, then everything is ready
    // (a decode that failed part way, or one that was abandoned).
    void finishWithSilence();

private:
    int64_t frames_;
    int channels_;
    std::unique_ptr<int16_t[]> buf_;   // left uninitialised: the decoder fills it
    std::atomic<int64_t> ready_{0};
    mutable std::mutex m_;
    mutable std::condition_variable cv_;
};

// Where an opened file stands before its samples are decoded.
struct StreamHeader {
    int sampleRate = 0;
    int channels = 0;
    int64_t frames = 0;
};

// One worker thread decoding every open stream, a slice of each in turn.
// Streams nobody holds any more are dropped; the worker stops when the
// decoder is destroyed.
class StreamDecoder {
public:
    StreamDecoder();
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    // Opens the file and reads its header; on success the worker starts
    // decoding it into the stream returned, for as long as someone else
    // holds that stream. Null with err set on failure.
    std::shared_ptr<PcmStream> open(const std::string& path, StreamHeader& header, std::string& err);

    // Streams still being decoded.
    size_t pending() const;

private:
    struct Job;
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::unique_ptr<Job>> jobs_;
    bool stop_ = false;
    bool busy_ = false;   // a job taken off the queue is being decoded
    std::thread worker_;

    void run();
    // Decodes the next slice; false when the job is over.
    static bool step(Job& job);
};

}  // namespace rt
