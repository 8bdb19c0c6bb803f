// Board contracts of the puzzle games.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/display/graphics.h"
#include "tests/contracts/contract.h"

using contract::has;
using contract::onFrame;
using contract::markers;

namespace {

// The text between the first and second "_" of a hide label.
std::string hideName(const std::string& label) {
    size_t a = label.find('_'), c = a == std::string::npos ? a : label.find('_', a + 1);
    return c == std::string::npos ? "" : label.substr(a + 1, c - a - 1);
}

// The corners and curve points of a piece's outline, in the piece's own
// coordinates (its registration point, about which the game turns it, on 0, 0).
std::vector<rt::Point> outlinePoints(const rt::SymbolDef& piece) {
    std::vector<rt::Point> out;
    for (const auto& c : piece.children) {
        if (!c.symbol || !c.symbol->shape) continue;
        const rt::KeyState at = c.stateAt(c.from);
        for (const auto& item : c.symbol->shape->items)
            for (const auto& poly : item.path.flatten(1.0))
                for (const auto& pt : poly) out.push_back({pt.x + at.x, pt.y + at.y});
    }
    return out;
}

// Whether the outline turned by a quarter turns lies on itself: every
// turned point within a unit or two of a point of the outline.
bool looksTheSameTurned(const std::vector<rt::Point>& pts, int quarters) {
    if (pts.empty()) return false;
    const double kTolerance = 2.0;
    for (const auto& p : pts) {
        rt::Point q = p;
        for (int i = 0; i < quarters; ++i) q = {-q.y, q.x};
        bool near = false;
        for (const auto& o : pts) near = near || (std::abs(o.x - q.x) <= kTolerance && std::abs(o.y - q.y) <= kTolerance);
        if (!near) return false;
    }
    return true;
}

// The box of a symbol's art on frame 1 in its own coordinates, with half
// of each stroke (children's placements moved and scaled; none is turned
// in the trays this reads).
rt::Rect artBox(const rt::SymbolDef& s) {
    if (s.shape) return s.shape->bounds;
    if (s.kind == rt::SymbolKind::Text) return s.text.box;
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& c : s.children) {
        if (!c.symbol || !onFrame(c, 1)) continue;
        const rt::Rect r = artBox(*c.symbol);
        if (r.empty()) continue;
        const rt::KeyState at = c.stateAt(1);
        const double ax = at.x + r.left() * at.scaleX, bx = at.x + r.right() * at.scaleX;
        const double ay = at.y + r.top() * at.scaleY, by = at.y + r.bottom() * at.scaleY;
        const double l = std::min(ax, bx), t = std::min(ay, by), rr = std::max(ax, bx), bb = std::max(ay, by);
        if (!any) x0 = l, y0 = t, x1 = rr, y1 = bb;
        x0 = std::min(x0, l), y0 = std::min(y0, t), x1 = std::max(x1, rr), y1 = std::max(y1, bb);
        any = true;
    }
    return any ? rt::Rect{x0, y0, x1 - x0, y1 - y0} : rt::Rect{};
}

}  // namespace

