#include "kit/container_collect_game.h"

#include <algorithm>
#include "platform/loop/runtime.h"

namespace kit {

// The label carries the file name with its extension.
ContainerCollectGame::ContainerCollectGame(rt::Stage& stage, const std::string& languageCode, bool animatedObjects)
    : Game(stage, languageCode, {.metrics = MetricsForm::Immersive, .labelWithExtension = false}),
      animated_(animatedObjects),
      drag_(scope(), {.heldFrame = !animatedObjects}) {}

namespace {
// The highest container number the board names: a container "container" +
// i, or an object of one ("container" + i + "t" inside its name), so that
// a container the board lacks is still said to be missing.
int highestContainer(const rt::Container& board) {
    int best = highestNumbered(board, "container");
    static const std::string kWord = "container";
    for (const auto& c : board.children()) {
        const std::string& n = c->name();
        for (size_t at = n.find(kWord); at != std::string::npos; at = n.find(kWord, at + 1)) {
            const size_t d = at + kWord.size();
            // One digit: container numbers are matched as text, at most 9.
            if (d + 1 < n.size() && n[d] >= '1' && n[d] <= '9' && n[d + 1] == 't') best = std::max(best, n[d] - '0');
        }
    }
    return best;
}
}  // namespace

void ContainerCollectGame::setUp() {
    auto& board = *mainAct();
    reveal_ = board.getChildByName(kRevealFlag) != nullptr;
    const int n = takeCount(highestContainer(board), "containers container1, container2, ...");
    for (int i = 1; i <= n; ++i) {
        const std::string name = "container" + std::to_string(i);
        auto c = clipNamed(board, name);
        containers_.push_back(c);
        if (!c) {
            contentFault("mainAct lacks " + name);
        } else if (reveal_) {
            // The copies wait hidden inside their container.
            for (auto& copy : c->children())
                if (rt::containsText(copy->name(), name)) {
                    copy->setVisible(false);
                    ++copies_;
                }
        } else {
            c->gotoAndStop(1);
        }
        for (auto& obj : clipsWhere(board, nameHas(name + "t"))) {
            if (animated_) obj->gotoAndPlay(1);
            else obj->gotoAndStop(1);
            presses_.on(obj, [this](const rt::MovieClipPtr& c) { onPress(c); });
            objects_.push_back(obj);
        }
    }
    star().watch(mainAct());
    if (animated_) scope().onEnterFrame(mainAct(), [this] { restObjects(); });
}

// Each animated object stops on its next-to-last frame.
void ContainerCollectGame::restObjects() {
    for (auto& w : objects_) {
        auto o = w.lock();
        if (o && o->currentFrame() == o->totalFrames() - 1) o->stop();
    }
}

void ContainerCollectGame::onPress(const rt::MovieClipPtr& obj) {
    drag_.press(obj, [this] { onRelease(); });
    right().read(*obj, animated_ ? LabelMoment::CurrentFrame : LabelMoment::HeldFrame);
}

void ContainerCollectGame::onRelease() {
    auto obj = drag_.piece();
    drag_.endDrag();
    if (!obj) return;
    if (!animated_) obj->gotoAndStop(1);
    bool rightDrop = false;
    for (int m = 1; m <= int(containers_.size()); ++m) {
        const std::string name = "container" + std::to_string(m);
        if (!rt::containsText(obj->name(), name)) continue;
        // A missing container takes nothing: the drop is a miss.
        const auto& c = containers_[size_t(m - 1)];
        rightDrop = c && drag_.dropped(*c);
        if (rightDrop) {
            obj->setVisible(false);
            hideHand(stage());
            star().burst(targetCentre(*c));
            if (reveal_) {
                if (auto copy = c->getChildByName(obj->name())) copy->setVisible(true);
                ++revealed_;
            } else {
                fillUp(*c);
            }
            right().playRight();
            if (won())
                runEnding({step::hideButtons(), step::wait(1000), step::praise(), step::wait(1800), step::gameOver()});
        } else {
            playWrong();
        }
        break;   // an object belongs to one container
    }
    // Every release that is not a right drop puts the object back.
    if (!rightDrop) drag_.backToPressPoint();
    drag_.clear();
}

bool ContainerCollectGame::won() const {
    if (reveal_) return revealed_ == copies_;
    for (auto& c : containers_)
        if (!c || !standsFull(*c)) return false;
    return !containers_.empty();
}

void ContainerCollectGame::tearDown() {
    drag_.endDrag();
    drag_.clear();
    containers_.clear();
    objects_.clear();
}

}  // namespace kit
