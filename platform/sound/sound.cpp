#include "platform/sound/sound.h"
#include "platform/data/paths.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace rt {

namespace {

// PCM nobody uses any more stays cached up to this many bytes (least
// recently used goes first): about a minute and a half of mono speech.
constexpr size_t kIdleCacheBytes = 8u << 20;

struct File {
    FILE* f = nullptr;
    ~File() {
        if (f) std::fclose(f);
    }
};

// True when the bytes start like an MPEG audio frame header.
bool looksLikeFrameStart(const unsigned char* p, size_t n) {
    return n >= 2 && p[0] == 0xFF && (p[1] & 0xE0) == 0xE0;
}

// The kind of a sound file of another format, from its first bytes; null
// when it is none of those.
const char* otherFormat(const std::vector<unsigned char>& h) {
    auto is = [&](size_t at, const char* magic) {
        size_t n = std::strlen(magic);
        return h.size() >= at + n && std::memcmp(h.data() + at, magic, n) == 0;
    };
    if (is(0, "RIFF") && is(8, "WAVE")) return "a WAV file";
    if (is(0, "OggS")) return "an Ogg file";
    if (is(0, "fLaC")) return "a FLAC file";
    return nullptr;
}

// How many zero bytes the file ends in (looked for up to a limit), and its size.
void trailingZeros(FILE* f, long& size, long& zeros) {
    constexpr long kLookAtMost = 1 << 20;
    size = zeros = 0;
    if (std::fseek(f, 0, SEEK_END) != 0 || (size = std::ftell(f)) < 0) {
        size = -1;
        std::rewind(f);
        return;
    }
    std::vector<unsigned char> buf(4096);
    long at = size;
    while (at > 0 && zeros < kLookAtMost) {
        const long n = std::min<long>(at, long(buf.size()));
        if (std::fseek(f, at - n, SEEK_SET) != 0 || std::fread(buf.data(), 1, size_t(n), f) != size_t(n)) break;
        long i = n;
        while (i > 0 && buf[size_t(i - 1)] == 0) --i;
        zeros += n - i;
        if (i > 0) break;
        at -= n;
    }
    std::rewind(f);
}

std::shared_ptr<PcmData> decode(const std::string& path, std::string& err) {
    const std::string shown = printableName(path);
    if (!soundFileUsable(path, err)) return nullptr;
    File file;
    file.f = std::fopen(path.c_str(), "rb");
    if (!file.f) {
        err = shown + ": " + std::strerror(errno);
        return nullptr;
    }

    Mp3Handle mh;
    mh.h = newMp3Decoder(path, err);
    if (!mh.h) return nullptr;
    if (mpg123_open_feed(mh.h) != MPG123_OK) {
        err = shown + ": cannot start the MP3 decoder";
        return nullptr;
    }

    // Zeros after the last frame are ordinary encoder padding: they are
    // not fed, so they neither stop the decoder nor count as junk. Only
    // when the frames do not end where the zeros begin (the last frame
    // wants some of them) is the rest fed after all.
    long fileSize = 0, zeros = 0;
    trailingZeros(file.f, fileSize, zeros);
    long feedUpTo = fileSize < 0 ? -1 : fileSize - zeros;
    long fed = 0;

    auto pcm = std::make_shared<PcmData>();
    pcm->path = path;
    long rate = 0;
    int channels = 0;
    size_t maxSamples = 0;
    bool gotFormat = false;
    bool reserved = false;
    std::vector<unsigned char> chunk(64 * 1024);
    // The first bytes of the file, to name another format; the last bytes
    // fed, to see what the decoder left over at the end.
    std::vector<unsigned char> head, tail;
    std::string badData;   // why the decoder stopped on data that is no MP3
    bool formatChanged = false;

    for (;;) {
        off_t num = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        int rc = mpg123_decode_frame(mh.h, &num, &audio, &bytes);
        if (rc == MPG123_NEW_FORMAT) {
            long r = 0;
            int c = 0, enc = 0;
            mpg123_getformat(mh.h, &r, &c, &enc);
            if (gotFormat && (r != rate || c != channels)) {
                if (pcm->samples.empty()) {
                    err = shown + ": sample rate or channel count changes inside the file";
                    return nullptr;
                }
                // Most often junk after the frames that happens to hold a
                // frame header of another rate: what decoded before plays.
                formatChanged = true;
                break;
            }
            if (enc != MPG123_ENC_SIGNED_16 || (c != 1 && c != 2) || r <= 0) {
                err = shown + ": unsupported MP3 format";
                return nullptr;
            }
            rate = r;
            channels = c;
            gotFormat = true;
            maxSamples = size_t(kMaxSoundSeconds * double(rate)) * size_t(channels);
            continue;
        }
        if (rc == MPG123_OK || rc == MPG123_DONE) {
            if (bytes > 0 && gotFormat) {
                size_t n = bytes / sizeof(int16_t);
                if (pcm->samples.size() + n > maxSamples) {
                    err = shown + ": longer than 30 minutes";
                    return nullptr;
                }
                if (!reserved) {
                    // The Info tag, when present, tells the whole length up front.
                    off_t len = mpg123_length(mh.h);
                    if (len > 0 && size_t(len) * size_t(channels) <= maxSamples)
                        pcm->samples.reserve(size_t(len) * size_t(channels));
                    reserved = true;
                }
                const auto* s = reinterpret_cast<const int16_t*>(audio);
                pcm->samples.insert(pcm->samples.end(), s, s + n);
            }
            if (rc == MPG123_DONE) break;
            continue;
        }
        if (rc == MPG123_NEED_MORE) {
            size_t want = chunk.size();
            if (feedUpTo >= 0) {
                long fill = 0;
                double unused = 0;
                if (fed >= feedUpTo && zeros > 0 &&
                    mpg123_getstate(mh.h, MPG123_BUFFERFILL, &fill, &unused) == MPG123_OK && fill > 0)
                    feedUpTo = fileSize;   // a frame runs on into the zeros: they are its data
                want = size_t(std::min<long>(long(want), feedUpTo - fed));
            }
            size_t got = want == 0 ? 0 : std::fread(chunk.data(), 1, want, file.f);
            fed += long(got);
            if (got == 0) {
                if (std::ferror(file.f)) {
                    err = shown + ": read error";
                    return nullptr;
                }
                break;   // end of file
            }
            if (head.size() < 12) head.insert(head.end(), chunk.begin(), chunk.begin() + long(std::min<size_t>(got, 12)));
            if (mpg123_feed(mh.h, chunk.data(), got) != MPG123_OK) {
                err = shown + ": MP3 decoder out of memory";
                return nullptr;
            }
            size_t keep = std::min<size_t>(got, 4096);
            if (got >= 4096) tail.assign(chunk.begin() + long(got - keep), chunk.begin() + long(got));
            else {
                tail.insert(tail.end(), chunk.begin(), chunk.begin() + long(got));
                if (tail.size() > 4096) tail.erase(tail.begin(), tail.end() - 4096);
            }
            continue;
        }
        // Data that is no MP3 (padding, junk, damage): what decoded before it plays.
        badData = mpg123_strerror(mh.h);
        break;
    }

    // A file of another format may hold bytes that look like MP3 frames.
    if (const char* kind = otherFormat(head)) {
        err = shown + ": " + kind + ", not an MP3 file";
        return nullptr;
    }
    if (!gotFormat || pcm->samples.empty()) {
        err = shown + (badData.empty() ? ": not an MP3 file" : ": bad MP3 data (" + badData + ")");
        return nullptr;
    }
    // What is left out is said; the rest plays.
    const size_t frames = pcm->samples.size() / size_t(channels);
    const std::string ms = std::to_string(std::lround(1000.0 * double(frames) / double(rate))) + " ms";
    // The length is known when the file's Info tag tells it (such a tag
    // also tells the encoder's delay).
    long delay = -1, fill = 0;
    double unused = 0;
    const off_t announced = mpg123_getstate(mh.h, MPG123_ENC_DELAY, &delay, &unused) == MPG123_OK && delay >= 0
                                ? mpg123_length(mh.h)
                                : 0;
    const bool partialFrame =
        mpg123_getstate(mh.h, MPG123_BUFFERFILL, &fill, &unused) == MPG123_OK && fill > 0 &&
        size_t(fill) <= tail.size() && looksLikeFrameStart(tail.data() + (tail.size() - size_t(fill)), size_t(fill));
    if (formatChanged) {
        err = shown + ": the sample rate or channel count changes after the first " + ms +
              " (junk after the frames?); playing those " + ms;
    } else if (!badData.empty()) {
        err = shown + ": not MP3 data after the first " + ms + " (" + badData + "); playing those " + ms;
    } else if (announced > 0 && frames < size_t(announced)) {
        err = shown + ": truncated (" + std::to_string(frames) + " of " + std::to_string(announced) +
              " samples decode); playing those " + ms;
    } else if (partialFrame && announced > 0) {
        err = shown + ": ends in bytes that are not a whole MP3 frame; playing the " + ms + " before them";
    } else if (partialFrame) {
        err = shown + ": truncated (the last frame is incomplete); playing the " + ms + " before it";
    }
    pcm->samples.resize(frames * size_t(channels));
    pcm->samples.shrink_to_fit();
    pcm->sampleRate = int(rate);
    pcm->channels = channels;
    return pcm;
}

}  // namespace

