// Board contracts of the drag games.
#include <algorithm>
#include <set>

#include "tests/contracts/contract.h"

using contract::has;
using contract::str;
using contract::markers;

namespace {

bool plainPiece(const std::string& n) { return n != "logo" && (n.size() == 2 || (n.size() >= 2 && n[1] == 'o')); }
bool animatedPiece(const std::string& n) {
    return !n.empty() && n[0] == 'o' && n.find("target") == std::string::npos && n != "other";
}

// Exactly the pieces o1..oN pass the game's piece test, each with one
// target; the hand markers are there from frame 1; a label sound sits on
// the frame the game reads it from and exists.
void dragBoard(const contract::Board& b, const std::string& suffix, bool (*isPiece)(const std::string&),
               bool heldFrame) {
    const int n = b.activityNum;
    EXPECT_LE(n, 9) << "numbered pieces of one kind stop at 9";
    for (const char* m : {"_startPt", "_endPt"}) {
        const rt::Placement* p = b.child(m);
        ASSERT_TRUE(p) << "mainAct lacks " << m;
        EXPECT_EQ(p->from, 1) << m;
    }
    std::set<std::string> expected, found;
    for (int k = 1; k <= n; ++k) expected.insert("o" + std::to_string(k));
    for (auto* p : b.childrenWhere(isPiece)) found.insert(p->name);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(b.childrenWhere([](const std::string& s) {
                   return s.find("target") != std::string::npos || s.find("Target") != std::string::npos;
               }).size(),
              size_t(n));

    for (int k = 1; k <= n; ++k) {
        const std::string name = "o" + std::to_string(k);
        const rt::SymbolDef* piece = b.childSym(name);
        const rt::SymbolDef* target = b.childSym(name + suffix);
        ASSERT_TRUE(piece) << "mainAct lacks " << name;
        ASSERT_TRUE(target) << "mainAct lacks " << name + suffix;
        EXPECT_GE(piece->totalFrames, 2) << name;
        if (b.className == "Puzzle_Act") {
            EXPECT_GE(target->totalFrames, 2) << "filled look of " << name;
        }
        if (b.className == "Ascending_Descending_Act") {
            // Played and held on the next-to-last frame, which must not be frame 1.
            EXPECT_GE(piece->totalFrames, 3) << name;
            EXPECT_GE(target->totalFrames, 3) << name + suffix;
        }
        std::string label;
        if (int fr = contract::labelFrame(*piece, "PS_", &label)) {
            int read = heldFrame ? 2 : piece->totalFrames - 1;
            EXPECT_EQ(fr, read) << label << " on " << name;
            EXPECT_TRUE(b.isMp3("CommonSounds/" + label.substr(3) + ".mp3")) << label;
        }
    }
    if (const rt::SymbolDef* real = b.childSym("real")) {
        EXPECT_GT(real->totalFrames, 1) << "real";
    }
}

}  // namespace

ACT_CONTRACT(DragDrop_Act) { dragBoard(b, "Target", plainPiece, true); }
ACT_CONTRACT(Puzzle_Act) { dragBoard(b, "target", plainPiece, true); }
ACT_CONTRACT(Ascending_Descending_Act) { dragBoard(b, "target", animatedPiece, false); }

namespace {

// The frames of a symbol that carry exactly this label.
std::vector<int> framesOf(const rt::SymbolDef& s, const std::string& label) {
    std::vector<int> out;
    for (const auto& l : s.labels)
        if (l.name == label) out.push_back(l.frame);
    return out;
}

// A label sound on the frame the game reads it from, naming a sound that exists.
void labelSound(const contract::Board& b, const std::string& piece, const rt::SymbolDef& s, int readFrame,
                bool withExtension) {
    std::string label;
    int frame = contract::labelFrame(s, "PS_", &label);
    if (!frame) return;
    EXPECT_EQ(frame, readFrame) << label << " on " << piece;
    const std::string path = "CommonSounds/" + label.substr(3) + (withExtension ? ".mp3" : "");
    EXPECT_TRUE(b.isMp3(path)) << label << " on " << piece << " names " << path;
}

// Pieces o1..oN (exactly those pass the piece rule), each with a slot of two
// looks (frame 1 filled, frame 2 empty); a label sound on frame 1.
void shuffledSlots(const contract::Board& b) {
    const int n = b.activityNum;
    EXPECT_LE(n, 9) << "numbered pieces of one kind stop at 9";
    markers(b, {"_startPt", "_endPt"});
    std::set<std::string> expected, found;
    for (int k = 1; k <= n; ++k) expected.insert("o" + str(k));
    for (auto* p : b.childrenWhere([](const std::string& s) {
             return s != "logo" && (s.size() == 2 || (s.size() >= 2 && s[1] == 'o'));
         }))
        found.insert(p->name);
    EXPECT_EQ(found, expected) << "children the piece rule takes";
    for (int k = 1; k <= n; ++k) {
        const std::string name = "o" + str(k);
        const rt::SymbolDef* piece = b.childSym(name);
        const rt::SymbolDef* slot = b.childSym(name + "Target");
        ASSERT_TRUE(piece) << "mainAct lacks " << name;
        ASSERT_TRUE(slot) << "mainAct lacks " << name << "Target";
        EXPECT_GE(slot->totalFrames, 2) << "the empty look (frame 2) of " << name << "Target";
        labelSound(b, name, *piece, 1, true);
    }
}

// Objects "container<i>t<k>" for every container i; fill-up containers with
// one frame more than their objects, or (reveal mode) a copy of each object.
void numberedContainers(const contract::Board& b, bool animated) {
    const int n = b.activityNum;
    EXPECT_LE(n, 9) << "containers are matched as text: at most 9";
    const bool reveal = b.child("logo") != nullptr;
    for (int i = 1; i <= n; ++i) {
        const std::string cname = "container" + str(i);
        const rt::SymbolDef* c = b.childSym(cname);
        ASSERT_TRUE(c) << "mainAct lacks " << cname;
        auto objects = b.childrenWhere([&](const std::string& s) { return has(s, cname + "t"); });
        EXPECT_FALSE(objects.empty()) << "no object belongs to " << cname;
        if (reveal) {
            for (auto* o : objects) EXPECT_TRUE(b.child(o->name, c)) << cname << " lacks the copy " << o->name;
        } else {
            EXPECT_EQ(c->totalFrames, int(objects.size()) + 1) << cname << " fills up one frame per object";
        }
        for (auto* o : objects) {
            const rt::SymbolDef& s = *o->symbol;
            // Animated objects rest on their next-to-last frame; the others show frame 2 while held.
            EXPECT_GE(s.totalFrames, animated ? 3 : 2) << o->name;
            labelSound(b, o->name, s, animated ? s.totalFrames - 1 : 2, false);
        }
    }
}

}  // namespace

