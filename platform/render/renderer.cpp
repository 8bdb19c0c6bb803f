// The renderer: display list to pixels with cached leaf rasters, damaged
// regions and banded drawing on a thread pool; docs/architecture.md
// ("Rendering") tells the design. The pool, the pixel memory and the PNG
// images live in files of their own (thread_pool, pixel_memory,
// image_cache).
//
// Its parts in files of their own: pixels.h (device rectangles, damage
// merging, blending, colour tables, canvases), vectors.h (paths, paints and
// strokes with cairo), raster_cache.h (rasters with row spans, what a
// renderer keeps per object).
//
// The sections of this file, in order:
//   the renderer         Renderer::Impl:
//     the walk           the display list to leaves, ops and damage
//     rasters            building, tinting and appending to leaf rasters
//     drawing ops        blits, vectors and masks into the damaged rows
//     a frame            render(): damage, bands and the raster budget
//   Renderer             the public interface over Impl
#include "platform/render/renderer.h"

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
#include <limits>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/image_cache.h"
#include "platform/render/pixels.h"
#include "platform/render/pixel_memory.h"
#include "platform/render/raster_cache.h"
#include "platform/render/render_text.h"
#include "platform/render/thread_pool.h"
#include "platform/render/vectors.h"

namespace rt {

using namespace render_detail;

namespace {

std::atomic<uint64_t> g_serial{1};
std::atomic<uint64_t> g_rendererId{1};
std::atomic<uint64_t> g_stamp{1};

}  // namespace

// ------------------------------------------------------------------ the renderer

// Rasters of this many pixels and more are drawn in strips (at least
// kStripMinRows high, at most kMaxStrips of them).
constexpr long long kStripMinArea = 1 << 18;
constexpr int kStripMinRows = 32;
constexpr int kMaxStrips = 16;

struct Renderer::Impl {
    int w, h;
    std::vector<uint32_t> buf;       // the frame, unless it is drawn into the caller's memory
    uint32_t* ext = nullptr;         // the caller's memory (see setTarget)
    int extStride = 0;               // in pixels
    uint32_t* target() { return ext ? ext : buf.data(); }
    const uint32_t* target() const { return ext ? ext : buf.data(); }
    int targetStride() const { return ext ? extStride : w; }
    int threads = 1;
    std::unique_ptr<ThreadPool> pool;
    uint64_t id = g_rendererId.fetch_add(1);
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    bool transient = false;  // keeps its caches to itself (one-off screenshots)
    std::unordered_map<const DisplayObject*, std::unique_ptr<Node>> ownNodes;
    // Leaf rasters are kept within this many bytes: those of objects that
    // left the display list longest ago go first.
    std::shared_ptr<RasterSet> rasters = std::make_shared<RasterSet>();
    size_t rasterBudget() const { return std::max<size_t>(16u << 20, size_t(3) * size_t(w) * size_t(h) * 4); }

    bool full = true;
    uint64_t lastEpoch = 0;
    const Stage* lastStage = nullptr;
    uint32_t lastColor = 0;
    uint64_t frameNo = 0;
    bool settling = false;   // the last frame showed a moving leaf at a whole pixel near its place
    FrameStats stats;

    // per frame
    std::unordered_map<uint64_t, Record> prev, cur;
    std::vector<Leaf> leaves;
    std::vector<Op> ops;
    std::vector<MaskShape> maskShapes;
    std::vector<std::unique_ptr<std::vector<DrawItem>>> ownedItems;
    std::vector<std::unique_ptr<ColorLut>> luts;
    std::vector<IRect> rawDamage;
    std::vector<IRect> damage;
    std::vector<IRect> fineDamage;   // the same, cut finer (see simplifyDamage)
    std::vector<std::vector<int>> cover;   // per damaged rectangle and row: the op that starts it (-1: none)
    // Per device row, the fully opaque runs of the ops outside mask groups
    // (in op order): what lies below one of them there is not drawn.
    struct Occluder {
        int op;
        int x0, x1;
    };
    mutable std::atomic<long long> composited{0};  // pixels copied or blended from rasters this frame
    std::vector<int> occStart;             // row y: occ[occStart[y] .. occStart[y + 1])
    std::vector<Occluder> occ;
    uint64_t predecessor = 0;
    IRect stageRect;

    // The frame buffer is made by the first render that needs it (a window
    // may hand its own memory over first).
    Impl(int width, int height, int t) : w(std::max(1, width)), h(std::max(1, height)) { setThreads(t); }

    void setThreads(int t) {
        if (t <= 0) t = int(std::max(1u, std::thread::hardware_concurrency()));
        t = std::min(t, 64);
        if (t == threads && (pool || t == 1)) return;
        threads = t;
        pool.reset();
        if (t > 1) pool = std::make_unique<ThreadPool>(t);
    }

    void parallel(int count, const std::function<void(int)>& fn) {
        if (pool) pool->run(count, fn);
        else
            for (int i = 0; i < count; ++i) fn(i);
    }

    Node* nodeFor(const DisplayObject& o) {
        if (transient) {
            auto& n = ownNodes[&o];
            if (!n) {
                n = std::make_unique<Node>();
                n->serial = g_serial.fetch_add(1);
            }
            return n.get();
        }
        auto* slot = static_cast<CacheSlot*>(o.renderCache.get());
        if (!slot || slot->magic != CacheSlot::kMagic) {
            auto s = std::make_shared<CacheSlot>();
            slot = s.get();
            o.renderCache = s;
        }
        CacheSlot::Entry* pick = nullptr;
        for (auto& e : slot->entries) {
            if (e.node && e.owner == id) {
                e.used = frameNo;
                return e.node.get();
            }
        }
        for (auto& e : slot->entries)
            if (!e.node || e.alive.expired()) {
                pick = &e;
                break;
            }
        if (!pick) pick = slot->entries[0].used <= slot->entries[1].used ? &slot->entries[0] : &slot->entries[1];
        pick->owner = id;
        pick->alive = alive;
        pick->used = frameNo;
        pick->node = std::make_unique<Node>();
        pick->node->serial = g_serial.fetch_add(1);
        return pick->node.get();
    }

    void addDamage(const Coverage& c) {
        for (int k = 0; k < c.n; ++k) addDamage(c.r[k]);
    }
    void addDamage(const IRect& r) {
        if (!r.empty()) rawDamage.push_back(r);
    }

    // ---------------------------------------------------------------- the walk

    void collectMask(const DisplayObject& o, const Matrix& m, BoundsBuilder& bb, Hash& sig, int depth) {
        if (depth > 128 || !finiteMatrix(m)) return;
        Node* n = nodeFor(o);
        sig.add(n->serial);
        sig.add(o.contentVersion());
        sig.add(m);
        auto addItems = [&](const std::vector<DrawItem>& items) {
            if (items.empty()) return;
            Rect r = itemsBounds(items);
            double mg = strokeMargin(items);
            r = {r.x - mg, r.y - mg, r.width + 2 * mg, r.height + 2 * mg};
            if (r.width <= 0 && r.height <= 0) return;
            maskShapes.push_back({&items, m});
            bb.add(m.mapRect(r));
        };
        auto addRect = [&](const Rect& r) {
            if (r.empty()) return;
            auto items = std::make_unique<std::vector<DrawItem>>(1);
            DrawItem& it = (*items)[0];
            it.fill = Paint::solid(0);
            it.path.moveTo(r.x, r.y);
            it.path.lineTo(r.right(), r.y);
            it.path.lineTo(r.right(), r.bottom());
            it.path.lineTo(r.x, r.bottom());
            it.path.close();
            maskShapes.push_back({items.get(), m});
            ownedItems.push_back(std::move(items));
            bb.add(m.mapRect(r));
        };
        switch (o.kind()) {
            case DisplayObject::Kind::Shape: {
                auto& s = static_cast<const Shape&>(o);
                if (s.art()) addItems(s.art()->items);
                sig.add(s.graphicsConst().version());
                addItems(s.graphicsConst().items());
                break;
            }
            case DisplayObject::Kind::Bitmap: addRect(o.contentBounds()); break;
            case DisplayObject::Kind::Text: addRect(o.contentBounds()); break;
            default: {
                auto& c = static_cast<const Container&>(o);
                if (auto* g = c.graphicsIfAny()) {
                    sig.add(g->version());
                    addItems(g->items());
                }
                for (auto& ch : c.children()) {
                    if (!ch->visible()) continue;
                    collectMask(*ch, m * ch->localMatrix(), bb, sig, depth + 1);
                }
            }
        }
    }

