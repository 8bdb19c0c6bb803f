// Solvers of the second wave of tap games: tap to play and its moving form,
// tap to progress, matching pairs (both forms), memory cards, whack-a-mole
// and balloon pop. Each taps a clip where the finger really reaches it (not
// where the tutorial hand covers it).
#include <map>
#include <set>

#include "tests/solvers/solver.h"

namespace {

bool inside(const rt::DisplayObject& o, const rt::DisplayObject* hit) {
    for (const rt::DisplayObject* p = hit; p; p = p->parent())
        if (p == &o) return true;
    return false;
}

// Taps a point of the clip's box where the topmost touchable object is the
// clip or something inside it; false when no such point is found.
bool tapOn(solve::Board& b, const rt::DisplayObject& o) {
    rt::Rect r = o.getBounds(nullptr);
    const rt::Point c = solve::Board::centreOf(o);
    if (inside(o, b.runtime().hitTarget(c.x, c.y))) {
        b.tap(c);
        return true;
    }
    const int n = 9;
    for (int i = 1; i < n; ++i)
        for (int j = 1; j < n; ++j) {
            rt::Point p{r.x + r.width * i / n, r.y + r.height * j / n};
            if (inside(o, b.runtime().hitTarget(p.x, p.y))) {
                b.tap(p);
                return true;
            }
        }
    return b.fail("no touchable point on " + o.name());
}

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
        if (!tapOn(b, *one)) return;
        b.tick(2);
        if (!tapOn(b, *two)) return;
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
        if (!tapOn(b, *obj)) return;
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
        if (!tapOn(b, *reaction)) return;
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
            if (!tapOn(b, *obj)) return;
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
            if (!tapOn(b, *up)) return;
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
        if (!tapOn(b, *bal)) return;
        b.tick(2);
    }
}
