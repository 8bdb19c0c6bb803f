/*
 * Shows one board and one display per round and compares the number in the tapped clip's name with
 * the display's. setUp gathers the numbers into boards_ and displays_, findRandomNum draws an
 * index into each list, and onClick reads the wanted number through these indexes and erases both
 * entries after a right tap. The indexes hold only until that erase, so a new draw or the ending
 * has to follow at once.
 */
#include "Activities_files/tap/CountObjects_Act.h"

#include <algorithm>

#include "kit/hand.h"
#include "kit/name_parts.h"

namespace Activities_files {

CountObjects_Act::CountObjects_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::plainForm(kit::MetricsForm::Immersive)) {}

void CountObjects_Act::setUp() {
    for (auto& child : kit::clipsWhere(*mainAct())) {
        const std::string& name = child->name();
        const bool isBoard = rt::containsText(name, "set"), isDisplay = rt::containsText(name, "display");
        if (!isBoard && !isDisplay) continue;
        // Hidden before its name is checked, so a clip that is left out does not stay on screen
        // either.
        child->setVisible(false);
        auto n = kit::secondPart(name);
        // findRandomNum looks clips up by this rebuilt name, so it must exist. A clip "myset_3" is
        // rebuilt as "set_3" and is left out unless a clip of that name is there.
        const std::string again = (isBoard ? "set_" : "display_") + n.value_or("");
        if (!n || !kit::clipNamed(*mainAct(), again)) {
            contentFault("mainAct: " + name + " is not named " + (isBoard ? "set_<n>" : "display_<n>") +
                         "; it is left out");
            continue;
        }
        if (isDisplay) {
            displays_.push_back(*n);
            continue;
        }
        boards_.push_back(*n);
        for (auto& obj : kit::clipsWhere(*child, kit::nameHas("obj")))
            taps_.add(obj, [this](const kit::Tap& tap) { onClick(tap); });
    }
    // Each round uses up one board and one display, so 5 boards and 3 displays offer 3 rounds.
    goal_ = takeCount(int(std::min(boards_.size(), displays_.size())),
                      boards_.empty() ? "boards (set_<n>)" : "displays (display_<n>)");
    if (goal_ == 0) return;
    findRandomNum();
    star().watchStage();
}

void CountObjects_Act::findRandomNum() {
    // Neither list is empty here: setUp leaves on a goal of 0, and onClick runs the ending once
    // either list is used up.
    boardAt_ = size_t(runtime().random().below(int(boards_.size())));
    board_ = kit::clipNamed(*mainAct(), "set_" + boards_[boardAt_]);
    board_->setVisible(true);
    displayAt_ = size_t(runtime().random().below(int(displays_.size())));
    display_ = kit::clipNamed(*mainAct(), "display_" + displays_[displayAt_]);
    display_->setVisible(true);
    auto answer = board_->getChildByName("obj_" + displays_[displayAt_]);
    if (!answer) {
        contentFault(board_->name() + " has no answer obj_" + displays_[displayAt_]);
        return;
    }
    if (auto hand = kit::handExp(handClip())) kit::pointHand(*hand, kit::targetCentre(*answer));
}

void CountObjects_Act::onClick(const kit::Tap& tap) {
    if (ending() || !board_) return;
    kit::hideHand(stage());
    // The number of the clip the finger hit, as text.
    auto number = kit::secondPart(tap.hitName);
    // A reference into displays_, so it must not be read after the erase below.
    const std::string& shown = displays_[displayAt_];
    // A clip whose name yields no number counts as a wrong tap.
    if (!number || *number != shown) {
        playWrong();
        return;
    }
    if (auto n = kit::wholeNumber(shown)) kit::playNumberWord(sound(), *n);
    ++count_;
    // Both are hidden while the pointers still name this round's clips; the next draw overwrites
    // them.
    board_->setVisible(false);
    display_->setVisible(false);
    // Erasing closes the gap: index 1 of 1, 4, 7 leaves 1, 7, and the next draw runs over two
    // entries.
    boards_.erase(boards_.begin() + long(boardAt_));
    displays_.erase(displays_.begin() + long(displayAt_));
    star().burstOn(*tap.holder, kit::StarAt::Centre);
    if (count_ >= goal_ || boards_.empty() || displays_.empty()) {
        runEnding({
            kit::step::hideButtons(),
            kit::step::wait(1000),
            kit::step::praise(),
            kit::step::wait(1500),
            kit::step::gameOver(),
        });
        return;
    }
    findRandomNum();
}

ACT_REGISTER_ACTIVITY(CountObjects_Act);

}  // namespace Activities_files