    void visit(const DisplayObject& o, const Matrix& pm, const ColorTransform& pct, const IRect& clip, uint64_t maskSig,
               int depth) {
        if (!o.visible() || o.isMaskFor() || depth > 256) return;
        Matrix m = pm * o.localMatrix();
        if (!finiteMatrix(m)) return;
        ColorTransform local = o.colorTransform();
        local.alphaMultiplier *= o.alpha();
        ColorTransform ct = pct.concat(local);
        if (!(ct.alphaMultiplier > 0) && !(ct.alphaOffset > 0)) return;

        IRect inner = clip;
        uint64_t innerSig = maskSig;
        int maskOp = -1;
        size_t maskFirst = maskShapes.size();
        if (auto mk = o.mask(); mk && mk.get() != &o) {
            BoundsBuilder bb;
            Hash hs;
            hs.add(maskSig);
            collectMask(*mk, mk->concatenatedMatrix(), bb, hs, 0);
            IRect mr = bb.any() ? roundOut(bb.rect(), 2) : IRect{};
            inner = clip & mr;
            hs.add(uint64_t(mr.x0)); hs.add(uint64_t(mr.y0)); hs.add(uint64_t(mr.x1)); hs.add(uint64_t(mr.y1));
            innerSig = hs.h;
            if (inner.empty()) {
                maskShapes.resize(maskFirst);
                return;
            }
            Op op;
            op.type = Op::MaskBegin;
            op.maskFirst = int(maskFirst);
            op.maskCount = int(maskShapes.size() - maskFirst);
            ops.push_back(op);
            maskOp = int(ops.size()) - 1;
        }

        switch (o.kind()) {
            case DisplayObject::Kind::Shape: leaf(o, LeafKind::Shape, m, ct, inner, innerSig); break;
            case DisplayObject::Kind::Bitmap: leaf(o, LeafKind::Bitmap, m, ct, inner, innerSig); break;
            case DisplayObject::Kind::Text: leaf(o, LeafKind::Text, m, ct, inner, innerSig); break;
            default: {
                auto& c = static_cast<const Container&>(o);
                if (auto* g = c.graphicsIfAny(); g && !g->empty()) leaf(o, LeafKind::Graphics, m, ct, inner, innerSig);
                for (auto& ch : c.children()) visit(*ch, m, ct, inner, innerSig, depth + 1);
            }
        }

        if (maskOp >= 0) {
            if (int(ops.size()) == maskOp + 1) {
                ops.pop_back();
                maskShapes.resize(maskFirst);
            } else {
                IRect b;
                for (size_t i = size_t(maskOp) + 1; i < ops.size(); ++i)
                    if (ops[i].type == Op::LeafOp) b = b | ops[i].bounds;
                ops[size_t(maskOp)].bounds = b & inner;
                Op end;
                end.type = Op::MaskEnd;
                ops.push_back(end);
                ops[size_t(maskOp)].end = int(ops.size()) - 1;
            }
        }
    }

    Rect localBounds(Node& n, const Leaf& L) {
        Hash key;
        key.add(L.version);
        key.add(uint64_t(L.kind));
        if (L.kind == LeafKind::Text || L.kind == LeafKind::Bitmap) return L.obj->contentBounds();
        if (n.boundsKey == key.h) return n.localBounds;
        BoundsBuilder bb;
        double mg = 0;
        bool gradient = false;
        for (auto* items : {L.art, L.drawn}) {
            if (!items || items->empty()) continue;
            Rect r = itemsBounds(*items);
            if (r.width > 0 || r.height > 0) bb.add(r);
            mg = std::max(mg, strokeMargin(*items));
            for (auto& it : *items)
                if (it.fill.kind == Paint::Kind::Linear || it.fill.kind == Paint::Kind::Radial ||
                    it.stroke.paint.kind == Paint::Kind::Linear || it.stroke.paint.kind == Paint::Kind::Radial)
                    gradient = true;
        }
        Rect r = bb.rect();
        if (bb.any()) r = {r.x - mg, r.y - mg, r.width + 2 * mg, r.height + 2 * mg};
        n.boundsKey = key.h;
        n.localBounds = r;
        n.gradient = gradient;
        return r;
    }

    // Whether the raster holds the leaf as it looks now, placed by whole
    // pixels (or, with nearest, placed at the whole pixel nearest its place).
    static bool rasterFits(const Node& n, const Leaf& L, uint64_t version, const IRect& need, bool nearest = false) {
        if (!n.hasRaster || n.rasterVersion != version || !n.rasterM.sameLinear(L.m)) return false;
        double dx = L.m.tx - n.rasterM.tx, dy = L.m.ty - n.rasterM.ty;
        if (!nearest && (!wholeStep(dx) || !wholeStep(dy))) return false;
        if (!(std::abs(dx) < kCoordLimit && std::abs(dy) < kCoordLimit)) return false;
        return n.raster.rect.moved(int(std::lround(dx)), int(std::lround(dy))).contains(need);
    }

    // A large leaf that came to rest a fraction of a pixel off its raster
    // (moved by code to a place between pixels): what shows is drawn from
    // its vectors, and the raster stays for when it moves on by whole pixels
    // again, instead of rasterising all of it now and again when it leaves.
    static bool restsOffItsRaster(const Leaf& L, const IRect& rr) {
        const Node& n = *L.node;
        return L.settled && !L.firstSight && !n.gradient && n.hasRaster && n.rasterVersion == L.version &&
               n.rasterM.sameLinear(L.m) && rr.area() >= (1 << 18) && rr.area() >= 2 * L.vis.area();
    }

    // Can the leaf's raster take only the new segments of its drawing by code?
    bool checkAppend(Leaf& L, uint64_t oldVersion) {
        Node& n = *L.node;
        if (!L.drawn || n.drawnSnap.empty() || !rasterFits(n, L, oldVersion, IRect{})) return false;
        if (!n.rasterM.sameLinear(L.m)) return false;
        const auto& items = *L.drawn;
        const auto& snap = n.drawnSnap;
        if (items.size() < snap.size()) return false;
        size_t last = snap.size() - 1;
        for (size_t i = 0; i < last; ++i) {
            const auto& c = items[i].path.cmds;
            if (c.size() != snap[i].size()) return false;
            for (size_t k = 0; k < c.size(); ++k)
                if (!samePathCmd(c[k], snap[i][k])) return false;
        }
        const auto& lc = items[last].path.cmds;
        const auto& ls = snap[last];
        if (lc.size() < ls.size()) return false;
        size_t from = ls.size();
        // A trailing move drew nothing; it may have been moved since.
        if (from > 0 && ls[from - 1].op == PathCmd::Op::Move) --from;
        for (size_t k = 0; k < from; ++k)
            if (!samePathCmd(lc[k], ls[k])) return false;
        // New segments may only extend strokes: a growing fill changes its closing edge.
        auto appendable = [](const DrawItem& it) { return it.fill.none() && hasStroke(it.stroke); };
        bool grewLast = lc.size() > from;
        if (grewLast && !appendable(items[last])) return false;
        for (size_t i = last + 1; i < items.size(); ++i)
            if (!appendable(items[i]) && !items[i].path.cmds.empty()) return false;
        // A drawing that grows by segments: from now on its raster keeps room to grow.
        n.grows = true;
        if (!n.raster.dense) {
            n.raster.unpack();   // from now on it keeps every pixel
            n.tintStamp = 0;
        }
        // Box of the new segments, in device pixels.
        BoundsBuilder bb;
        auto addCmds = [&](const DrawItem& it, size_t k0) {
            const auto& c = it.path.cmds;
            if (k0 >= c.size()) return;
            Path p;
            Point s = penBefore(c, k0);
            p.moveTo(s.x, s.y);
            for (size_t k = k0; k < c.size(); ++k) p.cmds.push_back(c[k]);
            Rect r = p.bounds();
            double hw = std::max(it.stroke.width / 2, 0.5) + strokeMargin(it);
            bb.add(L.m.mapRect({r.x - hw, r.y - hw, r.width + 2 * hw, r.height + 2 * hw}));
        };
        if (grewLast) addCmds(items[last], from);
        for (size_t i = last + 1; i < items.size(); ++i) addCmds(items[i], 0);
        IRect delta = bb.any() ? roundOut(bb.rect(), 2) : IRect{};
        // The raster must have room for the new part.
        if (!n.rasterM.invertible()) return false;
        const int dx = int(std::lround(L.m.tx - n.rasterM.tx)), dy = int(std::lround(L.m.ty - n.rasterM.ty));
        IRect placed = n.raster.rect.moved(dx, dy);
        if (!placed.contains(delta) || !placed.contains(L.vis)) {
            const IRect room = rasterRectFor(L);
            if (!room.contains(L.full) || !room.contains(delta) || !room.contains(L.vis)) return false;
            moveRaster(n, room.moved(-dx, -dy));
        }
        L.append = true;
        L.appendRect = delta;
        addDamage(delta & L.vis);
        return true;
    }