// Every frame f holds set_<f>, and only that clip has "set" in its name;
// the set's options o1..oN (two characters) have k x N frames for every
// shadow o<k>target, which is hidden and has an empty and a filled frame;
// a hide label names a child of that frame.
ACT_CONTRACT(DragDrop_shadowMacthingP) {
    markers(b);
    const int F = b.mainAct->totalFrames;
    for (int f = 1; f <= F; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const rt::Placement* set = nullptr;
        int sets = 0;
        for (auto* p : b.childrenWhere([](const std::string& n) { return has(n, "set"); }))
            if (onFrame(*p, f)) {
                ++sets;
                set = p;
            }
        ASSERT_EQ(sets, 1) << "one clip with \"set\" in its name on the frame";
        ASSERT_EQ(set->name, "set_" + std::to_string(f));
        std::set<std::string> options;
        int maxK = 0;
        for (auto& c : set->symbol->children)
            if (!has(c.name, "target")) options.insert(c.name);
        const int N = int(options.size());
        EXPECT_LE(N, 9);
        for (int k = 1; k <= N; ++k) EXPECT_TRUE(options.count("o" + std::to_string(k))) << "set lacks o" << k;
        for (auto& c : set->symbol->children) {
            if (!has(c.name, "target")) continue;
            const std::string option = c.name.substr(0, 2);
            EXPECT_TRUE(options.count(option)) << c.name << " has no option";
            EXPECT_EQ(c.name, option + "target");
            maxK = std::max(maxK, c.name[1] - '0');
            EXPECT_GE(c.symbol->totalFrames, 2) << c.name;
            EXPECT_FALSE(c.keys.empty() ? true : c.keys.front().state.visible) << c.name << " is not hidden";
            std::string label;
            if (contract::labelFrame(*c.symbol, "visible", &label)) {
                const rt::Placement* hidden = b.child(hideName(label));
                EXPECT_TRUE(hidden && onFrame(*hidden, f)) << label << " names no child of the frame";
            }
        }
        EXPECT_TRUE(b.child("o1target", set->symbol.get())) << "set lacks o1target";
        for (auto& c : set->symbol->children)
            if (!has(c.name, "target")) {
                EXPECT_GE(c.symbol->totalFrames, maxK * N) << c.name;
            }
    }
}

// Every frame holds the cells tar1..tarN (three frames: A, B, blank) and
// its own options obj1 and obj2 (two frames).
ACT_CONTRACT(DragDrop_patternMacthingP) {
    markers(b);
    const int F = b.mainAct->totalFrames;
    for (int f = 1; f <= F; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        std::set<int> cells;
        int options = 0;
        for (auto& p : b.mainAct->children) {
            if (!onFrame(p, f)) continue;
            if (has(p.name, "obj")) {
                ++options;
                EXPECT_GE(p.symbol->totalFrames, 2) << p.name;
                EXPECT_EQ(p.from, p.to) << p.name << " serves more than one frame";
            }
            if (p.name.rfind("tar", 0) == 0 && p.name.size() > 3 &&
                p.name.find_first_not_of("0123456789", 3) == std::string::npos) {
                cells.insert(std::stoi(p.name.substr(3)));
                EXPECT_GE(p.symbol->totalFrames, 3) << p.name;
            }
        }
        EXPECT_GE(options, 2);
        ASSERT_GE(cells.size(), 3u);
        EXPECT_EQ(*cells.begin(), 1);
        EXPECT_EQ(*cells.rbegin(), int(cells.size())) << "a gap in the cell numbers";
    }
}

namespace {

// Tiles p1..pN (at least ActivityNum of them) of drawing only, so a tap
// lands on the tile itself; `outline`, and in the P form `real`.
// Whether a symbol draws, on frame 1, an opaque dark fill (a solid colour at
// least 90 % opaque, of at most 35 % luminance).
bool drawsDarkBed(const rt::SymbolDef& s) {
    if (s.shape) {
        for (const auto& item : s.shape->items) {
            const rt::Paint& f = item.fill;
            if (f.kind != rt::Paint::Kind::Solid || f.alpha < 0.9) continue;
            const double r = (f.color >> 16) & 0xFF, g = (f.color >> 8) & 0xFF, bl = f.color & 0xFF;
            if ((0.2126 * r + 0.7152 * g + 0.0722 * bl) / 255.0 <= 0.35) return true;
        }
        return false;
    }
    for (const auto& c : s.children)
        if (c.symbol && onFrame(c, 1) && drawsDarkBed(*c.symbol)) return true;
    return false;
}

void tileBoard(const contract::Board& b, bool needsReal) {
    EXPECT_TRUE(b.child("outline")) << "mainAct lacks outline";
    // The game shows a tile still to turn half transparent: over a dark bed
    // beneath the tiles it looks dimmed, over a pale one faded, as if the
    // picture were drawn wrong.
    if (const rt::SymbolDef* outline = b.childSym("outline")) {
        EXPECT_TRUE(drawsDarkBed(*outline)) << "outline has no dark bed for the tiles still to turn";
        size_t at = 0;
        while (at < b.mainAct->children.size() && b.mainAct->children[at].name != "outline") ++at;
        for (size_t i = 0; i < at; ++i)
            EXPECT_FALSE(b.mainAct->children[i].name.size() >= 2 && b.mainAct->children[i].name[0] == 'p' &&
                         std::isdigit(static_cast<unsigned char>(b.mainAct->children[i].name[1])))
                << b.mainAct->children[i].name << " lies beneath the outline";
    }
    if (needsReal) {
        EXPECT_TRUE(b.child("real")) << "mainAct lacks real";
    }
    EXPECT_TRUE(b.child("_startPt")) << "mainAct lacks _startPt";
    EXPECT_GE(b.activityNum, 1);
    for (int k = 1; k <= b.activityNum; ++k) {
        const rt::SymbolDef* tile = b.childSym("p" + std::to_string(k));
        ASSERT_TRUE(tile) << "mainAct lacks p" << k;
        for (auto& c : tile->children)
            EXPECT_TRUE(c.symbol->kind == rt::SymbolKind::Shape || c.symbol->kind == rt::SymbolKind::Image)
                << "p" << k << " holds " << c.symbol->name << ", which could take the tap";
        EXPECT_TRUE(b.child("p" + std::to_string(k))->keys.empty() ||
                    b.child("p" + std::to_string(k))->keys.front().state.rotation == 0)
            << "p" << k << " is not authored upright";
    }
}

}  // namespace

