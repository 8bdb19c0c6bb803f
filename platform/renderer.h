#pragma once
// Draws a stage's display list into an ARGB32 buffer of the stage size
// (premultiplied, one uint32_t 0xAARRGGBB per pixel in native order: the same
// bytes as SDL's ARGB8888 textures): its own, or the caller's (setTarget,
// for example a window's surface).
//
// How a frame is drawn:
// - Every shape, text field and bitmap (and the drawing of a container) is a
//   leaf. A leaf is rasterised once into a cache at its current device scale
//   and rotation and then composited; the cache is reused while only its
//   position changes. While it moves by fractions of a pixel its cache is
//   composited at the nearest whole pixel; once it keeps still (the same
//   place as the frame before) it is drawn again exactly, so a resting object
//   always looks exactly as when it was drawn directly: settling() says that
//   a render soon will do that even if nothing changes. While a shape keeps
//   changing its scale or rotation from frame to frame its vectors are drawn
//   directly; its cache is rebuilt once it has kept still for a frame.
// - Colour transforms (multipliers and offsets, concatenated down the tree,
//   alpha multiplied in) are applied per pixel to the leaf's raster (a tinted
//   copy is cached with the transform) or to a group holding its vectors,
//   always clipped to the leaf's box.
// - A masked object is drawn into a group clipped to the mask's box and
//   composited through the coverage of the mask's shapes (drawn opaque). The
//   mask itself, and any object marked as a mask, is not drawn.
// - Damage: each frame records every drawn leaf's device box and a signature
//   of what it looks like (matrix, colour, masks, content version, the leaf
//   drawn just below it); the old and new boxes of what changed, merged into
//   a few disjoint rectangles, are the only pixels redrawn. A frame in which
//   displayEpoch() did not move returns at once with no damage.
// - A raster keeps, for each row, only the span that holds pixels (when that
//   saves a quarter or more), and knows each row's longest run of opaque
//   pixels and, within it, its longest run of one colour. A damaged row that
//   an opaque raster spans from side to side starts with a copy of that
//   raster's row (its run of one colour filled, not read); what lies below
//   it in that row is not drawn, and what is hidden in every damaged row is
//   not drawn at all. In a larger redraw (100,000 damaged pixels or more)
//   the opaque runs of rasters outside mask groups hide, row by row, what
//   lies right below them too, however narrow they are.
// - A drawing made by code that only grew by appended stroke segments (round
//   caps and joins, opaque) has just the new segments stroked onto its
//   raster, and only their box is damaged. Its raster keeps room around it
//   to grow; a drawing that outgrows the room moves into a larger raster
//   with the pixels it has.
// - A large leaf (whose raster is at least twice what shows) that comes to
//   rest a fraction of a pixel off its raster, as a strip does at the ends
//   of its range, is drawn exactly from its vectors and keeps its raster for
//   when it moves on by whole pixels.
// - Large redraws that draw vectors are split into horizontal bands rendered
//   by a small persistent pool of threads (a redraw that only copies and
//   blends rasters is bound by memory and is split only when very large);
//   every band draws on the same full-size buffer through its own clip, so
//   pixels equal those of one thread. Large rasters are drawn in strips of
//   rows on the pool; the strips depend on the raster alone. Bands and cache
//   rasterisation only read the display list.
//
// - Leaf rasters of one renderer are kept within a budget (three frames'
//   worth, at least 16 MiB): when they hold more, those of objects that left
//   the display list (or were hidden) longest ago are freed first; objects
//   on the list but out of sight keep theirs. A raster goes with its display
//   object.
//
// Everything runs on the thread that owns the display list, except the work
// handed to the pool inside render().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display.h"

namespace rt {

class Renderer {
public:
    // threads: 1 renders on the calling thread only; 0 uses every core.
    explicit Renderer(int width, int height, int threads = 1);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Brings the buffer up to date with the stage. Returns the rectangles
    // that changed (whole pixels, disjoint, inside the buffer); empty when
    // nothing changed.
    std::vector<Rect> render(Stage& stage);
    // Redraws every pixel (the caches are kept).
    void renderFull(Stage& stage);
    // The next render() redraws every pixel.
    void invalidate();
    // Forgets every cached raster (they are rebuilt as needed) and invalidates.
    void dropCaches();
    // Bytes held by the leaf rasters (and their tinted copies) of every
    // renderer, and by the decoded PNG images.
    static size_t rasterBytes();
    static size_t imageBytes();
    // Hands the memory of rasters freed since to the system (the heap would
    // keep it for later). For a moment before a long idle.
    static void giveBackFreedMemory();
    // The same, when enough has been freed and not more often than once a
    // second: for the moment after a frame is shown, off the path from
    // drawing it to showing it.
    static void giveBackFreedMemoryWhenDue();
    // A new buffer size; the next render redraws everything.
    void resize(int width, int height);
    // Draws into the caller's memory from now on instead of an own buffer
    // (height rows of `stride` bytes, at least width * 4; the same pixel
    // format). Null goes back to an own buffer (made by the next render).
    // The memory must stay valid until the next setTarget or resize; the
    // next render redraws everything.
    void setTarget(uint8_t* pixels, int stride);
    bool drawsIntoTarget() const;

    void setThreads(int n);
    int threads() const;

    int width() const;
    int height() const;
    const uint8_t* pixels() const;  // the frame (in the target when one is set; null before the first render)
    int stride() const;  // bytes per row
    uint32_t pixel(int x, int y) const;  // 0 outside the buffer
    bool writePng(const std::string& path) const;

    struct FrameStats {
        int leaves = 0;          // leaves on the display list this frame
        int drawn = 0;           // leaves composited or drawn into the damage
        int rastered = 0;        // caches built from scratch
        int appended = 0;        // caches that only had new segments added
        int direct = 0;          // leaves drawn from vectors (no cache)
        int bands = 0;           // bands the redraw was split into (1: no split)
        long long damagedPixels = 0;
        long long composited = 0;  // pixels copied or blended from leaf rasters into the frame
    };
    const FrameStats& stats() const;
    // The last frame showed something moving at a whole pixel near its
    // place: the next render draws what has since kept still exactly, even
    // when nothing else changed.
    bool settling() const;

private:
    friend bool renderToPng(Stage& stage, const std::string& path);
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Renders the whole stage once at its size and writes a PNG.
bool renderToPng(Stage& stage, const std::string& path);

// Installs real font metrics for TextField::textWidth/textHeight and
// autoSize (a Renderer installs them too). Call before content is built.
void installTextMeasurer();

// A folder searched first for font files ("<family without spaces>[-Bold|-Oblique|-BoldOblique].ttf").
void addFontDirectory(const std::string& dir);

}  // namespace rt