std::shared_ptr<const PcmData> decodeMp3(const std::string& path, std::string& err) { return decode(path, err); }

// ---------------------------------------------------------------------------
// Recording backend

uint64_t RecordingBackend::start(const std::shared_ptr<const PcmData>& pcm, double startMs) {
    if (!pcm) return 0;
    double len = pcm->lengthMs();
    if (!(startMs > 0)) startMs = 0;   // negative or NaN
    if (startMs >= len) return 0;
    uint64_t id = next_++;
    log_.push_back(Entry{pcm->path, now_, startMs});
    voices_[id] = Voice{pcm, now_, startMs, false, log_.size() - 1};
    return id;
}

void RecordingBackend::stop(uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.logIndex < log_.size()) log_[it->second.logIndex].stoppedAt = now_;
    voices_.erase(it);
}

void RecordingBackend::stopAll() {
    for (auto& [id, v] : voices_)
        if (v.logIndex < log_.size()) log_[v.logIndex].stoppedAt = now_;
    voices_.clear();
}

double RecordingBackend::position(uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    const Voice& v = it->second;
    double len = v.pcm->lengthMs();
    return std::clamp(v.fromMs + (now_ - v.startedAt), 0.0, len);
}

bool RecordingBackend::finished(uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (v.fromMs + (now_ - v.startedAt) < v.pcm->lengthMs()) return false;
    // Reported once; the voice (and its PCM) is let go.
    if (v.logIndex < log_.size()) log_[v.logIndex].completed = true;
    voices_.erase(it);
    return true;
}

