/*
 * Steps a board through its frame pool, pops clips up with tweens and hides a child named in a
 * frame label. A won round has to be reported before the next one starts, or its frame stays in
 * the pool and can be drawn again.
 */
#include "kit/rounds.h"

#include <memory>

namespace kit {

bool FrameRounds::next(rt::MovieClip& board, rt::RandomSource& random) {
    ++round_;
    if (round_ > frames_ || pool_.empty()) return false;
    pool_.startRound(board, random);
    return true;
}

rt::TweenPtr growIn(GameScope& scope, const rt::DisplayPtr& clip, double ms, std::function<void()> done) {
    if (!clip) return nullptr;
    rt::TweenProps from, to;
    from.scaleX = 0;
    from.scaleY = 0;
    // The present scale becomes the end scale, so a clip caught halfway through a growth would
    // stop at that partial size.
    to.scaleX = clip->scaleX();
    to.scaleY = clip->scaleY();
    return scope.tweenFromTo(clip, ms, from, to, rt::Ease::QuadOut, std::move(done));
}

void growAll(GameScope& scope, const std::vector<rt::MovieClipPtr>& clips, double ms, std::function<void()> done) {
    if (clips.empty()) {
        if (done) done();
        return;
    }
    auto left = std::make_shared<size_t>(clips.size());
    // The growths share one counter and one copy of done, whichever of them ends last.
    auto fn = std::make_shared<std::function<void()>>(std::move(done));
    for (auto& c : clips)
        growIn(scope, c, ms, [left, fn] {
            if (--*left == 0 && *fn) (*fn)();
        });
}

std::string hideLabelName(const std::string& label) {
    if (label.find("visible") == std::string::npos) return "";
    size_t a = label.find('_');
    if (a == std::string::npos) return "";
    size_t b = label.find('_', a + 1);
    if (b == std::string::npos) return "";
    // In "visible_sun_1" the underscores are at 7 and 11, so this takes 3 characters from 8.
    return label.substr(a + 1, b - a - 1);
}

void applyHideLabel(const rt::MovieClip& clip, rt::Container& board) {
    std::string name = hideLabelName(clip.currentFrameLabel());
    if (name.empty()) return;
    if (auto c = board.getChildByName(name)) c->setVisible(false);
}

}  // namespace kit
