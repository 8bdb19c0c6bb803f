// Board contracts of the tap games.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "kit/name_parts.h"
#include "tests/contracts/contract.h"

using contract::has;
using contract::onFrame;
using contract::isClip;
using contract::markers;

namespace {

using contract::Board;

// A child that spans every frame of its parent keeps its identity on all of them.
bool spans(const rt::Placement& p, const rt::SymbolDef& parent) { return p.from == 1 && p.to == parent.totalFrames; }

// A set of odd one out: exactly one child named `right`, no other child
// with "right" in its name, at least one wrong object, all of them clips.
void oddSet(const rt::Placement& set) {
    SCOPED_TRACE(set.name);
    int right = 0, wrong = 0;
    for (const auto& p : set.symbol->children) {
        if (p.name.empty()) continue;
        EXPECT_TRUE(isClip(p)) << p.name << " takes no taps";
        if (p.name == "right") ++right;
        else if (has(p.name, "right")) ADD_FAILURE() << p.name << " would count as the answer too";
        else ++wrong;
    }
    EXPECT_EQ(right, 1) << "one child named right";
    EXPECT_GE(wrong, 1) << "wrong objects";
}

// A clip named "<prefix><n>" found again by that exact name.
std::string numberOf(const std::string& name, const std::string& prefix) {
    auto n = kit::secondPart(name);
    if (!n || name != prefix + *n) return {};
    return *n;
}

void hasMarker(const Board& b) { EXPECT_TRUE(b.child("_startPt")) << "mainAct lacks _startPt"; }

// The hand's markers are for the hand: a marker that took touches would
// swallow a tap meant for what it lies on.
void markersTakeNoTouches(const Board& b) {
    for (const char* m : {"_startPt", "_endPt"}) {
        if (const rt::Placement* p = b.child(m)) {
            EXPECT_FALSE(p->mouseEnabled) << m << " takes touches";
        }
    }
}

// Whether anything shows on a frame of a clip: a child there, visible and
// not clear.
bool showsOn(const rt::SymbolDef& s, int f) {
    for (const auto& p : s.children) {
        if (p.isMask || !onFrame(p, f)) continue;
        const rt::KeyState st = p.stateAt(f);
        if (st.visible && st.alpha > 0.05) return true;
    }
    return false;
}

// `final` runs from the start, hidden, and the game reveals it at the win:
// it must rest on a frame that shows something, or loop showing something
// on every frame.
void finalShows(const Board& b) {
    const rt::Placement* fin = b.child("final");
    if (!isClip(fin)) return;
    const rt::SymbolDef& s = *fin->symbol;
    int rest = 0;
    for (int f = 1; f <= int(s.stops.size()) && !rest; ++f) {
        if (s.stops[size_t(f - 1)]) rest = f;
    }
    if (rest) {
        EXPECT_TRUE(showsOn(s, rest)) << "final rests on frame " << rest << ", which shows nothing";
        return;
    }
    for (int f = 1; f <= s.totalFrames; ++f) {
        EXPECT_TRUE(showsOn(s, f)) << "final shows nothing on frame " << f;
    }
}

}  // namespace

ACT_CONTRACT(OddOneOut_Act) {
    markersTakeNoTouches(b);
    finalShows(b);
    hasMarker(b);
    auto sets = b.childrenWhere([](const std::string& n) { return has(n, "set"); });
    EXPECT_GE(int(sets.size()), b.activityNum) << "a set for each round";
    for (auto* s : sets) {
        EXPECT_FALSE(numberOf(s->name, "set_").empty()) << s->name << " is not named set_<n>";
        ASSERT_TRUE(isClip(*s)) << s->name;
        oddSet(*s);
    }
}

