/*
 * Keeps the board of a game in which objects are asked for one at a time. setUp finds the clips
 * and fixes the goal, then a per-frame watcher swaps the popup for objScreen when the announcement
 * has run out. The frame of objScreen is the state that says what is asked, and the derived game
 * moves it on through the helpers here as it handles taps.
 */
#include "kit/find_asked_object_game.h"

#include "kit/round_goal.h"

namespace kit {

namespace {
GameTraits finding() {
    GameTraits t;
    t.metrics = MetricsForm::Immersive;
    return t;
}
}  // namespace

FindAskedObjectGame::FindAskedObjectGame(rt::Stage& stage, const std::string& languageCode,
                                         FindGameTraits traits)
    : Game(stage, languageCode, finding()), traits_(traits) {}

void FindAskedObjectGame::setUp() {
    objScreen_ = clipNamed(*mainAct(), "objScreen");
    carrier_ = clipNamed(*mainAct(), "carrier");
    popup_ = clipNamed(*mainAct(), "popup");
    focusStop_ = clipNamed(*mainAct(), "focusObj_stop");
    focusPlay_ = clipNamed(*mainAct(), "focusObj_play");
    if (!objScreen_) {
        contentFault("mainAct lacks objScreen");
        // Without objScreen nothing can be asked, so the objects get no tap handlers and no
        // watcher starts.
        return;
    }
    if (!carrier_) contentFault("mainAct lacks carrier");
    if (focusStop_ && !focusPlay_) contentFault("mainAct has focusObj_stop without focusObj_play");

    // Each frame asks for one object, so a clip of 6 frames can ask for 6 at most.
    goal_ = takeCount(objScreen_->totalFrames(), "frames in objScreen");

    objScreen_->gotoAndStop(1);
    setUpObjects();
    if (focusStop_) focusStop_->setVisible(false);
    if (carrier_) carrier_->gotoAndStop(1);
    if (popup_) {
        objScreen_->setVisible(false);
        popup_->gotoAndPlay(1);
    }
    watchBoard();
}

void FindAskedObjectGame::watchBoard() {
    star().watch(mainAct());
    scope().onEnterFrame(mainAct(), [this] {
        // The end of the popup is found by polling its frame. The ending test keeps this from
        // showing objScreen again after the ending has hidden it.
        if (popup_ && !ending() && popup_->currentFrame() == popup_->totalFrames()) {
            if (traits_.popupRewinds) popup_->gotoAndStop(1);
            else popup_->stop();
            popup_->setVisible(false);
            objScreen_->setVisible(true);
        }
        eachFrame();
    });
}

std::string FindAskedObjectGame::askedName() const {
    // On frame 3 this gives "obj3"; without objScreen the name is empty.
    return objScreen_ ? "obj" + std::to_string(objScreen_->currentFrame()) : std::string();
}

// The find is counted before the comparison, so with a goal of 3 the third call is the first to
// return true.
bool FindAskedObjectGame::countFind() { return ++found_ >= goal_; }

void FindAskedObjectGame::nextAsked() {
    if (objScreen_) objScreen_->nextFrame();
}

void FindAskedObjectGame::stepCarrier() {
    if (carrier_) carrier_->nextFrame();
}

void FindAskedObjectGame::announce() {
    // Without a popup objScreen stays visible, so the next object is asked at once.
    if (!popup_) return;
    objScreen_->setVisible(false);
    popup_->setVisible(true);
    popup_->play();
}

void FindAskedObjectGame::markFocus(const rt::DisplayObject& obj, int frame) {
    if (!focusMarker()) return;
    // The object may sit in another container than the marker, so its stage point is converted to
    // the coordinates of the marker's parent, in which setPosition works.
    rt::Point p = focusStop_->parent() ? focusStop_->parent()->globalToLocal(registrationPoint(obj))
                                       : registrationPoint(obj);
    focusStop_->setPosition(p.x, p.y);
    focusStop_->gotoAndStop(frame);
    focusStop_->setVisible(true);
    focusPlay_->setVisible(false);
}

void FindAskedObjectGame::showPointer(bool playIt) {
    if (!focusMarker()) return;
    focusStop_->setVisible(false);
    focusPlay_->setVisible(true);
    if (playIt) focusPlay_->gotoAndPlay(1);
}

void FindAskedObjectGame::hideBoardClips(bool hideFocus) {
    if (popup_) popup_->setVisible(false);
    if (objScreen_) objScreen_->setVisible(false);
    if (hideFocus) {
        if (focusStop_) focusStop_->setVisible(false);
        if (focusPlay_) focusPlay_->setVisible(false);
    }
}

}  // namespace kit