    // Gives a dense raster another rect (in its own placement): the pixels
    // both share are kept, the rest is clear. A drawing that grows out of
    // its room moves into a larger one so, instead of being drawn again.
    static void moveRaster(Node& n, const IRect& to) {
        const Raster& from = n.raster;
        Raster r;
        r.rect = to;
        const int w = to.w();
        r.px = clearPixels(size_t(to.area()));
        r.rows.assign(size_t(to.h()), RowSpan{});
        const IRect both = to & from.rect;
        const int shift = from.rect.x0 - to.x0;
        for (int y = to.y0; y < to.y1; ++y) {
            uint32_t* d = r.px.data() + size_t(y - to.y0) * size_t(w);
            RowSpan& rs = r.rows[size_t(y - to.y0)];
            rs.base = rs.after = (y - to.y0) * w;
            if (y < both.y0 || y >= both.y1 || both.empty()) continue;
            const RowSpan& fs = from.rows[size_t(y - from.rect.y0)];
            const uint32_t* sp = from.px.data() + size_t(y - from.rect.y0) * size_t(from.rect.w());
            const int a = both.x0 - to.x0, b = both.x1 - to.x0;
            // What the row holds lies inside both rects, within its span
            // (the rest of the old one was clear): only that is copied.
            if (fs.r > fs.l) {
                rs.l = std::max(a, fs.l + shift);
                rs.r = std::min(b, fs.r + shift);
                if (rs.r <= rs.l) rs.l = rs.r = 0;
                else std::memcpy(d + rs.l, sp + (rs.l - shift), size_t(rs.r - rs.l) * 4);
            }
            if (fs.or_ > fs.ol) {
                rs.ol = std::max(a, fs.ol + shift);
                rs.or_ = std::min(b, fs.or_ + shift);
                if (rs.or_ <= rs.ol) rs.ol = rs.or_ = 0;
            }
            if (fs.ur > fs.ul) {
                rs.ul = std::max(rs.l, fs.ul + shift);
                rs.ur = std::min(rs.r, fs.ur + shift);
                rs.ucolor = fs.ucolor;
                if (rs.ur <= rs.ul) rs.ul = rs.ur = 0;
            }
        }
        n.raster = std::move(r);
        n.tintStamp = 0;   // the tinted copy is made again
    }

    static Point penBefore(const std::vector<PathCmd>& c, size_t k) {
        Point pen{0, 0}, start{0, 0};
        for (size_t i = 0; i < k && i < c.size(); ++i) {
            if (c[i].op == PathCmd::Op::Close) pen = start;
            else {
                pen = {c[i].x, c[i].y};
                if (c[i].op == PathCmd::Op::Move) start = pen;
            }
        }
        return pen;
    }

    void leaf(const DisplayObject& o, LeafKind kind, const Matrix& m, const ColorTransform& ct, const IRect& clip,
              uint64_t maskSig) {
        Leaf L;
        L.obj = &o;
        L.kind = kind;
        L.m = m;
        L.ct = ct;
        Hash ver;
        ver.add(o.contentVersion());
        switch (kind) {
            case LeafKind::Shape: {
                auto& s = static_cast<const Shape&>(o);
                if (s.art() && !s.art()->items.empty()) L.art = &s.art()->items;
                if (!s.graphicsConst().empty()) L.drawn = &s.graphicsConst().items();
                ver.add(s.graphicsConst().version());
                if (!L.art && !L.drawn) return;
                break;
            }
            case LeafKind::Graphics: {
                auto* g = static_cast<const Container&>(o).graphicsIfAny();
                L.drawn = &g->items();
                ver.add(g->version());
                break;
            }
            case LeafKind::Text:
                if (static_cast<const TextField&>(o).runs().empty()) return;
                break;
            case LeafKind::Bitmap: {
                auto& b = static_cast<const Bitmap&>(o);
                if (b.pixelWidth() <= 0 || b.pixelHeight() <= 0) return;
                L.image = ImageCache::get().image(b.path());
                if (!L.image) return;
                ver.add(uint64_t(b.pixelWidth()));
                ver.add(uint64_t(b.pixelHeight()));
                break;
            }
        }
        L.version = ver.h;
        if (!m.invertible()) return;  // squashed flat: nothing shows
        Node* n = nodeFor(o);
        L.node = n;
        Rect lb = localBounds(*n, L);
        if (!(lb.width > 0) && !(lb.height > 0)) return;
        L.full = roundOut(m.mapRect(lb), 2);
        L.vis = L.full & stageRect & clip;
        // Out of sight but on the display list (a strip scrolled past it):
        // its raster is kept like those of what shows.
        n->lastSeen = frameNo;
        if (L.vis.empty()) return;

        L.firstSight = !n->seen;
        L.settled = n->seen && n->lastM.a == m.a && n->lastM.b == m.b && n->lastM.c == m.c && n->lastM.d == m.d &&
                    n->lastM.tx == m.tx && n->lastM.ty == m.ty;
        n->seen = true;
        n->lastM = m;
        // While it moves by fractions of a pixel its raster is shown at the
        // nearest whole pixel (where its box is then); once it keeps still it
        // is drawn exactly.
        if (!L.firstSight && !L.settled && !(L.drawn && n->grows) && n->hasRaster && n->rasterVersion == L.version &&
            n->rasterM.sameLinear(m) && !rasterFits(*n, L, L.version, L.vis)) {
            Matrix near = m;
            near.tx = n->rasterM.tx + std::round(m.tx - n->rasterM.tx);
            near.ty = n->rasterM.ty + std::round(m.ty - n->rasterM.ty);
            const IRect full = roundOut(near.mapRect(lb), 2);
            const IRect vis = full & stageRect & clip;
            L.m = near;
            if (!vis.empty() && rasterFits(*n, L, L.version, vis)) {
                L.snap = true;
                L.full = full;
                L.vis = vis;
                settling = true;
            } else {
                L.m = m;
            }
        }

        // Where its pixels will be: the bands of its raster, when that is
        // what is drawn and a tint leaves its clear pixels clear.
        Coverage now = Coverage::box(L.vis);
        if (n->raster.bands.n > 0 && !(L.drawn && n->grows) && !tintsTransparent(ct) &&
            rasterFits(*n, L, L.version, L.vis)) {
            const int dx = int(std::lround(L.m.tx - n->rasterM.tx)), dy = int(std::lround(L.m.ty - n->rasterM.ty));
            now.n = 0;
            for (int k = 0; k < n->raster.bands.n; ++k) {
                const IRect b = n->raster.bands.r[k].moved(n->raster.rect.x0 + dx, n->raster.rect.y0 + dy) & L.vis;
                if (!b.empty()) now.r[now.n++] = b;
            }
        }

        Hash sig;
        sig.add(n->serial);
        sig.add(uint64_t(kind));
        sig.add(uint64_t(L.snap));
        sig.add(L.m);   // where it is shown: a creep within the same whole pixel changes nothing
        sig.add(ct);
        sig.add(maskSig);
        sig.add(predecessor);
        predecessor = n->serial;

        if (!full) {
            auto it = prev.find(n->serial);
            if (it == prev.end()) {
                addDamage(now);
            } else {
                Record& old = it->second;
                old.frame = frameNo;
                if (old.sig != sig.h) {
                    addDamage(old.cov);
                    addDamage(now);
                } else if (old.version != L.version) {
                    if (!((kind == LeafKind::Shape || kind == LeafKind::Graphics) && checkAppend(L, old.version))) {
                        addDamage(old.cov);
                        addDamage(now);
                    }
                } else if (old.vis != L.vis) {
                    addDamage(old.cov);
                    addDamage(now);
                }
            }
        }
        cur[n->serial] = Record{L.vis, now, sig.h, L.version, 0};

        leaves.push_back(L);
        Op op;
        op.type = Op::LeafOp;
        op.bounds = L.vis;
        op.leaf = int(leaves.size()) - 1;
        ops.push_back(op);
    }

