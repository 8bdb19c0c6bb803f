#include "Activities_files/drag/Sequences_Act.h"

#include "platform/loop/runtime.h"

namespace Activities_files {

Sequences_Act::Sequences_Act(rt::Stage& stage, const std::string& languageCode)
    : ShuffledSlotsGame(stage, languageCode) {}

void Sequences_Act::setUpTargets() {
    char_ = kit::clipNamed(*board(), "char");
    if (char_) char_->gotoAndStop(1);
    else contentFault("mainAct lacks char: the game ends without its closing scene");
    moving_ = sound().load(kMovingSound);
    ShuffledSlotsGame::setUpTargets();
}

void Sequences_Act::stopMoving() {
    if (movingChannel_) movingChannel_->stop();
}

// At 0 `other` and the buttons go, the moving sound starts and `char` plays;
// at its last frame `char` is held there, the moving sound stops and the
// final sound plays; 1000 ms later the win.
void Sequences_Act::startEnding() {
    runEnding({
        kit::step::call([b = board()] {
            if (auto other = b->getChildByName("other")) other->setVisible(false);
        }),
        kit::step::hideButtons(),
        kit::step::call([this] {
            if (moving_) movingChannel_ = moving_->play();
            if (!char_) return;
            char_->gotoAndPlay(1);
            // The moving sound stops at the first frame that shows "PlaySound".
            auto watcher = std::make_shared<kit::Handle>(0);
            std::weak_ptr<rt::MovieClip> weak = char_;
            *watcher = scope().onEnterFrame(char_, [this, weak, watcher] {
                auto c = weak.lock();
                if (!c || c->currentFrameLabel() != "PlaySound") return;
                stopMoving();
                scope().cancel(*watcher);
            });
        }),
        kit::step::untilFrame(char_),
        kit::step::call([this] {
            if (char_) char_->gotoAndStop(char_->totalFrames());
        }),
        kit::step::wait(0),
        kit::step::call([this] { stopMoving(); }),
        kit::step::finalSound(),
        kit::step::wait(1000),
        kit::step::gameOver(),
    });
}

void Sequences_Act::tearDown() {
    ShuffledSlotsGame::tearDown();
    if (movingChannel_) movingChannel_.reset();
    moving_.reset();
    char_.reset();
}

ACT_REGISTER_ACTIVITY(Sequences_Act);

}  // namespace Activities_files
