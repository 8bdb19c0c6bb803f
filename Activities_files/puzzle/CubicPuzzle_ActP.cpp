/*
 * Tests after a tap whether the whole puzzle is upright. setUp hides the finished picture and
 * gives tiles_ fnRotate as the tap handler; no tile is locked before the ending, so the class
 * keeps no count of its own and asks tiles_ each time.
 */
#include "Activities_files/puzzle/CubicPuzzle_ActP.h"

namespace Activities_files {

CubicPuzzle_ActP::CubicPuzzle_ActP(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::pForm(kit::MetricsForm::Immersive)), tiles_(scope()) {}

void CubicPuzzle_ActP::setUp() {
    kit::handTouchTransparent(stage());
    if (auto real = mainAct()->getChildByName("real")) real->setVisible(false);
    tiles_.setUp(*mainAct(), takeCount(kit::highestNumbered(*mainAct(), "p"), "tiles p1, p2, ..."), runtime().random(),
                 [this](const rt::MovieClipPtr& t) { fnRotate(t); }, [this](const std::string& s) { contentFault(s); });
}

void CubicPuzzle_ActP::fnRotate(const rt::MovieClipPtr& tile) {
    kit::hideHand(stage());
    kit::turnQuarter(*tile);
    right().playRight();
    // The count is taken afresh because a tap can also turn an upright tile away: with 3 of 4
    // upright, such a tap leaves 2.
    if (!kit::upright(*tile) || tiles_.uprightCount() < int(tiles_.tiles().size())) return;
    runEnding({
        kit::step::stopSounds(),
        kit::step::call([this] {
            auto& board = *mainAct();
            if (auto outline = board.getChildByName("outline")) outline->setVisible(false);
            if (auto real = board.getChildByName("real")) {
                real->setVisible(true);
                real->setAlpha(0.5);
                rt::TweenProps to;
                to.alpha = 1;
                // The ending does not wait for this tween; the picture goes from alpha 0.5 to 1
                // while the next steps run.
                scope().tweenTo(real, 1000, to, rt::Ease::QuadOut);
            }
            tiles_.lockAll();
            for (auto& t : tiles_.tiles()) t->setAlpha(0);
        }),
        kit::step::hideButtons(),
        kit::step::finalSound(),
        kit::step::wait(2000),
        kit::step::gameOver(),
    });
}

ACT_REGISTER_ACTIVITY(CubicPuzzle_ActP);

}  // namespace Activities_files
