#pragma once
// The renderer's pixels: device rectangles and the merging of damage,
// premultiplied blending of rows (four pixels at a time with SSE2), colour
// tables for tints, and the canvases cairo draws on. Used by renderer.cpp
// only; everything is inline so the row loops stay as fast as in one file.
#include <cairo.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/render_text.h"

#include "platform/display/display.h"

namespace rt::render_detail {

// ------------------------------------------------------------------ pixel rectangles

struct IRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int w() const { return x1 - x0; }
    int h() const { return y1 - y0; }
    long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    IRect operator&(const IRect& o) const {
        IRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.empty() ? IRect{} : r;
    }
    IRect operator|(const IRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool intersects(const IRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool contains(const IRect& o) const { return o.empty() || (o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1); }
    bool operator==(const IRect& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
    bool operator!=(const IRect& o) const { return !(*this == o); }
    IRect moved(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    IRect grown(int p) const { return {x0 - p, y0 - p, x1 + p, y1 + p}; }
};

constexpr double kCoordLimit = double(1 << 28);

inline int clampCoord(double v) { return int(std::clamp(v, -kCoordLimit, kCoordLimit)); }

// Pixels touched by a box, grown by pad pixels for anti-aliasing.
inline IRect roundOut(const Rect& r, int pad) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return {};
    if (r.width < 0 || r.height < 0) return {};
    IRect o{clampCoord(std::floor(r.x)) - pad, clampCoord(std::floor(r.y)) - pad,
            clampCoord(std::ceil(r.x + r.width)) + pad, clampCoord(std::ceil(r.y + r.height)) + pad};
    return o.empty() ? IRect{} : o;
}

inline bool intersectsAny(const IRect& r, const std::vector<IRect>& list) {
    for (auto& c : list)
        if (r.intersects(c)) return true;
    return false;
}

inline std::vector<IRect> clipList(const std::vector<IRect>& list, const IRect& to) {
    std::vector<IRect> out;
    for (auto& c : list) {
        IRect r = c & to;
        if (!r.empty()) out.push_back(r);
    }
    return out;
}

// Merges damage into a few pairwise disjoint rectangles. Boxes close to
// each other merge when that adds little; overlapping ones always merge,
// but for fine damage, which merges only what adds very little and cuts the
// smaller of two overlapping boxes to what lies outside the other, so that
// the gaps between things (and the empty rows between bands) stay out.
inline std::vector<IRect> simplifyDamage(std::vector<IRect> rs, const IRect& bounds, size_t maxRects,
                                         bool fine = false) {
    std::vector<IRect> v;
    for (auto& r : rs) {
        IRect c = r & bounds;
        if (!c.empty()) v.push_back(c);
    }
    if (v.size() > 256) return {bounds};
    // Pieces are cut until the first forced merge (or a good many steps);
    // from then on overlapping boxes merge, so that it ends.
    bool cut = fine;
    const int slack = fine ? 16 : 4;
    int steps = 0;
    auto mergeCheap = [&]() {
        if (++steps > 1000) cut = false;
        for (size_t i = 0; i < v.size(); ++i)
            for (size_t j = i + 1; j < v.size(); ++j) {
                IRect u = v[i] | v[j];
                IRect in = v[i] & v[j];
                long long covered = v[i].area() + v[j].area() - in.area();
                // Each pixel is drawn once: boxes that overlap merge when
                // that is cheap, as close ones do; otherwise (fine) the
                // smaller keeps only what lies outside the other (up to four pieces).
                if (u.area() <= covered + covered / slack + 1024 || (!in.empty() && (!cut || v.size() >= 64))) {
                    v[i] = u;
                    v.erase(v.begin() + long(j));
                    return true;
                }
                if (!in.empty()) {
                    // The smaller one is cut (a box across a band: one piece).
                    const size_t k = v[j].area() <= v[i].area() ? j : i;
                    const IRect b = v[k];
                    v.erase(v.begin() + long(k));
                    const IRect pieces[4] = {{b.x0, b.y0, b.x1, in.y0}, {b.x0, in.y1, b.x1, b.y1},
                                             {b.x0, in.y0, in.x0, in.y1}, {in.x1, in.y0, b.x1, in.y1}};
                    for (const IRect& p : pieces)
                        if (!p.empty()) v.push_back(p);
                    return true;
                }
            }
        return false;
    };
    for (;;) {
        while (mergeCheap()) {
        }
        if (v.size() <= maxRects) break;
        // Too many: merge the pair that adds the least area.
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < v.size(); ++i)
            for (size_t j = i + 1; j < v.size(); ++j) {
                long long extra = (v[i] | v[j]).area() - v[i].area() - v[j].area();
                if (best < 0 || extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        v[bi] = v[bi] | v[bj];
        v.erase(v.begin() + long(bj));
        cut = false;
    }
    // Nearly everything damaged: the whole stage, in one box. Fine damage
    // is cut for frames that only copy and blend, where each pixel left
    // out saves its cost and a box more costs next to nothing, so only a
    // sliver may be added (a glide's frames leave the ground out: 9 %).
    long long total = 0;
    for (auto& r : v) total += r.area();
    if (total * 100 > bounds.area() * (fine ? 98 : 70)) return {bounds};
    return v;
}

// ------------------------------------------------------------------ pixels

// Each 8-bit channel of p times a/255, rounded.
inline uint32_t mulPx(uint32_t p, uint32_t a) {
    uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied source over destination.
inline uint32_t overPx(uint32_t s, uint32_t d) {
    uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (s == 0) return d;
    return s + mulPx(d, 255 - sa);
}

inline uint32_t to8(double v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return uint32_t(v + 0.5);
}

#ifdef __SSE2__
// The same arithmetic four pixels at a time (SSE2 is part of every x86-64):
// each 16-bit lane of x times the lane of a, divided by 255 and rounded.
inline __m128i mulLanes(__m128i x, __m128i a) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four premultiplied pixels over four others: s + d * (255 - alpha of s) / 255.
inline __m128i over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    __m128i ia = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
    const __m128i lo = mulLanes(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(ia, ia));
    const __m128i hi = mulLanes(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(ia, ia));
    return _mm_add_epi8(s, _mm_packus_epi16(lo, hi));
}

// Every channel of four pixels times k / 255 (k in each 16-bit lane).
inline __m128i scale4(__m128i s, __m128i k) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(mulLanes(_mm_unpacklo_epi8(s, zero), k), mulLanes(_mm_unpackhi_epi8(s, zero), k));
}
#endif

// Asks the caches for n pixels from p on (to be written to, or read). A
// cached raster's rows lie far apart, so every row starts on pages the
// hardware prefetcher has not seen; after the loop has slept (a frame
// apart) most of them come from memory, and asking a few rows ahead hides
// that wait behind drawing.
constexpr int kRowsAhead = 2;
inline void prefetchRow(const uint32_t* p, int n, bool forWrite) {
    constexpr int kLine = 64 / sizeof(uint32_t);
    for (int k = 0; k < n; k += kLine) {
        if (forWrite) __builtin_prefetch(p + k, 1);
        else __builtin_prefetch(p + k, 0);
    }
}

// A row of premultiplied pixels over another, times k / 255. Groups of
// clear pixels are passed over and groups of opaque ones copied.
inline void blitRow(const uint32_t* s, uint32_t* d, int n, uint32_t k) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    const __m128i k16 = _mm_set1_epi16(short(k));
    for (; i + 4 <= n; i += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(p, zero)) == 0xFFFF) continue;
        __m128i* to = reinterpret_cast<__m128i*>(d + i);
        if (k >= 255) {
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(p, alpha), alpha)) == 0xFFFF) {
                _mm_storeu_si128(to, p);
                continue;
            }
        } else {
            p = scale4(p, k16);
        }
        _mm_storeu_si128(to, over4(p, _mm_loadu_si128(to)));
    }
