#pragma once
// Tile rotation puzzle, plain form: the tiles p1..pn start turned away from
// upright; each tap turns one a quarter turn, and a tile that comes upright
// is locked at full opacity. When the n-th locks, the praise word plays and
// 2000 ms later the game reports its win; the tiles stay as the picture.
#include <string>

#include "kit/game.h"
#include "kit/turning.h"

namespace Activities_files {

class CubicPuzzle_Act : public kit::Game {
public:
    CubicPuzzle_Act(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TurningTiles tiles_;
    int locked_ = 0;

    void setUp() override;
    void fnRotate(const rt::MovieClipPtr& tile);
};

}  // namespace Activities_files
