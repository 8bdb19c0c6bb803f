#pragma once
// Collecting into one: good items (names holding "obj") go into the one
// target `container`, where each shows its copies; decoys (names holding
// "wrong") are refused. The star bursts on `_endPt`. At the last item every
// sound stops, the finished picture `real` takes the container's place, the
// praise word plays and 3000 ms later the game reports its win. With
// `CollectPlay` in the container the copies play and the progress clip moves
// a frame per item.
#include <string>

#include "kit/copy_reveal.h"
#include "kit/drag.h"
#include "kit/game.h"
#include "kit/presses.h"

namespace Activities_files {

class CollectAllObjectsInOne_Act : public kit::Game {
public:
    CollectAllObjectsInOne_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::PressHandlers presses_{scope()};
    kit::DragCycle drag_;
    kit::CopyReveal copies_;
    int placed_ = 0;
    bool watching_ = false;

    void setUp() override;
    void tearDown() override;
    void onPress(const rt::MovieClipPtr& item);
    void onRelease();
    void rightDrop(const rt::MovieClipPtr& item);
};

}  // namespace Activities_files