#endif
    if (k >= 255) {
        for (; i < n; ++i) d[i] = overPx(s[i], d[i]);
    } else {
        for (; i < n; ++i) {
            uint32_t p = s[i];
            if (p) d[i] = overPx(mulPx(p, k), d[i]);
        }
    }
}

// n pixels of one colour. The library's wide fill of 32-bit values stores
// as wide as its copy does (a plain loop here is held to the baseline's
// 16-byte stores).
inline void fillRow(uint32_t* d, int n, uint32_t colour) {
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(d), static_cast<wchar_t>(colour), size_t(n));
}

// One premultiplied colour over a row of n pixels, times k / 255.
inline void blendColourRow(uint32_t colour, uint32_t* d, int n, uint32_t k) {
    const uint32_t p = k >= 255 ? colour : mulPx(colour, k);
    if (!p) return;
    if ((p >> 24) == 255) {
        fillRow(d, n, p);
        return;
    }
    for (int i = 0; i < n; ++i) d[i] = overPx(p, d[i]);
}

// A colour transform as per-channel tables on unpremultiplied values.
// Whether a colour transform gives colour to fully transparent pixels (the
// ColorLut of it maps 0 to something other than 0).
inline bool tintsTransparent(const ColorTransform& c) { return to8(c.alphaOffset) != 0; }

