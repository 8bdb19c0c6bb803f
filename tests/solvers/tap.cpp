// Solvers of the tap games: odd one out (both forms), counting, spot the
// difference, the two finding games, hidden objects, tap to play and its
// moving form, tap to progress, matching pairs (both forms), memory cards,
// whack-a-mole and balloon pop. Each taps what its board asks for where the
// finger really reaches it (the tutorial hand, a focus pointer or another
// clip may lie over part of it).
#include <algorithm>
#include <set>
#include <string>

#include "tests/solvers/solver.h"

namespace {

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
        if (!b.tapReached(*right)) return;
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
        if (!b.tapReached(*right)) return;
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
        if (!b.tapReached(*answer, true)) return;
        b.tick(2);
    }
}

ACT_SOLVER(spotTheDifference) {
    int found = 0;
    for (int i = 0; i < b.mainAct()->numChildren() && found < rounds(b); ++i) {
        auto opt = b.child("opt" + std::to_string(i));
        if (!opt || !b.child("ans" + std::to_string(i))) continue;
        if (!b.tapReached(*opt)) return;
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
            if (!b.tapReached(*obj)) return;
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
        if (!b.tapReached(*target)) return;
        ++found;
        b.tick(2);
    }
}

// ---- tapping to play, pairs, moles and balloons

namespace {

rt::MovieClipPtr clipOf(solve::Board& b, const std::string& name) { return b.childAs<rt::MovieClip>(name); }

bool hasText(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The pair keys of the members, in child order of their first member.
std::vector<std::string> pairKeys(solve::Board& b, bool skipBottom) {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    const auto& kids = b.mainAct()->children();
    for (size_t i = skipBottom ? 1 : 0; i < kids.size(); ++i) {
        const std::string& n = kids[i]->name();
        if (!hasText(n, "obj") || n.find('_') == std::string::npos) continue;
        std::string key = n.substr(0, n.find('_'));
        if (seen.insert(key).second) keys.push_back(key);
    }
    return keys;
}

// Both members of every pair, one pair after the other; `settle` ms after each pair.
void tapEveryPair(solve::Board& b, bool skipBottom, double settle) {
    for (const auto& key : pairKeys(b, skipBottom)) {
        auto one = clipOf(b, key + "_1"), two = clipOf(b, key + "_2");
        if (!one || !two) {
            b.fail("no " + key + "_1 or " + key + "_2");
            return;
        }
        if (!b.tapReached(*one)) return;
        b.tick(2);
        if (!b.tapReached(*two)) return;
        b.wait(settle);
        b.tick();
    }
}

}  // namespace

ACT_SOLVER(TapToPlay_Act) {
    auto src = clipOf(b, "src");
    int left = static_cast<int>(b.activityNum());
    for (auto& c : b.mainAct()->children()) {
        if (left == 0) break;
        auto obj = std::dynamic_pointer_cast<rt::MovieClip>(c);
        if (!obj || !hasText(obj->name(), "obj") || hasText(obj->name(), "objwrong")) continue;
        // In source mode the source shows again when the object before has finished.
        if (src && !b.until([&] { return src->visible(); }, 24 * 30)) {
            b.fail("src never came back");
            return;
        }
        if (!b.tapReached(*obj)) return;
        --left;
        b.until([&] { return !obj->isPlaying() || !obj->visible(); }, 24 * 30);
        b.tick();
    }
    if (left > 0) b.fail("fewer objects than ActivityNum");
}

ACT_SOLVER(TapMovingObjects_Act) {
    auto src = clipOf(b, "src");
    for (int k = 1; k <= static_cast<int>(b.activityNum()); ++k) {
        const std::string name = "obj" + std::to_string(k);
        auto wrapper = clipOf(b, name + "_INNER");
        auto reaction = wrapper ? wrapper->childAs<rt::MovieClip>(name + "_TAP") : nullptr;
        if (!reaction) {
            b.fail("no " + name + "_INNER." + name + "_TAP");
            return;
        }
        if (src && k > 1 && !b.until([&] { return src->visible(); }, 24 * 30)) {
            b.fail("src never came back");
            return;
        }
        if (!b.tapReached(*reaction)) return;
        b.until([&] { return reaction->currentFrame() == reaction->totalFrames(); }, 24 * 30);
        b.tick();
    }
}

ACT_SOLVER(TapToProgress_Act) {
    for (int k = 1; k <= static_cast<int>(b.activityNum()); ++k) {
        auto obj = clipOf(b, "obj" + std::to_string(k));
        if (!obj) {
            b.fail("no obj" + std::to_string(k));
            return;
        }
        for (int taps = 0; obj->currentFrame() != obj->totalFrames(); ++taps) {
            if (taps > 200) {
                b.fail("obj" + std::to_string(k) + " never reached its last frame");
                return;
            }
            if (obj->isPlaying()) {
                b.tick();
                continue;
            }
            if (!b.tapReached(*obj)) return;
            b.tick();
        }
        b.tick(2);
    }
}

ACT_SOLVER(MatchObjects_Act) { tapEveryPair(b, true, 100); }
ACT_SOLVER(MatchObjects_ActP) { tapEveryPair(b, false, 1100); }

ACT_SOLVER(MatchCards_ActP) {
    // The preview (2 s) and the flip (0.5 s) take no taps.
    b.wait(2600);
    b.tick();
    tapEveryPair(b, false, 1100);
}

ACT_SOLVER(WhackAMole_Act) {
    const int n = static_cast<int>(b.activityNum());
    std::vector<rt::MovieClipPtr> moles;
    for (int k = 1; k <= n; ++k)
        if (auto m = clipOf(b, "mole" + std::to_string(k))) moles.push_back(m);
    if (int(moles.size()) != n) {
        b.fail("fewer moles than ActivityNum");
        return;
    }
    for (int turns = 0; turns < 24 * 60; ++turns) {
        rt::MovieClipPtr up;
        int left = 0;
        for (auto& m : moles) {
            if (!m->visible()) continue;
            ++left;
            // The mole popping: playing and past its first frame.
            if (m->isPlaying() && m->currentFrame() > 2) up = m;
        }
        if (left == 0) return;
        if (up) {
            if (!b.tapReached(*up)) return;
        }
        b.tick();
    }
    b.fail("the moles were not all hit");
}

ACT_SOLVER(Ballon_Pop_Act) {
    std::vector<rt::MovieClipPtr> balloons;
    for (auto& c : b.mainAct()->children())
        if (c->name().rfind("bub", 0) == 0)
            if (auto m = std::dynamic_pointer_cast<rt::MovieClip>(c)) balloons.push_back(m);
    // Every balloon has risen: the last starts 100 ms x n after the set-up and rises 1.5 s.
    b.wait(100.0 * double(balloons.size()) + 1700);
    b.tick();
    for (auto& bal : balloons) {
        if (!b.tapReached(*bal)) return;
        b.tick(2);
    }
}
