#pragma once
// The song-clip driver: drives an authored song clip while its song plays.
// It shows the clip scene by scene (one frame of the clip's main timeline
// per scene), lays out each scene's layers by the parts of their instance
// names, hands the scene's song objects to the tap-object controller,
// changes the scene when the song reaches the tick written in a layer's
// name, starts lyric-timed objects at their tick labels and repeats the song
// the requested number of times.
//
// Calling order: the constructor; addLyrics on _lyricsClass; loadRhyme with
// the song clip (the scene set-up reads the rhyme type).
//
// Song clips: every top-level child of a frame is a scene layer, its
// registration point at its centre. Layer name parts: "_PROB" and "_WIDE"
// choose the scale; "_C", "_TR" (bottom right), "_BR" (top right), "_TL"
// (bottom left), "_BL" (top left), "_TC", "_BC" the place, tested in that
// order, centred without one; "_WB" white lyrics on a black highlight;
// "scene" with a number after its last "_" the tick at which a "CONTINUE"
// song leaves the scene. Every named child of a layer (names with "instance"
// are the runtime's) is a song object, sorted by "_INNER", "_SYNC", "_LOOP",
// "_TAP", "_OS", "_DISABLE"; those with "_ONLYR" also start at their frame
// labels that are whole numbers, at that tick.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/metrics.h"
#include "kit/scope.h"
#include "platform/display/display.h"
#include "song/GeneralLyricsDocClass.h"
#include "song/TAPDocClass.h"

namespace song {

// Dispatched on the stage each time the song starts again for a repeat.
inline constexpr const char* kAddSoundChannel = "addSoundChannel";

// Where a scene layer goes, and how it is scaled, by its name.
enum class LayerPlace { Centre, BottomRight, TopRight, BottomLeft, TopLeft, TopCentre, BottomCentre };
enum class LayerScale { Prob, Wide, Plain };
LayerPlace layerPlace(const std::string& name);
LayerScale layerScale(const std::string& name);
// The scene-change tick a layer name carries: the number after its last "_";
// unset when that is not a number.
std::optional<double> sceneTickOf(const std::string& name);

class GeneralDocClass {
public:
    GeneralDocClass(rt::Stage& stage, const SymbolFactory& library);
    ~GeneralDocClass();
    GeneralDocClass(const GeneralDocClass&) = delete;
    GeneralDocClass& operator=(const GeneralDocClass&) = delete;

    // Sends the clip to its first scene and drives it on every display frame.
    void loadRhyme(const rt::MovieClipPtr& clip);
    // Stops driving, takes the lyric line down and ends the scene; the
    // driver is not used again afterwards.
    void removeAllStuff();

    std::unique_ptr<GeneralLyricsDocClass> _lyricsClass;
    std::unique_ptr<TAPDocClass> _tapClass;
    // How many times the song has started, the current play included.
    double playedTimes = 1;

    // ---- observing
    rt::MovieClipPtr clip() const { return clip_; }
    const std::vector<rt::MovieClipPtr>& objects() const { return objects_; }
    const std::vector<rt::MovieClipPtr>& lyricTimed() const { return lyricTimed_; }
    std::optional<double> sceneChangeTick() const { return sceneTick_; }
    const kit::ScreenMetrics& metrics() const { return m_; }
    bool driving() const { return hook_ != 0; }

private:
    rt::Stage* stage_;
    kit::GameScope scope_;
    kit::ScreenMetrics m_;
    rt::MovieClipPtr clip_;
    std::vector<rt::MovieClipPtr> objects_, lyricTimed_;
    std::optional<double> sceneTick_;
    kit::Handle hook_ = 0;
    const rt::MovieClip* hookClip_ = nullptr;
    // The channel whose play has already been repeated.
    std::weak_ptr<rt::SoundChannel> repeated_;

    void sceneTeardown();
    void sceneSetup();
    void layOut(rt::DisplayObject& layer);
    void onFrame();
    void repeat();
};

}  // namespace song
