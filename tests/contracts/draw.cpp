// Board contracts of the drawing games.
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>

#include "tests/contracts/contract.h"

using contract::has;
using contract::isClip;
using contract::markers;

namespace {

// Checks, game by game, that a drawing board holds the named children its game looks up. Each
// ACT_CONTRACT at the end hands its board to one checker, and games that differ in a detail share
// a checker and pass flags. The checkers only read the board, walking mainAct's children by name
// prefix, by a part of the name, or by numbers from 1 to activityNum. Findings are reported
// through EXPECT macros, which don't stop the run, so one pass can list several. Code that needs a
// clip must therefore still guard against null after needClip has reported it.
bool starts(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// "x" followed by six hexadecimal digits.
bool swatchName(const std::string& n) {
    // The length test comes first and also fixes where the colour sits: characters 1 to 6, which
    // regionTinted later cuts out.
    if (n.size() != 7 || n[0] != 'x') return false;
    // The cast matters because isxdigit is undefined for negative values, which a plain char can
    // hold.
    for (size_t i = 1; i < n.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(n[i]))) return false;
    return true;
}

// A movie clip child of mainAct (or of `in`), reported when missing.
const rt::SymbolDef* needClip(const contract::Board& b, const std::string& name, const rt::SymbolDef* in = nullptr) {
    const rt::Placement* p = b.child(name, in);
    // This is EXPECT rather than ASSERT because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(p) << (in ? in->name : std::string("mainAct")) << " lacks " << name;
    if (!p) return nullptr;
    EXPECT_TRUE(isClip(p)) << name << " is not a movie clip";
    // Null stands for both a missing child and one that is no movie clip; either has been reported
    // by now, so callers just skip the checks inside it.
    return isClip(p) ? p->symbol.get() : nullptr;
}

// ---------------------------------------------------------------- swatch colouring

// Whether a fill is a tint of a colour: each channel between the colour's
// and white, and not white itself.
bool tintOf(uint32_t fill, uint32_t colour) {
    bool white = true;
    for (int shift : {16, 8, 0}) {
        // The channels are compared one by one, with a slack of 2 below the colour. For colour
        // FF0000, fill FF8080 passes: 255 is at least 253, and 128 is above 0 twice. No upper test
        // is needed, since a channel can't exceed 255.
        const int f = int((fill >> shift) & 0xFF), c = int((colour >> shift) & 0xFF);
        if (f < c - 2) return false;
        // One channel under 250 is enough to make the fill not white. A colour whose channels are
        // all 252 or more can therefore have no accepted tint.
        if (f < 250) white = false;
    }
    return !white;
}

// A guided page shows each region in a tint of the colour it takes, so the
// child sees which swatch goes where before filling it.
void regionTinted(const rt::Placement& region) {
    // stoul throws on text that doesn't start with a hexadecimal digit, so the caller must first
    // check the name's first seven characters with swatchName. The name x33AA00_target gives
    // 0x33AA00.
    const uint32_t colour = uint32_t(std::stoul(region.name.substr(1, 6), nullptr, 16));
    int fills = 0;
    for (const auto& p : region.symbol->children) {
        // Only drawings placed directly in the region are read; a clip nested in it is passed
        // over.
        if (!p.symbol || !p.symbol->shape) continue;
        for (const auto& item : p.symbol->shape->items) {
            // Fills of other kinds are neither tested nor counted, so a region painted only with
            // those fails the final count.
            if (item.fill.kind != rt::Paint::Kind::Solid) continue;
            ++fills;
            EXPECT_TRUE(tintOf(item.fill.color, colour)) << region.name << " is not drawn in a tint of its colour";
        }
    }
    EXPECT_GT(fills, 0) << region.name << " has no fill";
}

// Swatches and regions both start with x, and "target" in the name decides which list a child
// joins. With pForm, each swatch also needs its own region and a second frame; tinted adds the
// fill check.
void swatchBoard(const contract::Board& b, bool pForm, bool tinted = true) {
    markers(b);
    auto swatches = b.childrenWhere([](const std::string& n) { return starts(n, "x") && !has(n, "target"); });
    auto regions = b.childrenWhere([](const std::string& n) { return starts(n, "x") && has(n, "target"); });
    EXPECT_FALSE(regions.empty()) << "no region (a name starting with x and holding target)";
    std::set<std::string> names;
    for (auto* s : swatches) {
        EXPECT_TRUE(swatchName(s->name)) << "swatch " << s->name << " is not x + RRGGBB";
        EXPECT_TRUE(isClip(s)) << s->name;
        // The names must be complete before the region loop, which looks up its swatches here.
        names.insert(s->name);
        if (pForm) {
            EXPECT_TRUE(b.child(s->name + "_target")) << "swatch " << s->name << " has no region " << s->name
                                                      << "_target";
            if (isClip(s)) {
                EXPECT_GE(s->symbol->totalFrames, 2) << "picked look of " << s->name;
            }
        }
    }
    for (auto* r : regions) {
        EXPECT_TRUE(isClip(r)) << r->name;
        // Only the first seven characters count, so x33AA00_target and x33AA00_target2 may share
        // swatch x33AA00. The match is case-sensitive.
        EXPECT_TRUE(names.count(r->name.substr(0, 7))) << "region " << r->name << " begins with no swatch's name";
        if (tinted && isClip(r) && swatchName(r->name.substr(0, 7))) regionTinted(*r);
    }
}

// ---------------------------------------------------------------- painting page

bool decoy(const std::string& n) { return has(n, "wrong") || has(n, "instance"); }

// The picture named `picture` comes after every child of mainAct that
// `under` picks, so it covers them when the game shows it.
void pictureOver(const contract::Board& b, const std::string& picture,
                 const std::function<bool(const rt::Placement&)>& under) {
    const auto& kids = b.mainAct->children;
    auto at = std::find_if(kids.begin(), kids.end(), [&](const rt::Placement& p) { return p.name == picture; });
    // A missing picture is passed over silently here, because the callers report it through
    // needClip.
    if (at == kids.end()) return;
    // Later children are drawn over earlier ones, so only those after the picture can cover it.
    for (auto it = at + 1; it != kids.end(); ++it) {
        if (under(*it)) ADD_FAILURE() << (it->name.empty() ? it->symbol->name : it->name) << " lies over " << picture;
    }
}

// Accepts two ways of colouring: regions filled from swatches, or crayons used on paint areas. A
// board needs at least one, and if it has both, both sets of checks run.
void paintingPage(const contract::Board& b) {
    markers(b);
    const rt::SymbolDef* real = needClip(b, "real");
    // An unnamed child is harmless here: index 0 of an empty string reads as the null character
    // and matches nothing.
    auto regions = b.childrenWhere([](const std::string& n) { return n[0] == 'c'; });
    auto swatches = b.childrenWhere([](const std::string& n) { return n[0] == 'x'; });
    auto areas = b.childrenWhere([](const std::string& n) { return has(n, "target"); });
    auto crayons = b.childrenWhere([](const std::string& n) { return has(n, "obj"); });
    const bool multiArrow = b.child("multiTapArrow") != nullptr;
    // The game shows an arrow over each part it points at and leaves it
    // there: the finished picture covers them.
    if (multiArrow)
        pictureOver(b, "real", [](const rt::Placement& p) { return p.name.rfind("tapArrow", 0) == 0; });
    EXPECT_TRUE(!regions.empty() || !crayons.empty()) << "nothing to colour: no region (c...) and no crayon (obj)";
    std::set<std::string> colours;
    for (auto* s : swatches) {
        // Decoys are left out of colours, so a marker named like a decoy doesn't count below.
        if (decoy(s->name)) continue;
        EXPECT_TRUE(swatchName(s->name)) << "swatch " << s->name << " is not x + RRGGBB";
        EXPECT_NE(s->name, "xFFFFFF") << "a white swatch gives no colour";
        EXPECT_NE(s->name, "xffffff") << "a white swatch gives no colour";
        colours.insert(s->name);
    }
    if (!regions.empty()) {
        EXPECT_FALSE(swatches.empty()) << "mainAct has regions but no swatch";
        // The EXPECT above doesn't stop the run, and back() on an empty list is undefined.
        if (!swatches.empty()) {
            EXPECT_FALSE(decoy(swatches.back()->name)) << "the last swatch, picked at the start, is a decoy";
        }
        const rt::SymbolDef* inner = real ? b.childSym("realInner", real) : nullptr;
        for (int k = 1; k <= b.activityNum; ++k) {
            const std::string name = "color_" + std::to_string(k);
            const rt::SymbolDef* region = needClip(b, name);
            // Markers are required only on boards with a noColor child. One child named exactly
            // like a real swatch is enough.
            if (region && b.child("noColor")) {
                bool marked = false;
                for (auto& m : region->children) marked = marked || colours.count(m.name);
                EXPECT_TRUE(marked) << name << " holds no marker child named like a swatch";
            }
            if (multiArrow) needClip(b, "tapArrow" + std::to_string(k));
            if (inner) {
                EXPECT_TRUE(b.child(name, inner)) << "realInner lacks " << name;
            }
        }
    }
    if (!crayons.empty()) {
        EXPECT_FALSE(areas.empty()) << "crayons but no paint area (a name holding target)";
        if (!multiArrow) needClip(b, "tapArrow");
        for (auto* c : crayons) {
            // isClip is tested first so that the symbol is read only for a real clip.
            EXPECT_TRUE(isClip(c) && b.child("_end", c->symbol.get())) << "crayon " << c->name << " has no tip _end";
            for (auto* a : areas) {
                if (!isClip(a)) continue;
                // Every crayon is checked against every area: three crayons and two areas need six
                // labels.
                EXPECT_TRUE(contract::hasLabel(*a->symbol, c->name))
                    << "paint area " << a->name << " has no frame labelled " << c->name;
            }
        }
    }
}

// ---------------------------------------------------------------- brushing

void brushBoard(const contract::Board& b) {
    markers(b);
    if (const rt::SymbolDef* source = needClip(b, "_source")) {
        EXPECT_GE(source->totalFrames, 2) << "the pressed look of _source";
        EXPECT_TRUE(b.child("lather", source)) << "_source lacks lather";
    }
    int marks = 0;
    for (int k = 1; k <= b.activityNum; ++k) {
        // Adds 1 for each mark found. Gaps are allowed: with activityNum 3, _target2 alone
        // satisfies the check after the loop.
        marks += b.child("_target" + std::to_string(k)) != nullptr;
        // A _fall clip is optional, but one that exists needs a second frame.
        if (const rt::Placement* fall = b.child("_fall" + std::to_string(k))) {
            EXPECT_TRUE(isClip(fall) && fall->symbol->totalFrames >= 2) << fall->name << " has nothing to play";
        }
    }
    EXPECT_GT(marks, 0) << "no mark _target1.._target" << b.activityNum;
}

// ---------------------------------------------------------------- tracing

void traceBoard(const contract::Board& b) {
    markers(b);
    for (const char* need : {"path", "startPoint", "outline", "real"}) needClip(b, need);
    std::set<std::string> expected, found;
    for (int k = 1; k <= b.activityNum; ++k) {
        expected.insert("_chk" + std::to_string(k));
        needClip(b, "_chk" + std::to_string(k));
    }
    for (auto* p : b.childrenWhere([](const std::string& n) { return has(n, "_chk"); })) found.insert(p->name);
    // Comparing sets catches both directions: with activityNum 3, a missing _chk2 fails and so
    // does an extra _chk4. Two children with the same name count once.
    EXPECT_EQ(found, expected) << "every name holding _chk is a checkpoint, _chk1.._chk" << b.activityNum;
}

// ---------------------------------------------------------------- the maze

void mazeBoard(const contract::Board& b) {
    markers(b);
    // The other maze clips are looked up inside tracebound, not on mainAct, so nothing more can be
    // checked without it.
    const rt::SymbolDef* bound = needClip(b, "tracebound");
    if (!bound) return;
    if (const rt::SymbolDef* traces = needClip(b, "traces", bound)) {
        EXPECT_GE(traces->totalFrames, 2) << "the solved look of traces";
        for (const char* need : {"startTrace", "lastObj"}) EXPECT_TRUE(b.child(need, traces)) << "traces lacks " << need;
    }
    if (const rt::SymbolDef* run = needClip(b, "runChar", bound)) {
        EXPECT_GE(run->totalFrames, 3) << "runChar has no run";
        EXPECT_TRUE(contract::hasLabel(*run, "PlaySound")) << "runChar has no label PlaySound";
    }
}

// ---------------------------------------------------------------- joining dots

void dotsBoard(const contract::Board& b, bool segments) {
    // With segments, each dot k also needs a clip tar<k>, and the finished picture is called done
    // instead of real.
    markers(b);
    EXPECT_GE(b.activityNum, 2) << "a dot game needs two dots at least";
    for (int k = 1; k <= b.activityNum; ++k) {
        const std::string name = "btn" + std::to_string(k);
        const rt::SymbolDef* dot = needClip(b, name);
        // The thing under the finger must be the dot itself.
        if (dot) {
            for (auto& c : dot->children) {
                EXPECT_TRUE(c.symbol && c.symbol->kind == rt::SymbolKind::Shape)
                    << name << " holds " << (c.name.empty() ? c.symbol->name : c.name) << ", not a drawing";
            }
        }
        if (!segments) continue;
        if (const rt::SymbolDef* seg = needClip(b, "tar" + std::to_string(k))) {
            // Two frames are the least that give a next-to-last one, which is then frame 1.
            EXPECT_GE(seg->totalFrames, 2) << "tar" << k << " has no next-to-last frame to reach";
        }
    }
    needClip(b, segments ? "done" : "real");
    // The finished picture lies over the numbers and the segments, which
    // the game leaves on the board at the win.
    pictureOver(b, segments ? "done" : "real", [](const rt::Placement& p) {
        // The numbers are recognised by being text, whatever their name, and the segments by their
        // prefix.
        return (p.symbol && p.symbol->kind == rt::SymbolKind::Text) || p.name.rfind("tar", 0) == 0;
    });
}

}  // namespace

ACT_CONTRACT(DotToDot_Act) { dotsBoard(b, false); }
ACT_CONTRACT(JoinTheDots_Act) { dotsBoard(b, true); }
ACT_CONTRACT(maze_Act) { mazeBoard(b); }
ACT_CONTRACT(TraceTheLine_Act) { traceBoard(b); }
ACT_CONTRACT(BrushThrough_Act) { brushBoard(b); }
ACT_CONTRACT(Colouring_Act) { paintingPage(b); }
ACT_CONTRACT(Colouring_New) { swatchBoard(b, false); }
ACT_CONTRACT(Colouring_NewP) { swatchBoard(b, true); }
ACT_CONTRACT(memoryColoring) {
    // Colouring from memory: the regions tell no colour.
    swatchBoard(b, true, false);
    needClip(b, "real");
    needClip(b, "resetbtn");
    if (const rt::SymbolDef* clock = needClip(b, "clock")) needClip(b, "inner", clock);
}
