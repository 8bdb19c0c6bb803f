#pragma once
// Sets a game up on the harness the way the category player does before
// loadGame: the activity clip, the hand clip (in a holder named
// "handTutorial", hand_exp on _startPt, _startPt taking no touches) and the
// star clip (hidden, tapAnim stopped on frame 1) on the stage, then "ActSkip"
// and "actHome"; the game made by its class name, all sounds stopped, the
// sound list handed to loadGame and emptied right after. Sound files live in
// a temporary install directory, as copies of a short test tone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "host/category_player.h"
#include "kit/activity.h"
#include "tests/board_fixture.h"
#include "tests/harness.h"

namespace gamefix {

namespace fs = std::filesystem;

inline const char* kRight = "Sounds/right.mp3";
inline const char* kWrong = "Sounds/wrong.mp3";
inline const char* kFinal = "Sounds/final.mp3";
// The praise word the games draw when the random source gives 0.
inline const char* kPraise = "CommonSounds/zz_Games/en/yoWords/Excellent.mp3";

// A temporary install directory holding sound files.
class SoundDir {
public:
    SoundDir() {
        char tmpl[] = "/tmp/act-game-XXXXXX";
        const char* d = mkdtemp(tmpl);
        dir = d ? d : "/tmp";
        for (auto& p : defaultFiles()) add(p);
        // A long final sound, still playing when the ending stops all sounds.
        add(kFinal, ACT_TEST_DATA "/sound/tone_12s.mp3");
    }
    ~SoundDir() {
        std::error_code ec;
        if (dir != "/tmp") fs::remove_all(dir, ec);
    }
    SoundDir(const SoundDir&) = delete;

