#pragma once
// Tracing a line: the child presses anywhere on the closed track `path` and
// traces it round in one stroke, past every checkpoint `_chk1`..`_chkN`, back
// onto the start marker `startPoint`, which moved to where the stroke began.
// A green line follows the finger; it takes no touches, so the finger on it
// counts by the track under it. Leaving the track, or lifting the finger
// before the loop is closed, wipes the line. When the loop closes the
// finished picture `real` fades in over 5 frames, the final sound and the
// praise word play, and the game ends.
#include <string>

#include "kit/free_drag.h"
#include "kit/game.h"
#include "kit/line.h"
#include "kit/replay_sound.h"

namespace Activities_files {

class TraceTheLine_Act : public kit::Game {
public:
    TraceTheLine_Act(rt::Stage& stage, const std::string& languageCode);

private:
    rt::MovieClipPtr path_, startPoint_, outline_, real_;
    kit::ReplaySound trace_;
    kit::FingerListeners finger_;
    kit::LineDrawer line_;
    int passed_ = 0;
    bool closed_ = false;

    void setUp() override;
    void tearDown() override;
    void press();
    void move(rt::Event& e);
    void release(rt::Event& e);
    bool onTrack(const rt::DisplayObject* under) const;
    void showCheckpoints(bool shown);
    void fail();
    void close();
    rt::Point fingerOnBoard() const;
};

}  // namespace Activities_files
