// Memory for the renderer's pixels (see pixel_memory.h).
#include "platform/render/pixel_memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <chrono>
#include <mutex>
#include <new>

namespace rt {

std::atomic<size_t> g_rasterBytes{0};

namespace {

constexpr size_t kFreedPixelsToGiveBack = 8u << 20;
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
    const size_t freed = g_freedPixelBytes.load();
    if (freed == 0 || (!now && freed < kFreedPixelsToGiveBack)) return;
    std::lock_guard<std::mutex> l(mu);
    const auto t = std::chrono::steady_clock::now();
    if (!now && t - last < std::chrono::seconds(1)) return;
    last = t;
    g_freedPixelBytes = 0;
    malloc_trim(0);
#else
    (void)now;
#endif
}

}  // namespace rt