ACT_CONTRACT(BG_OddOneOut_ActP) {
    markersTakeNoTouches(b);
    finalShows(b);
    hasMarker(b);
    const int frames = b.mainAct->totalFrames;
    EXPECT_GE(frames, b.activityNum) << "a frame of mainAct for each round";
    const rt::Placement* cross = b.child("cross");
    ASSERT_TRUE(cross) << "mainAct lacks cross";
    EXPECT_TRUE(spans(*cross, *b.mainAct)) << "cross on every frame";
    EXPECT_GE(cross->symbol->totalFrames, 2) << "cross plays to its last frame";
    for (int k = 1; k <= frames; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        std::vector<const rt::Placement*> sets;
        for (auto* p : b.childrenWhere([](const std::string& n) { return has(n, "set"); }))
            if (onFrame(*p, k)) sets.push_back(p);
        ASSERT_EQ(sets.size(), 1u) << "one set clip on each frame";
        EXPECT_EQ(sets[0]->name, "set_" + std::to_string(k));
        oddSet(*sets[0]);
    }
}

ACT_CONTRACT(CountObjects_Act) {
    markersTakeNoTouches(b);
    hasMarker(b);
    std::vector<const rt::Placement*> boards;
    std::vector<std::string> numbers;
    for (const auto& p : b.mainAct->children) {
        if (has(p.name, "set") && has(p.name, "display")) ADD_FAILURE() << p.name << " is both board and display";
        if (has(p.name, "set")) {
            EXPECT_FALSE(numberOf(p.name, "set_").empty()) << p.name << " is not named set_<n>";
            boards.push_back(&p);
        } else if (has(p.name, "display")) {
            std::string n = numberOf(p.name, "display_");
            auto d = kit::wholeNumber(n);
            EXPECT_TRUE(d && *d >= 1 && *d <= 10 && std::to_string(*d) == n)
                << p.name << ": a number from 1 to 10 without leading zeros";
            numbers.push_back(n);
        }
    }
    EXPECT_GE(int(boards.size()), b.activityNum) << "a board for each round";
    EXPECT_GE(int(numbers.size()), b.activityNum) << "a display for each round";
    for (auto* board : boards) {
        SCOPED_TRACE(board->name);
        std::set<std::string> answers;
        for (const auto& a : board->symbol->children) {
            if (!has(a.name, "obj")) continue;
            EXPECT_TRUE(isClip(a)) << a.name << " takes no taps";
            answers.insert(a.name);
            bool art = false;
            for (const auto& in : a.symbol->children) {
                EXPECT_NE(in.symbol->kind, rt::SymbolKind::Text) << a.name << ": a text inside an answer takes its taps";
                art |= in.symbol->kind == rt::SymbolKind::Shape;
            }
            EXPECT_TRUE(art) << a.name << " has no drawing to tap";
        }
        for (const auto& n : numbers) EXPECT_TRUE(answers.count("obj_" + n)) << "no answer obj_" << n;
    }
}

ACT_CONTRACT(spotTheDifference) {
    markersTakeNoTouches(b);
    hasMarker(b);
    const int n = int(b.mainAct->children.size());
    int pairs = 0;
    for (int i = 0; i < n; ++i) {
        const rt::SymbolDef* opt = b.childSym("opt" + std::to_string(i));
        const rt::SymbolDef* ans = b.childSym("ans" + std::to_string(i));
        if (!opt && !ans) continue;
        ASSERT_TRUE(opt && ans) << "pair " << i << " lacks a partner";
        EXPECT_GE(ans->totalFrames, 2) << "ans" << i << " shows the difference on frame 2";
        ++pairs;
    }
    EXPECT_EQ(pairs, b.activityNum) << "ActivityNum is the number of differences";
    for (const auto& p : b.mainAct->children)
        if (p.name.rfind("opt", 0) == 0 || p.name.rfind("ans", 0) == 0) {
            auto num = kit::wholeNumber(p.name.substr(3));
            EXPECT_TRUE(num && *num < n && std::to_string(*num) == p.name.substr(3))
                << p.name << ": pair numbers run from 0, without leading zeros";
        }
    const rt::SymbolDef* score = b.childSym("score");
    ASSERT_TRUE(score) << "mainAct lacks score";
    const rt::SymbolDef* txt = b.childSym("txt", score);
    ASSERT_TRUE(txt) << "score lacks txt";
    EXPECT_EQ(txt->kind, rt::SymbolKind::Text) << "txt";
    for (const char* s : {"starAnim1", "starAnim2"}) {
        const rt::SymbolDef* star = b.childSym(s);
        ASSERT_TRUE(star) << "mainAct lacks " << s;
        EXPECT_GE(star->totalFrames, 2) << s;
    }
}

