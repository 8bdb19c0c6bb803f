// Board contracts of the second wave of tap games.
#include <set>

#include "tests/contracts/contract.h"

namespace {

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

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

bool isClip(const rt::SymbolDef* s) { return s && s->kind == rt::SymbolKind::MovieClip; }

// Played from frame 1, the timeline runs through to its last frame: no
// stop action on the frames between.
void playsThrough(const rt::SymbolDef& s, const std::string& what) {
    for (int f = 2; f < s.totalFrames; ++f) EXPECT_FALSE(s.stops[size_t(f - 1)]) << what << " stops on frame " << f;
}

void markers(const contract::Board& b) {
    for (const char* m : {"_startPt", "_endPt"}) EXPECT_TRUE(b.child(m)) << "mainAct lacks " << m;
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
    auto members = b.childrenWhere([](const std::string& s) { return has(s, "obj"); });
    pairsOf(b.activityNum, members);
    wrongLooks(b, members);
    markers(b);
}

ACT_CONTRACT(MatchCards_ActP) {
    EXPECT_EQ(b.activityNum % 2, 0) << "ActivityNum counts the cards and must be even";
    auto cards = b.childrenWhere([](const std::string& s) { return has(s, "obj"); });
    EXPECT_EQ(int(cards.size()), b.activityNum);
    pairsOf(b.activityNum / 2, cards);
    wrongLooks(b, cards);
    markers(b);
}

ACT_CONTRACT(WhackAMole_Act) {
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
