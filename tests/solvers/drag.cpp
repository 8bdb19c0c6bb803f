// Solvers of the drag games: pieces dragged onto their targets or into
// their slots, collecting into numbered containers, slots and one target,
// dressing up page by page, feeding a character and sliding slides into
// order.
#include <algorithm>
#include <cmath>

#include "tests/solvers/solver.h"

namespace {

// Every piece o1..oN onto its own target, in number order (so ordered boards
// are won too), waiting `settleTicks` ticks before each drag so animated
// pieces come to rest.
void dragEveryPiece(solve::Board& b, const std::string& suffix, int settleTicks) {
    for (int k = 1; k <= static_cast<int>(b.activityNum()); ++k) {
        const std::string piece = "o" + std::to_string(k);
        auto from = b.child(piece);
        auto to = b.child(piece + suffix);
        if (!from || !to) {
            b.fail("no " + piece + " or " + piece + suffix);
            return;
        }
        b.tick(settleTicks);
        b.dragOnto(*from, *to);
        b.tick(2);
    }
}

std::string str(int k) { return std::to_string(k); }
bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The movie clips of a container whose name passes the test, bottom up,
// from index `from`.
std::vector<rt::MovieClipPtr> clipsOf(const rt::Container& c, const std::function<bool(const std::string&)>& test,
                                      int from = 0) {
    std::vector<rt::MovieClipPtr> out;
    for (int i = from; i < c.numChildren(); ++i) {
        auto ch = c.getChildAt(i);
        if (ch->isMovieClip() && test(ch->name())) out.push_back(std::static_pointer_cast<rt::MovieClip>(ch));
    }
    return out;
}

// Every object "container<i>t<k>" into container i.
void intoContainers(solve::Board& b) {
    b.tick(40);   // animated objects come to rest
    for (int i = 1; i <= int(b.activityNum()); ++i) {
        auto c = b.child("container" + str(i));
        if (!c) {
            b.fail("no container" + str(i));
            return;
        }
        for (auto& obj : clipsOf(*b.mainAct(), [&](const std::string& n) { return has(n, "container" + str(i) + "t"); })) {
            b.dragOnto(*obj, *c);
            b.tick(2);
        }
    }
}

bool isGood(const std::string& name, const char* decoy) { return has(name, "obj") && !has(name, decoy); }

}  // namespace

ACT_SOLVER(DragDrop_Act) { dragEveryPiece(b, "Target", 20); }
ACT_SOLVER(Puzzle_Act) { dragEveryPiece(b, "target", 20); }
ACT_SOLVER(Ascending_Descending_Act) { dragEveryPiece(b, "target", 20); }

ACT_SOLVER(DragDrop_ActP) { dragEveryPiece(b, "Target", 0); }
ACT_SOLVER(Sequences_Act) { dragEveryPiece(b, "Target", 0); }
ACT_SOLVER(CollectObjects_Act) { intoContainers(b); }
ACT_SOLVER(CollectObjects_Act_New) { intoContainers(b); }

// One good object into each slot container_1..N, in number order.
ACT_SOLVER(OneToOne_Act) {
    auto good = clipsOf(*b.mainAct(), [](const std::string& n) { return isGood(n, "objwrong"); }, 1);
    const int n = int(b.activityNum());
    if (int(good.size()) < n) {
        b.fail("fewer good objects than slots");
        return;
    }
    for (int k = 1; k <= n; ++k) {
        auto slot = b.child("container_" + str(k));
        if (!slot) {
            b.fail("no container_" + str(k));
            return;
        }
        b.dragOnto(*good[size_t(k - 1)], *slot);
        b.tick(2);
    }
}

// Every good item into `container`.
ACT_SOLVER(CollectAllObjectsInOne_Act) {
    auto container = b.child("container");
    if (!container) {
        b.fail("no container");
        return;
    }
    auto good = clipsOf(*b.mainAct(), [](const std::string& n) { return isGood(n, "wrong"); }, 1);
    for (size_t k = 0; k < good.size() && int(k) < int(b.activityNum()); ++k) {
        b.dragOnto(*good[k], *container);
        b.tick(4);
    }
}

// Page by page, every item of the page shown onto the figure.
ACT_SOLVER(Dressup_Act) {
    auto container = b.child("container");
    if (!container) {
        b.fail("no container");
        return;
    }
    for (auto& page : clipsOf(*b.mainAct(), [](const std::string& n) { return has(n, "set_"); })) {
        if (!page->visible()) {
            b.fail(page->name() + " never shows");
            return;
        }
        for (auto& item : clipsOf(*page, [](const std::string& n) { return has(n, "obj"); })) {
            b.dragOnto(*item, *container);
            b.tick(4);
        }
    }
}

// The food the character asks for (box mode: the one `box` shows once it is
// up), or any good food once the character stands still.
ACT_SOLVER(FeedAnim_Act) {
    auto target = b.childAs<rt::MovieClip>("_target");
    if (!target) {
        b.fail("no _target");
        return;
    }
    auto box = b.childAs<rt::MovieClip>("box");
    auto good = clipsOf(*b.mainAct(), [](const std::string& n) { return isGood(n, "objwrong"); });
    for (int fed = 0; fed < int(b.activityNum()); ++fed) {
        rt::MovieClipPtr food;
        if (box) {
            if (!b.until([&] { return box->visible(); }, 24 * 20)) {
                b.fail("box never shows the food asked for");
                return;
            }
            for (auto& f : good)
                if (f->visible() && has(f->name(), str(box->currentFrame()))) food = f;
        } else {
            if (!b.until([&] { return !target->isPlaying(); }, 24 * 20)) {
                b.fail("_target never stops eating");
                return;
            }
            for (auto& f : good)
                if (f->visible()) {
                    food = f;
                    break;
                }
        }
        if (!food) {
            b.fail("no food left for round " + str(fed + 1));
            return;
        }
        b.dragOnto(*food, *target);
        b.tick(2);
    }
}

// Slide k, for k = 1..N, dragged along the rail onto place k in steps of a
// quarter slide, the others stepping aside; then released.
ACT_SOLVER(Arrange_Act) {
    const int n = int(b.activityNum());
    for (int k = 1; k <= n; ++k) {
        auto slide = b.child("slide_" + str(k)), place = b.child("target_" + str(k));
        if (!slide || !place) {
            b.fail("no slide_" + str(k) + " or target_" + str(k));
            return;
        }
        const rt::Point from = solve::Board::centreOf(*slide);
        const rt::Point s = slide->parent()->localToGlobal({slide->x(), slide->y()});
        const rt::Point t = place->parent()->localToGlobal({place->x(), place->y()});
        const double dx = t.x - s.x;
        const double step = std::max(1.0, slide->getBounds(nullptr).width / 4);
        const int steps = std::max(1, int(std::ceil(std::abs(dx) / step)));
        b.press(from);
        for (int i = 1; i <= steps; ++i) b.move({from.x + dx * i / steps, from.y});
        b.release({from.x + dx, from.y});
    }
}