    // ---------------------------------------------------------------- rasters

    IRect rasterRectFor(const Leaf& L) const {
        long long limit = std::max<long long>(4ll * w * h, 1 << 20);
        bool small = L.full.area() <= limit && L.full.w() <= 8192 && L.full.h() <= 8192;
        if (!small) return L.vis;  // only what shows (rebuilt when it moves)
        if (L.drawn && L.node->grows) {
            // A drawing that keeps growing gets the whole stage as its room,
            // so it never has to move into a larger raster while a finger
            // draws (which would copy it all in one frame). Its pages are
            // mapped only where it draws.
            IRect room = L.full | stageRect;
            if (room.area() <= limit) return room;
            room = L.full | (L.full.grown(256) & stageRect);
            if (room.area() <= limit) return room;
        }
        return L.full;
    }

    // A raster is made in three steps: its block of pixels (startRaster),
    // its rows drawn and their spans found (drawRaster: all at once, or in
    // strips on several threads), and what it keeps (endRaster).
    void rasterLeaf(const Leaf& L, const IRect& rect) {
        startRaster(L, rect);
        drawRaster(L, 0, rect.h());
        endRaster(L);
    }

    static void startRaster(const Leaf& L, const IRect& rect) {
        Node& n = *L.node;
        n.raster.rect = rect;
        n.raster.px.resize(size_t(rect.area()));   // each row is cleared where it is drawn
        n.raster.rows.assign(size_t(rect.h()), RowSpan{});
        n.raster.dense = true;
        n.raster.startBlocks();
    }

    // Draws rows [y0, y1) of the raster (counted from its top).
    static void drawRaster(const Leaf& L, int y0, int y1) {
        Node& n = *L.node;
        const IRect& rect = n.raster.rect;
        const IRect rows{rect.x0, rect.y0 + y0, rect.x1, rect.y0 + y1};
        Canvas c{n.raster.px.data(), rect.w(), rect};
        clearRects(c, {rows}, 0);
        CairoOn cc;
        cairo_t* cr = cc.open(c, {rows});
        setMatrix(cr, L.m);
        switch (L.kind) {
            case LeafKind::Shape:
            case LeafKind::Graphics:
                drawLeafVectors(cr, L);
                break;
            case LeafKind::Text:
                if (n.layout) textlayout::draw(cr, *n.layout);
                break;
            case LeafKind::Bitmap: {
                auto& b = static_cast<const Bitmap&>(*L.obj);
                int pw = cairo_image_surface_get_width(L.image), ph = cairo_image_surface_get_height(L.image);
                if (pw > 0 && ph > 0) {
                    cairo_scale(cr, double(b.pixelWidth()) / pw, double(b.pixelHeight()) / ph);
                    cairo_set_source_surface(cr, L.image, 0, 0);
                    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
                    cairo_rectangle(cr, 0, 0, pw, ph);
                    cairo_fill(cr);
                }
                break;
            }
        }
        cc.close();
        n.raster.scanRows(y0, y1);
    }

    static void endRaster(const Leaf& L) {
        Node& n = *L.node;
        // A drawing that grows keeps every pixel, for the segments added to it.
        if (!(L.drawn && n.grows)) {
            n.raster.pack();
            n.raster.findBands();
        } else {
            n.raster.bands = Coverage{};
        }
        n.hasRaster = true;
        n.rasterVersion = L.version;
        n.rasterM = L.m;
        n.rasterStamp = g_stamp.fetch_add(1);
        n.tintDirty = {};
        n.drawnSnap.clear();
        if (L.drawn)
            for (auto& it : *L.drawn) n.drawnSnap.push_back(it.path.cmds);
    }

    // Redraws the box of the new segments in the kept raster: cleared, then
    // everything that reaches into it drawn again clipped to it, so the
    // pixels are those of a whole redraw.
    void appendLeaf(const Leaf& L) {
        Node& n = *L.node;
        int dx = int(std::lround(L.m.tx - n.rasterM.tx)), dy = int(std::lround(L.m.ty - n.rasterM.ty));
        IRect box = L.appendRect.moved(-dx, -dy) & n.raster.rect;
        Canvas c{n.raster.px.data(), n.raster.rect.w(), n.raster.rect};
        if (!box.empty()) {
            clearRects(c, {box}, 0);
            CairoOn cc;
            cairo_t* cr = cc.open(c, {box});
            setMatrix(cr, n.rasterM);  // the placement the raster was drawn at
            Rect area = n.rasterM.inverted().mapRect(Rect{double(box.x0), double(box.y0), double(box.w()), double(box.h())});
            double reach = 2 / std::sqrt(std::max(std::abs(n.rasterM.det()), 1e-12));
            if (L.art) drawItemsNear(cr, *L.art, area, reach);
            if (L.drawn) drawItemsNear(cr, *L.drawn, area, reach);
            cc.close();
            n.raster.scanRows(box.y0 - n.raster.rect.y0, box.y1 - n.raster.rect.y0);
            n.raster.bands = Coverage{};   // it has grown: all of it, from now on
        }
        bool tintCurrent = n.tintStamp == n.rasterStamp && !n.tinted.empty();
        n.rasterVersion = L.version;
        n.rasterStamp = g_stamp.fetch_add(1);
        if (tintCurrent) {
            // The tinted copy needs only the same box again.
            n.tintStamp = n.rasterStamp;
            n.tintDirty = n.tintDirty | box;
        }
        const auto& items = *L.drawn;
        auto& snap = n.drawnSnap;
        size_t first = snap.empty() ? 0 : snap.size() - 1;
        snap.resize(items.size());
        for (size_t i = first; i < items.size(); ++i) snap[i] = items[i].path.cmds;
    }

    // The tinted copy has the raster's layout. A transform that gives colour
    // to transparent pixels needs them all: the raster is unpacked.
    void tintLeaf(Node& n, const ColorTransform& ct) {
        // The copy is made pixel by pixel, so the runs of one colour are kept.
        n.raster.keepRuns();
        bool current = n.tintStamp == n.rasterStamp && n.tinted.size() == n.raster.px.size();
        if (current && n.tintCt == ct && n.tintDirty.empty()) return;
        ColorLut lut(ct);
        if (tintsTransparent(ct) && !n.raster.dense) {
            n.raster.unpack();
            current = false;
        }
        if (current && n.tintCt == ct && n.raster.dense) {
            const IRect& rr = n.raster.rect;
            for (int y = n.tintDirty.y0; y < n.tintDirty.y1; ++y) {
                size_t o = size_t(y - rr.y0) * size_t(rr.w()) + size_t(n.tintDirty.x0 - rr.x0);
                for (int x = 0; x < n.tintDirty.w(); ++x) n.tinted[o + size_t(x)] = lut.apply(n.raster.px[o + size_t(x)]);
            }
        } else {
            n.tinted.resize(n.raster.px.size());
            for (size_t i = 0; i < n.raster.px.size(); ++i) n.tinted[i] = lut.apply(n.raster.px[i]);
        }
        n.tintDirty = {};
        n.tintStamp = n.rasterStamp;
        n.tintCt = ct;
    }

