// Board contracts of the first tap games.
#include <set>
#include <string>
#include <vector>

#include "kit/name_parts.h"
#include "tests/contracts/contract.h"

namespace {

using contract::Board;

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Both ends count: a child from 2 to 4 is still there on frame 4.
bool onFrame(const rt::Placement& p, int f) { return p.from <= f && f <= p.to; }
bool isClip(const rt::Placement& p) { return p.symbol && p.symbol->kind == rt::SymbolKind::MovieClip; }
// A child that spans every frame of its parent keeps its identity on all of them.
bool spans(const rt::Placement& p, const rt::SymbolDef& parent) { return p.from == 1 && p.to == parent.totalFrames; }

// A set of odd one out: exactly one child named `right`, no other child
// with "right" in its name, at least one wrong object, all of them clips.
void oddSet(const rt::Placement& set) {
    // Adds the set's name to failures reported until this function returns.
    SCOPED_TRACE(set.name);
    int right = 0, wrong = 0;
    for (const auto& p : set.symbol->children) {
        // Unnamed children are neither answer nor wrong object, and need not be clips.
        if (p.name.empty()) continue;
        EXPECT_TRUE(isClip(p)) << p.name << " takes no taps";
        // The answer needs the exact name. right, apple and pear give one right and two wrong; a
        // child called bright is a failure and counts as neither.
        if (p.name == "right") ++right;
        else if (has(p.name, "right")) ADD_FAILURE() << p.name << " would count as the answer too";
        else ++wrong;
    }
    EXPECT_EQ(right, 1) << "one child named right";
    EXPECT_GE(wrong, 1) << "wrong objects";
}

// A clip named "<prefix><n>" found again by that exact name.
std::string numberOf(const std::string& name, const std::string& prefix) {
    // Rebuilding the name from prefix and part rejects leftovers: if the part is 3, set_3 matches
    // but set_3_b does not. An empty result means no match. The returned text is not checked to be
    // a number.
    auto n = kit::secondPart(name);
    if (!n || name != prefix + *n) return {};
    return *n;
}

void hasMarker(const Board& b) { EXPECT_TRUE(b.child("_startPt")) << "mainAct lacks _startPt"; }

}  // namespace

ACT_CONTRACT(OddOneOut_Act) {
    hasMarker(b);
    auto sets = b.childrenWhere([](const std::string& n) { return has(n, "set"); });
    // More sets than rounds are allowed, and the loop below checks the spare ones as well.
    EXPECT_GE(int(sets.size()), b.activityNum) << "a set for each round";
    for (auto* s : sets) {
        EXPECT_FALSE(numberOf(s->name, "set_").empty()) << s->name << " is not named set_<n>";
        // oddSet dereferences the set's symbol, so a set that is no clip ends the contract here.
        ASSERT_TRUE(isClip(*s)) << s->name;
        oddSet(*s);
    }
}

ACT_CONTRACT(BG_OddOneOut_ActP) {
    hasMarker(b);
    const int frames = b.mainAct->totalFrames;
    // mainAct may have more frames than rounds; the loop below still checks them up to the last.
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
        // sets[0] is read next, so a frame without a set must end the contract here.
        ASSERT_EQ(sets.size(), 1u) << "one set clip on each frame";
        // The number must equal the frame, so a set cannot serve two frames: set_2 on frames 2 and
        // 3 is refused on frame 3.
        EXPECT_EQ(sets[0]->name, "set_" + std::to_string(k));
        oddSet(*sets[0]);
    }
}

ACT_CONTRACT(CountObjects_Act) {
    hasMarker(b);
    std::vector<const rt::Placement*> boards;
    std::vector<std::string> numbers;
    // Names sort the children into boards and displays, and the rest are ignored. A name holding
    // both words is reported and then treated as a board.
    for (const auto& p : b.mainAct->children) {
        if (has(p.name, "set") && has(p.name, "display")) ADD_FAILURE() << p.name << " is both board and display";
        if (has(p.name, "set")) {
            EXPECT_FALSE(numberOf(p.name, "set_").empty()) << p.name << " is not named set_<n>";
            boards.push_back(&p);
        } else if (has(p.name, "display")) {
            std::string n = numberOf(p.name, "display_");
            auto d = kit::wholeNumber(n);
            // Turning the number back into text catches leading zeros: 03 read as 3 gives the text
            // 3, which differs.
            EXPECT_TRUE(d && *d >= 1 && *d <= 10 && std::to_string(*d) == n)
                << p.name << ": a number from 1 to 10 without leading zeros";
            // The text is kept even when the check above failed, so the boards are still asked for
            // an answer of that name.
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
            // Just the direct children of the answer are looked at. One shape is enough, while a
            // single text is already a failure.
            bool art = false;
            for (const auto& in : a.symbol->children) {
                EXPECT_NE(in.symbol->kind, rt::SymbolKind::Text) << a.name << ": a text inside an answer takes its taps";
                art |= in.symbol->kind == rt::SymbolKind::Shape;
            }
            EXPECT_TRUE(art) << a.name << " has no drawing to tap";
        }
        // A board must offer the answers of all displays, not just its own: displays 2, 5 and 7
        // ask each board for obj_2, obj_5 and obj_7.
        for (const auto& n : numbers) EXPECT_TRUE(answers.count("obj_" + n)) << "no answer obj_" << n;
    }
}

