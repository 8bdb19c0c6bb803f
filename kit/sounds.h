#pragma once
// The sounds a game names by rule rather than taking them from its sound
// list: the praise word, the number words and the label sounds. All paths are
// relative to the install directory; a missing file plays nothing.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "kit/scope.h"
#include "platform/display/display.h"
#include "platform/sound/sound.h"

namespace kit {

// ---------------------------------------------------------------- praise word

inline constexpr std::array<const char*, 7> kPraiseWords{"Excellent", "Awesome",    "Amazing",  "Fantastic",
                                                         "Good_Job",  "Great_work", "Marvelous"};

// "CommonSounds/zz_Games/<lang>/yoWords/<word>.mp3", or without the language
// folder "CommonSounds/zz_Games/<word>.mp3".
std::string praisePath(const std::string& languageCode, int index, bool withLanguageFolder = true);

// A praise word drawn (floor(random x 7)) and loaded when it is made, in the
// game's constructor; played once by the game's ending.
class PraiseWord {
public:
    PraiseWord(rt::Runtime& rt, const std::string& languageCode, bool withLanguageFolder = true);

    int index() const { return index_; }
    const std::string& path() const { return path_; }
    // Plays the word on a new channel; with stopAllFirst every playing sound
    // is cut right before it starts. Null when the file is missing.
    rt::ChannelPtr play(bool stopAllFirst = false);
    void drop() { sound_.reset(); }

private:
    rt::SoundSystem* sys_;
    int index_ = 0;
    std::string path_;
    rt::SoundPtr sound_;
};

// ---------------------------------------------------------------- number words

// "CommonSounds/zz_Games/One.mp3" .. "Ten.mp3"; empty outside 1..10.
std::string numberWordPath(int n);
// Makes a new sound for n and plays it at once; null outside 1..10 or when missing.
rt::ChannelPtr playNumberWord(rt::SoundSystem& sys, int n);

// ---------------------------------------------------------------- label sounds

// A label containing "PS_" anywhere names a sound: the label less its first
// three characters. nullopt for any other label.
std::optional<std::string> labelSoundName(const std::string& label);
// "CommonSounds/" + name + ".mp3", or without extension "CommonSounds/" + name.
std::optional<std::string> labelSoundPath(const std::string& label, bool withExtension);

// When the label is read.
enum class LabelMoment {
    HeldFrame,     // at a press, the label of frame 2 (the held look)
    CurrentFrame,  // at a press, the label of the frame the piece shows
    AtTap,         // at a tap, the label of the frame the object shows
    EachFrame,     // at every display frame, the label a watched clip shows (see LabelSound::watch)
};
// The label a clip gives at that moment ("" when the frame has none).
std::string labelAt(const rt::MovieClip& clip, LabelMoment moment);

// What a label sound does.
enum class LabelEffect {
    Replacing,    // becomes the right sound for this and every later success, until another label
    Immediate,    // plays at once
    TriggerOnly,  // only starts one of the game's own sounds (onTrigger); the name is not used
};

class LabelSound {
public:
    LabelSound(rt::SoundSystem& sys, bool withExtension, LabelEffect effect);

    // The game's right sound (sound-list entry 0), which a replacing label takes the place of.
    void setRightSound(rt::SoundPtr s) { right_ = std::move(s); }
    void setRightSound(const std::string& relPath);
    const rt::SoundPtr& rightSound() const { return right_; }
    rt::ChannelPtr playRight();

    // Reads the clip's label at the moment and applies the effect; true when
    // the label names a sound. A clip without such a label changes nothing.
    bool read(const rt::MovieClip& clip, LabelMoment moment);
    // Reads the clip at every display frame (held weakly) through the scope.
    // The watcher calls back into this object: cancel it (or release the
    // scope) before this object goes.
    Handle watch(GameScope& scope, const rt::MovieClipPtr& clip);

    // Trigger-only effect: what a labelled frame starts.
    std::function<void()> onTrigger;

    void drop() { right_.reset(); }

private:
    rt::SoundSystem* sys_;
    bool withExtension_;
    LabelEffect effect_;
    rt::SoundPtr right_;
};

}  // namespace kit
