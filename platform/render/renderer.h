#pragma once
// Draws a stage's display list into an ARGB32 buffer of the stage size
// (premultiplied, one uint32_t 0xAARRGGBB per pixel in native order: the same
// bytes as SDL's ARGB8888 textures): its own, or the caller's (setTarget,
// for example a window's surface).
//
// Each shape, text field and bitmap is drawn once into a raster at its device
// scale and composited from it while only its position changes; only the
// damaged regions of a frame are drawn (render returns them); large redraws
// are split into bands on a small thread pool with the same pixels as one
// thread. docs/architecture.md ("Rendering") tells the whole design: rasters
// and when they are redrawn, colour transforms, masks, damage, opaque rows,
// appended strokes, bands and the raster budget.
//
// Everything runs on the thread that owns the display list, except the work
// handed to the pool inside render().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"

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