namespace {

// What both finding games need: objScreen asking for each object, the
// progress clip, the objects, and a whole focus marker.
// The box of the drawings a clip shows on frame 1, in its own coordinates
// (each drawing moved by its placement; these boards neither scale nor turn
// them). Empty when it shows none.
rt::Rect frameOneBox(const rt::SymbolDef& s) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& p : s.children) {
        if (!onFrame(p, 1) || !p.symbol || !p.symbol->shape) continue;
        const rt::Rect r = p.symbol->shape->bounds;
        const rt::KeyState st = p.stateAt(1);
        x0 = std::min(x0, st.x + r.left());
        y0 = std::min(y0, st.y + r.top());
        x1 = std::max(x1, st.x + r.right());
        y1 = std::max(y1, st.y + r.bottom());
    }
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void findBoard(const Board& b, bool labelsWithExtension) {
    hasMarker(b);
    const rt::SymbolDef* screen = b.childSym("objScreen");
    ASSERT_TRUE(screen) << "mainAct lacks objScreen";
    EXPECT_GE(screen->totalFrames, b.activityNum) << "objScreen asks for each object";
    const rt::SymbolDef* carrier = b.childSym("carrier");
    ASSERT_TRUE(carrier) << "mainAct lacks carrier";
    EXPECT_GT(carrier->totalFrames, b.activityNum) << "carrier steps a frame per find";
    if (const rt::SymbolDef* stop = b.childSym("focusObj_stop")) {
        EXPECT_GE(stop->totalFrames, 2) << "focusObj_stop: frame 1 right, frame 2 wrong";
        EXPECT_TRUE(b.child("focusObj_play")) << "focusObj_stop without focusObj_play";
    }
    if (const rt::SymbolDef* popup = b.childSym("popup")) {
        EXPECT_GE(popup->totalFrames, 2) << "popup";
    }
    for (int k = 1; k <= b.activityNum; ++k) {
        const std::string name = "obj" + std::to_string(k);
        const rt::Placement* obj = b.child(name);
        ASSERT_TRUE(obj) << "mainAct lacks " << name;
        ASSERT_TRUE(isClip(*obj)) << name;
        // The star and the hand go to x + width / 2, y + height / 2: the
        // object's box starts at its registration point.
        const rt::Rect box = frameOneBox(*obj->symbol);
        EXPECT_NEAR(box.left(), 0, 2) << name << " does not start at its registration point";
        EXPECT_NEAR(box.top(), 0, 2) << name << " does not start at its registration point";
        for (const auto& l : obj->symbol->labels) {
            if (!has(l.name, "PS_")) continue;
            std::string path = "CommonSounds/" + l.name.substr(3) + (labelsWithExtension ? ".mp3" : "");
            EXPECT_TRUE(b.isMp3(path)) << l.name << " on " << name;
            if (!labelsWithExtension) {
                // A labelled resting frame would start its sound at every display frame.
                EXPECT_NE(l.frame, 1) << l.name << " on the resting frame of " << name;
                EXPECT_NE(l.frame, obj->symbol->totalFrames) << l.name << " on the last frame of " << name;
            }
        }
    }
}

}  // namespace

ACT_CONTRACT(FindGivenObject_Act) {
    markersTakeNoTouches(b);
    findBoard(b, true);
}

ACT_CONTRACT(FindObjToPlay_Act) {
    markersTakeNoTouches(b);
    findBoard(b, false);
    for (int k = 1; k <= b.activityNum; ++k) {
        if (const rt::SymbolDef* obj = b.childSym("obj" + std::to_string(k))) {
            EXPECT_GE(obj->totalFrames, 2) << "obj" << k << " plays when found";
        }
    }
}

