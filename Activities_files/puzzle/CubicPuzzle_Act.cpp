/*
 * Counts the tiles that have come upright and runs the ending at the last one. setUp hands
 * fnRotate to tiles_ as the tap handler, and fnRotate locks each finished tile, so locked_ only
 * rises.
 */
#include "Activities_files/puzzle/CubicPuzzle_Act.h"

namespace Activities_files {

CubicPuzzle_Act::CubicPuzzle_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::plainForm(kit::MetricsForm::Immersive)), tiles_(scope()) {}

void CubicPuzzle_Act::setUp() {
    tiles_.setUp(*mainAct(), takeCount(kit::highestNumbered(*mainAct(), "p"), "tiles p1, p2, ..."), runtime().random(),
                 [this](const rt::MovieClipPtr& t) { fnRotate(t); }, [this](const std::string& s) { contentFault(s); });
}

void CubicPuzzle_Act::fnRotate(const rt::MovieClipPtr& tile) {
    kit::hideHand(stage());
    kit::turnQuarter(*tile);
    right().playRight();
    if (!kit::upright(*tile)) return;
    // Doubling takes a tile from alpha 0.5 to 1. The lock must follow, or another full turn would
    // double the alpha and count the tile again.
    tile->setAlpha(tile->alpha() * 2);
    tiles_.lock(tile.get());
    if (++locked_ < int(tiles_.tiles().size())) return;
    runEnding({
        kit::step::stopSounds(),
        kit::step::praise(),
        kit::step::call([this] {
            if (auto outline = mainAct()->getChildByName("outline")) outline->setVisible(false);
            tiles_.lockAll();
        }),
        kit::step::hideButtons(),
        kit::step::wait(2000),
        kit::step::gameOver(),
    });
}

ACT_REGISTER_ACTIVITY(CubicPuzzle_Act);

}  // namespace Activities_files
