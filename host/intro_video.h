#pragma once
// The intro video (scene "introvideo"): the intro clip shown full height
// with a voice track in the current language and a skip button; it ends by
// the skip button or when the video has played through once, and the app
// goes on to the home strip.
#include <memory>
#include <string>

#include "platform/display/display.h"
#include "platform/loop/runtime.h"
#include "platform/sound/sound.h"
#include "kit/scope.h"

class activities_MainDoc;

namespace host {

inline constexpr const char* kIntroClip = "introvid/introvideo";

struct IntroLanguage {
    const char* voice;     // voice track
    const char* skipText;  // text of `txtSkip`
};
// By language counter; English for anything but 2 to 4.
const IntroLanguage& introLanguageFor(int counter);

class IntroVideo {
public:
    // The frame of `video` that carries the end hook. The video is sent to
    // this frame before it plays, so the playhead arrives on it again only
    // after it has shown its last frame: the intro ends once it has played
    // through once.
    static constexpr int kEndFrame = 1;

    explicit IntroVideo(activities_MainDoc& doc);
    ~IntroVideo();
    IntroVideo(const IntroVideo&) = delete;
    IntroVideo& operator=(const IntroVideo&) = delete;

    // Entry of the scene "introvideo": loads the intro clip; onload follows.
    void enter();
    // Shows and starts the intro on the loaded clip.
    void onload();
    // A tap on `skip`.
    void introvideoskip();
    // Ends the intro (by skip or by the end hook) and jumps to "Main"; only
    // the first call after onload does anything.
    void introvideocompleted();

    // ---- observing
    bool showing() const { return showing_; }
    int timesEnded() const { return ended_; }
    std::shared_ptr<rt::Loader> loader() const { return loader_; }
    rt::MovieClipPtr video() const { return video_; }
    rt::DisplayPtr skipButton() const { return skip_; }
    const rt::ChannelPtr& voice() const { return voice_; }

private:
    activities_MainDoc& doc_;
    rt::Runtime& rt_;
    kit::GameScope scope_;  // ends every listener and hook this screen registered
    std::shared_ptr<rt::Loader> loader_;
    rt::MovieClipPtr video_;
    rt::DisplayPtr skip_;
    kit::Handle skipListener_ = 0, endHook_ = 0;
    rt::ChannelPtr voice_;
    bool showing_ = false;
    int ended_ = 0;

    // Takes the intro clip down; keeps the scene.
    void takeDown();
};

}  // namespace host