ACT_CONTRACT(HiddenObjectK) {
    markersTakeNoTouches(b);
    hasMarker(b);
    auto targets = b.childrenWhere([](const std::string& n) { return n.rfind("Target", 0) == 0; });
    auto slots = b.childrenWhere([](const std::string& n) { return n.rfind("option", 0) == 0; });
    const int L = int(targets.size());
    EXPECT_GE(L, b.activityNum) << "a target for each object to find";
    EXPECT_GE(int(slots.size()), b.activityNum) << "a slot for each object to find";
    // The game lists ActivityNum objects: a slot beyond them stays an empty
    // card that asks for nothing.
    EXPECT_LE(int(slots.size()), b.activityNum) << "a slot that no object fills";
    std::set<std::string> labels;
    for (auto* t : targets) {
        SCOPED_TRACE(t->name);
        auto label = kit::afterFirstUnderscore(t->name);
        ASSERT_TRUE(label) << "a target is named Target_<label>";
        labels.insert(*label);
        const rt::Placement* check = b.child("check", t->symbol.get());
        ASSERT_TRUE(check) << "no check";
        EXPECT_TRUE(spans(*check, *t->symbol)) << "check on every frame";
    }
    for (int k = 1; k <= L; ++k) EXPECT_TRUE(labels.count("obj" + std::to_string(k))) << "no Target_obj" << k;
    for (auto* s : slots) {
        SCOPED_TRACE(s->name);
        const rt::SymbolDef& slot = *s->symbol;
        for (const auto& l : slot.labels) EXPECT_NE(l.frame, 1) << "frame 1, the empty slot, carries no label";
        for (int k = 1; k <= L; ++k)
            EXPECT_TRUE(contract::hasLabel(slot, "obj" + std::to_string(k))) << "no frame labelled obj" << k;
        const rt::Placement* check = b.child("check", &slot);
        ASSERT_TRUE(check) << "no check";
        EXPECT_TRUE(spans(*check, slot)) << "check on every frame";
    }
}

namespace {

// The bottom child a symbol shows on a frame (null when it shows none).
const rt::Placement* bottomAt(const rt::SymbolDef& s, int frame) {
    for (const auto& p : s.children)
        if (p.from <= frame && frame <= p.to) return &p;
    return nullptr;
}

const rt::Placement* namedAt(const rt::SymbolDef& s, const std::string& name, int frame) {
    for (const auto& p : s.children)
        if (p.name == name && p.from <= frame && frame <= p.to) return &p;
    return nullptr;
}

// Played from frame 1, the timeline runs through to its last frame: no
// stop action on the frames between.
void playsThrough(const rt::SymbolDef& s, const std::string& what) {
    for (int f = 2; f < s.totalFrames; ++f) EXPECT_FALSE(s.stops[size_t(f - 1)]) << what << " stops on frame " << f;
}

// Pairs obj<k>_1 and obj<k>_2 for k = 1 to `pairs`, and no other members;
// no pair's key lies inside the name of a member of another pair (the
// hand's search for a partner matches the key anywhere in a name).
void pairsOf(int pairs, const std::vector<const rt::Placement*>& members) {
    EXPECT_LE(pairs, 9) << "pairs keyed by obj and a number stop at 9";
    std::set<std::string> expected, found;
    for (int k = 1; k <= pairs; ++k)
        for (const char* n : {"_1", "_2"}) expected.insert("obj" + std::to_string(k) + n);
    for (auto* p : members) found.insert(p->name);
    EXPECT_EQ(found, expected);
    for (auto* p : members) {
        const std::string key = p->name.substr(0, p->name.find('_'));
        for (auto* q : members)
            if (q->name.substr(0, q->name.find('_')) != key) {
                EXPECT_FALSE(has(q->name, key.c_str())) << key << " in " << q->name;
            }
    }
}

// The P forms' members: 1 still (or face down), 2 selected (face up), 3 the
// wrong look holding `_inner`, whose last frame ends the wrong display.
void wrongLooks(const contract::Board& b, const std::vector<const rt::Placement*>& members) {
    for (const char* s : {"starAnim1", "starAnim2"}) {
        const rt::SymbolDef* star = b.childSym(s);
        ASSERT_TRUE(star) << "mainAct lacks " << s;
        EXPECT_GE(star->totalFrames, 2) << s;
    }
    for (auto* p : members) {
        ASSERT_GE(p->symbol->totalFrames, 3) << p->name;
        const rt::Placement* inner = namedAt(*p->symbol, "_inner", 3);
        ASSERT_TRUE(inner) << p->name << " lacks _inner on frame 3";
        ASSERT_TRUE(isClip(inner->symbol.get())) << p->name << "._inner";
        EXPECT_GE(inner->symbol->totalFrames, 2) << p->name << "._inner";
        playsThrough(*inner->symbol, p->name + "._inner");
    }
}

}  // namespace

