#pragma once
// Tile rotation puzzle, P form: the tiles p1..pn start turned away from
// upright and every tap turns one a quarter turn, also an upright one; the
// game is won when all stand upright at once: the tiles vanish, the finished
// picture `real` fades in, the end sound plays, and 2000 ms later the game
// reports its win. Taps pass through the hand to the tile below.
#include <string>

#include "kit/game.h"
#include "kit/turning.h"

namespace Activities_files {

class CubicPuzzle_ActP : public kit::Game {
public:
    CubicPuzzle_ActP(rt::Stage& stage, const std::string& languageCode);

private:
    kit::TurningTiles tiles_;

    void setUp() override;
    void fnRotate(const rt::MovieClipPtr& tile);
};

}  // namespace Activities_files
