#pragma once
// Feeding a character: the child drags food (names holding "obj") onto the
// character `_target`, which plays an eating animation for each food it
// accepts; decoys ("objwrong") are always refused. Three modes, by the flag
// clips on the board:
// - basic: any food while the character is not eating; each food plays the
//   whole timeline, and the eat sound plays on frames labelled "PS_..." (at
//   the drop when the timeline has no labels);
// - multi (`multiObj`): each food plays its own segment, from the label
//   named like the food to the next frame labelled "stop";
// - box (`box`, with `popup`; it wins over `multiObj`): the character asks
//   for food 1, 2, 3 ... in turn, resting on frames labelled "idle", and the
//   bubble `box` shows the food asked for after the announcement `popup`.
// The game is won when the last food's eating ends: every sound stops, the
// praise word plays (with the final sound when the picture `_targetDone`
// takes the character's place) and 2000 ms later the win.
#include <string>

#include "kit/drag.h"
#include "kit/game.h"
#include "kit/presses.h"

namespace Activities_files {

class FeedAnim_Act : public kit::Game {
public:
    enum class Mode { Basic, Multi, Box };

    FeedAnim_Act(rt::Stage& stage, const std::string& languageCode);

    Mode mode() const { return mode_; }

private:
    kit::PressHandlers presses_{scope()};
    Mode mode_ = Mode::Basic;
    kit::DragCycle drag_;
    rt::MovieClipPtr target_, box_, popup_;
    bool labelled_ = false;   // _target has frame labels
    bool eating_ = false;
    int fed_ = 0, asked_ = 1;
    kit::Handle watcher_ = 0;

    void setUp() override;
    void tearDown() override;
    void onPress(const rt::MovieClipPtr& food);
    void onRelease();
    // Box mode: whether the food is the one `box` shows.
    bool asked(const rt::MovieClip& food) const;
    void eat(const rt::MovieClipPtr& food);
    void refuse(bool restoreDepth);
    void watch();       // starts the watcher on _target unless it runs
    void stopWatch();
    void watchStep();   // once per display frame
    void completion();
    bool allFed() const { return fed_ == int(activityNum()); }
};

}  // namespace Activities_files