ACT_CONTRACT(TapToPlay_Act) {
    markersTakeNoTouches(b);
    finalShows(b);
    int right = 0;
    for (auto* p : b.childrenWhere([](const std::string& n) { return has(n, "obj"); })) {
        ASSERT_TRUE(isClip(p->symbol.get())) << p->name;
        EXPECT_GE(p->symbol->totalFrames, 2) << p->name;
        if (has(p->name, "objwrong")) continue;
        ++right;
        playsThrough(*p->symbol, p->name);
        for (const auto& l : p->symbol->labels) {
            if (!has(l.name, "PS_")) continue;
            const std::string path = "CommonSounds/TapToPlay/Music/" + l.name.substr(3) + ".mp3";
            EXPECT_TRUE(b.isMp3(path)) << l.name << " on " << p->name << ": " << path;
            // A label on the frame a finished object rests on would be heard for good.
            EXPECT_NE(l.frame, p->symbol->totalFrames - 1) << l.name << " on " << p->name;
        }
    }
    EXPECT_GE(right, b.activityNum) << "fewer objects than ActivityNum";
    for (const char* n : {"_target", "final", "src"})
        if (const rt::SymbolDef* s = b.childSym(n)) {
            EXPECT_GE(s->totalFrames, 2) << n;
        }
    EXPECT_TRUE(b.child("_startPt")) << "mainAct lacks _startPt";
}

ACT_CONTRACT(TapMovingObjects_Act) {
    markersTakeNoTouches(b);
    finalShows(b);
    const int n = b.activityNum;
    std::set<std::string> wrappers;
    for (int k = 1; k <= n; ++k) {
        const std::string name = "obj" + std::to_string(k);
        wrappers.insert(name + "_INNER");
        const rt::SymbolDef* w = b.childSym(name + "_INNER");
        ASSERT_TRUE(isClip(w)) << "mainAct lacks " << name << "_INNER";
        EXPECT_GE(w->totalFrames, 2) << name << "_INNER travels";
        const rt::SymbolDef* r = b.childSym(name + "_TAP", w);
        ASSERT_TRUE(isClip(r)) << name << "_INNER lacks " << name << "_TAP";
        EXPECT_GE(r->totalFrames, 2) << name << "_TAP";
        playsThrough(*r, name + "_TAP");
    }
    // Every other clip that takes taps is a decoy named exactly "objwrong", with its reaction.
    for (auto* p : b.childrenWhere([](const std::string& s) { return has(s, "obj"); })) {
        if (wrappers.count(p->name)) continue;
        EXPECT_EQ(p->name, "objwrong");
        EXPECT_TRUE(isClip(b.childSym("_TAP", p->symbol.get()))) << p->name << " lacks _TAP";
    }
    for (const char* s : {"_target", "final", "src"})
        if (const rt::SymbolDef* c = b.childSym(s)) {
            EXPECT_GE(c->totalFrames, 2) << s;
        }
    EXPECT_TRUE(b.child("_startPt")) << "mainAct lacks _startPt";
}

ACT_CONTRACT(TapToProgress_Act) {
    markersTakeNoTouches(b);
    EXPECT_TRUE(b.child("_startPt")) << "mainAct lacks _startPt";
    for (int k = 1; k <= b.activityNum; ++k) {
        const std::string name = "obj" + std::to_string(k);
        const rt::SymbolDef* s = b.childSym(name);
        ASSERT_TRUE(isClip(s)) << "mainAct lacks " << name;
        ASSERT_GE(s->totalFrames, 2) << name;
        std::set<int> taps;
        for (const auto& l : s->labels) {
            if (l.name == "tap") taps.insert(l.frame);
            if (l.name != "stop") continue;
            // A "stop" frame holds its bottom child one frame before its end.
            const rt::Placement* bottom = bottomAt(*s, l.frame);
            ASSERT_TRUE(bottom) << name << " shows nothing on its stop frame";
            if (isClip(bottom->symbol.get())) {
                EXPECT_GE(bottom->symbol->totalFrames, 2) << name << " stop frame";
            }
        }
        EXPECT_FALSE(taps.count(s->totalFrames)) << name << ": the last frame carries no tap label";
        // Played on from a "tap" frame, the object reaches the next one or its last frame.
        for (int f = 1; f < s->totalFrames; ++f)
            if (s->stops[size_t(f - 1)]) {
                EXPECT_TRUE(taps.count(f)) << name << " stops on frame " << f;
            }
    }
}

