#pragma once
// Pairs of board clips: the pair key that two members share, the hand
// pointed at the partner of a member just selected, the shrink of a found
// pair, and the wrong display that lasts until the `_inner` clip of a
// member's wrong look ends. The matching-pairs and memory-card games use
// them alike.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kit/name_parts.h"
#include "kit/scope.h"
#include "kit/star_pair.h"
#include "kit/tap.h"
#include "platform/display/display.h"
#include "platform/loop/random.h"

namespace kit {

// The part of a member's instance name before its first "_": "obj1_2"
// gives "obj1" (kit/name_parts.h).
inline std::string pairKey(const std::string& name) { return beforeFirstUnderscore(name); }
// Two members match exactly when their keys are equal: "obj1_1" and
// "obj1_2" do, "obj1_1" and "obj10_1" do not.
bool samePair(const std::string& a, const std::string& b);
// How many pairs the members make: keys held by two members or more.
int pairsAmong(const std::vector<rt::MovieClipPtr>& members);

// The hand pointed at the partner of `tapped`, when the stage child
// "handTutorial" exists: every child of the board other than `tapped` whose
// name contains tapped's key moves `_endPt` onto its position, so `_endPt`
// ends on the last of them; then `hand_exp` goes to `_endPt`'s stage
// position. The key is matched anywhere in a name, so with keys "obj" + a
// number the key of pair 1 also finds pair 10 (boards hold at most 9 pairs).
void pointHandAtPartner(rt::Stage& stage, const rt::Container& board, const rt::DisplayObject& tapped,
                        const rt::MovieClipPtr& handClip);

// The members of a P-form board: every child whose name contains "obj",
// in child order, trading their places by the position shuffle
// (shufflePos); returned in the shuffled order.
std::vector<rt::MovieClipPtr> shuffledMembers(const rt::Container& board, rt::RandomSource& random);

// A found pair shrinks away: every tween of both members is stopped and both
// go to a scale of 0 over 1 s with an elastic ease-in-out; `done` runs when
// the second member's tween completes.
void shrinkPair(GameScope& scope, const rt::MovieClipPtr& first, const rt::MovieClipPtr& second,
                std::function<void()> done);

// The wrong display: the member shows its wrong look (frame 3), which holds
// a clip `_inner`; `done` runs once, when `_inner` reaches its last frame
// (a one-shot hook there). So that a board is never locked for good,
// `done` also runs at the next display frame when `_inner` is missing or is
// not a movie clip, when it already shows its last frame as the wait begins
// (a hook on the frame already shown would never run), and when it stops
// short of its last frame. Cancel() ends the wait without running `done`.
class InnerEnd {
public:
    // Lives within its scope's lifetime (declared after the scope).
    explicit InnerEnd(GameScope& scope) : scope_(scope) {}
    ~InnerEnd() { cancel(); }
    InnerEnd(const InnerEnd&) = delete;
    InnerEnd& operator=(const InnerEnd&) = delete;

    // Starts waiting on `member`'s `_inner` (a wait already running is cancelled).
    void wait(const rt::MovieClipPtr& member, std::function<void()> done);
    void cancel();
    bool waiting() const { return hook_ != 0 || watcher_ != 0; }

private:
    GameScope& scope_;
    Handle hook_ = 0, watcher_ = 0;
    std::function<void()> done_;
    void finish();
};

// The members of a board of pairs whose attempts end on the board itself
// (the P forms): which members have been found, and the two ends of an
// attempt. From the second tap of an attempt no member takes taps until the
// attempt has ended; a found member never takes taps again (at scale 0 it
// would still hold a point of the board).
class PairBoard {
public:
    // Lives within its scope's lifetime (declared after the scope, the tap
    // handlers and the star pair).
    PairBoard(GameScope& scope, TapHandlers& taps, StarPair& stars) : taps_(taps), stars_(stars), inner_(scope), scope_(scope) {}

    void setMembers(std::vector<rt::MovieClipPtr> members) { members_ = std::move(members); }
    const std::vector<rt::MovieClipPtr>& members() const { return members_; }
    bool found(const rt::DisplayObject& m) const { return found_.count(&m) > 0; }
    int pairsFound() const { return int(found_.size() / 2); }

    // Every member not found takes taps again.
    void enableUnfound();
    // A right pair `<key>_1` and `<key>_2` of the board: no member takes
    // taps, both are found, they shrink away (shrinkPair) while `starAnim1`
    // and `starAnim2` play on their registration points; afterShrink runs
    // when the shrink of `<key>_2` ends.
    void rightPair(const rt::Container& board, const std::string& key, std::function<void()> afterShrink);
    // A wrong pair: no member takes taps and both show their wrong look
    // (frame 3); when the first one's `_inner` ends (InnerEnd), every member
    // not found takes taps again and afterWrong runs.
    void wrongPair(const rt::MovieClipPtr& first, const rt::MovieClipPtr& second, std::function<void()> afterWrong);

private:
    TapHandlers& taps_;
    StarPair& stars_;
    InnerEnd inner_;
    GameScope& scope_;
    std::vector<rt::MovieClipPtr> members_;
    std::set<const rt::DisplayObject*> found_;
};

}  // namespace kit
