#include "Activities_files/draw/JoinTheDots_Act.h"

#include <algorithm>

namespace Activities_files {

namespace {
kit::JoinDotsTraits traits() {
    kit::JoinDotsTraits t;
    t.bandColour = 0x000000;
    t.picture = "done";
    t.hideHandAtMoves = true;
    return t;
}
}  // namespace

JoinTheDots_Act::JoinTheDots_Act(rt::Stage& stage, const std::string& languageCode)
    : JoinDotsGame(stage, languageCode, traits()) {}

rt::MovieClipPtr JoinTheDots_Act::segment(int k) const {
    return kit::clipNamed(*mainAct(), "tar" + std::to_string(k));
}

void JoinTheDots_Act::setUpLines() {
    for (int k = 1; k <= dots(); ++k) {
        auto s = segment(k);
        if (!s) {
            contentFault("mainAct lacks tar" + std::to_string(k));
            continue;
        }
        s->gotoAndStop(1);
        s->setVisible(false);
    }
    // The closing segment, from dot N back to dot 1, stands drawn.
    if (auto closing = segment(dots())) {
        closing->setVisible(true);
        closing->gotoAndStop(std::max(1, closing->totalFrames() - 1));
    }
}

void JoinTheDots_Act::showJoin(int c) {
    if (auto s = segment(c)) {
        s->setVisible(true);
        s->gotoAndPlay(1);
        playing_.push_back(s);
    }
    if (!watcher_) watcher_ = scope().onEnterFrame(mainAct(), [this] { watchSegments(); });
}

// A tap is taken as a move over the tapped dot: the join is the same as by drag.
void JoinTheDots_Act::tapNext(int, rt::Event& e) {
    kit::hideHand(stage());
    pointerMove(e);
}

void JoinTheDots_Act::lastJoined() {
    setOver();
    stopFollowing();
    kit::hideHomeButton(stage());
    // The ending waits for the watcher to see every playing segment finished.
}

void JoinTheDots_Act::watchSegments() {
    // Every playing segment is visited, also while finished ones leave the list.
    std::erase_if(playing_, [](const std::weak_ptr<rt::MovieClip>& w) {
        auto s = w.lock();
        if (!s) return true;
        const int rest = std::max(1, s->totalFrames() - 1);
        if (s->currentFrame() != rest) return false;
        s->gotoAndStop(rest);
        return true;
    });
    if (!playing_.empty() || current() != dots() || !over()) return;
    scope().cancel(watcher_);
    for (int k = 1; k <= dots(); ++k) {
        if (auto s = segment(k)) s->setVisible(false);
        if (auto d = dot(k)) d->setVisible(false);
    }
    showPicture();
}

void JoinTheDots_Act::tearDown() {
    JoinDotsGame::tearDown();
    playing_.clear();
}

ACT_REGISTER_ACTIVITY(JoinTheDots_Act);

}  // namespace Activities_files