    // A copy of a test tone (by default one second long) at a path under the directory.
    void add(const std::string& rel, const char* source = ACT_TEST_DATA "/sound/tone_1s_mono.mp3") {
        fs::path to = fs::path(dir) / rel;
        std::error_code ec;
        fs::create_directories(to.parent_path(), ec);
        fs::copy_file(source, to, fs::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << rel << ": " << ec.message();
    }

    // The right and wrong sounds, the pick-up sound, every praise word in
    // "en" and "es" and without language folder, the number words and the
    // label sounds the fixtures use.
    static std::vector<std::string> defaultFiles() {
        std::vector<std::string> v{kRight, kWrong, "CommonSounds/pick up.mp3", "CommonSounds/Apple.mp3",
                                   "CommonSounds/Bell.mp3"};
        const char* words[] = {"Excellent", "Awesome", "Amazing", "Fantastic", "Good_Job", "Great_work", "Marvelous"};
        for (const char* w : words) {
            v.push_back(std::string("CommonSounds/zz_Games/en/yoWords/") + w + ".mp3");
            v.push_back(std::string("CommonSounds/zz_Games/es/yoWords/") + w + ".mp3");
            v.push_back(std::string("CommonSounds/zz_Games/") + w + ".mp3");
        }
        const char* numbers[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"};
        for (const char* n : numbers) v.push_back(std::string("CommonSounds/zz_Games/") + n + ".mp3");
        return v;
    }

    std::string dir;
};

// The star movie: `tapAnim`, six frames.
inline const std::string kStarClip = boardfix::document(
    "Star", boardfix::join({R"("Spark": {"type": "shape", "paths": [{"d": "M-10 -10 H10 V10 H-10 Z", "fill": "#ffcc00"}]})",
                            boardfix::clip("Anim", 6, {R"({"symbol": "Spark"})"}),
                            boardfix::clip("Star", 1, {R"({"symbol": "Anim", "name": "tapAnim"})"})}));

// The hand movie: `hand_exp`.
inline const std::string kHandClip = boardfix::document(
    "Hand", boardfix::join({R"("Finger": {"type": "shape", "paths": [{"d": "M0 0 H30 V50 H0 Z", "fill": "#eeccaa"}]})",
                            boardfix::clip("HandExp", 1, {R"({"symbol": "Finger"})"}),
                            boardfix::clip("Hand", 1, {R"({"symbol": "HandExp", "name": "hand_exp"})"})}));

// A virtual clock of 25 frames a second: 40 ms ticks, so the games' delays
// (800, 2000, 1800 ms) fall exactly on ticks.
inline harness::Options defaultOptions() {
    harness::Options o;
    o.frameRate = 25;
    return o;
}

class GameFixture {
public:
    explicit GameFixture(harness::Options o = defaultOptions()) : h(withDir(o, files.dir)) {}

    SoundDir files;   // before the harness: the runtime takes it as its install directory
    harness::Harness h;

    rt::MovieClipPtr act, mainAct, star, tapAnim, hand, handExp;
    std::shared_ptr<rt::MovieClip> actHolder, handHolder, starHolder, skip, home;
    act::SoundList sounds;
    std::unique_ptr<act::Activity> game;

    // Places the clip set on the stage (bottom to top: activity, hand, star,
    // skip, home) as the host leaves it right before loadGame.
    void place(const std::string& activityJson, bool handVisible = true) {
        act = h.instantiate(h.parse(activityJson, "activity"));
        star = h.instantiate(h.parse(kStarClip, "star"));
        hand = h.instantiate(h.parse(kHandClip, "hand"));
        ASSERT_TRUE(act && star && hand);
        mainAct = act->childAs<rt::MovieClip>("mainAct");
        tapAnim = star->childAs<rt::MovieClip>("tapAnim");
        handExp = hand->childAs<rt::MovieClip>("hand_exp");
        ASSERT_TRUE(mainAct && tapAnim && handExp);

        actHolder = holder("activity", act);
        handHolder = holder("handTutorial", hand);
        starHolder = holder("star", star);
        for (auto& c : {actHolder, handHolder, starHolder}) h.stage().addChild(c);

        // The player's own readying of the hand and the star (the board stays
        // unscaled at the origin, so a fixture's units are stage pixels).
        host::readyHandAndStar(mainAct, handExp, handVisible, star, tapAnim);
        skip = button("ActSkip", 1180, 700);
        home = button("actHome", 16, 16);
    }

    // Makes the game by class name and starts it with the three sounds.
    act::Activity* start(const std::string& className, double activityNum, const std::string& lang = "en") {
        game = act::ActivityRegistry::instance().create(std::string(act::kActivityPackage) + className, h.stage(), lang);
        EXPECT_TRUE(game) << className << " is not registered";
        if (!game) return nullptr;
        h.rt().sound().stopAll();
        sounds = std::make_shared<std::vector<std::string>>(std::vector<std::string>{kRight, kWrong, kFinal});
        game->loadGame(act, star, hand, activityNum, sounds);
        sounds->clear();
        return game.get();
    }

    // What the host does when it frees the activity: removeAllStuff, forget
    // the game, unload and remove the clips and the buttons.
    void freeActivity(bool forget = true, bool unload = true) {
        if (game) game->removeAllStuff();
        if (forget) game.reset();
        if (!unload) return;
        for (auto& c : {act, star, hand})
            if (c) c->stopAll();
        for (auto& c : {actHolder, handHolder, starHolder, skip, home})
            if (c) {
                c->removeChildren();
                h.stage().removeChild(c.get());
            }
    }

    rt::MovieClipPtr clip(const std::string& name) const { return mainAct->childAs<rt::MovieClip>(name); }
    rt::DisplayPtr child(const std::string& name) const { return mainAct->getChildByName(name); }

    // How many times a sound was started (paths as the content names them).
    int started(const std::string& path) const {
        int n = 0;
        for (auto& s : h.soundsStarted()) n += s == path;
        return n;
    }
    // When each start of a sound happened, in clock ms.
    std::vector<double> startTimes(const std::string& path) {
        std::vector<double> v;
        for (auto& e : h.sound().log())
            if (e.path == path) v.push_back(e.startedAt);
        return v;
    }

private:
    static harness::Options withDir(harness::Options o, const std::string& dir) {
        o.installDir = dir;
        return o;
    }
    static std::shared_ptr<rt::MovieClip> holder(const std::string& name, const rt::MovieClipPtr& content) {
        auto c = std::make_shared<rt::MovieClip>();
        c->setName(name);
        c->addChild(content);
        return c;
    }
    std::shared_ptr<rt::MovieClip> button(const std::string& name, double x, double y) {
        auto b = std::make_shared<rt::MovieClip>();
        b->setName(name);
        b->setPosition(x, y);
        h.stage().addChild(b);
        return b;
    }
};

}  // namespace gamefix

// What a game test names: a test says `using namespace gametest;` once.
namespace gametest {
using boardfix::activity;
using boardfix::clip;
using boardfix::join;
using boardfix::kid;
using boardfix::kMarkerSymbols;
using boardfix::num;
using gamefix::GameFixture;
using gamefix::kFinal;
using gamefix::kPraise;
using gamefix::kRight;
using gamefix::kWrong;
}  // namespace gametest
