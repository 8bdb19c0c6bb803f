/*
 * Runs a colouring page that has two ways to finish, depending on which clips setUp() finds by
 * name. With regions and swatches, pick() sets the current colour, tapRegion() applies it, and
 * winTest() looks for a counted region that is still white before endFill() shows the result. With
 * crayons, a press starts a drag, paintUnderTip() switches the areas' frames and releaseCrayon()
 * checks them. Progress lives in the clips themselves, as a region's colour transform or an area's
 * frame, so code that changes either also changes the win test.
 */
#include "Activities_files/draw/Colouring_Act.h"

#include "kit/colour.h"

namespace Activities_files {

namespace {
// Only the first letter counts, so color_1 and a colorWrong clip are both regions, as is any other
// clip whose name starts with c.
bool isRegion(const std::string& n) { return !n.empty() && n[0] == 'c'; }
bool isSwatch(const std::string& n) { return !n.empty() && n[0] == 'x'; }
bool isDecoy(const std::string& n) { return rt::containsText(n, "wrong") || rt::containsText(n, "instance"); }
bool isArea(const std::string& n) { return rt::containsText(n, "target"); }
bool isCrayon(const std::string& n) { return rt::containsText(n, "obj"); }

void hideChild(const rt::Container& board, const std::string& name) {
    if (auto c = board.getChildByName(name)) c->setVisible(false);
}
}  // namespace

Colouring_Act::Colouring_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::GameTraits{}), drag_(scope()) {
    // White stands for no colour throughout: until a swatch is chosen, tapRegion() refuses every
    // tap.
    colour_ = kit::flatColour(kit::kWhite);
}

rt::MovieClipPtr Colouring_Act::counted(int k) const {
    return kit::clipNamed(*mainAct(), "color_" + std::to_string(k));
}

void Colouring_Act::setUp() {
    auto& board = *mainAct();
    mustMatch_ = board.getChildByName("noColor") != nullptr;
    removeColour_ = board.getChildByName("removecolor") != nullptr;
    multiArrow_ = board.getChildByName("multiTapArrow") != nullptr;

    // Every rule that fits each child, in child order.
    rt::MovieClipPtr preselected;
    for (auto& clip : kit::clipsWhere(board)) {
        const std::string& n = clip->name();
        // The four tests are independent, so a clip whose name fits two of them gets both
        // treatments.
        if (isRegion(n)) {
            clip->gotoAndStop(1);
            kit::fillFlat(*clip, kit::flatColour(kit::kWhite));
            taps_.add(clip, [this](const kit::Tap& t) { tapRegion(t.holder); });
            regions_.push_back(clip);
        }
        if (isSwatch(n)) {
            clip->gotoAndStop(1);
            taps_.add(clip, [this](const kit::Tap& t) { pick(t.holder); });
            swatches_.push_back(clip);
            preselected = clip;
        }
        if (isArea(n)) {
            clip->gotoAndStop(1);
            areas_.push_back(clip);
        }
        if (isCrayon(n)) {
            clip->gotoAndStop(1);
            presses_.on(clip, [this](const rt::MovieClipPtr& c) { pressCrayon(c); });
            crayons_.push_back(clip);
        }
    }
    // The last swatch is picked from the start.
    if (preselected) {
        selectedName_ = preselected->name();
        colour_ = kit::flatColour(kit::swatchColour(selectedName_));
        preselected->gotoAndStop(2);
    } else if (!regions_.empty()) {
        contentFault("mainAct has regions but no swatch");
    }
    // The count is taken only when there are regions, so a page with crayons alone skips it. Gaps
    // in the numbering are reported here and passed over later by winTest().
    if (!regions_.empty() && takeCount(kit::highestNumbered(board, "color_"), "counted regions color_1, ...") > 0)
        for (int k = 1; k <= int(activityNum()); ++k)
            if (!counted(k)) contentFault("mainAct lacks color_" + std::to_string(k));
    if (auto real = kit::clipNamed(board, "real")) {
        real->setVisible(false);
        real->gotoAndStop(1);
    } else {
        contentFault("mainAct lacks real");
    }
}

void Colouring_Act::pick(const rt::MovieClipPtr& swatch) {
    kit::hideHand(stage());
    if (isDecoy(swatch->name())) {
        // A decoy sets the colour back to white, so the next region tap is refused. selectedName_
        // and the swatch frames stay as they were.
        colour_ = kit::flatColour(kit::kWhite);
        return;
    }
    selectedName_ = swatch->name();
    colour_ = kit::flatColour(kit::swatchColour(selectedName_));
    for (auto& w : swatches_)
        if (auto s = w.lock()) s->gotoAndStop(1);
    swatch->gotoAndStop(2);
}

