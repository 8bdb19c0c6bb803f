#include "Activities_files/draw/DotToDot_Act.h"

namespace Activities_files {

DotToDot_Act::DotToDot_Act(rt::Stage& stage, const std::string& languageCode)
    : JoinDotsGame(stage, languageCode, kit::JoinDotsTraits{}) {}

void DotToDot_Act::setUpLines() {
    lines_.clear();
    closingEdge_ = kit::LineDrawer(*mainAct(), lineStyle());
    closingEdge_.line(dotPoint(dots()), dotPoint(1));
}

void DotToDot_Act::drawLine(int from, int to) {
    kit::LineDrawer line(*mainAct(), lineStyle());
    line.line(dotPoint(from), dotPoint(to));
    lines_.push_back(line);
}

void DotToDot_Act::showJoin(int c) { drawLine(c, c + 1); }

// A tap joins the next dot too; it speaks the first sound of the game when
// nothing has been spoken yet (the right sound, before any number word).
void DotToDot_Act::tapNext(int next, rt::Event&) {
    const int c = next - 1;
    firstSound();
    kit::hideHand(stage());
    drawLine(c, next);
    stopAllTaps();
    stopPress(c);
    setCurrent(next);
    restAll();
    if (next < dots()) {
        if (auto cue = dot(next + 1)) cue->play();
        listenTap(next + 1);
        listenPress(next);
        speakNumber(next);
        return;
    }
    speakNumber(next);
    lastJoined();
}

void DotToDot_Act::lastJoined() {
    closingEdge_.remove();
    setOver();
    kit::hideHomeButton(stage());
    for (int k = 1; k <= dots(); ++k)
        if (auto d = dot(k)) d->setVisible(false);
    for (auto& l : lines_)
        if (l.shape()) l.shape()->setVisible(false);
    band().clear();
    showPicture();
}

void DotToDot_Act::tearDown() {
    JoinDotsGame::tearDown();
    lines_.clear();
}

ACT_REGISTER_ACTIVITY(DotToDot_Act);

}  // namespace Activities_files
