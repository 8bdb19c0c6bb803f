// Solvers of the first tap games: odd one out (both forms), counting, spot
// the difference, the two finding games and hidden objects. Each taps what
// its board asks for, on a point of the clip that the finger really reaches
// (the hand, a focus pointer or another clip may lie over part of it).
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/solvers/solver.h"

namespace {

// Whether `o` is `clip` or lies inside it.
bool within(const rt::DisplayObject* o, const rt::DisplayObject& clip) {
    for (; o; o = o->parent())
        if (o == &clip) return true;
    return false;
}

// A stage point inside the clip's box where a tap lands on the clip (on the
// clip itself when `exact`, else on it or inside it); nullopt when none.
std::optional<rt::Point> pointOn(solve::Board& b, const rt::DisplayObject& clip, bool exact = false) {
    rt::Rect box = clip.getBounds(nullptr);
    const int n = 9;
    // From the middle outwards, so the tap lands where a child would aim.
    for (int ring = 0; ring <= n / 2; ++ring)
        for (int i = -ring; i <= ring; ++i)
            for (int j = -ring; j <= ring; ++j) {
                if (std::max(std::abs(i), std::abs(j)) != ring) continue;
                rt::Point p{box.x + box.width * (0.5 + double(i) / n), box.y + box.height * (0.5 + double(j) / n)};
                rt::DisplayObject* hit = b.runtime().hitTarget(p.x, p.y);
                if (exact ? hit == &clip : within(hit, clip)) return p;
            }
    return std::nullopt;
}

bool tapOn(solve::Board& b, const rt::DisplayObject& clip, bool exact = false) {
    auto p = pointOn(b, clip, exact);
    if (!p) return b.fail("no point of " + clip.name() + " takes a tap");
    b.tap(*p);
    return true;
}

// The first visible clip of the container whose name holds the text.
rt::MovieClipPtr visibleWith(const rt::Container& c, const std::string& text) {
    for (auto& ch : c.children())
        if (ch->isMovieClip() && ch->visible() && ch->name().find(text) != std::string::npos)
            return std::static_pointer_cast<rt::MovieClip>(ch);
    return nullptr;
}

int rounds(const solve::Board& b) { return std::max(1, static_cast<int>(b.activityNum() + 0.999)); }

}  // namespace

ACT_SOLVER(OddOneOut_Act) {
    for (int k = 0; k < rounds(b) && !b.won(); ++k) {
        auto set = visibleWith(*b.mainAct(), "set");
        auto right = set ? set->getChildByName("right") : nullptr;
        if (!right) {
            b.fail("no set with a right object on show");
            return;
        }
        if (!tapOn(b, *right)) return;
        b.tick(2);
    }
}

ACT_SOLVER(BG_OddOneOut_ActP) {
    for (int k = 0; k < rounds(b) && !b.won(); ++k) {
        b.wait(1100);   // the objects fade in before they take taps
        auto set = visibleWith(*b.mainAct(), "set_" + std::to_string(b.mainAct()->currentFrame()));
        auto right = set ? set->getChildByName("right") : nullptr;
        if (!right) {
            b.fail("frame " + std::to_string(b.mainAct()->currentFrame()) + " shows no set with a right object");
            return;
        }
        if (!tapOn(b, *right)) return;
        b.wait(1000);
    }
}

ACT_SOLVER(CountObjects_Act) {
    for (int k = 0; k < rounds(b) && !b.won(); ++k) {
        auto board = visibleWith(*b.mainAct(), "set");
        auto display = visibleWith(*b.mainAct(), "display");
        if (!board || !display) {
            b.fail("no board or display on show");
            return;
        }
        const std::string& name = display->name();
        auto answer = board->getChildByName("obj_" + name.substr(name.find('_') + 1));
        if (!answer) {
            b.fail(board->name() + " has no answer for " + name);
            return;
        }
        // The number is read from the clip hit: tap the answer itself, not a clip inside it.
        if (!tapOn(b, *answer, true)) return;
        b.tick(2);
    }
}

ACT_SOLVER(spotTheDifference) {
    int found = 0;
    for (int i = 0; i < b.mainAct()->numChildren() && found < rounds(b); ++i) {
        auto opt = b.child("opt" + std::to_string(i));
        if (!opt || !b.child("ans" + std::to_string(i))) continue;
        if (!tapOn(b, *opt)) return;
        ++found;
        b.tick(3);
    }
    if (found < rounds(b)) b.fail("fewer pairs than ActivityNum");
}

namespace {

// Taps the object objScreen asks for, ActivityNum times; a find shows as
// `carrier` stepping on, and a tap the board did not take yet is tried again.
// `settleMs` lets the board move on before the next object is read.
void findAsked(solve::Board& b, double settleMs) {
    auto screen = b.childAs<rt::MovieClip>("objScreen");
    auto carrier = b.childAs<rt::MovieClip>("carrier");
    if (!screen || !carrier) {
        b.fail("no objScreen or carrier");
        return;
    }
    for (int k = 0; k < rounds(b) && !b.won(); ++k) {
        // The popup announces the object first; the asked one may wait for the star.
        b.until([&] { return screen->visible(); }, 24 * 10);
        const int before = carrier->currentFrame();
        auto obj = b.child("obj" + std::to_string(screen->currentFrame()));
        if (!obj) {
            b.fail("no obj" + std::to_string(screen->currentFrame()));
            return;
        }
        for (int tries = 0; tries < 20 && carrier->currentFrame() == before; ++tries) {
            if (!tapOn(b, *obj)) return;
            if (carrier->currentFrame() == before) b.wait(200);
        }
        if (carrier->currentFrame() == before) {
            b.fail("obj" + std::to_string(screen->currentFrame()) + " was never taken as found");
            return;
        }
        b.wait(settleMs);
    }
}

}  // namespace

ACT_SOLVER(FindGivenObject_Act) { findAsked(b, 600); }
ACT_SOLVER(FindObjToPlay_Act) { findAsked(b, 200); }

ACT_SOLVER(HiddenObjectK) {
    int found = 0;
    for (auto& ch : b.mainAct()->children()) {
        if (found >= rounds(b)) break;
        if (ch->name().rfind("option", 0) != 0 || !ch->isMovieClip()) continue;
        const std::string label = static_cast<rt::MovieClip&>(*ch).currentFrameLabel();
        if (label.empty()) continue;
        auto target = b.child("Target_" + label);
        if (!target) {
            b.fail(ch->name() + " lists " + label + ", which has no target");
            return;
        }
        if (!tapOn(b, *target)) return;
        ++found;
        b.tick(2);
    }
}
