#pragma once
// Tangram: the board shows the shadows "s_<piece>" of a figure; the pieces
// come in two at a time at the places `dottedBorder1` and `dottedBorder2`,
// turned by a random number of quarter turns. A tap turns a piece a quarter
// turn, a drag moves it, and a piece dropped on its own shadow at the
// shadow's angle and place snaps in. 1500 ms after the last the game
// reports its win.
#include <memory>
#include <string>
#include <vector>

#include "kit/game.h"
#include "kit/turn_drag.h"

namespace Activities_files {

class tangram_Act : public kit::Game {
public:
    tangram_Act(rt::Stage& stage, const std::string& languageCode);

private:
    std::unique_ptr<kit::TurnDragPieces> pieces_;
    std::vector<rt::MovieClipPtr> waiting_, shadows_;
    int sincePair_ = 0;
    rt::SoundPtr flip_;

    void setUp() override;
    void tearDown() override;
    void showPiece();
    void onDrop(const rt::MovieClipPtr& piece);
};

}  // namespace Activities_files
