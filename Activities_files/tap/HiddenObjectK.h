#pragma once
// Hidden objects: the scene hides targets "Target_obj<k>"; the slots
// "option<i>" list ActivityNum of them, drawn at random without repeats,
// each slot on its frame labelled "obj<k>". A tap on a listed target ticks
// it and its slot (their `check` clips) with a star burst and the right
// sound; a tap on a target not listed does nothing. When every listed
// target is ticked the final sound plays at 1000 ms and the win follows at
// 2000 ms.
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/tap.h"

namespace Activities_files {

class HiddenObjectK : public kit::Game {
public:
    HiddenObjectK(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TapHandlers taps_{scope()};
    std::vector<rt::MovieClipPtr> slots_, targets_;
    std::vector<int> drawn_;
    int count_ = 0, goal_ = 0;

    void setUp() override;
    void drawObjects();
    void onObjClick(const rt::MovieClipPtr& target);
};

}  // namespace Activities_files