ACT_CONTRACT(MatchObjects_Act) {
    markersTakeNoTouches(b);
    ASSERT_FALSE(b.mainAct->children.empty());
    // The bottom child is the background and never takes part.
    const rt::Placement* bottom = &b.mainAct->children.front();
    EXPECT_FALSE(has(bottom->name, "obj")) << "the bottom child is a member";
    std::vector<const rt::Placement*> members;
    for (auto* p : b.childrenWhere([](const std::string& s) { return has(s, "obj"); }))
        if (p != bottom) members.push_back(p);
    pairsOf(b.activityNum, members);
    for (auto* p : members) {
        ASSERT_TRUE(isClip(p->symbol.get())) << p->name;
        EXPECT_GE(p->symbol->totalFrames, 2) << p->name << " shows it is selected";
    }
    markers(b);
}

ACT_CONTRACT(MatchObjects_ActP) {
    markersTakeNoTouches(b);
    auto members = b.childrenWhere([](const std::string& s) { return has(s, "obj"); });
    pairsOf(b.activityNum, members);
    wrongLooks(b, members);
    markers(b);
}

ACT_CONTRACT(MatchCards_ActP) {
    markersTakeNoTouches(b);
    EXPECT_EQ(b.activityNum % 2, 0) << "ActivityNum counts the cards and must be even";
    auto cards = b.childrenWhere([](const std::string& s) { return has(s, "obj"); });
    EXPECT_EQ(int(cards.size()), b.activityNum);
    pairsOf(b.activityNum / 2, cards);
    wrongLooks(b, cards);
    markers(b);
}

ACT_CONTRACT(WhackAMole_Act) {
    markersTakeNoTouches(b);
    // The hit animation is found by the mole's last character.
    EXPECT_LE(b.activityNum, 9) << "a board holds at most nine moles";
    for (int k = 1; k <= b.activityNum; ++k) {
        const std::string num = std::to_string(k);
        const rt::SymbolDef* mole = b.childSym("mole" + num);
        ASSERT_TRUE(isClip(mole)) << "mainAct lacks mole" << num;
        EXPECT_GE(mole->totalFrames, 2) << "mole" << num;
        playsThrough(*mole, "mole" + num);
        const rt::SymbolDef* whack = b.childSym("whack" + num);
        ASSERT_TRUE(isClip(whack)) << "mainAct lacks whack" << num;
        EXPECT_TRUE(contract::hasLabel(*whack, "stop")) << "whack" << num << " has no stop label";
    }
    EXPECT_TRUE(b.child("_startPt")) << "mainAct lacks _startPt";
}

ACT_CONTRACT(Ballon_Pop_Act) {
    markersTakeNoTouches(b);
    ASSERT_TRUE(b.child("bg")) << "mainAct lacks bg";
    auto balloons = b.childrenWhere([](const std::string& s) { return s.rfind("bub", 0) == 0; });
    ASSERT_FALSE(balloons.empty()) << "mainAct holds no balloon (bub...)";
    for (auto* p : balloons) {
        ASSERT_TRUE(isClip(p->symbol.get())) << p->name;
        const rt::Placement* pic = bottomAt(*p->symbol, 1);
        ASSERT_TRUE(pic && isClip(pic->symbol.get())) << p->name << " has no picture";
        ASSERT_GE(pic->symbol->totalFrames, 3) << p->name << ": whole, burst, shreds";
        const rt::Placement* burst = bottomAt(*pic->symbol, 2);
        ASSERT_TRUE(burst && isClip(burst->symbol.get())) << p->name << " has no burst animation";
        EXPECT_GE(burst->symbol->totalFrames, 3) << p->name << " burst";
    }
    EXPECT_TRUE(b.child("_startPt")) << "mainAct lacks _startPt";
}
