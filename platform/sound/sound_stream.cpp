/*
 * Decodes MP3 files on one worker thread into buffers that other threads can read while they fill.
 * StreamDecoder::open checks the file, finds its length and makes the buffer on the caller's
 * thread, then queues a Job; run takes the jobs in turn and step decodes a slice of each. Progress
 * reaches readers through PcmStream: samples are written first, then publish raises the count that
 * ready and waitFor look at. The decoder's mutex guards the queue and its flags, each stream has
 * its own for waiters, and neither is held during mpg123_read.
 */
#include "platform/sound/sound_stream.h"

#include "platform/data/paths.h"

#include <mpg123.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace rt {

namespace {

// Frames decoded for one stream before the worker turns to the next.
constexpr int64_t kSliceFrames = 16384;

}  // namespace

// ---------------------------------------------------------------------------
// PcmStream

PcmStream::PcmStream(int64_t frames, int channels)
    : frames_(std::max<int64_t>(frames, 0)), channels_(channels),
      buf_(new int16_t[size_t(std::max<int64_t>(frames, 0)) * size_t(std::max(channels, 1))]) {}

// The count only grows and stays within the length: with 1000 frames, publish(1200) stores 1000
// and a later publish(400) changes nothing. The release store pairs with the acquire load in
// ready, so a reader that sees the new count also sees the samples before it.
void PcmStream::publish(int64_t frames) {
    frames = std::clamp<int64_t>(frames, 0, frames_);
    {
        // waitFor tests the count under this mutex; storing under it keeps a wake-up from falling
        // between that test and the sleep.
        std::lock_guard<std::mutex> lock(m_);
        if (frames > ready_.load(std::memory_order_relaxed)) ready_.store(frames, std::memory_order_release);
    }
    cv_.notify_all();
}

// Zeroes from the published count, not from what was written, so step must publish its last frames
// before calling this or they would be wiped.
void PcmStream::finishWithSilence() {
    int64_t from = ready();
    if (from < frames_)
        std::memset(buf_.get() + from * channels_, 0, size_t(frames_ - from) * size_t(channels_) * sizeof(int16_t));
    publish(frames_);
}

// A request past the end is cut to the length, so it is met once the whole stream is ready.
bool PcmStream::waitFor(int64_t n, double timeoutMs) const {
    n = std::min(n, frames_);
    if (ready() >= n) return true;
    std::unique_lock<std::mutex> lock(m_);
    return cv_.wait_for(lock, std::chrono::duration<double, std::milli>(timeoutMs), [&] { return ready() >= n; });
}

// ---------------------------------------------------------------------------
// StreamDecoder

struct StreamDecoder::Job {
    Mp3Handle mh;
    // Weak, so that a queued job does not keep the buffer alive; step ends the job once the
    // holders have let go.
    std::weak_ptr<PcmStream> stream;
    std::string path;
    int channels = 0;
    long rate = 0;
    // Counted in frames, not samples or bytes; the next slice starts here.
    int64_t written = 0;
};

// Defined here because jobs_ holds unique_ptrs to Job, which is an incomplete type in the header.
StreamDecoder::StreamDecoder() = default;

StreamDecoder::~StreamDecoder() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    // After the join no other thread touches jobs_, so the loop below needs no lock. A decoder
    // that never opened a file has no thread to join.
    if (worker_.joinable()) worker_.join();
    // Streams still held elsewhere are left whole, as silence past what was decoded.
    for (auto& j : jobs_)
        if (auto s = j->stream.lock()) s->finishWithSilence();
}

size_t StreamDecoder::pending() const {
    std::lock_guard<std::mutex> lock(m_);
    return jobs_.size() + (busy_ ? 1 : 0);
}

bool soundFileUsable(const std::string& path, std::string& err) {
    const std::string shown = printableName(path);
    // c_str() would end at the NUL and name a different file.
    if (path.find('\0') != std::string::npos) {
        err = shown + ": a sound file name contains a NUL byte";
        return false;
    }
    std::error_code ec;
    auto st = fs::status(path, ec);
    // Plain absence goes on to the exists test; other errors, such as a denied directory, are
    // reported in the system's words.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        err = shown + ": " + std::strerror(ec.value());
        return false;
    }
    if (!fs::exists(st)) {
        err = shown + ": no such file";
        return false;
    }
    if (!fs::is_regular_file(st)) {
        err = shown + ": not a regular file";
        return false;
    }
    return true;
}

Mp3Handle::~Mp3Handle() {
    if (h) {
        mpg123_close(h);
        mpg123_delete(h);
    }
}

mpg123_handle* newMp3Decoder(const std::string& path, std::string& err) {
    static const bool inited = [] {
        mpg123_init();   // a no-op in recent versions, required by old ones
        return true;
    }();
    (void)inited;
    int merr = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &merr);
    if (!mh) {
        err = printableName(path) + ": cannot start the MP3 decoder (" + mpg123_plain_strerror(merr) + ")";
        return nullptr;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // Native rate and channel count, always 16-bit signed samples.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t nRates = 0;
    mpg123_rates(&rates, &nRates);
    for (size_t i = 0; i < nRates; ++i) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    return mh;
}

