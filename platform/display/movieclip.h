#pragma once
// A timeline movie clip: frames, labels and scenes of an authored symbol,
// its playhead, gotos, and hooks that run when the playhead reaches a frame.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/display.h"

namespace rt {

struct FrameLabel {
    std::string name;
    int frame;
};

struct SceneInfo {
    std::string name;
    int numFrames;
    std::vector<FrameLabel> labels;
};

class MovieClip : public Container {
public:
    // An empty clip of one frame (a sprite).
    MovieClip();
    // A clip playing an authored timeline; frame 1 is built at once.
    MovieClip(std::shared_ptr<const SymbolDef> def, Runtime* rt);
    ~MovieClip() override;

    const SymbolDef* symbol() const { return def_.get(); }

    int currentFrame() const { return frame_; }
    int totalFrames() const { return def_ ? def_->totalFrames : 1; }
    bool isPlaying() const { return playing_; }
    void play();
    void stop();
    // A goto to a missing frame or label does nothing.
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame, const std::string& scene);
    void gotoAndStop(int frame, const std::string& scene);
    void nextFrame();
    void prevFrame();

    // The latest label at or before the current frame ("" when none).
    std::string currentLabel() const;
    // The label of exactly the current frame ("" when none).
    std::string currentFrameLabel() const;
    std::vector<FrameLabel> currentLabels() const;
    int frameOfLabel(const std::string& label) const;  // 0 when missing
    std::vector<SceneInfo> scenes() const;
    SceneInfo currentScene() const;

    // A hook runs each time the playhead arrives on the frame (by playing or a
    // goto), at the frame-hook step of the tick. One hook per frame; a new one
    // replaces it; an empty function removes it.
    void addFrameScript(int frame, std::function<void()> fn);
    void removeFrameScript(int frame) { addFrameScript(frame, nullptr); }
    bool hasFrameScript(int frame) const;

    bool enabled = true;

    // Internal: advance one frame if playing (called by the runtime once per tick).
    void advanceFrame();
    // Internal: run the pending hook of the frame the playhead arrived on.
    void runPendingHook();
    bool hookPending() const { return hookPending_; }
    // Internal: a clip made during this tick does not advance until the next.
    uint64_t bornTick = 0;
    // Stops this clip and all clips inside it, and cancels their hooks.
    void stopAll();

private:
    std::shared_ptr<const SymbolDef> def_;
    Runtime* rt_ = nullptr;
    int frame_ = 1;
    bool playing_ = true;
    bool hookPending_ = false;
    std::vector<std::pair<int, std::function<void()>>> hooks_;
    void enterFrame(int f, bool fromGoto);
    void buildFrame();
    void markHook();
    int sceneOffset(const std::string& scene) const;  // -1 when missing
};

}  // namespace rt