    // Decides how each leaf in the damage is drawn and builds the caches it needs.
    void prepare() {
        std::vector<int> poolJobs, appendJobs;
        std::vector<std::pair<int, IRect>> rasterRects(leaves.size());
        for (Op& op : ops) {
            if (op.type != Op::LeafOp) continue;
            Leaf& L = leaves[size_t(op.leaf)];
            if (!intersectsAny(op.bounds, damage) && !intersectsAny(op.bounds, fineDamage)) {
                op.mode = Op::Skip;
                // A drawing that grew where nothing shows (off the stage)
                // still takes its new segments, so that its raster stays
                // current for the next ones.
                if (L.append) appendJobs.push_back(op.leaf);
                continue;
            }
            Node& n = *L.node;
            op.mode = Op::Blit;
            if (L.snap || rasterFits(n, L, L.version, L.vis)) continue;
            if (L.kind == LeafKind::Text) {
                if (n.layoutVersion != L.version || !n.layout) {
                    n.layout = textlayout::layout(static_cast<const TextField&>(*L.obj));
                    n.layoutVersion = L.version;
                }
                rasterLeaf(L, rasterRectFor(L));  // fonts stay on this thread
                ++stats.rastered;
                continue;
            }
            if (L.kind == LeafKind::Bitmap) {
                rasterLeaf(L, rasterRectFor(L));  // the image cache stays on this thread
                ++stats.rastered;
                continue;
            }
            if (L.append) {
                appendJobs.push_back(op.leaf);
                continue;
            }
            IRect rr = rasterRectFor(L);
            bool cacheable = rr == L.full || (L.drawn && L.node->grows && rr.contains(L.full));
            // Gradients are always drawn into a raster of the whole leaf: the
            // colours cairo computes depend slightly on the drawing's extents,
            // and a band or damage clip must not change a pixel.
            if (cacheable && (L.firstSight || L.settled || n.gradient) && !restsOffItsRaster(L, rr)) {
                rasterRects[size_t(op.leaf)] = {1, rr};
                poolJobs.push_back(op.leaf);
            } else {
                op.mode = Op::Vector;
            }
        }
        // Large rasters are drawn in strips of rows, which share out among
        // the threads. The strips depend on the raster alone, never on the
        // number of threads, so the pixels do not either.
        struct Job {
            int leaf;
            int y0 = 0, y1 = 0;   // strip rows; y1 == 0: the whole job
            bool append = false;
        };
        std::vector<Job> jobs;
        std::vector<int> stripped;
        for (int l : appendJobs) jobs.push_back({l, 0, 0, true});
        for (int l : poolJobs) {
            const IRect& rr = rasterRects[size_t(l)].second;
            if (rr.area() < kStripMinArea || rr.h() < 2 * kStripMinRows) {
                jobs.push_back({l});
                continue;
            }
            startRaster(leaves[size_t(l)], rr);
            stripped.push_back(l);
            const int rows = std::max(kStripMinRows, (rr.h() + kMaxStrips - 1) / kMaxStrips);
            for (int y = 0; y < rr.h(); y += rows) jobs.push_back({l, y, std::min(rr.h(), y + rows)});
        }
        size_t nAppend = appendJobs.size();
        parallel(int(jobs.size()), [&](int i) {
            const Job& j = jobs[size_t(i)];
            const Leaf& L = leaves[size_t(j.leaf)];
            if (j.append) appendLeaf(L);
            else if (j.y1 > 0) drawRaster(L, j.y0, j.y1);
            else rasterLeaf(L, rasterRects[size_t(j.leaf)].second);
        });
        for (int l : stripped) endRaster(leaves[size_t(l)]);
        stats.appended += int(nAppend);
        stats.rastered += int(poolJobs.size());

        for (Op& op : ops) {
            if (op.type != Op::LeafOp || op.mode == Op::Skip) continue;
            Leaf& L = leaves[size_t(op.leaf)];
            ++stats.drawn;
            uint32_t k = 255;
            bool plain = alphaOnly(L.ct, k);
            if (op.mode == Op::Vector) {
                ++stats.direct;
                op.plain = plain;
                op.k = k;
                if (!plain) {
                    luts.push_back(std::make_unique<ColorLut>(L.ct));
                    op.lut = int(luts.size()) - 1;
                }
                continue;
            }
            Node& n = *L.node;
            int dx = int(std::lround(L.m.tx - n.rasterM.tx)), dy = int(std::lround(L.m.ty - n.rasterM.ty));
            op.srcRect = n.raster.rect.moved(dx, dy);
            op.raster = &n.raster;
            if (plain) {
                op.src = n.raster.px.data();
                op.k = k;
                op.occludes = k >= 255;
            } else {
                tintLeaf(n, L.ct);
                op.src = n.tinted.data();
                op.k = 255;
                op.wholeRows = n.raster.dense && tintsTransparent(L.ct);
            }
            // Nothing to draw: fully faded, or a raster with no pixels at all.
            if (op.k == 0 || (n.raster.blank() && !op.wholeRows)) op.mode = Op::Skip;
        }
    }

    // Once the damage to draw is chosen: the rows and pixels it covers (for
    // the occluders and the bands), what starts each row and what hides what.
    void plan() {
        extent = {};
        extent.ymin = h;
        for (auto& r : damage) {
            extent.area += r.area();
            extent.ymin = std::min(extent.ymin, r.y0);
            extent.ymax = std::max(extent.ymax, r.y1);
        }
        findCover();
        findOccluders();
    }

    struct Extent {
        long long area = 0;
        int ymin = 0, ymax = 0;
    } extent;

    // Opaque runs at least this long are copied, not blended.
    static constexpr int kCopyRun = 16;

    // Opaque runs shorter than this are not worth looking up.
    static constexpr int kMinOccluderRun = 24;

    // Below this many damaged pixels, finding what hides what costs more than it saves.
    static constexpr long long kOccluderMinDamage = 100000;

    // Fills occ: for each row the damage reaches, the longest opaque run of
    // every op outside mask groups that is drawn there.
    void findOccluders() {
        occ.clear();
        const long long area = extent.area;
        const int ymin = extent.ymin, ymax = extent.ymax;
        if (area < kOccluderMinDamage) return;
        occStart.assign(size_t(h) + 1, 0);
        auto runs = [&](auto&& fn) {
            for (int i = 0; i < int(ops.size()); ++i) {
                const Op& op = ops[size_t(i)];
                if (op.type == Op::MaskBegin) {
                    i = op.end;
                    continue;
                }
                if (op.type != Op::LeafOp || op.mode != Op::Blit || !op.occludes || op.hidden) continue;
                const IRect r = op.bounds & op.srcRect & IRect{0, ymin, w, ymax};
                for (int y = r.y0; y < r.y1; ++y) {
                    const RowSpan& rs = op.raster->rows[size_t(y - op.srcRect.y0)];
                    const int a = std::max(r.x0, op.srcRect.x0 + rs.ol), b = std::min(r.x1, op.srcRect.x0 + rs.or_);
                    if (b - a >= kMinOccluderRun) fn(i, y, a, b);
                }
            }
        };
        runs([&](int, int y, int, int) { ++occStart[size_t(y) + 1]; });
        for (int y = 0; y < h; ++y) occStart[size_t(y) + 1] += occStart[size_t(y)];
        occ.resize(size_t(occStart[size_t(h)]));
        std::vector<int> at(occStart.begin(), occStart.end() - 1);
        runs([&](int i, int y, int a, int b) { occ[size_t(at[size_t(y)]++)] = {i, a, b}; });
    }

