#include "song/GeneralLyricsDocClass.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/loop/runtime.h"

namespace song {

namespace {

// Lyric entries are three fields: start, end, text.
constexpr int kFieldsPerEntry = 3;
// The share of the screen height the line is tall.
constexpr double kLineHeight = 0.08;
// How long an entry keeps the next one from showing at most.
constexpr double kLockMs = 1000;

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A decimal number filling the whole field (surrounding spaces aside).
std::optional<double> number(const std::string& field) {
    std::string t = trim(field);
    if (t.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> toInt(double v) {
    if (!std::isfinite(v) || v < double(std::numeric_limits<int>::min()) || v > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(v);
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t at = s.find(sep, from);
        out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

}  // namespace

std::optional<int> ticksOf(double ms) {
    if (!std::isfinite(ms)) return std::nullopt;
    return toInt(std::floor(ms / 500.0 + 0.5));
}

std::optional<int> startTickOf(const std::string& field) {
    auto v = number(field);
    if (!v) return std::nullopt;
    return toInt(std::floor(2 * *v));
}

bool safeSongName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// ---------------------------------------------------------------------------

GeneralLyricsDocClass::GeneralLyricsDocClass(rt::Stage& stage, const SymbolFactory& library)
    : stage_(stage), scope_(std::make_unique<kit::GameScope>(stage)) {
    m_ = kit::displaySettings(stage, kit::MetricsForm::Resolution);
    rt::Runtime* rt = &stage.runtime();

    // Both formats bold, in the library font; the text starts black, the highlight white.
    rt::TextFormatDef base;
    if (auto font = std::dynamic_pointer_cast<rt::TextField>(library ? library(kFontSymbol) : nullptr))
        base = font->defaultTextFormat();
    else
        std::fprintf(stderr, "song: no text symbol %s for the lyric line's font\n", kFontSymbol);
    base.bold = true;
    base.align = "left";
    black_ = base;
    black_.color = 0x000000;
    white_ = base;
    white_.color = 0xFFFFFF;

    auto makeField = [&](const rt::TextFormatDef& f) {
        auto t = std::make_shared<rt::TextField>();
        t->setHomeRuntime(rt);
        t->setDefaultTextFormat(f);
        t->embedFonts = true;
        t->selectable = false;
        t->setAutoSize("left");
        // Drawn by the app, so it takes no touches: taps reach the song's objects.
        t->setMouseEnabled(false);
        return t;
    };
    auto makeHolder = [&](const std::shared_ptr<rt::TextField>& t) {
        auto h = std::make_shared<rt::Container>();
        h->setHomeRuntime(rt);
        h->setMouseEnabled(false);
        h->setMouseChildren(false);
        h->addChild(t);
        return h;
    };
    text_ = makeField(black_);
    highlight_ = makeField(white_);
    textHolder_ = makeHolder(text_);
    highlightHolder_ = makeHolder(highlight_);

    mask_ = library ? library(kMaskSymbol) : nullptr;
    if (!mask_) {
        std::fprintf(stderr, "song: no symbol %s for the lyric line's wipe; a plain bar stands in\n", kMaskSymbol);
        auto bar = std::make_shared<rt::Container>();
        bar->setHomeRuntime(rt);
        bar->graphics().beginFill(0xFFFFFF, 1);
        bar->graphics().drawRect(0, 0, 100, 10);
        bar->graphics().endFill();
        bar->graphicsChanged();
        mask_ = bar;
    }
    kit::scalingheight(*mask_, kLineHeight, m_);
    mask_->setVisible(false);

    stage.addChild(textHolder_);
    stage.addChild(highlightHolder_);
    stage.addChild(mask_);
}

GeneralLyricsDocClass::~GeneralLyricsDocClass() { takeDown(); }

void GeneralLyricsDocClass::setWhiteText(bool white) {
    text_->setDefaultTextFormat(white ? white_ : black_);
    highlight_->setDefaultTextFormat(white ? black_ : white_);
}

// ---------------------------------------------------------------- the song

void GeneralLyricsDocClass::addLyrics(const std::string& songName, const std::string& lyricText, double numTime,
                                      const std::string& rhymeType) {
    songName_ = songName;
    fields_ = split(lyricText, '$');
    startTicks_.clear();
    for (const auto& f : fields_) startTicks_.push_back(startTickOf(f));
    _numTime = numTime;
    _rhymeType = rhymeType;

    // The name becomes a file name: one that could leave its folder is refused.
    if (!safeSongName(songName)) {
        std::fprintf(stderr, "song: song name \"%s\" is refused: it must be a plain file name\n", songName.c_str());
        return;
    }
    rt::SoundSystem& sound = stage_.runtime().sound();
    if (songName == kPreviewSong) {
        _lyricsSound = sound.stream(songName + ".mp3");
    } else {
        const std::string& storage = stage_.runtime().storageDir();
        if (storage.empty()) {
            std::fprintf(stderr, "song: %s: no storage folder to find downloaded songs in\n", songName.c_str());
            return;
        }
        _lyricsSound = sound.stream(songName + ".mp3", storage + "/" + kDownloadFolder);
    }
    // The load completes at the next turn of the clock, never inside this call.
    if (_lyricsSound && _lyricsSound->ok()) scope_->setTimeout(0, [this] { onLoaded(); });
}

void GeneralLyricsDocClass::onLoaded() {
    if (!loaded_) {
        loaded_ = true;
        startCheck();
    }
    SoundLoaded();
}

void GeneralLyricsDocClass::SoundLoaded() {
    index_ = 0;
    if (!_lyricsSound) return;
    // One song at a time: a channel still playing gives way to the new one.
    if (_lyricsSoundChannel && _lyricsSoundChannel->playing()) _lyricsSoundChannel->stop();
    if (endId_) scope_->cancel(endId_);
    endId_ = 0;
    _lyricsSoundChannel = _lyricsSound->play(0);
    lengthTicks_ = ticksOf(_lyricsSound->length());
    if (_rhymeType == kRhymeButton && _lyricsSoundChannel) {
        // At each end the song starts over.
        endId_ = scope_->listenTo(_lyricsSoundChannel, rt::ev::SOUND_COMPLETE, [this](rt::Event&) {
            scope_->cancel(endId_);
            endId_ = 0;
            SoundLoaded();
        });
    }
}

void GeneralLyricsDocClass::restartOn(const rt::ChannelPtr& ch) {
    index_ = 0;
    _lyricsSoundChannel = ch;
    lyrics_pos = 0;
}

// ---------------------------------------------------------------- the check

void GeneralLyricsDocClass::startCheck() {
    if (!checkId_) checkId_ = scope_->onStageEnterFrame([this] { check(); });
}

std::string GeneralLyricsDocClass::field(int index) const {
    return index >= 0 && size_t(index) < fields_.size() ? fields_[size_t(index)] : std::string();
}

std::optional<int> GeneralLyricsDocClass::dueTick(int index) const {
    // Past the last entry, or a start that is no number: never due.
    if (index < 0 || size_t(index) >= startTicks_.size()) return std::nullopt;
    return startTicks_[size_t(index)];
}

void GeneralLyricsDocClass::check() {
    if (!_lyricsSoundChannel) return;
    lyrics_pos = ticksOf(_lyricsSoundChannel->position());
    if (!lyrics_pos) return;
    const int pos = *lyrics_pos;
    // The entry at the lyric index is due.
    if (auto due = dueTick(index_); due && *due == pos) {
        showEntry();
        scope_->setTimeout(kLockMs, [this] { unlock(); });
    }
    // The entry after it is due already: the late one is skipped.
    if (auto next = dueTick(index_ + kFieldsPerEntry); next && *next == pos) {
        if (!lyrics_skip_) {
            index_ += kFieldsPerEntry;
            lyrics_skip_ = true;
        }
        showEntry();
    }
}

void GeneralLyricsDocClass::unlock() {
    already_here_ = false;
    lyrics_skip_ = false;
}

void GeneralLyricsDocClass::showEntry() {
    if (already_here_) return;
    already_here_ = true;
    const std::string text = field(index_ + 2);
    text_->setText(text);
    highlight_->setText(text);

    // 0.08 x H tall at the holder's own proportions, centred, on the bottom edge.
    const double h0 = textHolder_->contentBounds().height;
    if (h0 > 0) textHolder_->setScale(kLineHeight * m_.H / h0);
    highlightHolder_->setScaleX(textHolder_->scaleX());
    highlightHolder_->setScaleY(textHolder_->scaleY());
    for (auto& holder : {textHolder_, highlightHolder_})
        holder->setPosition(m_.W / 2 - holder->width() / 2, m_.H - holder->height());

    // The mask, as wide as the text, just left of it.
    highlightHolder_->setMask(mask_);
    mask_->setWidth(textHolder_->width());
    const double tx = textHolder_->x(), mw = mask_->width();
    mask_->setPosition(tx - mw, textHolder_->y());

    // The wipe; one still running from an earlier entry goes on.
    auto start = number(field(index_));
    auto end = number(field(index_ + 1));
    double seconds = start && end ? std::max(0.0, *end - *start) : 0.0;
    rt::TweenProps from, to;
    from.x = tx - mw;
    to.x = tx;
    wipe_ = scope_->tweenFromTo(mask_, seconds * 1000, from, to, rt::Ease::Linear, [this] { already_here_ = false; });

    index_ += kFieldsPerEntry;
}

// ---------------------------------------------------------------- pause, front, teardown

void GeneralLyricsDocClass::tweenPause() {
    if (wipe_) wipe_->pause();
    if (checkId_) scope_->cancel(checkId_);
    checkId_ = 0;
}

void GeneralLyricsDocClass::tweenResume() {
    if (wipe_) wipe_->resume();
    startCheck();
}

void GeneralLyricsDocClass::lyricstofront() {
    rt::Container* parent = highlightHolder_->parent();
    if (!parent) return;
    if (mask_->parent() == parent) parent->addChild(mask_);
    if (textHolder_->parent() == parent) parent->addChild(textHolder_);
    parent->addChild(highlightHolder_);
}

void GeneralLyricsDocClass::removeLyrics() {
    takeDown();
    // A new scope, should the line be given a song again.
    scope_ = std::make_unique<kit::GameScope>(stage_);
}

void GeneralLyricsDocClass::takeDown() {
    if (highlightHolder_->parent() || textHolder_->parent()) {
        textHolder_->removeChild(text_.get());
        highlightHolder_->removeChild(highlight_.get());
        if (auto* p = textHolder_->parent()) p->removeChild(textHolder_.get());
        if (auto* p = highlightHolder_->parent()) p->removeChild(highlightHolder_.get());
        if (auto* p = mask_->parent()) p->removeChild(mask_.get());
    }
    // The check, the lock timeouts, the wipes and the song's listeners end here.
    scope_->releaseAll();
    checkId_ = endId_ = 0;
    wipe_.reset();
    loaded_ = false;
    if (_lyricsSoundChannel) _lyricsSoundChannel->stop();
    _lyricsSoundChannel.reset();
    _lyricsSound.reset();
    already_here_ = false;
    index_ = 0;
}

}  // namespace song