void Colouring_Act::tapRegion(const rt::MovieClipPtr& region) {
    // Every tap on a region drops the swatch highlight, but colour_ and selectedName_ stay, so the
    // next region can be filled without a new pick.
    for (auto& w : swatches_)
        if (auto s = w.lock()) s->gotoAndStop(1);
    star().watch(mainAct());
    lastTapped_ = region;
    const bool hasColour = !kit::isWhite(colour_);
    if (mustMatch_) {
        // The region takes only the colour its marker child names.
        if (hasColour && region->getChildByName(selectedName_)) {
            kit::hideHand(stage());
            star().burst(kit::targetCentre(*region));
            right().playRight();
            kit::fillFlat(*region, colour_);
            // Without its tap handler the region can be neither recoloured nor refused, so its
            // colour is final.
            taps_.remove(*region);
        } else {
            playWrong();
        }
    } else if (hasColour && !rt::containsText(region->name(), "colorWrong")) {
        right().playRight();
        kit::fillFlat(*region, colour_);
        kit::hideHand(stage());
        if (removeColour_)
            scope().setTimeout(1000, [this] {
                // lastTapped_ and complete_ are read when the timer fires, not when it is set. The
                // tap that finishes the page sets complete_ through winTest() at once, so a second
                // later its region is kept visible instead of hidden.
                if (auto last = lastTapped_.lock()) last->setVisible(complete_);
            });
        star().burst(kit::targetCentre(*region));
    } else {
        playWrong();
    }
    winTest();
}

void Colouring_Act::winTest() {
    const int n = int(activityNum());
    // With no counted regions the loop below would find nothing white and finish the page at the
    // first tap.
    if (n <= 0) return;
    for (int k = 1; k <= n; ++k) {
        auto c = counted(k);
        // The first white region ends the search. With color_1 filled and color_2 white, k stops
        // at 2, tapArrow2 plays if the arrows are in use, and the page goes on.
        if (!c || !kit::isWhite(c->colorTransform())) continue;
        if (multiArrow_) {
            if (auto arrow = kit::clipNamed(*mainAct(), "tapArrow" + std::to_string(k))) {
                arrow->setVisible(true);
                arrow->gotoAndPlay(1);
            }
            arrow_ = k;
        }
        return;
    }
    complete_ = true;
    endFill();
}

void Colouring_Act::endFill() {
    runEnding({
        kit::step::hideButtons(),
        kit::step::call([this] {
            auto& board = *mainAct();
            const int n = int(activityNum());
            auto real = kit::clipNamed(board, "real");
            if (auto inner = real ? kit::clipNamed(*real, "realInner") : nullptr)
                for (int k = 1; k <= n; ++k) {
                    // A colour is copied only where both the picture and the board have that
                    // number; other parts of the picture keep their own look.
                    auto to = inner->getChildByName("color_" + std::to_string(k));
                    auto from = counted(k);
                    if (to && from) to->setColorTransform(from->colorTransform());
                }
            if (!removeColour_)
                for (int k = 1; k <= n; ++k)
                    if (auto c = counted(k)) c->setVisible(false);
            // The regions and swatches take no more taps; the crayons keep theirs.
            taps_.removeAll();
            hideChild(board, "borderColoring");
            hideChild(board, "other");
            if (real) {
                real->setVisible(true);
                real->gotoAndPlay(1);
            }
        }),
        kit::step::wait(800),
        kit::step::praise(),
        kit::step::wait(1200),
        kit::step::wait(1500),
        kit::step::gameOver(),
    });
}

void Colouring_Act::pressCrayon(const rt::MovieClipPtr& crayon) {
    kit::hideHand(stage());
    auto& board = *mainAct();
    // arrow_ is the number winTest() last pointed at, or 1 before that, so the press hides the
    // arrow now in use.
    hideChild(board, multiArrow_ ? "tapArrow" + std::to_string(arrow_) : "tapArrow");
    drag_.start(crayon);
    drag_.finger().onMove([this](rt::Event&) { paintUnderTip(); });
    drag_.finger().onRelease([this](rt::Event&) { releaseCrayon(); });
}

void Colouring_Act::paintUnderTip() {
    auto crayon = drag_.piece();
    auto tip = crayon ? crayon->getChildByName("_end") : nullptr;
    if (!tip) return;
    // Only the tip's box is tested, not the whole crayon's, and one move can paint several areas
    // at once.
    const rt::Rect box = tip->getBounds(nullptr);
    for (auto& w : areas_)
        if (auto area = w.lock(); area && area->getBounds(nullptr).intersects(box))
            area->gotoAndStop(crayon->name());   // a frame of that label; none: nothing happens
}

bool Colouring_Act::painted() const {
    // An empty list must not count as painted, or the first crayon release would end a page that
    // has no areas.
    if (areas_.empty()) return false;
    for (auto& w : areas_)
        if (auto area = w.lock(); area && area->currentFrame() == 1) return false;
    return true;
}

void Colouring_Act::releaseCrayon() {
    drag_.stop();
    drag_.sendHome();
    if (!painted()) return;
    // Dropping the crayon presses keeps a further drag from reaching this point and starting the
    // ending again.
    presses_.clear();
    runEnding({
        kit::step::wait(1000),
        kit::step::praise(),
        kit::step::wait(1200),
        kit::step::wait(1500),
        kit::step::gameOver(),
    });
}

// The clip lists hold weak pointers, so clearing them releases no clip; the handlers are what must
// be taken off.
void Colouring_Act::tearDown() {
    drag_.stop();
    taps_.removeAll();
    presses_.clear();
    swatches_.clear();
    regions_.clear();
    areas_.clear();
    crayons_.clear();
}

ACT_REGISTER_ACTIVITY(Colouring_Act);

}  // namespace Activities_files
