// The random source's seed: the same seed plays the same playlist, another
// seed another one, and each start of the program draws a new seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "host/category_player.h"
#include "host/home_strip.h"
#include "host/main_doc.h"
#include "platform/loop/random.h"
#include "platform/loop/runtime.h"

namespace fs = std::filesystem;

TEST(Seed, SystemSeedsDifferAndASeedRepeatsItsNumbers) {
    std::set<uint64_t> seeds;
    for (int i = 0; i < 8; ++i) seeds.insert(rt::systemSeed());
    EXPECT_EQ(seeds.size(), 8u);

    rt::SeededRandom a(77), b(77), c(78);
    EXPECT_EQ(a.seed(), 77u);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        double x = a.next();
        EXPECT_EQ(x, b.next());
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
    a.reseed(5);
    EXPECT_EQ(a.seed(), 5u);
}

namespace {

// The playlist the sample package's animal category gets with this seed.
std::vector<std::string> playlistWithSeed(uint64_t seed) {
    harness::TempDir storage("seed_store");
    rt::RuntimeOptions ro;
    ro.installDir = ACT_CONTENT_DIR;
    ro.storageDir = storage.path;
    ro.random = std::make_unique<rt::SeededRandom>(seed);
    rt::Runtime runtime(std::move(ro));
    activities_MainDoc doc(runtime);
    auto runUntil = [&](const std::function<bool()>& cond) {
        for (int i = 0; i < 400 && !cond(); ++i) runtime.tick();
        return cond();
    };
    if (!runUntil([&] { return doc.homeStrip().built(); })) return {};
    doc.homeStrip().gotoActPage("AllAnimals_1");
    if (!runUntil([&] { return !doc.categoryPlayer().playlist().empty(); })) return {};
    return doc.categoryPlayer().playlist();
}

}  // namespace

TEST(Seed, TheSameSeedPlaysTheSamePlaylistAndAnotherSeedAnother) {
    if (!fs::exists(std::string(ACT_CONTENT_DIR) + "/main.clip")) GTEST_SKIP() << "content package not built";
    const auto first = playlistWithSeed(1);
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(playlistWithSeed(1), first);
    // Another seed shuffles the category otherwise (these two seeds do; any
    // two do but for a chance of one in the number of orders).
    EXPECT_NE(playlistWithSeed(2), first);
}