ACT_CONTRACT(CubicPuzzle_Act) { tileBoard(b, false); }
ACT_CONTRACT(CubicPuzzle_ActP) { tileBoard(b, true); }

// Exactly nine pieces piece1..piece9, each authored on its cell
// tar1..tar9 (filled and empty frame); `real` and `outline`; a count of
// pieces to take out that the tray holds; a `mainChar` whose labels name
// character sounds that exist.
ACT_CONTRACT(jigsawP) {
    markers(b);
    EXPECT_GE(b.activityNum, 1);
    EXPECT_LE(b.activityNum, 6) << "the tray holds six pieces beside the grid";
    EXPECT_EQ(b.childrenWhere([](const std::string& n) { return has(n, "piece"); }).size(), 9u);
    for (int k = 1; k <= 9; ++k) {
        const rt::Placement* piece = b.child("piece" + std::to_string(k));
        const rt::Placement* cell = b.child("tar" + std::to_string(k));
        ASSERT_TRUE(piece) << "mainAct lacks piece" << k;
        ASSERT_TRUE(cell) << "mainAct lacks tar" << k;
        EXPECT_GE(cell->symbol->totalFrames, 2) << "tar" << k;
        EXPECT_EQ(piece->keys.front().state.x, cell->keys.front().state.x) << "piece" << k << " is off its cell";
        EXPECT_EQ(piece->keys.front().state.y, cell->keys.front().state.y) << "piece" << k << " is off its cell";
    }
    EXPECT_TRUE(b.child("real")) << "mainAct lacks real";
    EXPECT_TRUE(b.child("outline")) << "mainAct lacks outline";
    if (const rt::SymbolDef* ch = b.childSym("mainChar")) {
        EXPECT_GE(b.mainAct->totalFrames, 2) << "mainChar sounds only on mainAct's frame 2";
        const std::map<std::string, std::string> sounds = {
            {"cow", "CowMooing2"},   {"octopus", "LaughGirl1"}, {"rabbit", "LaughBoy5"}, {"elephant", "LaughGirl8"},
            {"hippopotamus", "LaughBoy11"}, {"owl", "Owl4"},     {"lion", "LionRoar6"},  {"deer", "LaughBaby9"},
            {"engine", "TrainHorn3"}, {"sheep", "SheepBleat1"}};
        int named = 0;
        for (auto& l : ch->labels)
            if (auto it = sounds.find(l.name); it != sounds.end()) {
                ++named;
                EXPECT_TRUE(b.isMp3("sounds trundo games/" + it->second + ".mp3")) << l.name;
            }
        EXPECT_GT(named, 0) << "mainChar has no character label";
    }
}

