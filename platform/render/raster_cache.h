#pragma once
// What the renderer keeps per object: leaf rasters with their row spans
// (the pixels that show, the opaque runs, the runs of one colour), mask
// shapes and the record of what each leaf looked like in the last frame.
// Used by renderer.cpp only.
#include <cairo.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/render_text.h"

#include "platform/display/display.h"
#include "platform/render/vectors.h"

namespace rt::render_detail {

// ------------------------------------------------------------------ per-object caches

// What one row of a raster holds (x local to the raster's rect).
struct RowSpan {
    int32_t l = 0, r = 0;     // the pixels that are not fully transparent lie in [l, r)
    int32_t ol = 0, or_ = 0;  // the longest run of fully opaque pixels
    // Within [l, r), the longest run of one colour, clear or not, when long
    // enough to fill (none: ul == ur): the flat middle of a board, a row of
    // a gradient running down, the inside of a ring.
    int32_t ul = 0, ur = 0;
    uint32_t ucolor = 0;
    // px[base + x] is the pixel at x for x in [l, ur), px[after + x] for x
    // in [ur, r). A packed raster keeps no pixels for the run (its colour
    // says them all): there after is base less the run's length; otherwise
    // the two are the same. (A raster holds at most four stages of 8192
    // pixels a side: its offsets fit 32 bits.)
    int32_t base = 0, after = 0;
    const uint32_t* pixel(const uint32_t* px, int x) const { return px + ((x < ur ? base : after) + x); }
    bool leftOut() const { return after != base; }
};

// Runs of one colour shorter than this are copied, longer ones filled (and
// left out of a packed raster).
constexpr int kFillRun = 64;

// Calls copy(a, b) for the parts of [a, b) outside [ua, ub), and fill(a, b)
// for the part inside it.
template <class Copy, class Fill>
inline void splitAtRun(int a, int b, int ua, int ub, Copy&& copy, Fill&& fill) {
    const int fa = std::max(a, ua), fb = std::min(b, ub);
    if (fa >= fb) {
        copy(a, b);
        return;
    }
    if (fa > a) copy(a, fa);
    fill(fa, fb);
    if (b > fb) copy(fb, b);
}

// A block of count pixels, all clear (memory that comes cleared is left
// untouched, so only the pages drawn on are ever mapped).
inline PixelVector clearPixels(size_t count) {
    PixelVector v;
    v.resize(count);
    if (!pixelsComeZeroed(count * sizeof(uint32_t))) std::fill(v.begin(), v.end(), 0u);
    return v;
}

// Where a leaf's pixels lie: its box, or a few bands of rows of it when its
// raster has long runs of empty rows (a frieze along the top and the bottom
// of a strip). Device pixels.
struct Coverage {
    static constexpr int kMax = 4;
    IRect r[kMax];
    int n = 0;
    static Coverage box(const IRect& b) {
        Coverage c;
        c.r[0] = b;
        c.n = 1;
        return c;
    }
};

struct Raster {
    IRect rect;                  // device pixels at the translation it was drawn at
    PixelVector px;              // dense: rect.w() per row; packed: each row's [l, r) only, its run left out
    std::vector<RowSpan> rows;   // rect.h() of them
    Coverage bands;              // where its pixels lie, local to rect (none: all of rect)
    bool dense = true;
    bool runsLeftOut = false;    // packed without some rows' runs of one colour (see RowSpan)

    // Nothing in it shows.
    bool blank() const { return px.empty() && !runsLeftOut; }

    // Blocks of kBlock pixels of a row that hold nothing, a bit each, found
    // while the raster is drawn (blockWords words a row; none: not known):
    // blending skips them without reading them (a frieze of dots is mostly
    // clear between its first and last pixels).
    static constexpr int kBlock = 32;
    std::vector<uint64_t> clearBlocks;
    int blockWords = 0;
    void startBlocks() {
        blockWords = (rect.w() + kBlock * 64 - 1) / (kBlock * 64);
        clearBlocks.assign(rows.size() * size_t(blockWords), 0);
    }
    bool blockClear(int y, int k) const {
        return (clearBlocks[size_t(y) * size_t(blockWords) + size_t(k / 64)] >> (k % 64)) & 1u;
    }

    // Bands of rows apart by this many empty rows or more.
    static constexpr int kBandGap = 16;
    // Finds the bands, once the rows are scanned. Kept only when they
    // leave out a quarter of the rect or more.
    void findBands() {
        bands = Coverage{};
        std::vector<IRect> found;
        int empty = 0;
        for (int y = 0; y < rect.h(); ++y) {
            const RowSpan& s = rows[size_t(y)];
            if (s.r <= s.l) {
                ++empty;
                continue;
            }
            if (found.empty() || empty >= kBandGap) {
                found.push_back({s.l, y, s.r, y + 1});
            } else {
                IRect& b = found.back();
                b = b | IRect{s.l, y, s.r, y + 1};
            }
            empty = 0;
        }
        // Too many: the two closest in turn become one.
        while (found.size() > size_t(Coverage::kMax)) {
            size_t best = 0;
            for (size_t i = 1; i + 1 < found.size(); ++i)
                if (found[i + 1].y0 - found[i].y1 < found[best + 1].y0 - found[best].y1) best = i;
            found[best] = found[best] | found[best + 1];
            found.erase(found.begin() + long(best) + 1);
        }
        long long area = 0;
        for (const IRect& b : found) area += b.area();
        if (found.empty() || area * 4 > IRect{0, 0, rect.w(), rect.h()}.area() * 3) return;
        for (const IRect& b : found) bands.r[bands.n++] = b;
    }

