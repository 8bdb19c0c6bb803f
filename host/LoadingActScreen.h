#pragma once
// The load screen's animation: the floating objects of `loadingAnim` rise
// from the start line (`lowerMc`'s vertical position) by 3 units a frame,
// pop when tapped (playing on from their rest frame to their last, which they
// hold, while they go on rising) and, once they have risen strictly past the
// mirror image of the start line about `loadingAnim`'s origin, are put back
// on the start line whole again.
//
// A game-like class: the host creates it by its full name
// "Activities_files.LoadingActScreen" with the stage and hands it the load
// screen clip.
#include <memory>
#include <string>
#include <vector>

#include "kit/activity.h"
#include "kit/metrics.h"
#include "kit/scope.h"
#include "platform/sound/sound.h"

// The games' namespace, not the host's: the class is looked up in the
// activity registry by the same "Activities_files." name as the games, but
// it belongs to the host's load screen, so it lives here in host/.
namespace Activities_files {

class LoadingActScreen : public act::Activity {
public:
    static constexpr double kRiseStep = 3;
    static constexpr const char* kPopSound = "CommonSounds/zz_Games/Pop.mp3";

    explicit LoadingActScreen(rt::Stage& stage);
    ~LoadingActScreen() override;

    // Keeps the load screen clip and sets it going at once.
    void loadGame(const rt::MovieClipPtr& loadScreenClip);
    // The activity form: the first clip is the load screen clip; the rest is unused.
    void loadGame(const rt::MovieClipPtr& actClip, const rt::MovieClipPtr& starClip, const rt::MovieClipPtr& handClip,
                  double activityNum, const act::SoundList& sounds) override;
    // Drops the pop sound and ends the per-frame watcher and the tap listeners.
    void removeAllStuff() override;

    // The rule for floating objects: a name containing "obj".
    static bool isFloating(const rt::DisplayObject& o);
    // One frame of the watcher (also run by the per-frame watcher).
    void step();

    const kit::ScreenMetrics& metrics() const { return metrics_; }
    const std::vector<rt::MovieClipPtr>& objects() const { return objects_; }

private:
    rt::Stage& stage_;
    kit::ScreenMetrics metrics_;
    kit::GameScope scope_;
    rt::SoundPtr pop_;
    rt::MovieClipPtr clip_, anim_;
    std::vector<rt::MovieClipPtr> objects_;

    void onTap(const rt::MovieClipPtr& obj);
};

}  // namespace Activities_files