// A tray `panel` with set1..setN (no gap) and nothing else with "set" in
// its name; each piece o<k> has two frames and a target o<k>target with a
// frame for every piece it receives; set1 holds o1 and the board o1target.
ACT_CONTRACT(DragDrop_Sets) {
    EXPECT_TRUE(b.child("_startPt")) << "mainAct lacks _startPt";
    const rt::SymbolDef* panel = b.childSym("panel");
    ASSERT_TRUE(panel) << "mainAct lacks panel";
    int sets = 0;
    for (auto& c : panel->children)
        if (has(c.name, "set")) ++sets;
    ASSERT_GT(sets, 0) << "panel holds no set";
    // The game puts the tray's registration point on the screen's right edge
    // (a tray taller than wide) or its bottom edge: the tray must lie on the
    // screen's side of it, or the edge cuts it.
    const rt::Rect tray = artBox(*panel);
    if (tray.height > tray.width)
        EXPECT_LE(tray.right(), 0) << "panel reaches " << tray.right() << " past its registration point, "
                                   << "which the game puts on the screen's right edge";
    else
        EXPECT_LE(tray.bottom(), 0) << "panel reaches " << tray.bottom() << " below its registration point, "
                                    << "which the game puts on the screen's bottom edge";
    std::map<std::string, int> received;
    for (int s = 1; s <= sets; ++s) {
        const rt::SymbolDef* set = b.childSym("set" + std::to_string(s), panel);
        ASSERT_TRUE(set) << "panel lacks set" << s;
        for (auto& p : set->children) {
            if (p.name.rfind("o", 0) != 0) continue;
            ++received[p.name];
            EXPECT_GE(p.symbol->totalFrames, 2) << p.name << " of set" << s;
        }
    }
    EXPECT_TRUE(b.child("o1", b.childSym("set1", panel))) << "set1 lacks o1";
    EXPECT_TRUE(b.child("o1target")) << "mainAct lacks o1target";
    for (auto& [piece, n] : received) {
        const rt::SymbolDef* t = b.childSym(piece + "target");
        ASSERT_TRUE(t) << "mainAct lacks " << piece << "target";
        EXPECT_GE(t->totalFrames, n + 1) << piece << "target steps once per piece it receives";
    }
}

// Every piece (a clip that is no shadow, border, background or marker) has
// its shadow "s_" + name, and no shadow's name holds a second piece's name;
// the entry places and their frame are there.
ACT_CONTRACT(tangram_Act) {
    for (const char* n : {"dottedBorder", "dottedBorder1", "dottedBorder2"}) EXPECT_TRUE(b.child(n)) << "mainAct lacks " << n;
    std::vector<std::string> pieces, shadows;
    for (auto& p : b.mainAct->children) {
        if (p.symbol->kind != rt::SymbolKind::MovieClip) continue;
        bool other = false;
        for (const char* part : {"dottedBorder", "s_", "_startPt", "_endPt", "bg"}) other = other || has(p.name, part);
        if (has(p.name, "s_")) shadows.push_back(p.name);
        else if (!other) pieces.push_back(p.name);
    }
    EXPECT_FALSE(pieces.empty()) << "mainAct has no pieces";
    for (auto& piece : pieces) {
        ASSERT_FALSE(piece.empty()) << "an unnamed clip would be taken for a piece";
        EXPECT_TRUE(b.child("s_" + piece)) << piece << " has no shadow s_" << piece;
        // The game turns a piece by quarter turns and takes it only at its
        // shadow's angle: an outline that looks the same turned would look
        // right on its shadow and still be refused.
        const std::vector<rt::Point> pts = outlinePoints(*b.childSym(piece));
        for (int quarters = 1; quarters <= 3; ++quarters)
            EXPECT_FALSE(looksTheSameTurned(pts, quarters))
                << piece << " looks the same turned by " << quarters * 90 << " degrees";
        for (auto& s : shadows)
            if (s != "s_" + piece) {
                EXPECT_FALSE(has(s, piece)) << s << " also holds " << piece;
            }
    }
}

// The tray stands at the screen's right or bottom edge, by its shape; the
// tangram's pieces wait off the screen and come in two at a time over a second.
ACT_LAYOUT(DragDrop_Sets, {{"panel"}, 0});
ACT_LAYOUT(tangram_Act, {{}, 1500, true});
