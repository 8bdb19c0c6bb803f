// Memory for the renderer's pixels: rasters are counted while they live, in
// heap-sized and in mapped (large) blocks alike.
#include <gtest/gtest.h>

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

}  // namespace
