// A seeded monkey: the whole app on the sample content, headless, with
// random taps, drags, skips, home presses and back keys through many
// activities. Run under the sanitizers it proves no crash, no leak and no
// use of a freed game.
#include <gtest/gtest.h>
#include <random>

#include "host/category_player.h"
#include "host/main_doc.h"
#include "platform/data/paths.h"
#include "tests/harness.h"

namespace {

std::string contentDir() { return ACT_CONTENT_DIR; }

struct Monkey {
    harness::Harness& h;
    std::mt19937 gen;
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(gen); }
    rt::Point anyPoint() {
        return {uniform() * h.stage().stageWidth(), uniform() * h.stage().stageHeight()};
    }

    // Finds the board of the activity on the stage, if one is placed.
    rt::ContainerPtr board() {
        for (auto& c : h.stage().children()) {
            auto* l = dynamic_cast<rt::Loader*>(c.get());
            if (!l || !l->content()) continue;
            if (auto b = std::dynamic_pointer_cast<rt::Container>(l->content()->getChildByName("mainAct"))) return b;
        }
        return nullptr;
    }

    // Drags a random piece onto its own target, as a child who knows the game.
    bool solveOne() {
        auto b = board();
        if (!b) return false;
        std::vector<std::pair<rt::DisplayPtr, rt::DisplayPtr>> pairs;
        for (auto& c : b->children()) {
            if (c->name().size() < 2 || c->name()[0] != 'o' || !c->visible()) continue;
            for (const char* suffix : {"Target", "target"})
                if (auto t = b->getChildByName(c->name() + suffix)) pairs.push_back({c, t});
        }
        if (pairs.empty()) return false;
        auto& [piece, target] = pairs[size_t(uniform() * pairs.size()) % pairs.size()];
        h.dragOnto(*piece, *target, 3);
        return true;
    }

    void step() {
        double r = uniform();
        if (r < 0.30) {
            auto p = anyPoint();
            h.tap(p.x, p.y);
        } else if (r < 0.50) {
            h.drag(anyPoint(), anyPoint(), 1 + int(uniform() * 4));
        } else if (r < 0.75) {
            solveOne();
        } else if (r < 0.82) {
            h.tap("ActSkip");
        } else if (r < 0.84) {
            h.tap("actHome");
        } else if (r < 0.85) {
            h.rt().keyDown(rt::key::BACK);
        } else if (r < 0.95) {
            // On the home strip, open a category.
            std::vector<rt::DisplayPtr> buttons;
            std::function<void(const rt::Container&)> walk = [&](const rt::Container& c) {
                for (auto& ch : c.children()) {
                    if (rt::startsWith(ch->name(), "All") && ch->visible()) buttons.push_back(ch);
                    if (ch->isContainer()) walk(static_cast<const rt::Container&>(*ch));
                }
            };
            walk(h.stage());
            if (!buttons.empty()) {
                auto& b = buttons[size_t(uniform() * buttons.size()) % buttons.size()];
                auto c = h.centreOf(*b);
                if (c.x > 0 && c.x < h.stage().stageWidth()) h.tap(c.x, c.y);
            }
        }
        h.advance(uniform() * 400);
    }
};

}  // namespace

TEST(Monkey, PlaysThroughManyActivitiesWithoutFault) {
    if (!rt::fileExists(contentDir() + "/main.clip")) GTEST_SKIP() << "sample content not built";
    harness::TempDir store("monkey_store");
    harness::Options o;
    o.installDir = contentDir();
    o.storageDir = store.path;
    o.width = 1280;
    o.height = 800;
    harness::Harness h(o);
    // The monkey's own choices and the app's random source are both seeded.
    h.random().push(0.5);
    auto doc = std::make_unique<activities_MainDoc>(h.rt());
    h.advance(8000);
    ASSERT_EQ(doc->currentScene(), "LoadSWF");

    Monkey m{h, std::mt19937(20261227)};
    size_t switches = 0, lastPlaced = 0;
    for (int i = 0; i < 2500; ++i) {
        m.step();
        size_t placed = doc->categoryPlayer().placements();
        if (placed != lastPlaced) {
            switches += placed - lastPlaced;
            lastPlaced = placed;
        }
        if (placed < lastPlaced) lastPlaced = placed;
    }
    std::printf("monkey: %zu activities placed\n", switches);
    EXPECT_GT(switches, 30u);

    // Leave the player; nothing of the last game may act afterwards.
    if (doc->currentScene() == "LoadActivityHome") {
        // A won game hides its home button for its ending: then the player is left by code.
        auto home = h.find("actHome");
        if (home && home->visible()) h.tap(*home);
        else doc->categoryPlayer().goBacktoMain();
    }
    h.advance(2000);
    h.sound().clearLog();
    h.advance(10000);
    for (auto& s : h.soundsStarted()) EXPECT_EQ(s, "CommonSounds/TrundoGameBg.mp3") << "a sound after leaving";
    doc.reset();
    h.advance(1000);
}
