/*
 * Reads frame labels and plays the sound that belongs to the label a clip shows. watch keeps the
 * clip weakly and registers one stage-frame watcher; check turns the label into a path, by pathOf_
 * when given, and restarts the player with it.
 */
#include "kit/labels.h"

#include "kit/sounds.h"

namespace kit {

std::string frameLabel(const rt::MovieClip& clip) { return clip.currentFrameLabel(); }

bool showsLabel(const rt::MovieClip& clip, const std::string& label) {
    // An empty label never matches, even on a frame whose own label is empty.
    return !label.empty() && clip.currentFrameLabel() == label;
}

bool hasFrameLabels(const rt::MovieClip& clip) { return labelCount(clip) > 0; }

int labelCount(const rt::MovieClip& clip) { return static_cast<int>(clip.currentLabels().size()); }

bool stopAtLabel(rt::MovieClip& clip, const std::string& label) {
    // Frame 0 means the clip lacks the label; its playhead is then left alone.
    if (label.empty() || clip.frameOfLabel(label) == 0) return false;
    clip.gotoAndStop(label);
    return true;
}

EachFrameLabelSound::EachFrameLabelSound(GameScope& scope, rt::SoundSystem& sys, bool withExtension)
    : scope_(scope), sys_(sys), withExtension_(withExtension) {}

EachFrameLabelSound::EachFrameLabelSound(GameScope& scope, rt::SoundSystem& sys, PathOf pathOf)
    : scope_(scope), sys_(sys), withExtension_(true), pathOf_(std::move(pathOf)) {}

EachFrameLabelSound::~EachFrameLabelSound() {
    // The watcher calls back into this object.
    if (watcher_) scope_.cancel(watcher_);
}

void EachFrameLabelSound::watch(const rt::MovieClipPtr& clip) {
    clip_ = clip;
    // While the watcher is active, another call only swaps the clip; a second watcher would run
    // check twice a frame.
    if (!watcher_ || !scope_.active(watcher_)) watcher_ = scope_.onStageEnterFrame([this] { check(); });
}

void EachFrameLabelSound::check() {
    auto clip = clip_.lock();
    if (!clip) return;
    auto path = pathOf_ ? pathOf_(frameLabel(*clip)) : labelSoundPath(frameLabel(*clip), withExtension_);
    if (!path) return;
    // No earlier label is remembered, so a clip resting on a label with a path restarts its sound
    // each frame.
    auto snd = sys_.load(*path);
    player_.restart(snd);
    if (snd && onSound) onSound(snd);
}

}  // namespace kit