std::shared_ptr<PcmStream> StreamDecoder::open(const std::string& path, StreamHeader& header, std::string& err) {
    if (!soundFileUsable(path, err)) return nullptr;
    const std::string shown = printableName(path);
    auto job = std::make_unique<Job>();
    job->path = shown;
    job->mh.h = newMp3Decoder(path, err);
    mpg123_handle* mh = job->mh.h;
    if (!mh) return nullptr;
    if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
        err = shown + ": cannot be read";
        return nullptr;
    }
    long rate = 0;
    int channels = 0, enc = 0;
    if (mpg123_getformat(mh, &rate, &channels, &enc) != MPG123_OK) {
        err = shown + ": not an MP3 file";
        return nullptr;
    }
    if (enc != MPG123_ENC_SIGNED_16 || (channels != 1 && channels != 2) || rate <= 0) {
        err = shown + ": unsupported MP3 format";
        return nullptr;
    }
    // The Info tag gives the exact length at once; without one the frame
    // headers are counted (no decoding).
    long accurate = 0;
    double unused = 0;
    // Must come before mpg123_length, which may otherwise return only an estimate, and the buffer
    // is sized from it.
    if (mpg123_getstate(mh, MPG123_ACCURATE, &accurate, &unused) != MPG123_OK || !accurate) mpg123_scan(mh);
    off_t frames = mpg123_length(mh);
    if (frames <= 0) {
        err = shown + ": not an MP3 file";
        return nullptr;
    }
    // At 44100 Hz the limit is 79380000 frames; exactly that many still pass.
    if (double(frames) > kMaxSoundSeconds * double(rate)) {
        err = shown + ": longer than 30 minutes";
        return nullptr;
    }

    auto stream = std::make_shared<PcmStream>(int64_t(frames), channels);
    job->stream = stream;
    job->channels = channels;
    job->rate = rate;
    header.sampleRate = int(rate);
    header.channels = channels;
    header.frames = int64_t(frames);
    {
        std::lock_guard<std::mutex> lock(m_);
        jobs_.push_back(std::move(job));
        // The thread starts with the first stream opened and then serves the later ones. The local
        // stream pointer keeps the new job from being dropped before the caller has it.
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    cv_.notify_all();
    return stream;
}

void StreamDecoder::run() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(m_);
            cv_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        // Decoded without the lock; a slice, then the job goes to the back.
        const bool more = step(*job);
        // Clearing busy_ and requeueing happen under one lock, so pending never misses the job in
        // between.
        std::lock_guard<std::mutex> lock(m_);
        busy_ = false;
        if (!more) continue;
        if (stop_) {
            if (auto s = job->stream.lock()) s->finishWithSilence();
            return;
        }
        jobs_.push_back(std::move(job));
    }
}

bool StreamDecoder::step(Job& job) {
    auto stream = job.stream.lock();
    if (!stream) return false;   // nobody wants it any more
    const int64_t total = stream->frames();
    // A file of 40000 frames takes three slices, ending at 16384, 32768 and 40000. The cap at
    // total keeps writes inside the buffer.
    const int64_t end = std::min(total, job.written + kSliceFrames);
    while (job.written < end) {
        size_t bytes = size_t(end - job.written) * size_t(job.channels) * sizeof(int16_t);
        auto* out = reinterpret_cast<unsigned char*>(stream->writable() + job.written * job.channels);
        size_t done = 0;
        int rc = mpg123_read(job.mh.h, out, bytes, &done);
        // Added before rc is examined, because a read that ends the file or meets an error can
        // still have delivered samples.
        job.written += int64_t(done / (size_t(job.channels) * sizeof(int16_t)));
        if (rc == MPG123_OK) continue;
        // mpg123 also reports the format at the first read, so only a real difference from the one
        // found at open ends the stream.
        if (rc == MPG123_NEW_FORMAT) {
            long r = 0;
            int c = 0, e = 0;
            mpg123_getformat(job.mh.h, &r, &c, &e);
            if (r == job.rate && c == job.channels) continue;
            std::fprintf(stderr, "sound: %s: sample rate or channel count changes inside the file\n",
                         job.path.c_str());
        } else if (rc == MPG123_DONE) {
            if (job.written < total)
                std::fprintf(stderr, "sound: %s: truncated (%lld of %lld samples)\n", job.path.c_str(),
                             static_cast<long long>(job.written), static_cast<long long>(total));
        } else {
            std::fprintf(stderr, "sound: %s: bad MP3 data (%s)\n", job.path.c_str(), mpg123_strerror(job.mh.h));
        }
        stream->publish(job.written);
        stream->finishWithSilence();
        return false;
    }
    stream->publish(job.written);
    return job.written < total;
}

}  // namespace rt