std::vector<std::string> RecordingBackend::playing() const {
    std::vector<std::string> out;
    for (auto& [id, v] : voices_)
        if (v.fromMs + (now_ - v.startedAt) < v.pcm->lengthMs()) out.push_back(v.pcm->path);
    return out;
}

std::vector<std::string> RecordingBackend::started() const {
    std::vector<std::string> out;
    out.reserve(log_.size());
    for (auto& e : log_) out.push_back(e.path);
    return out;
}

// ---------------------------------------------------------------------------
// Channels

SoundChannel::~SoundChannel() {
    if (sys_) sys_->forget(this);
}

double SoundChannel::position() const {
    if (sys_ && playing()) return std::clamp(sys_->backend().position(voice_), 0.0, length_);
    return lastPos_;
}

void SoundChannel::stop() {
    if (!playing()) return;
    if (sys_) {
        lastPos_ = std::clamp(sys_->backend().position(voice_), 0.0, length_);
        sys_->backend().stop(voice_);
    }
    // The system drops it from its playing list at its next update.
    stopped_ = true;
}

bool SoundChannel::poll() {
    if (!sys_ || !playing()) return false;
    AudioBackend& b = sys_->backend();
    if (b.finished(voice_)) {
        completed_ = true;
        lastPos_ = length_;
        return true;
    }
    lastPos_ = std::clamp(b.position(voice_), 0.0, length_);
    return false;
}

