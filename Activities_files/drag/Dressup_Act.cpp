/*
 * Runs a dressing game in which items from several pages go onto one figure. Two counts go up at
 * each accepted drop: pages_ tells when the current page is used up, and placed_ tells when the
 * whole figure is dressed. A frame callback, added at the first accepted drop, steps the copies
 * and later moves the side panel away.
 */
#include "Activities_files/drag/Dressup_Act.h"

#include "platform/loop/runtime.h"

namespace Activities_files {

Dressup_Act::Dressup_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, {.metrics = kit::MetricsForm::Immersive}), drag_(scope(), {.heldFrame = true}) {}

void Dressup_Act::setUp() {
    auto& board = *mainAct();
    panel_ = kit::clipNamed(board, "back_panel");
    if (panel_) {
        panel_->gotoAndStop(1);
        placePanel();
    } else {
        contentFault("mainAct lacks back_panel");
    }
    // Every page waits hidden at the panel's centre, its items on frame 1.
    auto pages = kit::clipsWhere(board, kit::nameHas("set_"));
    int items = 0;
    for (auto& page : pages) {
        // The panel must already have its final place here, since the pages take their position
        // from it: a panel at x 600 with width 200 puts them at x 700.
        if (panel_) page->setPosition(panel_->x() + panel_->width() / 2, panel_->y() + panel_->height() / 2);
        page->setVisible(false);
        for (auto& item : kit::clipsWhere(*page, kit::nameHas("obj"))) {
            item->gotoAndStop(1);
            presses_.on(item, [this](const rt::MovieClipPtr& c) { onPress(c); });
            ++items;
        }
    }
    takeCount(items, "items (obj clips on the set_ pages)");
    pages_ = kit::PageFlow(std::move(pages));
    auto container = kit::clipNamed(board, "container");
    if (!container) contentFault("mainAct lacks container");
    copies_ = kit::CopyReveal(container);
    copies_.hideCopies(/*rewind=*/false);
    if (auto real = board.getChildByName("real")) real->setVisible(false);
    pages_.showFirst();
    kit::hideHand(stage());   // this game never shows the hand
}

// On screens wider than 3:2 the panel stands against the right-hand mark.
void Dressup_Act::placePanel() {
    // A 1024 by 768 screen gives 1.33 and keeps the panel where the board has it; 1920 by 1080
    // gives 1.78 and goes on. Exactly 1.5 also keeps it.
    if (metrics().W / metrics().H <= 1.5) return;
    auto mark = mainAct()->getChildByName("rightMark");
    if (!mark) {
        contentFault("mainAct lacks rightMark");
        return;
    }
    // With the mark at x 1000 and a panel 300 wide, x becomes 703, so the panel reaches 3 units
    // past the mark.
    panel_->setX(mark->x() - 0.99 * panel_->width());
}

void Dressup_Act::onPress(const rt::MovieClipPtr& item) {
    kit::hideHand(stage());
    drag_.press(item, [this] { onRelease(); });
}

void Dressup_Act::onRelease() {
    auto item = drag_.piece();
    drag_.endDrag();
    if (!item) return;
    auto container = copies_.container();
    // There are no decoys in this game: only a miss of the container sends an item back.
    if (container && drag_.dropped(*container)) {
        rightDrop(item);
    } else {
        playWrong();
        drag_.sendBack();
    }
    drag_.clear();
}

void Dressup_Act::rightDrop(const rt::MovieClipPtr& item) {
    item->setVisible(false);
    copies_.reveal(item->name());
    right().playRight();
    if (!watching_) {
        watching_ = true;
        // dressed() turns true at the last drop, so the panel starts moving on the next frame
        // callback, while the ending is still in its first wait. It moves 5 units per frame, so 60
        // frames carry it 300 units.
        scope().onStageEnterFrame([this] {
            copies_.watchStep();
            if (dressed() && panel_) panel_->setX(panel_->x() + 5);
        });
    }
    const bool pageDone = pages_.itemPlaced();
    ++placed_;
    // The total is tested before the page, so the last item starts the ending instead of a page
    // turn. With pages of 3 and 2 items and activityNum() at 5, the third drop turns the page and
    // the fifth ends the game.
    if (dressed()) {
        runEnding({
            kit::step::hideButtons(),
            kit::step::wait(800),
            kit::step::stopSounds(),
            kit::step::call([this] {
                // The final sound depends on showFinished() returning true; the praise word
                // follows either way.
                if (copies_.showFinished(*mainAct())) playFinal();
                if (auto other = mainAct()->getChildByName("other")) other->setVisible(false);
            }),
            kit::step::praise(),
            kit::step::wait(3000),
            kit::step::gameOver(),
        });
    } else if (pageDone) {
        pages_.turn();   // after the last page there is none: nothing happens
    }
}

void Dressup_Act::tearDown() {
    drag_.endDrag();
    drag_.clear();
    copies_ = kit::CopyReveal();
    pages_.clear();
    panel_.reset();
}

ACT_REGISTER_ACTIVITY(Dressup_Act);

}  // namespace Activities_files
