// Memory for the renderer's pixels: rasters are counted while they live, in
// heap-sized and in mapped (large) blocks alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/render/pixel_memory.h"

namespace {

TEST(PixelMemory, PixelVectorsAreCountedWhileTheyLiveSmallAndLarge) {
    // 1 KiB comes from the heap, 4 MiB is mapped from the system.
    for (size_t count : {size_t(256), size_t(1) << 20}) {
        const size_t before = rt::g_rasterBytes.load();
        {
            rt::PixelVector v(count, 0xff00ff00u);
            EXPECT_EQ(rt::g_rasterBytes.load() - before, count * 4);
            EXPECT_EQ(v[count - 1], 0xff00ff00u);
            rt::PixelVector copy = v;
            EXPECT_EQ(rt::g_rasterBytes.load() - before, count * 8);
            rt::PixelVector().swap(copy);
            EXPECT_EQ(rt::g_rasterBytes.load() - before, count * 4);
            v.resize(count * 2);
            EXPECT_GE(rt::g_rasterBytes.load() - before, count * 8);
        }
        EXPECT_EQ(rt::g_rasterBytes.load(), before);
    }
}

long residentKib() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What an activity leaves when it goes is mostly small blocks (parsed
// files, objects), not pixels: the heap keeps them resident until they are
// given back, which the loop asks for after a frame, once a second.
TEST(PixelMemory, FreeMemoryInsideTheHeapIsGivenBackAfterAFrame) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's heap keeps its own free memory";
#endif
    std::vector<void*> blocks;
    for (int i = 0; i < 1024; ++i) {
        blocks.push_back(std::malloc(4096));
        std::memset(blocks.back(), 1, 4096);
    }
    void* above = std::malloc(4096);   // keeps the freed blocks off the heap's top
    for (void* b : blocks) std::free(b);
    usleep(1100 * 1000);   // past the once-a-second limit, whatever ran before
    const long before = residentKib();
    rt::giveBackFreedPixels();
    EXPECT_LT(residentKib(), before - 3 * 1024) << "4 MiB freed, not given back";
    std::free(above);
}

}  // namespace
