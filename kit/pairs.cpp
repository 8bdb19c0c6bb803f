/*
 * Matches board clips by the key in their names and plays out the end of an attempt at a pair.
 * PairBoard first turns all taps off, then either shrinks both members under stars or shows both
 * wrong looks while InnerEnd waits on the first one. After a wrong pair the taps return by
 * themselves through enableUnfound; after a right pair that is left to the caller, for instance in
 * afterShrink.
 */
#include "kit/pairs.h"

#include <map>

#include "kit/hand.h"
#include "kit/names.h"
#include "kit/shuffle.h"
#include "kit/star.h"

namespace kit {

bool samePair(const std::string& a, const std::string& b) { return pairKey(a) == pairKey(b); }

int pairsAmong(const std::vector<rt::MovieClipPtr>& members) {
    std::map<std::string, int> perKey;
    for (const auto& m : members)
        if (m) ++perKey[pairKey(m->name())];
    int pairs = 0;
    // Three members with one key still count as one pair.
    for (const auto& [key, n] : perKey)
        if (n >= 2) ++pairs;
    return pairs;
}

void pointHandAtPartner(rt::Stage& stage, const rt::Container& board, const rt::DisplayObject& tapped,
                        const rt::MovieClipPtr& handClip) {
    if (!stage.getChildByName(kHandTutorial)) return;
    auto endPt = board.getChildByName("_endPt");
    if (!endPt) return;
    const std::string key = pairKey(tapped.name());
    // A name without "_" gives an empty key, which as a search text would match every child.
    if (key.empty()) return;
    for (auto& c : board.children())
        if (c.get() != &tapped && rt::containsText(c->name(), key)) endPt->setPosition(c->x(), c->y());
    if (auto hand = handExp(handClip)) pointHand(*hand, markerPoint(*endPt));
}

std::vector<rt::MovieClipPtr> shuffledMembers(const rt::Container& board, rt::RandomSource& random) {
    std::vector<rt::DisplayPtr> places;
    for (auto& m : clipsWhere(board, nameHas("obj"))) places.push_back(m);
    shufflePos(places, random);
    std::vector<rt::MovieClipPtr> out;
    for (auto& p : places) out.push_back(std::static_pointer_cast<rt::MovieClip>(p));
    return out;
}

void shrinkPair(GameScope& scope, const rt::MovieClipPtr& first, const rt::MovieClipPtr& second,
                std::function<void()> done) {
    rt::TweenProps to;
    to.scaleX = 0;
    to.scaleY = 0;
    // Older tweens go first, so none is left to work against the shrink.
    for (auto& m : {first, second})
        if (m) scope.stopTweensOf(m.get());
    if (first) scope.tweenTo(first, 1000, to, rt::Ease::ElasticInOut);
    // Without a second member there is no tween to carry done, so a timer of the same length runs
    // it.
    if (second) scope.tweenTo(second, 1000, to, rt::Ease::ElasticInOut, std::move(done));
    else if (done) scope.setTimeout(1000, std::move(done));
}

void InnerEnd::wait(const rt::MovieClipPtr& member, std::function<void()> done) {
    cancel();
    done_ = std::move(done);
    auto inner = member ? member->childAs<rt::MovieClip>("_inner") : nullptr;
    const bool alreadyAtEnd = inner && inner->currentFrame() == inner->totalFrames();
    if (inner && !alreadyAtEnd)
        hook_ = scope_.frameScript(inner, inner->totalFrames(), [this] { finish(); });
    std::weak_ptr<rt::MovieClip> weak = inner;
    // The watcher runs beside the hook; whichever ends the wait first calls finish, which cancels
    // the other. It holds the inner clip weakly, so a clip that has gone also ends the wait.
    watcher_ = scope_.onStageEnterFrame([this, weak, alreadyAtEnd] {
        auto in = weak.lock();
        // A clip that arrived on its last frame just now is left to the hook.
        const bool stuck = !in || !in->stage() || alreadyAtEnd ||
                           (!in->isPlaying() && in->currentFrame() != in->totalFrames()) ||
                           (in->currentFrame() == in->totalFrames() && !in->hookPending());
        if (stuck) finish();
    });
}

void InnerEnd::cancel() {
    if (hook_) scope_.cancel(hook_);
    if (watcher_) scope_.cancel(watcher_);
    hook_ = watcher_ = 0;
    done_ = nullptr;
}

void InnerEnd::finish() {
    // The callback is moved out because cancel clears done_, and it runs last so that it may start
    // a new wait.
    auto fn = std::move(done_);
    cancel();
    if (fn) fn();
}

void PairBoard::enableUnfound() {
    for (auto& m : members_)
        if (!found(*m)) taps_.enable(*m);
}

void PairBoard::rightPair(const rt::Container& board, const std::string& key, std::function<void()> afterShrink) {
    taps_.disableAll();
    auto one = board.childAs<rt::MovieClip>(key + "_1");
    auto two = board.childAs<rt::MovieClip>(key + "_2");
    // A member shrunk to scale 0 takes no hit either, so it can never stand
    // in front of a member still in play.
    for (auto& m : {one, two})
        if (m) {
            found_.insert(m.get());
            touchTransparent(*m);
        }
    shrinkPair(scope_, one, two, std::move(afterShrink));
    // The shrink changes only scale, so these are still the members' places. With one member
    // missing, both stars play on the other.
    rt::Point a = one ? rt::Point{one->x(), one->y()} : rt::Point{};
    rt::Point b = two ? rt::Point{two->x(), two->y()} : a;
    if (!one) a = b;
    stars_.play(a, b);
}

void PairBoard::wrongPair(const rt::MovieClipPtr& first, const rt::MovieClipPtr& second,
                          std::function<void()> afterWrong) {
    taps_.disableAll();
    for (auto& m : {first, second})
        if (m) m->gotoAndStop(3);
    // Taps are back on before afterWrong runs, so the callback can still turn them off. A null
    // first member ends the wait at the next display frame.
    inner_.wait(first, [this, afterWrong = std::move(afterWrong)] {
        enableUnfound();
        if (afterWrong) afterWrong();
    });
}

}  // namespace kit
