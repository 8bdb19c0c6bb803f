#include "Activities_files/tap/TapMovingObjects_Act.h"

#include "kit/name_parts.h"

namespace Activities_files {

namespace {
constexpr const char* kDecoy = "objwrong";

// The reaction clip of a tapped clip: its child named by the part of its name
// before the first "_", followed by "_TAP" (null when there is none).
rt::MovieClipPtr reactionOf(const rt::MovieClip& clip) {
    // "obj3_INNER" leads to its child "obj3_TAP", the same clip that setUp stored for that
    // wrapper.
    return kit::clipNamed(clip, kit::beforeFirstUnderscore(clip.name()) + "_TAP");
}

// True while the object is still inside the root.
bool within(const rt::DisplayObject& o, const rt::DisplayObject& root) {
    // The walk starts at the object itself, so an object counts as inside itself; reaching the top
    // without meeting the root gives false.
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}
}  // namespace

TapMovingObjects_Act::TapMovingObjects_Act(rt::Stage& stage, const std::string& languageCode)
    : Game(stage, languageCode, kit::GameTraits{}) {}

void TapMovingObjects_Act::setUp() {
    const int n = takeCount(kit::highestNumbered(*mainAct(), "obj", "_INNER"), "moving objects obj1_INNER, ...");
    if (n == 0) return;   // nothing to tap: no win can come, and skip and home stay
    std::vector<rt::MovieClipPtr> wrappers;
    for (int k = 1; k <= n; ++k) {
        const std::string name = "obj" + std::to_string(k);
        auto wrapper = kit::clipNamed(*mainAct(), name + "_INNER");
        auto reaction = wrapper ? kit::clipNamed(*wrapper, name + "_TAP") : nullptr;
        if (!reaction) {
            contentFault("mainAct lacks " + name + (wrapper ? "_INNER." + name + "_TAP" : "_INNER"));
            return;
        }
        wrapper->play();
        reaction->gotoAndStop(1);
        wrappers.push_back(wrapper);
        reactions_.push_back(reaction);
    }
    if (!wrappers.empty()) {
        first_ = wrappers.front();
        firstReaction_ = reactions_.front();
    }
    src_ = kit::clipNamed(*mainAct(), "src");
    auto handler = [this](const kit::Tap& t) {
        // Source mode: a tap is taken only while no reaction runs.
        if (src_) {
            if (busy_) return;
            busy_ = true;
        }
        onTap(t.holder);
    };
    if (src_) {
        for (auto& w : wrappers) taps_.add(w, handler);
        for (auto& d : kit::clipsWhere(*mainAct(), kit::nameIs(kDecoy))) taps_.add(d, handler);
    } else {
        for (auto& c : kit::clipsWhere(*mainAct(), kit::nameHas("obj"))) taps_.add(c, handler);
    }
    if ((target_ = kit::clipNamed(*mainAct(), "_target"))) target_->gotoAndStop(1);
    if ((final_ = kit::clipNamed(*mainAct(), "final"))) {
        final_->setVisible(false);
        final_->gotoAndStop(1);
    }
    hand_ = kit::handExp(handClip());
    check_ = scope().onEnterFrame(mainAct(), [this] { check(); });
}

rt::MovieClipPtr TapMovingObjects_Act::hand() {
    auto h = hand_.lock();
    // The cached hand is used only while it still exists and still lies under the hand clip;
    // otherwise it is looked up again and cached anew.
    if (h && handClip() && within(*h, *handClip())) return h;
    h = kit::handExp(handClip());
    hand_ = h;
    return h;
}

void TapMovingObjects_Act::tearDown() {
    reactions_.clear();
    first_.reset();
    firstReaction_.reset();
    src_.reset();
    target_.reset();
    final_.reset();
    last_.reset();
    hand_.reset();
}

void TapMovingObjects_Act::onTap(const rt::MovieClipPtr& clip) {
    // check reads this to learn whose reaction must finish before the win.
    last_ = clip;
    kit::hideHand(stage());
    // Ends the clip's own timeline movement at the point where it was tapped; its reaction is a
    // separate clip and plays on its own.
    clip->stop();
    // A clip without a reaction clip plays none (and the win does not wait for it).
    if (auto reaction = reactionOf(*clip)) reaction->play();
    if (clip->name() == kDecoy) {
        playWrong();
        // Released at once, because a decoy's reaction is not in the list that check goes through.
        busy_ = false;
        return;
    }
    ++count_;
    right().playRight();
    if (src_) src_->setVisible(false);
    // A counted object takes no more taps, so the count rises once for each object.
    taps_.remove(*clip);
}

void TapMovingObjects_Act::check() {
    // The hand rides the first object; the start marker follows it across.
    if (firstReaction_)
        if (auto h = hand()) kit::pointHand(*h, kit::registrationPoint(*firstReaction_));
    // Just the x position is copied; the marker keeps its height.
    if (first_)
        if (auto start = start_.get(*mainAct())) start->setX(first_->x());

    if (count_ == int(activityNum()) && !ending()) {
        if (!won_) {
            // Set on the first frame with the full count, so the buttons are hidden once although
            // this block can run for many frames. It also keeps the loop below from bringing the
            // source back after the last reaction.
            won_ = true;
            kit::hideEndButtons(stage());
        }
        auto reaction = last_ ? reactionOf(*last_) : nullptr;
        // The win waits for the last reaction: on frame 12 of 20 this is false and the next frame
        // tests again. Without a reaction clip it goes ahead at once.
        if (last_ && (!reaction || reaction->currentFrame() == reaction->totalFrames())) {
            if (reaction) reaction->stop();
            if (final_) {
                final_->setVisible(true);
                final_->gotoAndPlay(1);
            }
            // Cancelling the frame step as an ending step stops the hand, marker and reaction
            // updates from then on.
            runEnding({kit::step::call([this] {
                           scope().cancel(check_);
                           check_ = 0;
                       }),
                       kit::step::hideHome(), kit::step::stopSounds(), kit::step::praise(), kit::step::wait(1500),
                       kit::step::gameOver()});
        }
    }
    for (auto& r : reactions_) {
        if (r->currentFrame() != r->totalFrames()) continue;
        // Holds the reaction on its last frame; otherwise it would wrap round and play again.
        r->stop();
        busy_ = false;
        // Source mode ends with the count reached.
        if (src_ && !won_) {
            src_->play();
            src_->setVisible(true);
        }
        if (target_) target_->play();
    }
    if (target_ && target_->currentFrame() == target_->totalFrames()) target_->gotoAndStop(1);
}

ACT_REGISTER_ACTIVITY(TapMovingObjects_Act);

}  // namespace Activities_files
