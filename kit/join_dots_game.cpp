/*
 * Moves one current dot forward through numbered dots, by drag or by tap, until the last is
 * reached. A press on the current dot attaches the finger listeners; each move redraws the band
 * and, over the next dot, calls join, which advances curr_ and shifts the press and tap listeners
 * along. Taps are handed to the derived class through tapNext. Dots are looked up by name at each
 * use, so a missing one yields null.
 */
#include "kit/join_dots_game.h"

#include "kit/fade.h"

namespace kit {

JoinDotsGame::JoinDotsGame(rt::Stage& stage, const std::string& languageCode, JoinDotsTraits traits)
    : Game(stage, languageCode, {.metrics = MetricsForm::Immersive}), traits_(std::move(traits)), finger_(scope()) {}

rt::MovieClipPtr JoinDotsGame::dot(int k) const { return clipNamed(*mainAct(), "btn" + std::to_string(k)); }

rt::Point JoinDotsGame::dotPoint(int k) const {
    auto d = dot(k);
    return d ? rt::Point{d->x(), d->y()} : rt::Point{};
}

void JoinDotsGame::setUp() {
    auto& board = *mainAct();
    n_ = takeCount(highestNumbered(board, "btn"), "dots btn1, btn2, ...", 2);
    // The count is the highest number found, so dots below it can be missing: btn1, btn2 and btn4
    // give 4, and btn3 is reported here.
    for (int k = 1; k <= n_; ++k)
        if (!dot(k)) contentFault("mainAct lacks btn" + std::to_string(k));
    if (n_ < 2) return;
    if (!dot(1) || !dot(2)) {
        contentFault("a dot game needs dots btn1 and btn2 at least");
        return;
    }
    // Gives firstSound something to play before any number word has been loaded.
    player_ = right().rightSound();
    if (auto pic = clipNamed(board, traits_.picture)) {
        pic->setAlpha(0);
        pic->gotoAndStop(1);
    } else {
        contentFault("mainAct lacks " + traits_.picture);
    }
    band_ = LineDrawer(board, lineStyle());
    setUpLines();
    // Resting the dots must come before the cue below, which it would otherwise stop.
    restAll();
    raiseDots();
    listenPress(1);
    listenTap(2);
    dot(1)->play();   // the cue where to start
}

void JoinDotsGame::listenPress(int k) {
    auto d = dot(k);
    if (!d || over_) return;
    // Cancelling first keeps one listener per dot; overwriting the map entry alone would lose the
    // old handle and leave its listener active.
    stopPress(k);
    presses_[k] = scope().listen(d, rt::ev::MOUSE_DOWN, [this, k](rt::Event&) { press(k); });
}

void JoinDotsGame::stopPress(int k) {
    if (auto it = presses_.find(k); it != presses_.end()) {
        scope().cancel(it->second);
        presses_.erase(it);
    }
}

void JoinDotsGame::listenTap(int k) {
    auto d = dot(k);
    if (!d || over_) return;
    stopTap(k);
    taps_[k] = scope().listen(d, rt::ev::CLICK, [this, k](rt::Event& e) {
        // Checked at the time of the tap, since curr_ may have moved since the listener was made.
        if (k == curr_ + 1 && !over_) tapNext(k, e);
    });
}

void JoinDotsGame::stopTap(int k) {
    if (auto it = taps_.find(k); it != taps_.end()) {
        scope().cancel(it->second);
        taps_.erase(it);
    }
}

void JoinDotsGame::stopAllTaps() {
    for (auto& [k, h] : taps_) scope().cancel(h);
    taps_.clear();
}

void JoinDotsGame::setOver() {
    // Once set, the flag also makes listenPress and listenTap refuse new listeners.
    over_ = true;
    stopAllTaps();
    for (auto& [k, h] : presses_) scope().cancel(h);
    presses_.clear();
}

void JoinDotsGame::restAll() {
    for (int k = 1; k <= n_; ++k)
        if (auto d = dot(k)) d->gotoAndStop(1);
}

void JoinDotsGame::raiseDots() {
    auto& board = *mainAct();
    // Each dot goes to the top in turn, so higher numbers end above lower ones.
    for (int k = 1; k <= n_; ++k)
        if (auto d = dot(k)) board.setChildIndex(d.get(), board.numChildren() - 1);
}

void JoinDotsGame::firstSound() {
    if (firstSound_) return;
    firstSound_ = true;
    if (player_) player_->play();
}

void JoinDotsGame::speakNumber(int k) {
    // Outside 1 to 10 nothing is loaded: after dot 10, dot 11 repeats the word already held.
    if (k >= 1 && k <= 10) player_ = sound().load(numberWordPath(k));
    if (player_) player_->play();
}

void JoinDotsGame::press(int k) {
    if (k != curr_ || over_) return;
    if (k == 1) player_ = sound().load(numberWordPath(1));
    firstSound();
    hideHand(stage());
    dot(k)->gotoAndStop(1);
    if (k != n_)
        if (auto next = dot(k + 1)) next->play();
    finger_.onMove([this](rt::Event& e) { pointerMove(e); });
    // curr_ and the press listener are left as they are, so a drag let go early can be started
    // again from the same dot.
    finger_.onRelease([this](rt::Event&) {
        stopFollowing();
        band_.clear();
    });
}

void JoinDotsGame::stopFollowing() { finger_.stop(); }

void JoinDotsGame::pointerMove(rt::Event& e) {
    if (traits_.hideHandAtMoves) hideHand(stage());
    band_.line(dotPoint(curr_), mainAct()->mousePoint());
    auto next = dot(curr_ + 1);
    // The test uses the object under the pointer, so whatever covers the next dot would block the
    // join. The finger is still followed afterwards, so one stroke can join several dots.
    if (!over_ && next && e.targetObject() == next.get()) join(curr_);
}

void JoinDotsGame::join(int c) {
    speakNumber(c + 1);
    dot(c + 1)->gotoAndStop(1);
    stopPress(c);
    stopTap(c + 1);
    showJoin(c);
    raiseDots();
    band_.clear();
    // With five dots, join(3) makes 4 current and opens dot 5 to a tap; join(4) makes 5 current
    // and goes to lastJoined.
    curr_ = c + 1;
    listenPress(c + 1);
    if (c + 1 == n_) {
        stopFollowing();
        lastJoined();
        return;
    }
    if (auto cue = dot(c + 2)) cue->play();
    listenTap(c + 2);
}

void JoinDotsGame::showPicture() {
    auto picture = clipNamed(*mainAct(), traits_.picture);
    runEnding({
        step::call([this, picture] {
            if (picture) picture->gotoAndPlay(1);
            playFinal();
            // The praise word has a timeout of its own, ended with the game like the rest.
            scope().setTimeout(1200, [this] {
                if (praise()) praise()->play();
            });
        }),
        step::await([this, picture](std::function<void()> next) {
            // The buttons stay until the fade calls next, and the 3000 ms count from there.
            fadeInOverFrames(scope(), picture, kPictureFadeFrames, std::move(next));
        }),
        step::hideButtons(),
        step::wait(3000),
        step::gameOver(),
    });
}

void JoinDotsGame::tearDown() {
    finger_.stop();
    // The handles are only forgotten, not cancelled: removeAllStuff releases the whole scope after
    // tearDown.
    presses_.clear();
    taps_.clear();
    player_.reset();
}

}  // namespace kit