ACT_CONTRACT(DragDrop_ActP) { shuffledSlots(b); }

ACT_CONTRACT(Sequences_Act) {
    shuffledSlots(b);
    const rt::SymbolDef* c = b.childSym("char");
    ASSERT_TRUE(c) << "mainAct lacks char";
    EXPECT_GT(c->totalFrames, 1) << "char plays the closing scene";
    EXPECT_TRUE(contract::hasLabel(*c, "PlaySound")) << "char has no frame labelled PlaySound";
    EXPECT_TRUE(b.isMp3("CommonSounds/moving sound.mp3"));
}

ACT_CONTRACT(CollectObjects_Act) { numberedContainers(b, false); }
ACT_CONTRACT(CollectObjects_Act_New) { numberedContainers(b, true); }

// Whether frame 2 of a slot draws something of its own: a child placed on
// frame 2 but not on frame 1. A slot whose frame 2 only keeps frame 1's
// children (a nested clip still on its own empty frame, say) shows nothing
// of the piece put in it.
namespace {
bool showsOwnSecondLook(const rt::SymbolDef& slot) {
    for (const auto& p : slot.children)
        if (contract::onFrame(p, 2) && !contract::onFrame(p, 1)) return true;
    return false;
}
}  // namespace

// Slots container_1..N of two looks, at least N good objects above the bottom child.
ACT_CONTRACT(OneToOne_Act) {
    const int n = b.activityNum;
    for (int k = 1; k <= n; ++k) {
        const rt::SymbolDef* slot = b.childSym("container_" + str(k));
        ASSERT_TRUE(slot) << "mainAct lacks container_" << k;
        EXPECT_GE(slot->totalFrames, 2) << "the filled look (frame 2) of container_" << k;
        EXPECT_TRUE(showsOwnSecondLook(*slot))
            << "frame 2 of container_" << k << " draws nothing of its own: the placed object would vanish";
    }
    ASSERT_FALSE(b.mainAct->children.empty());
    int good = 0;
    for (size_t i = 1; i < b.mainAct->children.size(); ++i) {
        const auto& p = b.mainAct->children[i];
        if (!has(p.name, "obj")) continue;
        EXPECT_GE(p.symbol->totalFrames, 2) << "the held look of " << p.name;
        good += !has(p.name, "objwrong");
    }
    EXPECT_GE(good, n) << "good objects for the slots";
}

// `container` with a copy of every good item; no item's name inside another's.
ACT_CONTRACT(CollectAllObjectsInOne_Act) {
    const rt::SymbolDef* c = b.childSym("container");
    ASSERT_TRUE(c) << "mainAct lacks container";
    markers(b, {"_endPt"});
    std::vector<std::string> items;
    for (size_t i = 1; i < b.mainAct->children.size(); ++i) {
        const auto& p = b.mainAct->children[i];
        if (!has(p.name, "obj")) continue;
        EXPECT_GE(p.symbol->totalFrames, 2) << "the held look of " << p.name;
        labelSound(b, p.name, *p.symbol, 2, true);
        if (!has(p.name, "wrong")) items.push_back(p.name);
    }
    EXPECT_GE(int(items.size()), b.activityNum) << "good items";
    for (const auto& item : items) {
        bool copy = false;
        for (size_t i = 1; i < c->children.size(); ++i)
            copy = copy || (has(c->children[i].name, "Copy") && has(c->children[i].name, item));
        EXPECT_TRUE(copy) << "container has no copy of " << item;
        for (const auto& other : items)
            EXPECT_TRUE(other == item || !has(other, item)) << item << " is part of " << other;
    }
    if (const rt::SymbolDef* progress = b.childSym("CollectPlay", c)) {
        EXPECT_GE(progress->totalFrames, b.activityNum + 1) << "CollectPlay moves a frame per item";
    }
}