// ---------------------------------------------------------------------------
// Sounds

Sound::Sound(SoundSystem& sys, std::string path) : sys_(&sys), path_(std::move(path)) { pcm_ = sys.pcmFor(path_); }

Sound::Sound(SoundSystem& sys, std::string path, std::shared_ptr<const PcmData> pcm)
    : sys_(&sys), path_(std::move(path)), pcm_(std::move(pcm)) {}

ChannelPtr Sound::play(double startMs) {
    if (!pcm_ || !sys_) return nullptr;
    return sys_->startChannel(pcm_, path_, startMs);
}

// ---------------------------------------------------------------------------
// The sound system

SoundSystem::SoundSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), cache_(kIdleCacheBytes) {
    if (!backend_) backend_ = std::make_unique<RecordingBackend>();
}

SoundSystem::~SoundSystem() {
    // Channels the game still holds outlive us: cut them loose first.
    for (auto& w : channels_)
        if (auto c = w.lock()) {
            c->markStopped();
            c->detach();
        }
    auto live = std::move(live_);
    live_.clear();
    live.clear();
    if (backend_) backend_->stopAll();
}

namespace {

// The path normalised, or empty when it is absolute or climbs out of its base.
fs::path insidePath(const std::string& rel) {
    if (rel.empty() || rel.find('\0') != std::string::npos) return {};
    fs::path p = fs::path(rel).lexically_normal();
    if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return {};
    if (*p.begin() == "..") return {};
    return p;
}

fs::path baseDirPath(const std::string& base) {
    std::error_code ec;
    fs::path b = base.empty() ? fs::current_path(ec) : fs::absolute(base, ec);
    if (ec) b = base;
    return b.lexically_normal();
}

}  // namespace

SoundPtr SoundSystem::load(const std::string& relPath) {
    // No name is no sound (a catalogue's empty sound column): nothing plays, nothing is said.
    if (relPath.empty()) return std::make_shared<Sound>(*this, relPath, nullptr);
    fs::path rel = insidePath(relPath);
    if (rel.empty()) {
        std::string key = "\x01" + relPath;   // cannot clash with a real path
        if (!reported_[key]) {
            reported_[key] = true;
            std::fprintf(stderr, "sound: %s: path is outside the install directory\n", relPath.c_str());
        }
        return std::make_shared<Sound>(*this, relPath, nullptr);
    }
    fs::path abs = (baseDirPath(base_) / rel).lexically_normal();
    std::string relStr = rel.generic_string();
    auto pcm = pcmFor(abs.string());
    // The sound and its PCM report the path as the content names it.
    return std::make_shared<Sound>(*this, relStr, pcm);
}

SoundPtr SoundSystem::stream(const std::string& relPath, const std::string& baseDir) {
    if (relPath.empty()) return std::make_shared<Sound>(*this, relPath, nullptr);
    fs::path rel = insidePath(relPath);
    if (rel.empty()) {
        std::string key = "\x01" + relPath;
        if (!reported_[key]) {
            reported_[key] = true;
            std::fprintf(stderr, "sound: %s: path is outside its folder\n", relPath.c_str());
        }
        return std::make_shared<Sound>(*this, relPath, nullptr);
    }
    fs::path base = baseDirPath(baseDir.empty() ? base_ : baseDir);
    std::string abs = (base / rel).lexically_normal().string();
    std::string err;
    StreamHeader header;
    auto samples = decoder_.open(abs, header, err);
    if (!samples) {
        if (!reported_[abs]) {
            reported_[abs] = true;
            std::fprintf(stderr, "sound: %s\n", err.c_str());
        }
        return std::make_shared<Sound>(*this, rel.generic_string(), nullptr);
    }
    auto pcm = std::make_shared<PcmData>();
    pcm->path = rel.generic_string();
    pcm->sampleRate = header.sampleRate;
    pcm->channels = header.channels;
    pcm->stream = std::move(samples);
    return std::make_shared<Sound>(*this, pcm->path, pcm);
}

