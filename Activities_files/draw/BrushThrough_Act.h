#pragma once
// Brushing marks away: the child drags the rub tool `_source` over the
// picture; wherever its foam `lather` passes over a mark `_target1`..
// `_targetN`, the mark fades by 0.03 at every move, and the game is won at
// the move that leaves no mark above 0. A falling piece `_fall<k>` touched
// by the foam plays and is hidden on its last frame. The brushing sound runs
// while the tool moves. At the end `real` plays, `final` shows, the tool
// goes, the praise word plays at once and the game ends 1.5 s later.
#include <memory>
#include <string>
#include <vector>

#include "kit/free_drag.h"
#include "kit/game.h"
#include "kit/replay_sound.h"

namespace Activities_files {

class BrushThrough_Act : public kit::Game {
public:
    BrushThrough_Act(rt::Stage& stage, const std::string& languageCode);

    // A mark's opacity after one brush over it: 0.03 less, kept to a
    // millionth so a mark meant to reach 0 is not left a hair above it.
    static double brushed(double alpha);

private:
    struct Mark {
        kit::KeptChild target, fall;   // _target<k> and _fall<k>
    };

    rt::MovieClipPtr source_;
    std::weak_ptr<rt::DisplayObject> lather_;
    rt::Point home_;
    kit::ReplaySound brush_;
    kit::FreeDrag drag_;
    kit::Handle press_ = 0, check_ = 0;
    std::vector<Mark> marks_;   // k = 1 to ActivityNum

    void setUp() override;
    void tearDown() override;
    void press();
    void brushMove();
    void endStroke();
    bool won();
    void startEnding();
    rt::MovieClipPtr fall(Mark& m);
};

}  // namespace Activities_files