// The figure, the panel and its mark, pages that hold only items, every item
// with a copy on the figure, and as many items as the row counts.
ACT_CONTRACT(Dressup_Act) {
    const rt::SymbolDef* c = b.childSym("container");
    ASSERT_TRUE(c) << "mainAct lacks container";
    markers(b, {"back_panel", "rightMark"});
    auto pages = b.childrenWhere([](const std::string& s) { return has(s, "set_"); });
    ASSERT_FALSE(pages.empty()) << "mainAct has no page set_...";
    int items = 0;
    for (auto* page : pages)
        for (const auto& p : page->symbol->children) {
            EXPECT_TRUE(has(p.name, "obj")) << page->name << " holds " << (p.name.empty() ? "an unnamed child" : p.name);
            ++items;
            bool copy = false;
            for (size_t i = 1; i < c->children.size(); ++i)
                copy = copy || (has(c->children[i].name, "Copy") && has(c->children[i].name, p.name));
            EXPECT_TRUE(copy) << "container has no copy of " << p.name;
        }
    EXPECT_EQ(items, b.activityNum) << "items on all pages";
}

// `_target` and the timeline its mode needs.
ACT_CONTRACT(FeedAnim_Act) {
    const rt::SymbolDef* t = b.childSym("_target");
    ASSERT_TRUE(t) << "mainAct lacks _target";
    const int n = b.activityNum;
    std::vector<std::string> foods;
    for (const auto& p : b.mainAct->children)
        if (has(p.name, "obj") && !has(p.name, "objwrong")) foods.push_back(p.name);
    EXPECT_GE(int(foods.size()), n) << "good foods";
    if (const rt::SymbolDef* box = b.childSym("box")) {
        EXPECT_LE(n, 9) << "box mode holds at most 9 foods";
        EXPECT_TRUE(b.child("popup")) << "mainAct lacks popup";
        EXPECT_GE(box->totalFrames, n) << "box shows food k on frame k";
        auto idle = framesOf(*t, "idle");
        EXPECT_EQ(int(idle.size()), n) << "_target asks for each food on a frame labelled idle";
        EXPECT_TRUE(!idle.empty() && idle.front() == 1) << "_target asks for the first food on frame 1";
        EXPECT_TRUE(idle.empty() || idle.back() < t->totalFrames) << "the last food's animation runs on";
        for (int k = 1; k <= n; ++k) {
            int named = int(std::count_if(foods.begin(), foods.end(), [&](const std::string& f) { return has(f, str(k)); }));
            EXPECT_EQ(named, 1) << "foods whose names hold " << k;
        }
    } else if (b.child("multiObj")) {
        auto stops = framesOf(*t, "stop");
        for (const auto& f : foods) {
            auto start = framesOf(*t, f);
            ASSERT_FALSE(start.empty()) << "_target has no label " << f;
            EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [&](int s) { return s > start.front(); }))
                << "no frame labelled stop after " << f;
        }
    } else {
        EXPECT_GT(t->totalFrames, 1) << "_target plays an eating animation";
        std::string label;
        EXPECT_NE(contract::labelFrame(*t, "PS_", &label), 1) << "frame 1 of _target carries " << label;
    }
}

// Slides on their places, one slide width apart, out of order, and `real`.
ACT_CONTRACT(Arrange_Act) {
    const int n = b.activityNum;
    EXPECT_GE(n, 2) << "fewer than two slides are never in order";
    EXPECT_TRUE(b.child("real")) << "mainAct lacks real";
    std::vector<double> slideX;
    for (int k = 1; k <= n; ++k) {
        const rt::Placement* s = b.child("slide_" + str(k));
        const rt::Placement* t = b.child("target_" + str(k));
        ASSERT_TRUE(s) << "mainAct lacks slide_" << k;
        ASSERT_TRUE(t) << "mainAct lacks target_" << k;
        slideX.push_back(s->keys.front().state.x);
    }
    EXPECT_FALSE(std::is_sorted(slideX.begin(), slideX.end())) << "the slides start in number order";
    const double x1 = b.child("target_1")->keys.front().state.x;
    const double w = n > 1 ? b.child("target_2")->keys.front().state.x - x1 : 0;
    for (int k = 1; k <= n; ++k) {
        EXPECT_DOUBLE_EQ(b.child("target_" + str(k))->keys.front().state.x, x1 + (k - 1) * w) << "target_" << k;
        const double x = slideX[size_t(k - 1)];
        EXPECT_DOUBLE_EQ(std::fmod(x - x1, w), 0) << "slide_" << k << " stands on a place";
    }
}
