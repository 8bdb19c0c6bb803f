#pragma once
// Exact frame labels: the label of exactly the frame a clip shows (a frame
// may have none; the latest label before it does not count), labels
// compared as whole texts, and the each-frame label sound that a clip
// standing on a "PS_" frame starts again at every display frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/restarting_sound.h"
#include "kit/scope.h"
#include "platform/display/display.h"
#include "platform/sound/sound.h"

namespace kit {

// The label of the frame the clip shows, "" when that frame has none.
std::string frameLabel(const rt::MovieClip& clip);
// Whether the frame the clip shows is labelled exactly so.
bool showsLabel(const rt::MovieClip& clip, const std::string& label);
// Whether the clip's timeline has any frame label, and how many.
bool hasFrameLabels(const rt::MovieClip& clip);
int labelCount(const rt::MovieClip& clip);
// Sends the clip to the frame labelled exactly so and stops it there; false,
// with the clip left as it was, when no frame has that label.
bool stopAtLabel(rt::MovieClip& clip, const std::string& label);

// The label sound read at every display frame, played at once: while the
// watched clip shows a frame whose label holds "PS_", the sound that label
// names starts again at every display frame. It plays on one channel: each
// start stops the one before, so a clip resting on a labelled frame never
// piles up channels, and a file that does not play is passed over.
class EachFrameLabelSound {
public:
    // Lives within its scope's lifetime (declared after the scope).
    EachFrameLabelSound(GameScope& scope, rt::SoundSystem& sys, bool withExtension);
    // A game whose label sounds lie elsewhere names the path of a label's
    // sound itself (nullopt: the label names none).
    using PathOf = std::function<std::optional<std::string>(const std::string& label)>;
    EachFrameLabelSound(GameScope& scope, rt::SoundSystem& sys, PathOf pathOf);
    ~EachFrameLabelSound();
    EachFrameLabelSound(const EachFrameLabelSound&) = delete;
    EachFrameLabelSound& operator=(const EachFrameLabelSound&) = delete;

    // Watches this clip from now on, in place of the one watched before.
    void watch(const rt::MovieClipPtr& clip);
    // Called with every sound a label starts (a game may keep it as its right sound).
    std::function<void(const rt::SoundPtr&)> onSound;
    const rt::ChannelPtr& channel() const { return player_.channel(); }

private:
    GameScope& scope_;
    rt::SoundSystem& sys_;
    bool withExtension_;
    PathOf pathOf_;
    std::weak_ptr<rt::MovieClip> clip_;
    Handle watcher_ = 0;
    RestartingSound player_;
    void check();
};

}  // namespace kit
