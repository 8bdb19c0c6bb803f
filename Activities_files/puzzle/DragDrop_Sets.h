#pragma once
// Matching sets from a tray: the tray `panel` stands at the right or bottom
// edge of the screen and offers its sets set1..setN one at a time; the child
// drags each piece o<k> of the set onto its target o<k>target on the board,
// which steps a frame per piece received. When a set is done the next comes
// in; after the last the praise word plays and 1300 ms later the game
// reports its win.
#include <memory>
#include <string>

#include "kit/drag.h"
#include "kit/game.h"
#include "kit/presses.h"
#include "kit/set_tray.h"

namespace Activities_files {

class DragDrop_Sets : public kit::Game {
public:
    DragDrop_Sets(rt::Stage& stage, const std::string& languageCode);

private:
    std::unique_ptr<kit::DragCycle> drag_;
    std::unique_ptr<kit::SetTray> tray_;
    kit::PressHandlers presses_;
    int left_ = 0;   // pieces of the current set still to place

    void setUp() override;
    void tearDown() override;
    void makeNextSetReady();
    void onPress(const rt::MovieClipPtr& piece);
    void onRelease();
    rt::MovieClipPtr targetOf(const rt::MovieClip& piece) const;
};

}  // namespace Activities_files
