#pragma once
// Memory for the renderer's pixels: leaf rasters, their tinted copies and
// the scratch blocks of one drawing step.
//
// Pixels come from the heap, which reuses freed blocks at once (a raster
// drawn again often has the size it had). But the heap keeps what is freed,
// in the arena of whichever thread drew it: so blocks of pixels freed since
// are given back to the system once they add up, at most once a second
// after a frame, and whenever the window is about to sleep
// (Renderer::giveBackFreedMemory). The same look after a frame gives back
// the heap's other free memory once it has grown by a couple of MiB, as
// after a switch of activity.
//
// Blocks of a MiB and more (a big background, the strip's art) are mapped
// from the system and given back when freed: drawn rarely, they would
// otherwise leave the largest holes in the heap.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace rt {

// Bytes held by every leaf raster and tinted copy (all renderers): every
// PixelVector counts here.
extern std::atomic<size_t> g_rasterBytes;

void* allocPixels(size_t bytes);
// Whether a block of this many bytes comes from the system already cleared
// (its pages are mapped as they are first touched, so clearing it by hand
// would only touch them all).
bool pixelsComeZeroed(size_t bytes);
void freePixels(void* p, size_t bytes);
// Hands the freed blocks back to the system: now, or when enough has been
// freed (pixels, or the heap's free memory) and not more often than once a
// second. The heap's free memory is read once a second at most either way.
void giveBackFreedPixels(bool now = false);

// A block of pixels for the length of one drawing step.
struct PixelBlock {
    explicit PixelBlock(size_t count) : n(count), px(static_cast<uint32_t*>(allocPixels(count * 4))) {}
    ~PixelBlock() { freePixels(px, n * 4); }
    PixelBlock(const PixelBlock&) = delete;
    size_t n;
    uint32_t* px;
};

// An allocator that keeps g_rasterBytes.
template <class T>
struct CountedAlloc {
    using value_type = T;
    CountedAlloc() = default;
    template <class U>
    CountedAlloc(const CountedAlloc<U>&) {}
    T* allocate(size_t n) {
        g_rasterBytes += n * sizeof(T);
        return static_cast<T*>(allocPixels(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) {
        g_rasterBytes -= n * sizeof(T);
        freePixels(p, n * sizeof(T));
    }
    // Pixels made by resize() are left as they come; whoever draws them clears them.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    bool operator==(const CountedAlloc&) const { return true; }
    bool operator!=(const CountedAlloc&) const { return false; }
};
using PixelVector = std::vector<uint32_t, CountedAlloc<uint32_t>>;

}  // namespace rt