std::shared_ptr<const PcmData> SoundSystem::pcmFor(const std::string& absPath) {
    if (auto* kept = cache_.find(absPath)) return kept->value;

    std::string err;
    std::shared_ptr<PcmData> decoded = decode(absPath, err);
    if (decoded) {
        // Name the PCM after its place under the base directory when it has one.
        fs::path rel = fs::path(absPath).lexically_relative(baseDirPath(base_));
        if (!rel.empty() && *rel.begin() != "..") decoded->path = rel.generic_string();
    }
    // A sound that does not decode, or decodes only in part, is said once.
    if (!err.empty() && !reported_[absPath]) {
        reported_[absPath] = true;
        std::fprintf(stderr, "sound: %s\n", err.c_str());
    }
    std::shared_ptr<const PcmData> pcm = std::move(decoded);
    // A bad file is kept as null: decoded and reported once.
    cache_.put(absPath, pcm, pcm ? pcm->samples.size() * sizeof(int16_t) : 0);
    return pcm;
}

ChannelPtr SoundSystem::startChannel(const std::shared_ptr<const PcmData>& pcm, const std::string& path, double startMs) {
    if (!pcm || !backend_) return nullptr;
    uint64_t voice = backend_->start(pcm, startMs);
    if (voice == 0) return nullptr;
    auto ch = std::make_shared<SoundChannel>(*this, voice, path, pcm->lengthMs());
    channels_.push_back(ch);
    live_.push_back(ch);
    return ch;
}

void SoundSystem::forget(SoundChannel* ch) {
    (void)ch;   // it is expiring, so its entry is one of the expired ones
    std::erase_if(channels_, [](const std::weak_ptr<SoundChannel>& w) { return w.expired(); });
}

void SoundSystem::stopAll() {
    // Positions are read before the voices go, so stopped channels keep theirs.
    // A channel that reached its end but was not yet reported does not fire.
    for (auto& ch : live_) {
        if (!ch->playing()) continue;
        ch->poll();
        ch->markStopped();
    }
    backend_->stopAll();
    auto dead = std::move(live_);
    live_.clear();
    dead.clear();   // may destroy channels, which calls forget()
}

void SoundSystem::setBackend(std::unique_ptr<AudioBackend> b) {
    stopAll();
    backend_ = b ? std::move(b) : std::make_unique<RecordingBackend>();
}

size_t SoundSystem::decodedBytes() const { return cache_.bytes(); }

double SoundSystem::nextCompletion(double nowMs) const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& ch : live_)
        if (ch->playing()) best = std::min(best, nowMs + std::max(0.0, ch->length() - ch->position()));
    return best;
}

void SoundSystem::update(double nowMs) {
    backend_->update(nowMs);
    if (live_.empty()) return;
    // Handlers may start sounds, stop channels or stop everything: work on a
    // copy, which also keeps every channel alive while its event runs. Each
    // channel is polled just before its own event, so one stopped by an
    // earlier handler this tick does not fire.
    std::vector<ChannelPtr> snapshot = live_;
    for (auto& ch : snapshot) {
        if (!ch->playing()) continue;
        if (ch->poll()) {
            Event e(ev::SOUND_COMPLETE);
            ch->dispatchEvent(e);
        }
    }
    std::vector<ChannelPtr> ended;
    std::vector<ChannelPtr> keep;
    keep.reserve(live_.size());
    for (auto& ch : live_) (ch->playing() ? keep : ended).push_back(std::move(ch));
    live_ = std::move(keep);
    ended.clear();
    snapshot.clear();
}

}  // namespace rt
