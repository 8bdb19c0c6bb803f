// Memory for the renderer's pixels (see pixel_memory.h).
#include "platform/render/pixel_memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <new>

namespace rt {

std::atomic<size_t> g_rasterBytes{0};

namespace {

constexpr size_t kFreedPixelsToGiveBack = 8u << 20;
// So much more free memory inside the heap than after the last time it was
// given back is given back too, pixels or not: what a switch of activity
// leaves (parsed clip files, decoded sounds, the last board's objects).
constexpr size_t kFreeHeapToGiveBack = 2u << 20;
std::atomic<size_t> g_freedPixelBytes{0};

constexpr size_t kMappedPixelBytes = 1u << 20;

}  // namespace

void* allocPixels(size_t bytes) {
    if (bytes < kMappedPixelBytes) return ::operator new(bytes);
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

bool pixelsComeZeroed(size_t bytes) { return bytes >= kMappedPixelBytes; }

void freePixels(void* p, size_t bytes) {
    if (!p) return;
    if (bytes >= kMappedPixelBytes) {
        munmap(p, bytes);
        return;
    }
    ::operator delete(p);
    g_freedPixelBytes += bytes;
}

void giveBackFreedPixels(bool now) {
#ifdef __GLIBC__
    static std::mutex mu;
    static std::chrono::steady_clock::time_point last{};
    // The heap's free bytes when it was last given back (given-back blocks
    // still count as free), and lower when they have been reused since.
    static size_t freeAfter = 0;
    std::lock_guard<std::mutex> l(mu);
    const auto t = std::chrono::steady_clock::now();
    const size_t pixels = g_freedPixelBytes.load();
    // Reading the heap's free memory walks every free block of every arena,
    // so it is read once a second at most. A window that expects a long
    // sleep but is woken by the next pointer move asks here on every move:
    // between the reads only freed pixels count.
    if (t - last < std::chrono::seconds(1)) {
        if (!now || pixels == 0) return;
        g_freedPixelBytes = 0;
        malloc_trim(0);
        return;
    }
    last = t;
    const size_t freeBytes = mallinfo2().fordblks;   // a few hundredths of a ms, more once the heap is fragmented
    freeAfter = std::min(freeAfter, freeBytes);
    const bool worth = now ? pixels > 0 || freeBytes > freeAfter
                           : pixels >= kFreedPixelsToGiveBack || freeBytes >= freeAfter + kFreeHeapToGiveBack;
    if (!worth) return;
    g_freedPixelBytes = 0;
    freeAfter = freeBytes;
    malloc_trim(0);   // a tenth of a ms at most, after a frame
#else
    (void)now;
#endif
}

}  // namespace rt
