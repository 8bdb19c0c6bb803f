#pragma once
// Dress-up: the figure `container` is dressed with items offered page by
// page (the children "set_..." of the board) on the side panel
// `back_panel`; every item belongs on the figure, where its copies show.
// The next page comes once every item of the page shown is placed. After
// the last item the buttons go; 800 ms later every sound stops, the finished
// picture `real` plays with the final sound, the praise word plays, the
// panel slides away to the right, and 3000 ms later the game reports its win.
#include <string>

#include "kit/copy_reveal.h"
#include "kit/drag.h"
#include "kit/game.h"
#include "kit/page_flow.h"
#include "kit/presses.h"

namespace Activities_files {

class Dressup_Act : public kit::Game {
public:
    Dressup_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::PressHandlers presses_{scope()};
    kit::DragCycle drag_;
    kit::CopyReveal copies_;
    kit::PageFlow pages_;
    rt::MovieClipPtr panel_;
    int placed_ = 0;
    bool watching_ = false;

    void setUp() override;
    void tearDown() override;
    void placePanel();
    void onPress(const rt::MovieClipPtr& item);
    void onRelease();
    void rightDrop(const rt::MovieClipPtr& item);
    bool dressed() const { return placed_ == int(activityNum()); }
};

}  // namespace Activities_files
