/*
 * Runs a song clip from a hook on the display frame, comparing the song position kept by the lyric
 * line with the tick of the current scene. loadRhyme and repeat send the clip to frame 1 and
 * onFrame moves it one frame on; each then runs sceneTeardown and sceneSetup, so the object lists
 * match the frame being shown. sceneSetup scales and places the layers and registers their objects
 * with the tap controller, which onFrame calls last. The rhyme type must be set before loadRhyme,
 * because sceneSetup reads it to decide whether scene ticks count.
 */
#include "song/GeneralDocClass.h"

#include <charconv>
#include <cmath>

#include "platform/loop/runtime.h"

namespace song {

namespace {

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Scene layers fill a little more than the screen; "_PROB" ones more still.
constexpr double kPlainFit = 1.01;
constexpr double kProbFit = 1.2;
// Screens up to this width-to-height ratio fit layers by their height.
constexpr double kTallScreen = 1.5;

}  // namespace

// Parts match anywhere in the name: "_CLOUD_TR" is centred because "_C" is found first, and
// "sky_TREE" goes to the bottom right.
LayerPlace layerPlace(const std::string& name) {
    // The first part found wins, in this order; the corner names are swapped.
    if (has(name, "_C")) return LayerPlace::Centre;
    if (has(name, "_TR")) return LayerPlace::BottomRight;
    if (has(name, "_BR")) return LayerPlace::TopRight;
    if (has(name, "_TL")) return LayerPlace::BottomLeft;
    if (has(name, "_BL")) return LayerPlace::TopLeft;
    if (has(name, "_TC")) return LayerPlace::TopCentre;
    if (has(name, "_BC")) return LayerPlace::BottomCentre;
    return LayerPlace::Centre;
}

LayerScale layerScale(const std::string& name) {
    if (has(name, "_PROB")) return LayerScale::Prob;
    if (has(name, "_WIDE")) return LayerScale::Wide;
    return LayerScale::Plain;
}

// "scene_12" and "scene_WB_12" both give 12, but "scene_12_WB" gives nothing, because "WB" is no
// number.
std::optional<double> sceneTickOf(const std::string& name) {
    size_t at = name.rfind('_');
    if (at == std::string::npos) return std::nullopt;
    const char* b = name.data() + at + 1;
    const char* e = name.data() + name.size();
    if (b == e) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(b, e, v);
    // The number has to fill the rest of the name, so "12b" is refused. from_chars also reads
    // "inf" and "nan", which the last test keeps out.
    if (ec != std::errc() || end != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

// ---------------------------------------------------------------------------

GeneralDocClass::GeneralDocClass(rt::Stage& stage, const SymbolFactory& library) : stage_(&stage), scope_(stage) {
    m_ = kit::displaySettings(stage, kit::MetricsForm::Resolution);
    _lyricsClass = std::make_unique<GeneralLyricsDocClass>(stage, library);
    _tapClass = std::make_unique<TAPDocClass>(stage);
    _tapClass->setWidth(m_.W);
    _tapClass->setHeight(m_.H);
}

GeneralDocClass::~GeneralDocClass() = default;

void GeneralDocClass::loadRhyme(const rt::MovieClipPtr& clip) {
    if (!clip) return;
    clip_ = clip;
    // The playhead moves first, since sceneSetup reads the children of the frame the clip stands
    // on.
    clip_->gotoAndStop(1);
    sceneTeardown();
    sceneSetup();
    // One hook per clip, held weakly by the scope.
    if (hook_ && hookClip_ == clip_.get()) return;
    // A different clip takes over. With the old hook left in place, two clips would drive onFrame.
    if (hook_) scope_.cancel(hook_);
    hookClip_ = clip_.get();
    hook_ = scope_.onEnterFrame(clip_, [this] { onFrame(); });
}

void GeneralDocClass::removeAllStuff() {
    // Cancelled before the clip and the lists are let go, so no frame runs on a half-cleared
    // driver.
    if (hook_) scope_.cancel(hook_);
    hook_ = 0;
    hookClip_ = nullptr;
    objects_.clear();
    lyricTimed_.clear();
    if (_lyricsClass) _lyricsClass->removeLyrics();
    if (_tapClass) {
        _tapClass->removeTAPStuff();
        _tapClass->tapSound.removeAllSoundInstance();
    }
    clip_.reset();
    stage_ = nullptr;
}

// ---------------------------------------------------------------- scenes

void GeneralDocClass::sceneTeardown() {
    // Ends a pending direction wait and mutes the tap sounds before the lists let go of their
    // clips.
    _tapClass->removeTAPStuff();
    objects_.clear();
    lyricTimed_.clear();
}

void GeneralDocClass::layOut(rt::DisplayObject& layer) {
    const double W = m_.W, H = m_.H;
    // 1024 x 768 gives 1.33, so layers fit by height; 1920 x 1080 gives 1.78, so they fit by
    // width. Testing H first avoids a division by zero.
    const bool tall = H > 0 && W / H <= kTallScreen;
    switch (layerScale(layer.name())) {
        case LayerScale::Prob:
            if (tall) kit::scalingheight(layer, kProbFit, m_);
            else kit::scalingwidth(layer, kProbFit, m_);
            break;
        case LayerScale::Wide:
            kit::scalingwidth(layer, kPlainFit, m_);
            break;
        case LayerScale::Plain:
            if (tall) kit::scalingheight(layer, kPlainFit, m_);
            else kit::scalingwidth(layer, kPlainFit, m_);
            break;
    }
    // Read after scaling, because the edge places depend on the final size. A 200 x 100 layer at
    // the bottom right of a 1000 x 600 screen has its centre at (900, 550).
    const double w = layer.width(), h = layer.height();
    switch (layerPlace(layer.name())) {
        case LayerPlace::Centre: layer.setPosition(W / 2, H / 2); break;
        case LayerPlace::BottomRight: layer.setPosition(W - w / 2, H - h / 2); break;
        case LayerPlace::TopRight: layer.setPosition(W - w / 2, h / 2); break;
        case LayerPlace::BottomLeft: layer.setPosition(w / 2, H - h / 2); break;
        case LayerPlace::TopLeft: layer.setPosition(w / 2, h / 2); break;
        case LayerPlace::TopCentre: layer.setPosition(W / 2, h / 2); break;
        case LayerPlace::BottomCentre: layer.setPosition(W / 2, H - h / 2); break;
    }
}

void GeneralDocClass::sceneSetup() {
    const bool lastFrame = clip_->currentFrame() == clip_->totalFrames();
    const bool continuing = _lyricsClass->_rhymeType == kRhymeContinue;
    // A copy: laying out takes the layers over from the timeline, nothing more.
    const std::vector<rt::DisplayPtr> layers = clip_->children();
    for (const auto& layer : layers) {
        const std::string& name = layer->name();
        layOut(*layer);
        // Called for each layer in turn, so the last one in child order decides the colours.
        _lyricsClass->setWhiteText(has(name, "_WB"));
        if (layer->isContainer()) {
            for (const auto& child : static_cast<rt::Container&>(*layer).children()) {
                // Unnamed children carry the runtime's names, which hold "instance".
                if (!child->isMovieClip() || child->name().empty() || has(child->name(), "instance")) continue;
                objects_.push_back(std::static_pointer_cast<rt::MovieClip>(child));
            }
        }
        // The last frame has no scene after it, so its tick is not read.
        if (has(name, "scene") && continuing && !lastFrame) sceneTick_ = sceneTickOf(name);
    }

    // setAll must come before the registrations, as it empties the controller's lists, and
    // divideAllClips after them, as it attaches tap handlers to what the lists hold by then.
    _tapClass->setAll();
    for (const auto& o : objects_) {
        const std::string& n = o->name();
        // The first part found decides: a name with both "_SYNC" and "_TAP" makes a sync clip, and
        // "_DISABLE" counts only when none of the parts above it is present.
        if (has(n, "_INNER")) _tapClass->innerClipSet(o);
        else if (has(n, "_SYNC")) _tapClass->syncClipSet(o);
        else if (has(n, "_LOOP")) _tapClass->loopClipSet(o);
        else if (has(n, "_TAP")) _tapClass->tapClipSet(o);
        else if (has(n, "_OS")) _tapClass->onlySoundClipSet(o);
        else if (has(n, "_DISABLE")) takeTaps(*o, false);
    }
    // Separate from the sorting above, so a "_TAP_ONLYR" clip is both a tap clip and lyric-timed.
    for (const auto& o : objects_)
        if (has(o->name(), "_ONLYR")) lyricTimed_.push_back(o);
    _tapClass->divideAllClips();
}

// ---------------------------------------------------------------- per frame

void GeneralDocClass::onFrame() {
    if (!clip_) return;
    GeneralLyricsDocClass& lyrics = *_lyricsClass;
    // Unset values never compare as reached.
    const std::optional<int> pos = lyrics.lyrics_pos;
    const std::optional<int> length = lyrics.lengthTicks();
    const bool lastFrame = clip_->currentFrame() == clip_->totalFrames();

    // 1. The next scene once the song reaches the scene's tick (never at its very end).
    if (!lastFrame && pos && sceneTick_ && length && *pos >= *sceneTick_ && *pos < *length) {
        // One scene per call: a position already past several scene ticks catches up one frame at
        // a time.
        clip_->gotoAndStop(clip_->currentFrame() + 1);
        sceneTeardown();
        sceneSetup();
    }

    // 2. Lyric-timed objects start at the label of the current tick.
    if (pos) {
        // Done after a possible scene change, so the new scene's objects get the tick. Position 12
        // becomes the label "12".
        const std::string tick = std::to_string(*pos);
        for (size_t i = 0; i < lyricTimed_.size(); ++i) {
            rt::MovieClipPtr o = lyricTimed_[i];   // held while it moves
            o->gotoAndPlay(tick);
        }
    }

    // 3. The song starts again while plays remain: once per play, when its end is reached or passed.
    if (pos && length && *pos >= *length && lyrics._numTime > playedTimes &&
        clip_->currentFrame() == clip_->totalFrames() && lyrics._lyricsSoundChannel &&
        repeated_.lock() != lyrics._lyricsSoundChannel)
        repeat();

    // 4. The objects of the scene.
    _tapClass->manageAndStop();
}

// Restarts the song and the scenes together. playedTimes starts at 1, so a play count of 3 leads
// here twice, at 1 and at 2.
void GeneralDocClass::repeat() {
    GeneralLyricsDocClass& lyrics = *_lyricsClass;
    // Noted before the channel is replaced, so the same ended channel cannot set off a second
    // repeat. The weak pointer does not keep it alive.
    repeated_ = lyrics._lyricsSoundChannel;
    lyrics.toFirstEntry();
    clip_->gotoAndStop(1);
    if (lyrics._lyricsSoundChannel) lyrics._lyricsSoundChannel->stop();
    rt::ChannelPtr next = lyrics._lyricsSound ? lyrics._lyricsSound->play(0) : nullptr;
    // Also sets the position to 0 at once; otherwise the old end position would stand until the
    // lyric line's next check.
    lyrics.restartOn(next);
    if (stage_) {
        // Sent after restartOn, so a listener that reads _lyricsSoundChannel finds the new value.
        rt::Event e(kAddSoundChannel);
        stage_->dispatchEvent(e);
    }
    sceneTeardown();
    sceneSetup();
    playedTimes += 1;
}

}  // namespace song
