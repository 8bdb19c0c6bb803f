/*
 * Runs a colouring game: a tap on a swatch chooses a colour, and a tap on a matching region fills
 * it. setUp sorts the board's x-named clips into swatches and regions and counts the regions in
 * left_. pick stores selected_ and colour_, fillRegion uses them and counts left_ down, and
 * startEnding follows when it reaches 0. The Plain form marks the choice by shrinking the other
 * swatches; the P form shuffles the swatches, shows the chosen one on frame 2 and points the hand
 * at its region.
 */
#include "kit/swatch_colouring_game.h"

#include "kit/colour.h"
#include "kit/drag.h"
#include "kit/shuffle.h"

namespace kit {

bool isSwatch(const rt::DisplayObject& o) {
    return rt::startsWith(o.name(), "x") && !rt::containsText(o.name(), "target");
}

bool isSwatchRegion(const rt::DisplayObject& o) {
    return rt::startsWith(o.name(), "x") && rt::containsText(o.name(), "target");
}

SwatchColouringGame::SwatchColouringGame(rt::Stage& stage, const std::string& languageCode, Form form)
    : Game(stage, languageCode, {.metrics = MetricsForm::Resolution, .praise = form == Form::Plain}), form_(form) {}

void SwatchColouringGame::setUp() {
    setUpFirst();
    // Nothing can be registered on a released scope, so setup stops here if setUpFirst ended it.
    if (!scope().alive()) return;
    auto& board = *mainAct();
    if (form_ == Form::P) {
        pickUp_ = sound().load(kPickUpSound);
        handTouchTransparent(stage());
    }
    markersTakeNoTouches(board);

    for (auto& clip : clipsWhere(board, [](const rt::DisplayObject& o) { return rt::startsWith(o.name(), "x"); })) {
        std::weak_ptr<rt::MovieClip> weak = clip;
        clip->gotoAndStop(1);
        if (isSwatchRegion(*clip)) {
            resetColour(*clip);
            regionTaps_.add(clip, [this](const Tap& t) { fillRegion(t.holder); });
            ++left_;
        } else {
            Swatch s;
            s.clip = clip;
            s.scaleX = clip->scaleX();
            s.scaleY = clip->scaleY();
            s.tap = scope().listen(clip, rt::ev::CLICK, [this, weak](rt::Event&) {
                if (auto c = weak.lock()) pick(c);
            });
            swatches_.push_back(s);
        }
    }
    if (left_ == 0) contentFault("mainAct has no region (a name starting with x and holding target)");
    if (form_ == Form::P) {
        // The swatches trade their authored positions.
        std::vector<rt::DisplayPtr> list;
        for (auto& s : swatches_)
            if (auto c = s.clip.lock()) list.push_back(c);
        // Only the local list is reordered; swatches_ can keep its order because its entries note
        // scales, not positions.
        shufflePos(list, runtime().random());
    }
}

void SwatchColouringGame::pick(const rt::MovieClipPtr& swatch) {
    if (ending()) return;
    if (form_ == Form::Plain) {
        hideHand(stage());
        for (auto& s : swatches_)
            if (auto c = s.clip.lock()) {
                c->setScaleX(s.scaleX);
                c->setScaleY(s.scaleY);
            }
        selected_ = swatch->name();
        colour_ = flatColour(swatchColour(swatch->name()));
        // The reduced size is taken from the scale noted in setUp, so a swatch passed over twice
        // stays at 0.8 of it instead of shrinking to 0.64.
        for (auto& s : swatches_)
            if (auto c = s.clip.lock(); c && c != swatch) {
                c->setScaleX(s.scaleX * 0.8);
                c->setScaleY(s.scaleY * 0.8);
            }
        return;
    }
    // P form: every swatch needs its own region, where the hand points.
    auto own = mainAct()->getChildByName(swatch->name() + "_target");
    // This return comes before any state changes, so the earlier choice stays in force.
    if (!own) {
        contentFault("swatch " + swatch->name() + " has no region " + swatch->name() + "_target");
        return;
    }
    right().playRight();
    if (auto hand = handExp(handClip())) pointHand(*hand, registrationPoint(*own));
    // The earlier swatch is reset first, so that tapping the same swatch again still leaves it on
    // frame 2.
    if (auto before = shownPick_.lock()) before->gotoAndStop(1);
    swatch->gotoAndStop(2);
    shownPick_ = swatch;
    selected_ = swatch->name();
    colour_ = flatColour(swatchColour(swatch->name()));
}

void SwatchColouringGame::fillRegion(const rt::MovieClipPtr& region) {
    if (ending()) return;
    star().watch(mainAct());
    hideHand(stage());
    // Matching by prefix lets one swatch serve several regions: "xRed" fits both "xRed_target" and
    // "xRed_target2". Before the first pick selected_ is empty, and a tap counts as neither right
    // nor wrong.
    if (selected_ && rt::startsWith(region->name(), *selected_)) {
        fillFlat(*region, colour_);
        if (form_ == Form::Plain) right().playRight();
        else if (pickUp_) pickUp_->play();
        star().burst(registrationPoint(*region), form_ == Form::Plain);
        // A filled region stops taking taps, so it is counted down only once and left_ stays equal
        // to the regions still to fill.
        regionTaps_.remove(*region);
        --left_;
    } else if (selected_) {
        playWrong();
    }
    if (left_ == 0) startEnding();
}

void SwatchColouringGame::startEnding() {
    // No more taps on the board.
    regionTaps_.removeAll();
    for (auto& s : swatches_) scope().cancel(s.tap);
    // The step runs later, so it holds its own pointer to the board; a board without these clips
    // is left as it is.
    auto hideExtras = step::call([b = mainAct()] {
        for (const char* n : {"borderColoring", "other"})
            if (auto c = b->getChildByName(n)) c->setVisible(false);
    });
    if (form_ == Form::Plain) {
        // The two waits after the praise word add up to 2700 ms, against 1000 ms after the P
        // form's final sound.
        runEnding({step::hideButtons(), hideExtras, step::wait(800), step::praise(), step::wait(1200),
                   step::wait(1500), step::gameOver()});
    } else {
        runEnding({step::hideButtons(), hideExtras, step::wait(800), step::finalSound(), step::wait(1000),
                   step::gameOver()});
    }
}

void SwatchColouringGame::tearDown() {
    swatches_.clear();
    regionTaps_.removeAll();
    selected_.reset();
    pickUp_.reset();
}

}  // namespace kit