ACT_CONTRACT(spotTheDifference) {
    hasMarker(b);
    // The child count serves as the search limit: numbers 0 to n - 1 are tried, and gaps between
    // pairs are allowed.
    const int n = int(b.mainAct->children.size());
    int pairs = 0;
    for (int i = 0; i < n; ++i) {
        const rt::SymbolDef* opt = b.childSym("opt" + std::to_string(i));
        const rt::SymbolDef* ans = b.childSym("ans" + std::to_string(i));
        if (!opt && !ans) continue;
        // At least one of the two exists at this point. ans is dereferenced next, so a lone
        // partner ends the contract.
        ASSERT_TRUE(opt && ans) << "pair " << i << " lacks a partner";
        EXPECT_GE(ans->totalFrames, 2) << "ans" << i << " shows the difference on frame 2";
        ++pairs;
    }
    EXPECT_EQ(pairs, b.activityNum) << "ActivityNum is the number of differences";
    for (const auto& p : b.mainAct->children)
        if (p.name.rfind("opt", 0) == 0 || p.name.rfind("ans", 0) == 0) {
            // This pass finds names the numbered search above cannot reach: with 12 children opt15
            // lies beyond the limit, and opt03 is not spelled the way the search spells it. A name
            // such as option is held to the same rule.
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
void findBoard(const Board& b, bool labelsWithExtension) {
    hasMarker(b);
    const rt::SymbolDef* screen = b.childSym("objScreen");
    ASSERT_TRUE(screen) << "mainAct lacks objScreen";
    EXPECT_GE(screen->totalFrames, b.activityNum) << "objScreen asks for each object";
    const rt::SymbolDef* carrier = b.childSym("carrier");
    ASSERT_TRUE(carrier) << "mainAct lacks carrier";
    // The comparison is strict: five objects need at least six frames, one to start on and a step
    // for each find.
    EXPECT_GT(carrier->totalFrames, b.activityNum) << "carrier steps a frame per find";
    // The focus marker is optional, but the stop clip requires the play clip.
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
        // An object may carry several sound labels, and each one is checked; labels without PS_
        // are passed over.
        for (const auto& l : obj->symbol->labels) {
            if (!has(l.name, "PS_")) continue;
            // With the flag set .mp3 is added here, so PS_cow leads to CommonSounds/cow.mp3.
            // Without it the label's own text must be the whole file name.
            std::string path = "CommonSounds/" + l.name.substr(3) + (labelsWithExtension ? ".mp3" : "");
            EXPECT_TRUE(b.isMp3(path)) << l.name << " on " << name;
            if (!labelsWithExtension) {
                // A labelled resting frame would start its sound at every display frame.
                EXPECT_NE(l.frame, 1) << l.name << " on the resting frame of " << name;
                // Together with the check above this leaves the frames between the two ends, so an
                // object with a sound label needs at least three frames.
                EXPECT_NE(l.frame, obj->symbol->totalFrames) << l.name << " on the last frame of " << name;
            }
        }
    }
}

}  // namespace

ACT_CONTRACT(FindGivenObject_Act) { findBoard(b, true); }

ACT_CONTRACT(FindObjToPlay_Act) {
    findBoard(b, false);
    for (int k = 1; k <= b.activityNum; ++k) {
        // A fatal check in findBoard returns from findBoard alone, so an object can still be
        // missing here; the contract has then failed already.
        if (const rt::SymbolDef* obj = b.childSym("obj" + std::to_string(k))) {
            EXPECT_GE(obj->totalFrames, 2) << "obj" << k << " plays when found";
        }
    }
}

ACT_CONTRACT(HiddenObjectK) {
    hasMarker(b);
    auto targets = b.childrenWhere([](const std::string& n) { return n.rfind("Target", 0) == 0; });
    auto slots = b.childrenWhere([](const std::string& n) { return n.rfind("option", 0) == 0; });
    // L may exceed activityNum. The label checks below run over L, so they cover the spare targets
    // too.
    const int L = int(targets.size());
    EXPECT_GE(L, b.activityNum) << "a target for each object to find";
    EXPECT_GE(int(slots.size()), b.activityNum) << "a slot for each object to find";
    std::set<std::string> labels;
    for (auto* t : targets) {
        SCOPED_TRACE(t->name);
        // Target_obj3 gives the label obj3, which the slots must also carry.
        auto label = kit::afterFirstUnderscore(t->name);
        ASSERT_TRUE(label) << "a target is named Target_<label>";
        labels.insert(*label);
        const rt::Placement* check = b.child("check", t->symbol.get());
        ASSERT_TRUE(check) << "no check";
        EXPECT_TRUE(spans(*check, *t->symbol)) << "check on every frame";
    }
    // L targets give at most L different labels, so finding obj1 to objL means each number is used
    // exactly once. With four targets, Target_obj5 in place of Target_obj4 fails.
    for (int k = 1; k <= L; ++k) EXPECT_TRUE(labels.count("obj" + std::to_string(k))) << "no Target_obj" << k;
    for (auto* s : slots) {
        SCOPED_TRACE(s->name);
        const rt::SymbolDef& slot = *s->symbol;
        for (const auto& l : slot.labels) EXPECT_NE(l.frame, 1) << "frame 1, the empty slot, carries no label";
        // A slot must be able to show whichever target is found: with three slots and five
        // targets, each slot needs five labels.
        for (int k = 1; k <= L; ++k)
            EXPECT_TRUE(contract::hasLabel(slot, "obj" + std::to_string(k))) << "no frame labelled obj" << k;
        // The slot has a check of its own, apart from the one inside the target.
        const rt::Placement* check = b.child("check", &slot);
        ASSERT_TRUE(check) << "no check";
        EXPECT_TRUE(spans(*check, slot)) << "check on every frame";
    }
}