    // Calls fn(x0, x1) for the parts of [a, b) in row y that no opaque run
    // of an op above op i hides.
    template <class Fn>
    void visibleParts(int y, int i, int a, int b, Fn&& fn) const {
        if (occ.empty()) {
            fn(a, b);
            return;
        }
        constexpr int kMax = 16;
        // Left uninitialised: this runs for every row an op draws, and
        // clearing the array cost more than the search.
        struct Run {
            int x0, x1;
        } hide[kMax];
        int n = 0;
        // A row's runs are in op order: those above op i come last.
        for (int k = occStart[size_t(y) + 1] - 1; k >= occStart[size_t(y)] && n < kMax; --k) {
            const Occluder& o = occ[size_t(k)];
            if (o.op <= i) break;
            if (o.x1 > a && o.x0 < b) hide[n++] = {o.x0, o.x1};
        }
        if (n == 0) {
            fn(a, b);
            return;
        }
        std::sort(hide, hide + n, [](const Run& p, const Run& q) { return p.x0 < q.x0; });
        int x = a;
        for (int k = 0; k < n && x < b; ++k) {
            if (hide[k].x0 > x) fn(x, std::min(b, hide[k].x0));
            x = std::max(x, hide[k].x1);
        }
        if (x < b) fn(x, b);
    }

    // For each row of each damaged rectangle, the topmost op whose fully
    // opaque pixels span it from side to side: the row starts with a copy of
    // that op and nothing below it is drawn. Only ops outside mask groups count.
    void findCover() {
        cover.resize(damage.size());
        for (size_t di = 0; di < damage.size(); ++di) cover[di].assign(size_t(damage[di].h()), -1);
        for (int i = 0; i < int(ops.size()); ++i) {
            const Op& op = ops[size_t(i)];
            if (op.type == Op::MaskBegin) {
                i = op.end;
                continue;
            }
            if (op.type != Op::LeafOp || op.mode != Op::Blit || !op.occludes) continue;
            const Raster& ra = *op.raster;
            for (size_t di = 0; di < damage.size(); ++di) {
                const IRect& d = damage[di];
                IRect r = d & op.bounds & op.srcRect;
                if (r.empty() || r.x0 != d.x0 || r.x1 != d.x1) continue;
                const int lx0 = d.x0 - op.srcRect.x0, lx1 = d.x1 - op.srcRect.x0;
                for (int y = r.y0; y < r.y1; ++y) {
                    const RowSpan& rs = ra.rows[size_t(y - op.srcRect.y0)];
                    if (rs.ol <= lx0 && rs.or_ >= lx1) cover[di][size_t(y - d.y0)] = i;
                }
            }
        }
        // Ops (and mask groups) below the cover in every damaged row they reach are not drawn at all.
        for (int i = 0; i < int(ops.size()); ++i) {
            Op& op = ops[size_t(i)];
            if (op.type == Op::MaskEnd) continue;
            bool shown = false;
            for (size_t di = 0; di < damage.size() && !shown; ++di) {
                IRect r = damage[di] & op.bounds;
                for (int y = r.y0; y < r.y1 && !shown; ++y) shown = cover[di][size_t(y - damage[di].y0)] <= i;
            }
            op.hidden = !shown;
            if (op.type == Op::MaskBegin) i = op.end;
        }
    }

    // ---------------------------------------------------------------- drawing ops

    void compositeLut(const Canvas& from, const Canvas& to, const IRect& r, const ColorLut* lut, uint32_t k) {
        for (int y = r.y0; y < r.y1; ++y) {
            const uint32_t* s = from.at(r.x0, y);
            uint32_t* d = to.at(r.x0, y);
            if (lut) {
                for (int x = 0; x < r.w(); ++x) {
                    uint32_t p = lut->apply(s[x]);
                    if (p) d[x] = overPx(p, d[x]);
                }
            } else {
                blitRow(s, d, r.w(), k);
            }
        }
    }

    static void clearRects(const Canvas& c, const std::vector<IRect>& rs, uint32_t value) {
        for (auto& r : rs)
            for (int y = r.y0; y < r.y1; ++y) std::fill_n(c.at(r.x0, y), r.w(), value);
    }

    void drawVector(const Op& op, const Leaf& L, const Canvas& c, const std::vector<IRect>& clips, CairoOn& cc) {
        if (op.plain && op.k >= 255) {
            cairo_t* cr = cc.open(c, clips);
            cairo_save(cr);
            setMatrix(cr, L.m);
            drawLeafVectors(cr, L);
            cairo_restore(cr);
            return;
        }
        // A group clipped to the leaf's box, composited with its colour.
        IRect area = op.bounds & c.area;
        auto sub = clipList(clips, area);
        if (sub.empty()) return;
        PixelBlock mem(size_t(area.area()));
        Canvas t{mem.px, area.w(), area};
        clearRects(t, sub, 0);
        {
            CairoOn tc;
            cairo_t* cr = tc.open(t, sub);
            setMatrix(cr, L.m);
            drawLeafVectors(cr, L);
        }
        cc.flush();
        const ColorLut* lut = op.lut >= 0 ? luts[size_t(op.lut)].get() : nullptr;
        for (auto& r : sub) compositeLut(t, c, r, lut, op.k);
        cc.dirty();
    }

    void drawMask(int index, const Canvas& c, const std::vector<IRect>& clips, CairoOn& cc) {
        const Op& op = ops[size_t(index)];
        IRect area = op.bounds & c.area;
        auto sub = clipList(clips, area);
        if (sub.empty()) return;
        PixelBlock mem(size_t(area.area()));
        Canvas t{mem.px, area.w(), area};
        clearRects(t, sub, 0);
        exec(index + 1, op.end, t, sub);

        int mstride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, area.w());
        PixelBlock mmem((size_t(mstride) * size_t(area.h()) + 3) / 4);
        uint8_t* mm = reinterpret_cast<uint8_t*>(mmem.px);
        for (auto& r : sub)
            for (int y = r.y0; y < r.y1; ++y)
                std::memset(mm + size_t(y - area.y0) * size_t(mstride) + (r.x0 - area.x0), 0, size_t(r.w()));
        {
            CairoOn mc;
            cairo_t* cr = mc.openA8(mm, mstride, area, sub);
            for (int i = 0; i < op.maskCount; ++i) {
                const MaskShape& ms = maskShapes[size_t(op.maskFirst + i)];
                setMatrix(cr, ms.m);
                drawItems(cr, *ms.items, true);
            }
        }
        cc.flush();
        for (auto& r : sub)
            for (int y = r.y0; y < r.y1; ++y) {
                const uint32_t* s = t.at(r.x0, y);
                const uint8_t* mrow = mm + size_t(y - area.y0) * size_t(mstride) + (r.x0 - area.x0);
                uint32_t* d = c.at(r.x0, y);
                for (int x = 0; x < r.w(); ++x) {
                    uint32_t mv = mrow[x];
                    if (!mv || !s[x]) continue;
                    uint32_t p = mv == 255 ? s[x] : mulPx(s[x], mv);
                    d[x] = overPx(p, d[x]);
                }
            }
        cc.dirty();
    }

    // A rectangle to draw in, with the cover of its rows (see findCover; null: none).
    struct Clip {
        IRect r;
        const int* cover = nullptr;   // cover[y - r.y0]
    };

    // Where op i shows: the parts of the clips whose rows it is not hidden in.
    static std::vector<IRect> shownIn(const std::vector<Clip>& clips, int i, const IRect& bounds) {
        std::vector<IRect> out;
        for (const Clip& cl : clips) {
            IRect r = cl.r & bounds;
            if (r.empty()) continue;
            if (!cl.cover) {
                out.push_back(r);
                continue;
            }
            for (int y = r.y0; y < r.y1;) {
                if (cl.cover[y - cl.r.y0] > i) {
                    ++y;
                    continue;
                }
                int e = y + 1;
                while (e < r.y1 && cl.cover[e - cl.r.y0] <= i) ++e;
                out.push_back({r.x0, y, r.x1, e});
                y = e;
            }
        }
        return out;
    }