    // Finds the spans of rows [y0, y1) (local) of a dense raster (whose
    // rows are already counted: strips are scanned side by side).
    void scanRows(int y0, int y1) {
        const int w = rect.w();
        for (int y = std::max(0, y0); y < std::min(y1, rect.h()); ++y) {
            const uint32_t* p = px.data() + size_t(y) * size_t(w);
            RowSpan& s = rows[size_t(y)];
            s = RowSpan{};
            s.base = s.after = y * w;
            int l = 0, r = w;
            while (l < w && !p[l]) ++l;
            while (r > l && !p[r - 1]) --r;
            s.l = l;
            s.r = r;
            if (!clearBlocks.empty()) {
                uint64_t* bits = clearBlocks.data() + size_t(y) * size_t(blockWords);
                std::fill_n(bits, blockWords, 0u);
                for (int k = 0; k * kBlock < w; ++k) {
                    const int x0 = k * kBlock, x1 = std::min(w, x0 + kBlock);
                    bool clear = x1 <= l || x0 >= r;
                    if (!clear) {
                        clear = true;
                        for (int x = x0; x < x1 && clear; ++x) clear = p[x] == 0;
                    }
                    if (clear) bits[k / 64] |= uint64_t(1) << (k % 64);
                }
            }
            for (int x = l; x < r;) {
                if ((p[x] >> 24) != 255) {
                    ++x;
                    continue;
                }
                int e = x + 1;
                while (e < r && (p[e] >> 24) == 255) ++e;
                if (e - x > s.or_ - s.ol) {
                    s.ol = x;
                    s.or_ = e;
                }
                x = e;
            }
            // A gradient running down, a flat colour, the clear inside of a
            // ring: long runs of one colour.
            for (int x = l; x < r;) {
                int e = x + 1;
                while (e < r && p[e] == p[x]) ++e;
                if (e - x >= kFillRun && e - x > s.ur - s.ul) {
                    s.ul = x;
                    s.ur = e;
                    s.ucolor = p[x];
                }
                x = e;
            }
        }
    }
    // Keeps only each row's [l, r), its run of one colour left out, when
    // that saves a quarter or more.
    void pack() {
        if (!dense) return;
        if (keptPixels(true) * 4 > px.size() * 3) return;
        relayout(true);
    }
    // A packed raster that keeps its runs too (a tinted copy is made pixel
    // by pixel, with the raster's layout).
    void keepRuns() {
        if (runsLeftOut) relayout(false);
    }
    // Every pixel again, rect.w() per row.
    void unpack() {
        if (dense) return;
        const int w = rect.w();
        PixelVector full = clearPixels(size_t(rect.area()));
        for (int y = 0; y < rect.h(); ++y) {
            RowSpan& s = rows[size_t(y)];
            readRow(s, s.l, s.r, full.data() + size_t(y) * size_t(w) + s.l);
            s.base = s.after = y * w;
        }
        px.swap(full);
        dense = true;
        runsLeftOut = false;
    }
    void clear() {
        PixelVector().swap(px);
        std::vector<RowSpan>().swap(rows);
        std::vector<uint64_t>().swap(clearBlocks);
        blockWords = 0;
        bands = Coverage{};
        dense = true;
        runsLeftOut = false;
    }

private:
    static bool hasRun(const RowSpan& s) { return s.ur - s.ul >= kFillRun; }
    // Pixels a packed layout keeps: each row's [l, r), with leaveOut less its run.
    size_t keptPixels(bool leaveOut) const {
        size_t kept = 0;
        for (const RowSpan& s : rows) kept += size_t(std::max(0, s.r - s.l) - (leaveOut && hasRun(s) ? s.ur - s.ul : 0));
        return kept;
    }
    // Pixels [x0, x1) of a row into out, whatever the layout.
    void readRow(const RowSpan& s, int x0, int x1, uint32_t* out) const {
        if (x1 <= x0) return;
        splitAtRun(
            x0, x1, s.leftOut() ? s.ul : 0, s.leftOut() ? s.ur : 0,
            [&](int a, int b) { std::memcpy(out + (a - x0), s.pixel(px.data(), a), size_t(b - a) * 4); },
            [&](int a, int b) { std::fill_n(out + (a - x0), b - a, s.ucolor); });
    }
    // Each row's [l, r) only, one after the other; with leaveOut, without
    // the row's run.
    void relayout(bool leaveOut) {
        PixelVector out(keptPixels(leaveOut));
        size_t at = 0;
        bool gaps = false;
        for (RowSpan& s : rows) {
            const bool gap = leaveOut && hasRun(s);
            gaps = gaps || gap;
            const int a = gap ? s.ul : std::max(s.l, s.r), b = gap ? s.ur : a;
            readRow(s, s.l, a, out.data() + at);
            const int32_t base = int32_t(at) - s.l;
            at += size_t(std::max(0, a - s.l));
            readRow(s, b, s.r, out.data() + at);
            s.after = int32_t(at) - b;
            at += size_t(std::max(0, s.r - b));
            s.base = base;
        }
        px.swap(out);
        dense = false;
        runsLeftOut = gaps;
    }
};

struct Node;
// The nodes of one renderer that hold a raster, so that it can keep them
// within its budget.
struct RasterSet {
    std::unordered_set<Node*> nodes;
};

// What one renderer keeps about one display object.
struct Node {
    Node() = default;
    Node(const Node&) = delete;
    ~Node() {
        if (auto r = registry.lock()) r->nodes.erase(this);
    }
    std::weak_ptr<RasterSet> registry;   // set while the node holds a raster
    uint64_t lastSeen = 0;               // the last frame it was on the display list
    size_t rasterBytes() const { return (raster.px.capacity() + tinted.capacity()) * sizeof(uint32_t); }
    void dropRaster() {
        raster.clear();
        PixelVector().swap(tinted);
        hasRaster = false;
        tintStamp = 0;
        drawnSnap.clear();
    }
    uint64_t serial = 0;
    // local bounds, with stroke joins and caps
    uint64_t boundsKey = ~0ull;
    Rect localBounds;
    bool gradient = false;       // some paint is a gradient
    // the raster
    bool hasRaster = false;
    uint64_t rasterVersion = 0;
    Matrix rasterM;              // the matrix the raster was drawn with
    Raster raster;
    uint64_t rasterStamp = 0;
    bool grows = false;          // drawn by code and appended to: keep room to grow
    // a copy of the raster with a colour transform applied
    uint64_t tintStamp = 0;
    ColorTransform tintCt;
    IRect tintDirty;             // part of the tinted copy behind the raster
    PixelVector tinted;
    // the matrix of the previous frame (does it keep still?)
    bool seen = false;
    Matrix lastM;
    // drawing by code already in the raster, for appends
    std::vector<std::vector<PathCmd>> drawnSnap;
    // text
    uint64_t layoutVersion = ~0ull;
    std::shared_ptr<const textlayout::Layout> layout;
};

struct CacheSlot {
    static constexpr uint64_t kMagic = 0x52454e4443414348ull;
    uint64_t magic = kMagic;
    struct Entry {
        uint64_t owner = 0;
        std::weak_ptr<void> alive;
        uint64_t used = 0;
        std::unique_ptr<Node> node;
    } entries[2];
};

enum class LeafKind : uint8_t { Shape, Graphics, Text, Bitmap };

struct Leaf {
    const DisplayObject* obj = nullptr;
    Node* node = nullptr;
    LeafKind kind = LeafKind::Shape;
    Matrix m;
    ColorTransform ct;
    IRect full, vis;
    uint64_t version = 0;
    const std::vector<DrawItem>* art = nullptr;    // authored art
    const std::vector<DrawItem>* drawn = nullptr;  // drawing by code (above the art)
    cairo_surface_t* image = nullptr;
    bool settled = false;      // same matrix as the previous frame
    bool firstSight = false;
    bool append = false;       // only new stroke segments to add to the raster
    bool snap = false;         // moving: its raster shown at the nearest whole pixel
    IRect appendRect;          // device pixels they touch (at the current placement)
};

// A shape leaf's vectors: its authored art, then what code drew above it.
inline void drawLeafVectors(cairo_t* cr, const Leaf& L) {
    if (L.art) drawItems(cr, *L.art, false);
    if (L.drawn) drawItems(cr, *L.drawn, false);
}

struct Op {
    enum Type : uint8_t { LeafOp, MaskBegin, MaskEnd } type = LeafOp;
    enum Mode : uint8_t { Skip, Blit, Vector } mode = Skip;
    IRect bounds;
    int leaf = -1;
    int end = -1;                       // MaskBegin: index of the matching MaskEnd
    int maskFirst = 0, maskCount = 0;   // MaskBegin: shapes of the mask
    // Blit
    const uint32_t* src = nullptr;      // the raster's pixels or its tinted copy
    const Raster* raster = nullptr;
    IRect srcRect;
    uint32_t k = 255;
    bool occludes = false;              // its fully opaque pixels hide what lies below
    bool hidden = false;                // what is above hides it wherever it is damaged
    bool wholeRows = false;             // draw whole rows, not only their spans (a tint colours transparent pixels)
    // Vector
    bool plain = true;                  // no colour change beyond alpha (k)
    int lut = -1;
};

struct MaskShape {
    const std::vector<DrawItem>* items;
    Matrix m;
};

struct Record {
    IRect vis;
    Coverage cov;   // where its pixels were (within vis)
    uint64_t sig = 0;
    uint64_t version = 0;
    uint64_t frame = 0;
};

}  // namespace rt::render_detail