struct ColorLut {
    uint8_t r[256], g[256], b[256], a[256];
    explicit ColorLut(const ColorTransform& c) {
        for (int v = 0; v < 256; ++v) {
            r[v] = uint8_t(to8(v * c.redMultiplier + c.redOffset));
            g[v] = uint8_t(to8(v * c.greenMultiplier + c.greenOffset));
            b[v] = uint8_t(to8(v * c.blueMultiplier + c.blueOffset));
            a[v] = uint8_t(to8(v * c.alphaMultiplier + c.alphaOffset));
        }
    }
    uint32_t apply(uint32_t p) const {
        uint32_t A = p >> 24, R = (p >> 16) & 255, G = (p >> 8) & 255, B = p & 255;
        uint32_t na = a[A];
        if (!na) return 0;
        if (A != 255) {
            if (A == 0) {
                R = G = B = 0;
            } else {
                R = std::min(255u, (R * 255 + A / 2) / A);
                G = std::min(255u, (G * 255 + A / 2) / A);
                B = std::min(255u, (B * 255 + A / 2) / A);
            }
        }
        uint32_t nr = r[R], ng = g[G], nb = b[B];
        if (na != 255) {
            nr = (nr * na + 127) / 255;
            ng = (ng * na + 127) / 255;
            nb = (nb * na + 127) / 255;
        }
        return (na << 24) | (nr << 16) | (ng << 8) | nb;
    }
};

// A transform that only scales alpha; k is the factor in 0..255.
inline bool alphaOnly(const ColorTransform& c, uint32_t& k) {
    if (c.redMultiplier != 1 || c.greenMultiplier != 1 || c.blueMultiplier != 1 || c.redOffset != 0 ||
        c.greenOffset != 0 || c.blueOffset != 0 || c.alphaOffset != 0)
        return false;
    k = to8(c.alphaMultiplier * 255);
    return true;
}

// A block of pixels in device space; px addresses area's top-left pixel.
struct Canvas {
    uint32_t* px = nullptr;
    int stride = 0;  // in pixels
    IRect area;
    uint32_t* row(int y) const { return px + size_t(y - area.y0) * size_t(stride); }
    uint32_t* at(int x, int y) const { return row(y) + (x - area.x0); }
};

// A cairo context over a canvas, clipped to a list of rectangles.
class CairoOn {
public:
    CairoOn() = default;
    CairoOn(const CairoOn&) = delete;
    ~CairoOn() { close(); }
    // Opened once per canvas; a later call with other clips sets them instead.
    cairo_t* open(const Canvas& c, const std::vector<IRect>& clips) {
        if (cr_) {
            if (clips != clips_) {
                cairo_reset_clip(cr_);
                setClips(clips);
            }
            return cr_;
        }
        s_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(c.px), CAIRO_FORMAT_ARGB32, c.area.w(),
                                                 c.area.h(), c.stride * 4);
        cairo_surface_set_device_offset(s_, -c.area.x0, -c.area.y0);
        cr_ = cairo_create(s_);
        setClips(clips);
        return cr_;
    }
    cairo_t* openA8(uint8_t* data, int stride, const IRect& area, const std::vector<IRect>& clips) {
        s_ = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_A8, area.w(), area.h(), stride);
        cairo_surface_set_device_offset(s_, -area.x0, -area.y0);
        cr_ = cairo_create(s_);
        for (auto& r : clips) cairo_rectangle(cr_, r.x0, r.y0, r.w(), r.h());
        cairo_clip(cr_);
        return cr_;
    }
    // Before the pixels are touched directly.
    void flush() {
        if (s_) cairo_surface_flush(s_);
    }
    void dirty() {
        if (s_) cairo_surface_mark_dirty(s_);
    }
    void close() {
        if (cr_) cairo_destroy(cr_);
        if (s_) {
            cairo_surface_flush(s_);
            cairo_surface_destroy(s_);
        }
        cr_ = nullptr;
        s_ = nullptr;
    }

private:
    cairo_surface_t* s_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::vector<IRect> clips_;

    void setClips(const std::vector<IRect>& clips) {
        clips_ = clips;
        cairo_new_path(cr_);
        for (auto& r : clips) cairo_rectangle(cr_, r.x0, r.y0, r.w(), r.h());
        cairo_clip(cr_);
    }
};

}  // namespace rt::render_detail