    // A raster's rows into the canvas within r: only the spans that hold
    // pixels are blended, and rows that the op covers are copied. A row's
    // run of one colour is filled (or blended as one colour), never read.
    // Outside mask groups (where the clips carry a cover), only what no
    // opaque run above hides is drawn.
    void blit(const Op& op, int i, const Canvas& c, const Clip& cl) const {
        const IRect r = cl.r & op.bounds & op.srcRect & c.area;
        if (r.empty()) return;
        const Raster& ra = *op.raster;
        const int sx = op.srcRect.x0;
        long long done = 0;
        struct Count {
            long long& n;
            std::atomic<long long>& to;
            ~Count() { to += n; }
        } count{done, composited};
        // The row's run in device x, where the raster keeps no pixels for it
        // (none elsewhere: a tinted copy keeps them all).
        constexpr int kNone = std::numeric_limits<int>::min();
        auto leftOutFrom = [&](const RowSpan& rs) { return rs.leftOut() ? sx + rs.ul : kNone; };
        auto leftOutTo = [&](const RowSpan& rs) { return rs.leftOut() ? sx + rs.ur : kNone; };
        for (int y = r.y0; y < r.y1; ++y) {
            // Each row starts on pages the hardware has not seen yet: the
            // row a few ahead is asked for while this one is drawn.
            if (const int ny = y + kRowsAhead; ny < r.y1 && (!cl.cover || cl.cover[ny - cl.r.y0] <= i)) {
                const RowSpan& ns = ra.rows[size_t(ny - op.srcRect.y0)];
                const int a = std::max(r.x0, sx + ns.l), b = std::min(r.x1, sx + ns.r);
                if (a < b) {
                    const int pa = std::max(a, leftOutFrom(ns)), pb = std::min(b, leftOutTo(ns));
                    if (pa >= pb) {
                        prefetchRow(ns.pixel(op.src, a - sx), b - a, false);
                    } else {
                        if (pa > a) prefetchRow(ns.pixel(op.src, a - sx), pa - a, false);
                        if (b > pb) prefetchRow(ns.pixel(op.src, pb - sx), b - pb, false);
                    }
                    prefetchRow(c.at(a, ny), b - a, true);
                }
            }
            const int f = cl.cover ? cl.cover[y - cl.r.y0] : -1;
            if (f > i) continue;
            const RowSpan& rs = ra.rows[size_t(y - op.srcRect.y0)];
            // The row's pixel at device x.
            const int before = rs.base - sx, after = rs.after - sx;
            const int ua = leftOutFrom(rs), ub = leftOutTo(rs);
            auto px = [&, end = sx + rs.ur](int x) { return op.src + ((x < end ? before : after) + x); };
            auto copy = [&](int a, int b) { std::memcpy(c.at(a, y), px(a), size_t(b - a) * 4); };
            auto fill = [&](int a, int b) { fillRow(c.at(a, y), b - a, rs.ucolor); };
            if (f == i) {
                // The row's opaque run spans the whole clip: copied, and
                // filled where it holds one colour for long enough.
                visibleParts(y, i, cl.r.x0, cl.r.x1, [&](int a, int b) {
                    done += b - a;
                    if (ua == kNone && std::min(b, sx + rs.ur) - std::max(a, sx + rs.ul) < kFillRun) copy(a, b);
                    else splitAtRun(a, b, sx + rs.ul, sx + rs.ur, copy, fill);
                });
                continue;
            }
            int x0 = r.x0, x1 = r.x1;
            if (!op.wholeRows) {
                x0 = std::max(x0, sx + rs.l);
                x1 = std::min(x1, sx + rs.r);
            }
            if (x0 >= x1) continue;
            // The row's longest opaque run is copied (the library's copy is
            // wider than blending and reads nothing below); the rest is blended.
            // Blends [a, b), leaving out the raster's clear blocks (unless
            // a tint colours clear pixels).
            const int ry = y - op.srcRect.y0;
            auto blendPixels = [&](int a, int b) {
                if (ra.clearBlocks.empty() || op.wholeRows || b - a < 2 * Raster::kBlock) {
                    blitRow(px(a), c.at(a, y), b - a, op.k);
                    return;
                }
                for (int x = a; x < b;) {
                    int k = (x - sx) / Raster::kBlock;
                    if (ra.blockClear(ry, k)) {
                        x = sx + (k + 1) * Raster::kBlock;
                        continue;
                    }
                    while (sx + (k + 1) * Raster::kBlock < b && !ra.blockClear(ry, k + 1)) ++k;
                    const int e = std::min(b, sx + (k + 1) * Raster::kBlock);
                    blitRow(px(x), c.at(x, y), e - x, op.k);
                    x = e;
                }
            };
            auto blendColour = [&](int a, int b) { blendColourRow(rs.ucolor, c.at(a, y), b - a, op.k); };
            auto blend = [&](int a, int b) {
                if (ua == kNone) blendPixels(a, b);
                else splitAtRun(a, b, ua, ub, blendPixels, blendColour);
            };
            auto draw = [&](int a, int b) {
                const int oa = std::max(a, sx + rs.ol), ob = std::min(b, sx + rs.or_);
                if (!op.occludes || ob - oa < kCopyRun) {
                    blend(a, b);
                    return;
                }
                if (oa > a) blend(a, oa);
                if (ua == kNone) copy(oa, ob);
                else splitAtRun(oa, ob, ua, ub, copy, fill);
                if (b > ob) blend(ob, b);
            };
            if (cl.cover) {
                visibleParts(y, i, x0, x1, [&](int a, int b) {
                    draw(a, b);
                    done += b - a;
                });
            } else {
                draw(x0, x1);
                done += x1 - x0;
            }
        }
    }

    void exec(int i0, int i1, const Canvas& c, const std::vector<Clip>& clips) {
        CairoOn cc;
        for (int i = i0; i < i1; ++i) {
            const Op& op = ops[size_t(i)];
            if (op.type == Op::MaskEnd) continue;
            if (op.type == Op::MaskBegin) {
                if (!op.hidden || !clips.front().cover) {
                    auto shown = shownIn(clips, i, op.bounds);
                    if (!shown.empty()) drawMask(i, c, shown, cc);
                }
                i = op.end;
                continue;
            }
            if (op.mode == Op::Skip || (op.hidden && clips.front().cover)) continue;
            const Leaf& L = leaves[size_t(op.leaf)];
            if (op.mode == Op::Blit) {
                cc.flush();
                for (const Clip& cl : clips) blit(op, i, c, cl);
                cc.dirty();
            } else {
                auto shown = shownIn(clips, i, op.bounds);
                if (!shown.empty()) drawVector(op, L, c, shown, cc);
            }
        }
    }

    void exec(int i0, int i1, const Canvas& c, const std::vector<IRect>& rects) {
        std::vector<Clip> clips;
        for (const IRect& r : rects) clips.push_back({r, nullptr});
        exec(i0, i1, c, clips);
    }

    // Draws the damage within rows [y0, y1): rows that no op covers are
    // cleared to the stage colour first.
    void drawFrame(int y0, int y1, uint32_t bg) {
        Canvas frame{target(), targetStride(), IRect{0, 0, w, h}};
        std::vector<Clip> clips;
        for (size_t di = 0; di < damage.size(); ++di) {
            IRect r = damage[di] & IRect{0, y0, w, y1};
            if (r.empty()) continue;
            const int* cv = cover[di].data() + (r.y0 - damage[di].y0);
            clips.push_back({r, cv});
            for (int y = r.y0; y < r.y1; ++y)
                if (cv[y - r.y0] < 0)
                    visibleParts(y, -1, r.x0, r.x1, [&](int a, int b) { std::fill_n(frame.at(a, y), b - a, bg); });
        }
        if (!clips.empty()) exec(0, int(ops.size()), frame, clips);
    }

    // ---------------------------------------------------------------- a frame

