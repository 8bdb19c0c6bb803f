#pragma once
// A common finishing animation for a game: the screen dimmed by a full-screen
// cover, the finishing animation `bgameover` in the middle with the
// finishing sound, and the stage event "backFromActivity" once the animation
// has reached its last frame.
//
// The host's own helper: games end through their own end sequence and cannot
// call it (playFinalAnimation is open to the host's classes only). The caller listens for "backFromActivity" and takes the clip down;
// the object keeps the clip and the stage until it is destroyed.
#include <memory>

#include "kit/metrics.h"
#include "platform/display/display.h"
#include "platform/sound/sound.h"
#include "kit/scope.h"

class activities_MainDoc;

namespace host {

class CategoryPlayer;
struct ActivitiesCommonAccess;

inline constexpr const char* kBackFromActivity = "backFromActivity";
inline constexpr const char* kFinishSound = "CommonSounds/y_activities/finish.mp3";

class ActivitiesCommon {
public:
    ActivitiesCommon() = default;
    ~ActivitiesCommon();
    ActivitiesCommon(const ActivitiesCommon&) = delete;
    ActivitiesCommon& operator=(const ActivitiesCommon&) = delete;

    // The game kit's scaling helpers, on this object's screen metrics.
    void scalingheight(rt::DisplayObject& clip, double p) const { kit::scalingheight(clip, p, metrics_); }
    void scalingwidth(rt::DisplayObject& clip, double p) const { kit::scalingwidth(clip, p, metrics_); }

    // ---- observing
    bool watching() const { return watcher_ != 0; }
    const kit::ScreenMetrics& metrics() const { return metrics_; }
    rt::MovieClipPtr clip() const { return clip_; }
    const rt::ChannelPtr& finishChannel() const { return channel_; }

private:
    // Only the host's own classes start the animation (and its tests, through
    // ActivitiesCommonAccess); the game classes cannot.
    friend class ::activities_MainDoc;
    friend class CategoryPlayer;
    friend struct ActivitiesCommonAccess;

    // Starts the finishing animation of a clip holding `cover` and `bgameover`.
    void playFinalAnimation(const rt::MovieClipPtr& clip, rt::Stage& stage);

    std::unique_ptr<kit::GameScope> scope_;  // made with the stage the animation plays on
    rt::Stage* stage_ = nullptr;
    rt::MovieClipPtr clip_, bgameover_;
    kit::ScreenMetrics metrics_;
    rt::SoundPtr sound_;
    rt::ChannelPtr channel_;
    kit::Handle watcher_ = 0;

    void removeWatcher();
    void onFrame();
};

}  // namespace host
