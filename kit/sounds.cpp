/*
 * Builds sound paths from fixed word lists and from frame labels, and plays them through the sound
 * system. A praise word is drawn and loaded at construction and played later, while a number word
 * is loaded and played in one call. For a label sound, read turns the clip's label into a path and
 * applies the effect chosen at construction; with Replacing, that decides what a later playRight
 * plays.
 */
#include "kit/sounds.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/runtime.h"

namespace kit {

// ---------------------------------------------------------------- praise word

std::string praisePath(const std::string& languageCode, int index, bool withLanguageFolder) {
    index = std::clamp(index, 0, int(kPraiseWords.size()) - 1);
    std::string word = kPraiseWords[size_t(index)];
    if (!withLanguageFolder) return "CommonSounds/zz_Games/" + word + ".mp3";
    return "CommonSounds/zz_Games/" + languageCode + "/yoWords/" + word + ".mp3";
}

PraiseWord::PraiseWord(rt::Runtime& rt, const std::string& languageCode, bool withLanguageFolder)
    : sys_(&rt.sound()) {
    // A draw of 0.5 gives floor(3.5) = 3, "Fantastic". A draw that is not finite falls back to
    // index 0, and the clamp turns a draw of exactly 1 from 7 into 6, the last word.
    double r = rt.random().next();
    int i = std::isfinite(r) ? int(std::floor(r * double(kPraiseWords.size()))) : 0;
    index_ = std::clamp(i, 0, int(kPraiseWords.size()) - 1);
    path_ = praisePath(languageCode, index_, withLanguageFolder);
    sound_ = sys_->load(path_);
}

rt::ChannelPtr PraiseWord::play(bool stopAllFirst) {
    // The stop has to come before play, or it would cut the praise word too.
    if (stopAllFirst) sys_->stopAll();
    return sound_ ? sound_->play() : nullptr;
}

// ---------------------------------------------------------------- number words

namespace {
constexpr std::array<const char*, 10> kNumberWords{"One", "Two", "Three", "Four", "Five",
                                                   "Six", "Seven", "Eight", "Nine", "Ten"};
}

std::string numberWordPath(int n) {
    if (n < 1 || n > 10) return {};
    return std::string("CommonSounds/zz_Games/") + kNumberWords[size_t(n - 1)] + ".mp3";
}

rt::ChannelPtr playNumberWord(rt::SoundSystem& sys, int n) {
    std::string p = numberWordPath(n);
    if (p.empty()) return nullptr;
    return sys.load(p)->play();
}

// ---------------------------------------------------------------- label sounds

std::optional<std::string> labelSoundName(const std::string& label) {
    // A label that contains "PS_" has at least three characters, so substr cannot throw. "PS_dog"
    // gives "dog", and "PS_" alone gives an empty name, which still counts as a sound.
    if (label.find("PS_") == std::string::npos) return std::nullopt;
    return label.substr(3);
}

std::optional<std::string> labelSoundPath(const std::string& label, bool withExtension) {
    auto name = labelSoundName(label);
    if (!name) return std::nullopt;
    return "CommonSounds/" + *name + (withExtension ? ".mp3" : "");
}

std::string labelAt(const rt::MovieClip& clip, LabelMoment moment) {
    // The label list is searched so that the clip need not be on frame 2 yet; the first label
    // found there wins.
    if (moment == LabelMoment::HeldFrame) {
        for (auto& l : clip.currentLabels())
            if (l.frame == 2) return l.name;
        return {};
    }
    return clip.currentFrameLabel();
}

LabelSound::LabelSound(rt::SoundSystem& sys, bool withExtension, LabelEffect effect)
    : sys_(&sys), withExtension_(withExtension), effect_(effect) {}

void LabelSound::setRightSound(const std::string& relPath) { right_ = sys_->load(relPath); }

rt::ChannelPtr LabelSound::playRight() { return right_ ? right_->play() : nullptr; }

bool LabelSound::read(const rt::MovieClip& clip, LabelMoment moment) {
    auto path = labelSoundPath(labelAt(clip, moment), withExtension_);
    if (!path) return false;
    switch (effect_) {
        case LabelEffect::Replacing:
            right_ = sys_->load(*path);
            break;
        case LabelEffect::Immediate:
            sys_->load(*path)->play();
            break;
        case LabelEffect::TriggerOnly:
            if (onTrigger) onTrigger();
            break;
    }
    return true;
}

Handle LabelSound::watch(GameScope& scope, const rt::MovieClipPtr& clip) {
    // The callback holds the clip weakly, because a shared pointer here would keep the clip alive
    // for as long as the watcher is registered.
    std::weak_ptr<rt::MovieClip> weak = clip;
    return scope.onEnterFrame(clip, [this, weak] {
        if (auto c = weak.lock()) read(*c, LabelMoment::EachFrame);
    });
}

}  // namespace kit