    // Notes which rasters this frame's leaves hold, then frees the rasters of
    // objects off the display list, least recently seen first, while they
    // all hold more than the budget. Rasters of what is on the list stay.
    void keepRasterBudget() {
        for (const Leaf& L : leaves) {
            Node& n = *L.node;
            n.lastSeen = frameNo;
            if (n.hasRaster && n.registry.expired()) {
                n.registry = rasters;
                rasters->nodes.insert(&n);
            }
        }
        // Every renderer's rasters together are within the budget: nothing to count.
        const size_t budget = rasterBudget();
        if (g_rasterBytes.load() <= budget) return;
        size_t total = 0;
        for (Node* n : rasters->nodes) total += n->rasterBytes();
        if (total <= budget) return;
        std::vector<Node*> old;
        for (Node* n : rasters->nodes)
            if (n->lastSeen < frameNo) old.push_back(n);
        std::sort(old.begin(), old.end(), [](const Node* a, const Node* b) {
            return a->lastSeen != b->lastSeen ? a->lastSeen < b->lastSeen : a->rasterBytes() > b->rasterBytes();
        });
        for (Node* n : old) {
            if (total <= budget) break;
            total -= n->rasterBytes();
            n->dropRaster();
            n->registry.reset();
            rasters->nodes.erase(n);
        }
    }

    std::vector<Rect> render(Stage& stage) {
        stats = FrameStats{};
        if (!ext && buf.size() != size_t(w) * size_t(h)) {
            buf.assign(size_t(w) * size_t(h), 0xFF000000u);
            full = true;
        }
        uint32_t bg = 0xFF000000u | (stage.color & 0xFFFFFFu);
        if (&stage != lastStage || bg != lastColor) full = true;
        if (!full && displayEpoch() == lastEpoch && !settling) return {};
        settling = false;
        ++frameNo;
        lastEpoch = displayEpoch();
        lastStage = &stage;
        lastColor = bg;
        stageRect = {0, 0, w, h};

        leaves.clear();
        ops.clear();
        maskShapes.clear();
        ownedItems.clear();
        luts.clear();
        rawDamage.clear();
        cur.clear();
        predecessor = 0;

        visit(stage, Matrix{}, ColorTransform{}, stageRect, 0, 0);
        stats.leaves = int(leaves.size());

        if (full) {
            damage = fineDamage = {stageRect};
        } else {
            for (auto& [serial, rec] : prev)
                if (rec.frame != frameNo) addDamage(rec.cov);
            damage = simplifyDamage(rawDamage, stageRect, 8);
            fineDamage = simplifyDamage(rawDamage, stageRect, 8, true);
        }
        full = false;
        std::swap(prev, cur);

        std::vector<Rect> out;
        if (damage.empty()) {
            // Drawings that grew only off the stage take their new segments.
            for (const Leaf& L : leaves)
                if (L.append) {
                    appendLeaf(L);
                    ++stats.appended;
                }
            keepRasterBudget();
            ImageCache::get().trim();
            return out;
        }
        prepare();
        // A frame that draws rasters only redraws the fine damage, which
        // leaves out the gaps between things. Vectors and masks keep to the
        // plain damage: where a clip cuts a shape, cairo may round its edges
        // differently, and the pixels must not depend on how it is cut.
        auto drawsVectors = [&] {
            for (const Op& op : ops)
                if (!op.hidden && (op.type == Op::MaskBegin ? intersectsAny(op.bounds, damage) : op.mode == Op::Vector))
                    return true;
            return false;
        };
        damage.swap(fineDamage);
        plan();
        if (drawsVectors()) {
            damage.swap(fineDamage);
            plan();
        }
        // What the cover hides is not drawn.
        for (const Op& op : ops)
            if (op.hidden && op.type == Op::LeafOp && op.mode != Op::Skip) {
                --stats.drawn;
                if (op.mode == Op::Vector) --stats.direct;
            }
        const long long area = extent.area;
        const int ymin = extent.ymin, ymax = extent.ymax;
        stats.damagedPixels = area;
        // A frame that only copies and blends rasters is bound by memory:
        // more threads save little and cost more, so it is shared out only
        // when very large (one band per four megapixels). Vectors and masks
        // share out well.
        const bool onlyRasters = !drawsVectors();
        int bands = 1;
        if (pool && area >= 150000)
            bands = onlyRasters ? std::clamp(int(area >> 22), 1, pool->size())
                                : std::clamp((ymax - ymin) / 24, 1, pool->size() * 2);
        stats.bands = bands;
        composited = 0;
        if (bands <= 1) {
            drawFrame(0, h, bg);
        } else {
            int rows = ymax - ymin;
            parallel(bands, [&](int b) {
                int y0 = ymin + int((long long)rows * b / bands);
                int y1 = ymin + int((long long)rows * (b + 1) / bands);
                drawFrame(y0, y1, bg);
            });
        }
        stats.composited = composited.load();
        for (auto& r : damage) out.push_back(Rect{double(r.x0), double(r.y0), double(r.w()), double(r.h())});
        keepRasterBudget();
        ImageCache::get().trim();
        // Drop the frame's references into the display list.
        leaves.clear();
        ops.clear();
        maskShapes.clear();
        return out;
    }
};

Renderer::Renderer(int width, int height, int threads) : d_(std::make_unique<Impl>(width, height, threads)) {
    installTextMeasurer();
}
Renderer::~Renderer() = default;

std::vector<Rect> Renderer::render(Stage& stage) { return d_->render(stage); }
void Renderer::renderFull(Stage& stage) {
    d_->full = true;
    d_->render(stage);
}
void Renderer::invalidate() { d_->full = true; }
size_t Renderer::rasterBytes() { return g_rasterBytes.load(); }
size_t Renderer::imageBytes() { return ImageCache::get().bytes(); }
void Renderer::giveBackFreedMemory() { giveBackFreedPixels(true); }
void Renderer::giveBackFreedMemoryWhenDue() { giveBackFreedPixels(false); }

void Renderer::dropCaches() {
    d_->id = g_rendererId.fetch_add(1);
    d_->alive = std::make_shared<int>(0);
    d_->ownNodes.clear();
    d_->rasters = std::make_shared<RasterSet>();
    d_->prev.clear();
    d_->full = true;
}
void Renderer::resize(int width, int height) {
    d_->w = std::max(1, width);
    d_->h = std::max(1, height);
    d_->ext = nullptr;
    std::vector<uint32_t>().swap(d_->buf);
    d_->full = true;
}
void Renderer::setTarget(uint8_t* pixels, int stride) {
    uint32_t* px = reinterpret_cast<uint32_t*>(pixels);
    if (px && stride < d_->w * 4) px = nullptr;
    if (px == d_->ext && (!px || stride / 4 == d_->extStride)) return;
    d_->ext = px;
    d_->extStride = px ? stride / 4 : 0;
    std::vector<uint32_t>().swap(d_->buf);   // made again by the next render that needs it
    d_->full = true;
}
bool Renderer::drawsIntoTarget() const { return d_->ext != nullptr; }
void Renderer::setThreads(int n) { d_->setThreads(n); }
int Renderer::threads() const { return d_->threads; }
int Renderer::width() const { return d_->w; }
int Renderer::height() const { return d_->h; }
const uint8_t* Renderer::pixels() const { return reinterpret_cast<const uint8_t*>(d_->target()); }
int Renderer::stride() const { return d_->targetStride() * 4; }
uint32_t Renderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= d_->w || y >= d_->h || !d_->target()) return 0;
    return d_->target()[size_t(y) * size_t(d_->targetStride()) + size_t(x)];
}
const Renderer::FrameStats& Renderer::stats() const { return d_->stats; }
bool Renderer::settling() const { return d_->settling; }

bool Renderer::writePng(const std::string& path) const {
    if (!d_->target()) {
        std::fprintf(stderr, "renderer: cannot write %s: nothing was rendered\n", path.c_str());
        return false;
    }
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(d_->target())), CAIRO_FORMAT_ARGB32, d_->w, d_->h,
        d_->targetStride() * 4);
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "renderer: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(st));
        return false;
    }
    return true;
}

bool renderToPng(Stage& stage, const std::string& path) {
    Renderer r(stage.stageWidth(), stage.stageHeight(), 1);
    r.d_->transient = true;
    r.renderFull(stage);
    return r.writePng(path);
}

void installTextMeasurer() {
    static std::once_flag once;
    std::call_once(once, [] { TextField::setMeasurer([](const TextField& t) { return textlayout::measure(t); }); });
}

void addFontDirectory(const std::string& dir) { textlayout::addFontDirectory(dir); }

}  // namespace rt
