// The renderer's cache of decoded PNG files: what it counts, which images a
// trim frees, and missing files.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/image_cache.h"
#include "tests/harness.h"

namespace {

// Writes a square PNG of one colour; its decoded size is side * side * 4.
std::string writePng(const std::string& name, int side) {
    std::string dir = harness::tempPath("image_cache");
    std::filesystem::create_directories(dir);
    std::string path = dir + "/" + name + ".png";
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.3, 0.6, 0.9);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
    return path;
}

TEST(ImageCache, TrimFreesTheLeastRecentlyUsedDownToTheBudgetButNotWhatTheLastFrameUsed) {
    const int side = 1024;
    const size_t one = size_t(side) * side * 4;   // 4 MiB
    const int fit = int(rt::ImageCache::kBudgetBytes / one);
    std::vector<std::string> paths;
    for (int i = 0; i <= fit; ++i) paths.push_back(writePng("img" + std::to_string(i), side));

    rt::ImageCache cache;
    for (int i = 0; i < fit; ++i) ASSERT_NE(cache.image(paths[size_t(i)]), nullptr);
    EXPECT_EQ(cache.bytes(), size_t(fit) * one);
    cache.trim();   // exactly the budget: nothing goes
    EXPECT_EQ(cache.bytes(), size_t(fit) * one);

    // A frame that draws the first image again; then one more image.
    cache.image(paths[0]);
    cache.trim();
    cache.image(paths[size_t(fit)]);
    cache.trim();
    // Over budget by one image: the oldest one not drawn since goes (the second).
    EXPECT_EQ(cache.bytes(), size_t(fit) * one);
    cache.image(paths[0]);
    EXPECT_EQ(cache.bytes(), size_t(fit) * one) << "the first image was decoded again";
    cache.image(paths[1]);
    EXPECT_EQ(cache.bytes(), size_t(fit + 1) * one) << "the second image was still cached";

    // Every image drawn in one frame stays, whatever the budget.
    for (auto& p : paths) cache.image(p);
    cache.trim();
    for (auto& p : paths) cache.image(p);
    cache.trim();
    EXPECT_EQ(cache.bytes(), size_t(fit + 1) * one);
}

TEST(ImageCache, AMissingOrBadFileIsNullAndSaidOnce) {
    std::string bad = harness::tempPath("image_cache_bad.png");
    {
        FILE* f = std::fopen(bad.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("not a png", f);
        std::fclose(f);
    }
    for (const std::string& path : {std::string("/nonexistent/missing.png"), bad}) {
        rt::ImageCache cache;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(cache.image(path), nullptr);
        EXPECT_EQ(cache.image(path), nullptr);
        cache.trim();
        EXPECT_EQ(cache.image(path), nullptr);
        std::string err = ::testing::internal::GetCapturedStderr();
        size_t first = err.find(path);
        EXPECT_NE(first, std::string::npos) << err;
        EXPECT_EQ(err.find(path, first + 1), std::string::npos) << "said more than once: " << err;
        EXPECT_EQ(cache.bytes(), 0u);
    }
}

}  // namespace
