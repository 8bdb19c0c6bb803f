#pragma once
// Tap to progress: each tap moves an object one stage along its timeline:
// from a frame labelled "tap" it plays on to its next "tap" frame (or its
// last frame), from any other frame it steps one frame. An object is done on
// its last frame; the game is won when every object is done.
#include <set>
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/tap.h"

namespace Activities_files {

class TapToProgress_Act : public kit::Game {
public:
    TapToProgress_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TapHandlers taps_{scope()};
    std::vector<rt::MovieClipPtr> objects_;
    std::vector<rt::MovieClipPtr> watched_;
    std::vector<rt::MovieClipPtr> hold_;
    std::set<const rt::DisplayObject*> counted_;
    int doneCount_ = 0;
    int tapTaps_ = 0;
    int lastLabels_ = 0;
    bool navHidden_ = false;
    bool skipShown_ = false;
    kit::Handle watch_ = 0, holdCheck_ = 0;

    void setUp() override;
    void tearDown() override;
    void onTap(const rt::MovieClipPtr& obj);
    void watchObject(const rt::MovieClipPtr& obj);
    void watch();
    void holdCheck();
    void completion();
    void keepSkipReachable();
};

}  // namespace Activities_files
