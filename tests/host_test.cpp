// The app shell, the home strip and the category player, driven headless on
// small fixture content (tests/data/host) with a catalogue built per test.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "screen_fit.h"
#include "kit/activity.h"
#include "host/catalogue.h"
#include "host/category_player.h"
#include "host/home_strip.h"
#include "host/main_doc.h"
#include "platform/data/paths.h"

namespace fs = std::filesystem;

// ------------------------------------------------------------ a stub game

class TestGame_Act;

namespace {

// What the stub game saw and did. The host makes the games itself from the class name in the
// catalogue, so tests read this record through g_log in place of the game. HostTest resets it
// before and after each test.
struct GameLog {
    int created = 0, loaded = 0, removed = 0;
    std::vector<std::string> languages;
    std::vector<double> counts;                   // ActivityNum of every loadGame, in order
    std::vector<std::string> soundsInLoadGame;    // the list as loadGame saw it (last call)
    // Holding the list itself, not a copy, shows what the host does to it after loadGame has
    // returned.
    act::SoundList keptSounds;                    // the very list object, kept past the call
    // Raw pointers, bottom to top as the stage listed them. They serve for comparing identity and
    // keep nothing alive.
    std::vector<const rt::DisplayObject*> stageAtLoad;
    bool handVisibleAtLoad = false;
    bool soundInConstructor = false;              // the next games start a sound when made
    // The newest game still alive, or null. Tests call win() on it to end the activity.
    TestGame_Act* current = nullptr;
};
GameLog g_log;

}  // namespace

// A game that does nothing but record its calls. Its name matches the default ClassName that Act
// writes into the catalogue, which is how the host comes to make it.
class TestGame_Act : public act::Activity {
public:
    TestGame_Act(rt::Stage& stage, const std::string& lang) : stage_(stage) {
        ++g_log.created;
        g_log.languages.push_back(lang);
        g_log.current = this;
        // Starts a sound before loadGame is called, for the test that expects such sounds to be
        // cut off by then.
        if (g_log.soundInConstructor) stage.runtime().sound().load("sounds/right.mp3")->play(0);
    }
    ~TestGame_Act() override {
        // If a newer game has already entered itself, the older one must not wipe that entry when
        // it goes.
        if (g_log.current == this) g_log.current = nullptr;
    }
    void loadGame(const rt::MovieClipPtr&, const rt::MovieClipPtr&, const rt::MovieClipPtr& hand, double n,
                  const act::SoundList& sounds) override {
        ++g_log.loaded;
        g_log.counts.push_back(n);
        // The texts are copied here because the list object is expected to be empty once the call
        // is over; the next line keeps the object as well.
        g_log.soundsInLoadGame = *sounds;
        g_log.keptSounds = sounds;
        // Each call replaces the stage record, so it describes the latest activity, while counts
        // above keeps growing.
        g_log.stageAtLoad.clear();
        for (auto& c : stage_.children()) g_log.stageAtLoad.push_back(c.get());
        // The hand clip may be null or lack a hand_exp child. Either way the flag becomes false
        // and does not keep the value of an earlier activity.
        auto he = hand ? hand->getChildByName("hand_exp") : nullptr;
        g_log.handVisibleAtLoad = he && he->visible();
    }
    void removeAllStuff() override { ++g_log.removed; }
    // The event by which a game tells the host that it is won. It does not guard against a second
    // call, so tests can send the event twice.
    void win() { stage_.dispatchEvent("backFromAct"); }

private:
    rt::Stage& stage_;
};
ACT_REGISTER_ACTIVITY(TestGame_Act);

namespace {

// ------------------------------------------------------------- fixtures

const std::string kSchema =
    "CREATE TABLE Activity_Info(Act_Id INTEGER, SwfName TEXT, ClassName TEXT, ActivityNum INTEGER,"
    " BgName TEXT, HandExp TEXT, VictoryNum TEXT, StarNum TEXT, Instruction TEXT, RightSound TEXT,"
    " WrongSound TEXT, FinalSound TEXT, EndStarSound TEXT, BgSound TEXT);"
    "CREATE TABLE relation(Act_Id INTEGER, Category_Id INTEGER);"
    "CREATE TABLE Category_Info(Category_Id INTEGER, Name TEXT);";

// One row of Activity_Info. The clip names for hand, victory and star start with values that exist
// in the fixture content; a test that needs a bad one overwrites the field after construction, as
// escapeHand does with hand.
struct Act {
    Act(int id, std::string swf, std::string cls = "TestGame_Act", int num = 1, std::string bg = "",
        std::string instruction = "")
        : id(id), swf(std::move(swf)), cls(std::move(cls)), num(num), bg(std::move(bg)),
          instruction(std::move(instruction)) {}
    int id;
    std::string swf, cls;
    int num;
    std::string bg, instruction, hand = "hand", victory = "victory", star = "star";
};

// The values follow the column order of kSchema, 14 in all, because the statement names no
// columns. A column added there needs a value here as well. The four sounds are fixed and BgSound
// stays empty.
std::string insert(const Act& a) {
    auto q = [](const std::string& s) { return "'" + s + "'"; };
    return "INSERT INTO Activity_Info VALUES(" + std::to_string(a.id) + "," + q(a.swf) + "," + q(a.cls) + "," +
           std::to_string(a.num) + "," + q(a.bg) + "," + q(a.hand) + "," + q(a.victory) + "," + q(a.star) + "," +
           q(a.instruction) +
           ",'sounds/right.mp3','sounds/wrong.mp3','sounds/final.mp3','sounds/victory.mp3','');";
}

// The tables have no unique keys, so linking the same pair twice is accepted and the activity is
// then listed twice.
std::string link(int act, int cat) {
    return "INSERT INTO relation VALUES(" + std::to_string(act) + "," + std::to_string(cat) + ");";
}

// Category 7 ("AllAnimals_7"): actA (with a background and the instruction),
// actB, actC. Category 3 ("AllShapes_3"): actA alone.
std::string defaultCatalogue() {
    // The order of the links matters: the tests that push random values count on the list being
    // [actA, actB, actC] before the shuffle.
    return insert({1, "actA", "TestGame_Act", 1, "bg", "say_first"}) + insert({2, "actB", "TestGame_Act", 2}) +
           insert({3, "actC", "TestGame_Act", 3}) + link(1, 7) + link(2, 7) + link(3, 7) + link(1, 3) +
           "INSERT INTO Category_Info VALUES(7,'Animals');INSERT INTO Category_Info VALUES(3,'Shapes');";
}

using harness::TempDir;

// The assertions return from this function only, which is why it has to be void; a caller goes on
// after a failure.
void writeDatabase(const std::string& file, const std::string& sql) {
    fs::create_directories(fs::path(file).parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
    // The message is copied before it is freed, and the database is closed before the result is
    // asserted. So a failing statement still leaves no open handle, and its reason can be printed.
    std::string err = msg ? msg : "";
    sqlite3_free(msg);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << err;
}

struct StartOptions {
    int width = 1280, height = 800;
    std::vector<std::string> languages{"en-US"};
    // Runs after the harness exists and before the main document is made, so the start-up code
    // already sees the changed device.
    std::function<void(rt::Device&)> device;

    // Helpers that change one setting and leave the rest at the defaults, so a test names just
    // what it is about.
    static StartOptions size(int w, int h) {
        StartOptions o;
        o.width = w;
        o.height = h;
        return o;
    }
    static StartOptions language(std::vector<std::string> l) {
        StartOptions o;
        o.languages = std::move(l);
        return o;
    }
};

// Drives the real main document over a private copy of the fixture content. A test writes its
// catalogue, calls start(), walks to the home strip and opens a category; each helper advances the
// virtual clock as far as it needs.
class HostTest : public ::testing::Test {
protected:
    // Must stay the first member: install and storage are built from its path, and members are
    // initialised in the order of declaration. It is also destroyed last, after everything that
    // uses the folder.
    TempDir tmp;
    std::string install = tmp.path + "/install";
    std::string storage = tmp.path + "/store";
    std::unique_ptr<harness::Harness> h;
    // Holds a reference into the runtime of h, so it has to go first. Being declared after h takes
    // care of that at the end of a test; a test that starts again must reset doc before h is reset
    // or replaced.
    std::unique_ptr<activities_MainDoc> doc;

    void SetUp() override {
        g_log = GameLog{};
        // Tests delete and overwrite clips, so each one works on its own copy of the content and
        // never on the shared data folder.
        fs::copy(std::string(ACT_TEST_DATA) + "/host", install, fs::copy_options::recursive);
        fs::create_directories(storage);
    }
    void TearDown() override {
        // Document, harness, log: the games' destructors still write to g_log, so it is cleared
        // after they have run. That also lets go of the kept sound list.
        doc.reset();
        h.reset();
        g_log = GameLog{};
    }

    // Needs to be called before start(). The old file is removed first, because the CREATE TABLE
    // statements would fail on a database that already has the tables.
    void catalogue(const std::string& rows) {
        std::string db = install + "/" + host::kCataloguePath;
        std::error_code ec;
        fs::remove(db, ec);
        writeDatabase(db, kSchema + rows);
    }

    void start(const StartOptions& o = {}) {
        harness::Options ho;
        ho.width = o.width;
        ho.height = o.height;
        ho.installDir = install;
        ho.storageDir = storage;
        h = std::make_unique<harness::Harness>(ho);
        // Languages and device settings have to be in place before the next step, since language
        // and screen size can be read from the document as soon as it is constructed.
        h->rt().device().languages = o.languages;
        if (o.device) o.device(h->rt().device());
        doc = std::make_unique<activities_MainDoc>(h->rt());
    }

    // Looks at the condition before each tick, so nothing moves if it already holds, and once more
    // after the last tick. The default of 400 ticks is a little under 17 seconds at 24 frames a
    // second.
    bool runUntil(const std::function<bool()>& cond, int maxTicks = 400) {
        for (int i = 0; i < maxTicks; ++i) {
            if (cond()) return true;
            h->tick();
        }
        return cond();
    }

    host::HomeStrip& strip() { return doc->homeStrip(); }
    host::CategoryPlayer& player() { return doc->categoryPlayer(); }

    void toHomeStrip() {
        // The scene name alone is not enough: it changes as soon as the way back is taken, while
        // the strip may still be loading.
        ASSERT_TRUE(runUntil([&] { return doc->currentScene() == "LoadSWF" && strip().built(); }));
    }
    // Needs a built strip. The result is null when the strip has no buttons container or no button
    // of that name.
    rt::DisplayPtr button(const std::string& name) {
        auto buttons = std::dynamic_pointer_cast<rt::Container>(strip().strip())->childAs<rt::Container>("buttons");
        return buttons ? buttons->getChildByName(name) : nullptr;
    }
    void openCategory(const std::string& name) {
        auto b = button(name);
        ASSERT_TRUE(b) << name;
        h->tap(*b);
        // The scene changes within the tick of the tap, so there is no waiting. Tests whose
        // category cannot start tap the button themselves, because the player may be back on the
        // strip by this point.
        ASSERT_EQ(doc->currentScene(), "LoadActivityHome");
    }
    void waitPlaced() { ASSERT_TRUE(runUntil([&] { return player().placed(); })); }
    // Taps "ActSkip" and waits for the next clip set.
    void skipAndWait() {
        // Counting the placements tells the new set from the old one; placed() alone could still
        // be true for the activity being left.
        size_t n = player().placements();
        tapNamed("ActSkip");
        ASSERT_TRUE(runUntil([&] { return player().placements() > n; }));
    }
    void tapNamed(const std::string& name) {
        auto o = h->find(name);
        ASSERT_TRUE(o) << name;
        // The tap goes to the centre of the object's bounds, not to the object itself, so anything
        // lying on top there would receive it.
        h->tap(*o);
    }
    // Starts of the home music since the harness was made, including replays. Whether it sounds
    // now is what musicPlaying answers.
    int music() const { return h->startedCount("TrundoGameBg.mp3"); }
    bool musicPlaying() const {
        for (auto& p : h->soundsPlaying())
            if (rt::endsWith(p, "TrundoGameBg.mp3")) return true;
        return false;
    }
    bool playing(const std::string& suffix) const {
        for (auto& p : h->soundsPlaying())
            if (rt::endsWith(p, suffix)) return true;
        return false;
    }
    // Null when the loader is absent, has no content yet or has no such child, so callers can
    // assert on the result.
    rt::DisplayPtr inside(const std::shared_ptr<rt::Loader>& l, const std::string& name) {
        return l && l->content() ? l->content()->getChildByName(name) : nullptr;
    }
};

// -------------------------------------------------------- pure helpers

TEST(HostCatalogue, CategoryNumberFromButtonName) {
    // The number is the part between the first underscore and the next one or the end. "AllX_7_2"
    // gives 7, and "AllX__7" gives 0 because that part is empty. A part that is not purely digits
    // or is too large for the number also gives 0.
    struct Case {
        const char* key;
        int number;
    } cases[] = {
        {"AllX_7", 7},  {"AllAnimals_12", 12}, {"AllX", 0},     {"AllX_7_2", 7}, {"AllX_", 0},
        {"AllX_abc", 0}, {"AllX_7a", 0},       {"AllX__7", 0},  {"AllX_007", 7}, {"AllX_-3", 0},
        {"AllX_99999999999", 0},
    };
    for (auto& c : cases) EXPECT_EQ(host::categoryNumber(c.key), c.number) << c.key;
}

TEST(HostCatalogue, ShuffleDrawsFromTheLastIndexDown) {
    // i = 3: r = floor(0.0 * 4) = 0 -> swap 0,3; i = 2: floor(0.5 * 3) = 1 -> swap 1,2;
    // i = 1: floor(0.99 * 2) = 1 -> stays; i = 0: r = 0.
    rt::ScriptedRandom r;
    // Four items take four draws. The last one, for index 0, can only swap the item with itself,
    // but it is still drawn, and the count below holds the code to that.
    for (double v : {0.0, 0.5, 0.99, 0.7}) r.push(v);
    std::vector<std::string> list{"a", "b", "c", "d"};
    host::ShuffleArrayOut(list, r);
    // Step by step: a b c d, after the swap of 0 and 3 d b c a, after the swap of 1 and 2 d c b a,
    // and then nothing moves.
    EXPECT_EQ(list, (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_EQ(r.drawn(), 4u);

    std::vector<std::string> empty;
    host::ShuffleArrayOut(empty, r);
    EXPECT_TRUE(empty.empty());
}

TEST(HostLanguage, CodesAndTags) {
    EXPECT_EQ(host::languageCodeFor(1), "en");
    EXPECT_EQ(host::languageCodeFor(2), "es");
    EXPECT_EQ(host::languageCodeFor(3), "pt");
    EXPECT_EQ(host::languageCodeFor(4), "fr");
    // The language part decides and the region is ignored. Matching is case sensitive, so "PT-br"
    // is unknown. Unknown, empty and too short tags fall back to 1, English.
    struct Case {
        const char* tag;
        int counter;
    } cases[] = {{"pt-BR", 3}, {"de-DE", 1}, {"es", 2}, {"fr-CA", 4}, {"en-GB", 1}, {"PT-br", 1}, {"", 1}, {"p", 1}};
    for (auto& c : cases) EXPECT_EQ(host::languageCounterForTag(c.tag), c.counter) << c.tag;
}

// --------------------------------------------------------------- the shell

TEST_F(HostTest, StartUpSetsTheDeviceAndPlaysTheSplashIntoTheHomeStrip) {
    catalogue(defaultCatalogue());
    start();
    rt::Device& dev = h->rt().device();
    EXPECT_EQ(h->stage().align, "TL");
    EXPECT_EQ(h->stage().scaleMode, "noScale");
    EXPECT_EQ(dev.multitouchInputMode, "gesture");
    EXPECT_EQ(dev.audioPlaybackMode, "ambient");
    EXPECT_TRUE(dev.runInBackground);
    EXPECT_EQ(doc->W(), 1280);
    EXPECT_EQ(doc->H(), 800);

    // The splash: full height, centred, on the main timeline.
    EXPECT_EQ(doc->currentScene(), "Splash");
    auto splash = doc->mainTimeline()->getChildByName("splash_logo");
    ASSERT_TRUE(splash);
    EXPECT_NEAR(splash->height(), 800, 1e-6);
    // The logo is 400 x 300. Scaling it to the height of 800 makes it about 1066.7 wide, with its
    // shape kept.
    EXPECT_NEAR(splash->width(), 800 * 400.0 / 300.0, 1e-6);
    // Half of 1280 and half of 800: the position of the logo is its middle.
    EXPECT_EQ(splash->x(), 640);
    EXPECT_EQ(splash->y(), 400);
    EXPECT_FALSE(doc->splashFinished());
    EXPECT_EQ(music(), 0);

    // Its last frame hands over to "Main", which passes straight on to the strip.
    toHomeStrip();
    EXPECT_TRUE(doc->splashFinished());
    // The logo must be off the timeline once the strip shows, and the music starts no earlier than
    // here.
    EXPECT_FALSE(doc->mainTimeline()->getChildByName("splash_logo"));
    EXPECT_EQ(dev.systemIdleMode, "normal");
    EXPECT_EQ(music(), 1);
    EXPECT_TRUE(musicPlaying());
}

TEST_F(HostTest, LanguageFromTheDeviceIsStoredAndTheStoreWinsLater) {
    catalogue(defaultCatalogue());
    const std::string file = storage + "/setlanguageSharedObject.json";
    struct Case {
        const char* what;
        std::string storeFile;   // "" = no file
        const char* device;
        int counter;
        const char* said;        // the line about a stored value of the wrong kind; "" for none
    } cases[] = {
        {"first run, pt-BR", "", "pt-BR", 3, ""},
        {"first run, de-DE", "", "de-DE", 1, ""},
        {"stored value wins", R"({"setlang": 4})", "pt-BR", 4, ""},
        {"stored value out of range", R"({"setlang": 7})", "es-ES", 2, "\"setlang\" holds the number 7"},
        {"stored value not whole", R"({"setlang": 2.5})", "fr-FR", 4, "\"setlang\" holds the number 2.5"},
        {"stored text", R"({"setlang": "3"})", "es-MX", 2, "\"setlang\" holds the text \"3\""},
        {"stored null", R"({"setlang": null})", "fr-CA", 4, "\"setlang\" holds null"},
        {"stored true", R"({"setlang": true})", "pt-BR", 3, "\"setlang\" holds true"},
        {"stored object", R"({"setlang": {"n": 2}})", "es-AR", 2, "\"setlang\" holds an object"},
        {"stored list", R"({"setlang": [1]})", "en-GB", 1, "\"setlang\" holds a list"},
        {"unreadable store", "{not json", "pt-PT", 3, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is a run of its own. The old document and harness go first, and the stored
        // file is deleted so that one case cannot pass its language on to the next.
        doc.reset();
        h.reset();
        fs::remove(file);
        if (!c.storeFile.empty()) std::ofstream(file) << c.storeFile;
        testing::internal::CaptureStderr();
        // The first language in the list is the one that counts. "en-US" after it would give 1, so
        // a wrong pick shows up in most cases.
        start(StartOptions::language({c.device, "en-US"}));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(doc->languageCounter(), c.counter);
        if (*c.said) {
            EXPECT_NE(err.find(file + ": " + c.said), std::string::npos) << err;
            // A stored value of the wrong kind costs exactly one line on standard error, which
            // names the file and what it holds.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        } else {
            // The unreadable store may well be reported in other words. What must not appear is a
            // complaint about the value itself.
            EXPECT_EQ(err.find("\"setlang\""), std::string::npos) << err;
        }
        doc.reset();
        h.reset();
        // What the next run reads, without a word.
        auto s = rt::LocalStore::open(storage, "setlanguageSharedObject");
        ASSERT_TRUE(s);
        // The first run has written its choice back, so even a bad stored value has been replaced
        // by a valid number.
        EXPECT_EQ(s->getNumber("setlang"), std::optional<double>(c.counter));
        testing::internal::CaptureStderr();
        // A second run on a French device. With 1 stored for de-DE it must still come up as 1, not
        // 4: the store beats the device.
        start(StartOptions::language({"fr-FR"}));
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(doc->languageCounter(), c.counter);
        EXPECT_EQ(err.find("\"setlang\""), std::string::npos) << err;
        doc.reset();
        h.reset();
    }
}

TEST_F(HostTest, TheLanguageSelectsTheButtonFrameAndTheGameLanguage) {
    catalogue(defaultCatalogue());
    start(StartOptions::language({"pt-BR"}));
    toHomeStrip();
    auto animals = std::dynamic_pointer_cast<rt::MovieClip>(button("AllAnimals_7"));
    auto plain = std::dynamic_pointer_cast<rt::MovieClip>(button("AllPlain"));
    auto deco = std::dynamic_pointer_cast<rt::MovieClip>(button("deco"));
    // Three more frames would carry a playing clip away from its frame; the buttons have to stand
    // still on the language's frame, here 3 for Portuguese.
    h->tick(3);
    for (auto& b : {animals, plain}) {
        EXPECT_TRUE(b->visible()) << b->name();
        EXPECT_EQ(b->currentFrame(), 3) << b->name();
        EXPECT_FALSE(b->isPlaying()) << b->name();
    }
    // Not a category button: its own visibility and frame.
    EXPECT_FALSE(deco->visible());
    EXPECT_EQ(deco->currentFrame(), 1);
    // This category has a single entry, so exactly one game is made and one language recorded.
    openCategory("AllShapes_3");
    waitPlaced();
    ASSERT_EQ(g_log.languages.size(), 1u);
    EXPECT_EQ(g_log.languages[0], "pt");
}

TEST_F(HostTest, ScreenMetricsAreLandscape) {
    // Counts how often the system bars are hidden. Its own width and height are 1, so a screen
    // size taken from the extension would fail at once.
    struct FakeImmersive : rt::ImmersiveExtension {
        bool supported;
        int hidden = 0;
        explicit FakeImmersive(bool s) : supported(s) {}
        bool isSupported() override { return supported; }
        void hideSystemBars() override { ++hidden; }
        bool isImmersiveModeSupported() override { return supported; }
        double immersiveWidth() override { return 1; }
        double immersiveHeight() override { return 1; }
        void setImmersiveMode(bool) override {}
    };
    catalogue(defaultCatalogue());
    // Each case fills the source it expects with the real size and gives the other sources
    // different numbers. iOS reads the screen resolution, Android the full-screen size, and
    // immersive Android and the desktop read the stage. The larger side then becomes W: 800 x 1280
    // gives 1280 by 800.
    struct Case {
        const char* what;
        rt::OsKind os;
        int resX, resY, fullW, fullH, stageW, stageH;
        std::shared_ptr<FakeImmersive> ext;
        double W, H;
        int hidden;
    } cases[] = {
        {"iOS, portrait resolution", rt::OsKind::IOS, 768, 1024, 0, 0, 500, 400, nullptr, 1024, 768, 0},
        {"iOS, landscape resolution", rt::OsKind::IOS, 1024, 768, 0, 0, 500, 400, nullptr, 1024, 768, 0},
        {"Android, no extension", rt::OsKind::Android, 0, 0, 800, 1280, 500, 400, nullptr, 1280, 800, 0},
        {"Android, unsupported extension", rt::OsKind::Android, 0, 0, 720, 1280, 500, 400,
         std::make_shared<FakeImmersive>(false), 1280, 720, 0},
        {"Android, immersive", rt::OsKind::Android, 0, 0, 800, 1280, 600, 1024,
         std::make_shared<FakeImmersive>(true), 1024, 600, 1},
        {"desktop, portrait stage", rt::OsKind::Other, 1, 1, 1, 1, 600, 1000, nullptr, 1000, 600, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.reset();
        h.reset();
        StartOptions o;
        o.width = c.stageW;
        o.height = c.stageH;
        // Capturing the case by reference is fine because start() runs the function in the same
        // round of the loop.
        o.device = [&c](rt::Device& d) {
            d.os = c.os;
            d.screenResolutionX = c.resX;
            d.screenResolutionY = c.resY;
            d.fullScreenWidth = c.fullW;
            d.fullScreenHeight = c.fullH;
            d.immersive = c.ext;
        };
        start(o);
        EXPECT_EQ(doc->W(), c.W);
        EXPECT_EQ(doc->H(), c.H);
        if (c.ext) {
            // The bars are hidden once when the extension is supported. An extension that is
            // present but unsupported must not be asked to.
            EXPECT_EQ(c.ext->hidden, c.hidden);
        }
    }
}

TEST_F(HostTest, LifecycleOnTheStripAndBeforeTheSplashEnds) {
    catalogue(defaultCatalogue());
    start();
    // Activation before the splash has finished: normal idle mode, no music.
    h->rt().device().systemIdleMode = "keepAwake";
    // Activation is set off by hand while the splash still plays. The idle mode was set to
    // "keepAwake" just before, so it has to be changed by the activation and cannot pass by
    // already being right.
    h->rt().activate();
    h->tick();
    EXPECT_EQ(h->rt().device().systemIdleMode, "normal");
    EXPECT_EQ(music(), 0);

    toHomeStrip();
    EXPECT_EQ(music(), 1);
    // The music replays at its end (a one-second tone).
    h->advance(1100);
    EXPECT_EQ(music(), 2);
    EXPECT_TRUE(musicPlaying());

    // Deactivation silences and forgets it; activation starts it from its beginning.
    h->rt().deactivate();
    // The deactivation takes effect in the next tick, so the sounds are looked at after it.
    h->tick();
    EXPECT_TRUE(h->soundsPlaying().empty());
    // The music is dropped and not paused. That is why the next activation counts as a new start
    // and begins at 0 ms.
    EXPECT_FALSE(doc->holdsHomeMusic());
    h->rt().activate();
    h->tick();
    EXPECT_EQ(music(), 3);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(h->sound().log().back().fromMs, 0);
    // The restarted music has to loop as the first one did: 1100 ms is past the end of the
    // one-second tone.
    h->advance(1100);
    EXPECT_EQ(music(), 4);

    // The back key on the strip does nothing.
    h->rt().keyDown(rt::key::BACK);
    h->rt().keyDown(rt::key::BACK);
    h->tick();
    EXPECT_FALSE(h->rt().device().exitRequested);
    EXPECT_EQ(doc->currentScene(), "LoadSWF");
}

TEST_F(HostTest, LifecycleInThePlayerKeepsSilenceAndTheScreenAwake) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    openCategory("AllShapes_3");
    waitPlaced();
    EXPECT_EQ(h->rt().device().systemIdleMode, "keepAwake");
    EXPECT_TRUE(playing("say_first.mp3"));
    h->rt().deactivate();
    h->tick();
    EXPECT_TRUE(h->soundsPlaying().empty());
    // Changed by hand while the app is inactive, so activation has to set "keepAwake" again.
    h->rt().device().systemIdleMode = "normal";
    h->rt().activate();
    // Five ticks give a late restart of the voice-over time to show. Deactivation ended it for
    // good, and the activity itself stays as it was.
    h->tick(5);
    EXPECT_EQ(h->rt().device().systemIdleMode, "keepAwake");
    EXPECT_TRUE(h->soundsPlaying().empty());
    EXPECT_EQ(music(), 1);
    EXPECT_TRUE(player().placed());
    EXPECT_EQ(g_log.removed, 0);
}

TEST_F(HostTest, ScreensOutsideTheFlowRunTheirHooks) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    int setting = 0, intro = 0;
    // Both screens are handed to functions supplied from outside. The counters show that each is
    // entered exactly once.
    doc->hooks.settingEntered = [&] { ++setting; };
    doc->hooks.introVideoEntered = [&] { ++intro; };
    rt::Device& dev = h->rt().device();

    doc->gotoScene("introvideo");
    // Checked without a tick: the change of scene and its hook happen inside gotoScene.
    EXPECT_EQ(doc->currentScene(), "introvideo");
    EXPECT_EQ(intro, 1);
    EXPECT_EQ(dev.systemIdleMode, "keepAwake");
    // No home music comes back in the intro video.
    h->rt().deactivate();
    h->rt().activate();
    h->tick();
    // Still the one start from the strip. Coming back to the app restarts the music on the strip,
    // not here.
    EXPECT_EQ(music(), 1);
    EXPECT_EQ(dev.systemIdleMode, "normal");

    doc->gotoScene("setting");
    EXPECT_EQ(setting, 1);
    EXPECT_EQ(dev.systemIdleMode, "normal");
    // The back key leaves the settings for the home strip (through "Main").
    h->rt().keyDown(rt::key::BACK);
    // One tick handles the key and passes through "Main" to the strip, and this must not count as
    // leaving the app.
    h->tick();
    EXPECT_EQ(doc->currentScene(), "LoadSWF");
    EXPECT_EQ(doc->exitCount(), 0);
    EXPECT_FALSE(dev.exitRequested);
    toHomeStrip();
    EXPECT_EQ(setting, 1);
    EXPECT_EQ(intro, 1);
}

// ------------------------------------------------------------ home strip

TEST_F(HostTest, StripIsBuiltOverTheStarBackground) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    auto& st = h->stage();
    auto loader = strip().loader();
    auto nr1 = strip().strip();
    auto container = strip().container();
    // nr1 inside the full-screen container inside the strip clip's root.
    EXPECT_EQ(nr1->parent(), container.get());
    EXPECT_EQ(container->parent(), loader->content().get());
    ASSERT_TRUE(container->graphicsIfAny());
    EXPECT_EQ(container->graphicsIfAny()->bounds(), (rt::Rect{0, 0, 1280, 800}));
    EXPECT_EQ(container->x(), 0);
    EXPECT_EQ(container->y(), 0);
    // Full height, wider than the screen: it scrolls sideways only.
    EXPECT_NEAR(nr1->height(), 800, 1e-6);
    // The strip is 4000 wide on a screen of 1280, while its height fits exactly. So there is a way
    // to go sideways and none up or down.
    EXPECT_NEAR(nr1->width(), 4000, 1e-6);
    EXPECT_TRUE(strip().scroller()->scrollHorizontal());
    EXPECT_FALSE(strip().scroller()->scrollVertical());
    // Stage order: main, star background, strip, settings button (hidden).
    ASSERT_EQ(st.numChildren(), 4);
    EXPECT_EQ(st.getChildAt(0), doc->mainTimeline());
    EXPECT_EQ(st.getChildAt(1), strip().starBackground());
    EXPECT_EQ(st.getChildAt(2), loader);
    auto settings = st.getChildAt(3);
    EXPECT_EQ(settings->name(), "Settingbtn");
    // The settings button is sized and placed although it is hidden.
    EXPECT_FALSE(settings->visible());
    EXPECT_NEAR(settings->height(), 80, 1e-6);
    EXPECT_NEAR(settings->x(), 1280 - 40, 1e-6);
    EXPECT_NEAR(settings->y(), 20, 1e-6);
    // 1600 x 900 star art: width 1280 leaves it short of 800, so it is sized by height.
    auto star = strip().starBackground();
    // At a width of 1280 the 16:9 picture would be 720 high and leave a gap of 80. At a height of
    // 800 it is about 1422 wide and covers the screen.
    EXPECT_NEAR(star->height(), 800, 1e-6);
    EXPECT_NEAR(star->width(), 800 * 16.0 / 9.0, 1e-6);
    EXPECT_EQ(star->x(), 640);
    EXPECT_EQ(star->y(), 400);

    // A tap takes it all down and opens the category.
    openCategory("AllAnimals_7");
    EXPECT_EQ(doc->categoryKey(), "AllAnimals_7");
    // The pointers held by the test keep these objects alive, so they can still be asked for a
    // parent; having none shows that they have left the stage.
    EXPECT_FALSE(strip().built());
    EXPECT_FALSE(loader->loaded());
    EXPECT_FALSE(loader->parent());
    EXPECT_FALSE(star->parent());
    EXPECT_FALSE(settings->parent());
    EXPECT_FALSE(container->parent());
}

TEST_F(HostTest, NarrowStripIsCentredAndStays) {
    // Swapped in before start(), because the strip clip is read from the install folder during the
    // run.
    fs::copy_file(install + "/variants/activities_narrow.clip", install + "/activities.clip",
                  fs::copy_options::overwrite_existing);
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    auto nr1 = strip().strip();
    EXPECT_NEAR(nr1->width(), 800, 1e-6);
    // The space left over is 1280 - 800 = 480, half of it on each side, so the left edge stands at
    // 240.
    EXPECT_NEAR(nr1->x(), 240, 1e-6);
    // A drag of 500 to the left, with a second afterwards for any movement to settle. It must
    // neither shift the strip nor count as a tap on a button.
    h->drag({700, 400}, {200, 400}, 8);
    h->advance(1000);
    EXPECT_NEAR(nr1->x(), 240, 1e-6);
    EXPECT_EQ(doc->currentScene(), "LoadSWF");
}

TEST_F(HostTest, ScrollPositionIsRestoredOnEachWayBack) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    strip().scroller()->setScrollPosition({500, 0});
    EXPECT_NEAR(strip().strip()->x(), -500, 1e-6);
    // AllShapes_3 now lies at 933 - 500 .. 1333 - 500.
    openCategory("AllShapes_3");
    waitPlaced();
    // The first way back, the home button of a running activity. The second part of the test goes
    // back through the category home button while clips still load.
    tapNamed("actHome");
    toHomeStrip();
    EXPECT_NEAR(strip().scroller()->scrollPosition().x, 500, 1e-6);
    EXPECT_NEAR(strip().strip()->x(), -500, 1e-6);

    // A new position, so that the 500 remembered from the first round would not pass for the right
    // answer.
    strip().scroller()->setScrollPosition({900, 0});
    openCategory("AllShapes_3");   // the category home button, while the first entry loads
    ASSERT_TRUE(runUntil([&] { return player().categoryHomeButton() != nullptr; }));
    h->tap(*player().categoryHomeButton());
    toHomeStrip();
    EXPECT_NEAR(strip().strip()->x(), -900, 1e-6);
}

TEST_F(HostTest, PressTintHalvesTheColourUntilAnyRelease) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    openCategory("AllShapes_3");
    ASSERT_TRUE(runUntil([&] { return player().categoryHomeButton() != nullptr; }));
    auto btn = player().categoryHomeButton();
    // 0.12 and 0.02 of the height of 800: 96 high and 16 from both edges, the same spot that the
    // activity's own home button takes later.
    EXPECT_NEAR(btn->height(), 96, 1e-6);
    EXPECT_EQ(btn->x(), 16);
    EXPECT_EQ(btn->y(), 16);
    auto c = h->centreOf(*btn);
    h->press(c.x, c.y);
    const auto& ct = btn->colorTransform();
    EXPECT_EQ(ct.redMultiplier, 0.5);
    EXPECT_EQ(ct.greenMultiplier, 0.5);
    EXPECT_EQ(ct.blueMultiplier, 0.5);
    EXPECT_EQ(ct.alphaMultiplier, 1);
    EXPECT_EQ(ct.redOffset, 0);
    // Released far away, over the input shield.
    h->release(900, 700);
    EXPECT_TRUE(btn->colorTransform().isIdentity());
    EXPECT_EQ(doc->currentScene(), "LoadActivityHome");
}

// --------------------------------------------------------- category player

TEST_F(HostTest, FirstActivityIsPlacedInOrderBeforeLoadGame) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    openCategory("AllShapes_3");   // actA, with its background
    waitPlaced();
    auto& p = player();
    // Asserted first, because the checks below read what that one call to loadGame recorded.
    ASSERT_EQ(g_log.loaded, 1);
    auto catHome = p.categoryHomeButton();
    auto skip = h->find("ActSkip");
    auto home = h->find("actHome");
    ASSERT_TRUE(catHome && skip && home);
    // Bottom to top. The category home button lies under the background, and the skip and home
    // buttons lie above every clip. Comparing with the order noted inside loadGame proves that the
    // set was complete before the game got control.
    std::vector<const rt::DisplayObject*> expected{
        doc->mainTimeline().get(), catHome.get(), p.backgroundLoader().get(), p.activityLoader().get(),
        p.victoryLoader().get(), p.handLoader().get(), p.starLoader().get(), skip.get(), home.get()};
    EXPECT_EQ(g_log.stageAtLoad, expected);
    EXPECT_EQ(p.handLoader()->name(), "handTutorial");
    EXPECT_FALSE(p.iconLoader());
    // The shield that blocks taps during loading has to be gone once the activity is placed, or
    // the game would receive no touches.
    EXPECT_FALSE(p.inputShield());

    const double W = 1280, H = 800;
    auto mainAct = inside(p.activityLoader(), "mainAct");
    EXPECT_NEAR(mainAct->height(), H, 1e-6);
    EXPECT_EQ(mainAct->x(), W / 2);
    EXPECT_EQ(mainAct->y(), H / 2);
    // The hand on the start marker, in stage coordinates, shown in the first activity.
    auto hand = inside(p.handLoader(), "hand_exp");
    EXPECT_TRUE(g_log.handVisibleAtLoad);
    // The hand is 96 high. The marker lies at (-200, 100) on a board 600 high, which is scaled by
    // 800 / 600, so on the stage it is at about (373.3, 533.3).
    EXPECT_NEAR(hand->height(), 0.12 * H, 1e-6);
    EXPECT_NEAR(hand->x(), W / 2 - 200 * H / 600, 1e-6);
    EXPECT_NEAR(hand->y(), H / 2 + 100 * H / 600, 1e-6);
    // The marker just gives a position. It must not catch touches meant for the pieces around it.
    EXPECT_FALSE(std::dynamic_pointer_cast<rt::Container>(mainAct)->getChildByName("_startPt")->mouseEnabled());
    // Victory and star hidden and stopped on their first frames.
    EXPECT_FALSE(p.victoryLoader()->content()->visible());
    auto win = std::dynamic_pointer_cast<rt::MovieClip>(inside(p.victoryLoader(), "bgameover"));
    EXPECT_EQ(win->currentFrame(), 1);
    EXPECT_FALSE(win->isPlaying());
    // One percent more than the screen height, so 808 for 800.
    EXPECT_NEAR(win->height(), 1.01 * H, 1e-6);
    EXPECT_FALSE(p.starLoader()->content()->visible());
    auto tap = std::dynamic_pointer_cast<rt::MovieClip>(inside(p.starLoader(), "tapAnim"));
    EXPECT_FALSE(tap->isPlaying());
    EXPECT_EQ(tap->currentFrame(), 1);
    EXPECT_NEAR(tap->height(), 0.1 * H, 1e-6);
    // Buttons: skip bottom right, home top left on the category home button's spot.
    EXPECT_NEAR(skip->height(), 0.12 * H, 1e-6);
    // The button is 96 high, which puts it at y = 800 - 57.6 = 742.4. Its x depends in the same
    // way on its width.
    EXPECT_NEAR(skip->x(), W - 0.675 * skip->width(), 1e-6);
    EXPECT_NEAR(skip->y(), H - 0.6 * skip->height(), 1e-6);
    EXPECT_EQ(home->x(), 0.02 * H);
    EXPECT_EQ(home->y(), 0.02 * H);
    EXPECT_EQ(catHome->x(), home->x());
    // The count and the sound list.
    EXPECT_EQ(g_log.counts, std::vector<double>{1});
    // The right, wrong and final sounds in this order. The victory sound is not among them; the
    // host plays that one itself.
    EXPECT_EQ(g_log.soundsInLoadGame,
              (std::vector<std::string>{"sounds/right.mp3", "sounds/wrong.mp3", "sounds/final.mp3"}));
    ASSERT_TRUE(g_log.keptSounds);
    // The very list that the game was given has been emptied after the call. A game that needs the
    // names later has to copy them during loadGame.
    EXPECT_TRUE(g_log.keptSounds->empty());
}

TEST_F(HostTest, BackgroundIsSizedByHeightAt4by3AndByWidthAt16by9) {
    catalogue(defaultCatalogue());
    struct Case {
        int w, h;
        bool byHeight;
    } cases[] = {{1024, 768, true}, {1280, 720, false}, {1200, 800, false}};   // exactly 3:2 goes by width
    for (auto& c : cases) {
        SCOPED_TRACE(c.w);
        doc.reset();
        h.reset();
        start(StartOptions::size(c.w, c.h));
        toHomeStrip();
        openCategory("AllShapes_3");
        waitPlaced();
        auto bg = inside(player().backgroundLoader(), "bg");
        ASSERT_TRUE(bg);
        // 1024 x 768 has a ratio of 1.33 and goes by height, giving 775.68. 1200 x 800 is exactly
        // 1.5 and goes by width, giving 1212. The limit itself belongs to the wide side.
        if (c.byHeight) {
            EXPECT_NEAR(bg->height(), 1.01 * c.h, 1e-6);
        } else {
            EXPECT_NEAR(bg->width(), 1.01 * c.w, 1e-6);
        }
        // The other side follows from the picture's own 4:3 shape: the background is never
        // stretched.
        EXPECT_NEAR(bg->width() / bg->height(), 4.0 / 3.0, 1e-9);
        EXPECT_EQ(bg->x(), c.w / 2.0);
        EXPECT_EQ(bg->y(), c.h / 2.0);
    }
}

TEST_F(HostTest, PlaylistIsShuffledOnceAndWrapsInTheSameOrder) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    // [actA, actB, actC]: i=2 swaps 0 and 2, i=1 keeps, i=0 keeps -> [actC, actB, actA].
    for (double v : {0.0, 0.99, 0.5}) h->random().push(v);
    // Draws are counted from here, so whatever was drawn on the way to the strip does not matter.
    size_t drawnBefore = h->random().drawn();
    openCategory("AllAnimals_7");
    waitPlaced();
    EXPECT_EQ(player().playlist(), (std::vector<std::string>{"actC", "actB", "actA"}));
    EXPECT_EQ(h->random().drawn() - drawnBefore, 3u);
    // The first activity and four skips make five placements. After the third, the list starts
    // again from its beginning with actC and actB.
    for (int i = 0; i < 4; ++i) skipAndWait();
    EXPECT_EQ(g_log.counts, (std::vector<double>{3, 2, 1, 3, 2}));
    // Still three draws: starting the list again does not shuffle it again.
    EXPECT_EQ(h->random().drawn() - drawnBefore, 3u);
    EXPECT_EQ(g_log.created, 5);
    // One fewer than created, because the fifth game is still running.
    EXPECT_EQ(g_log.removed, 4);
}

TEST_F(HostTest, HandAndVoiceOverComeWithTheFirstActivityOnly) {
    // Both rows have an instruction, so silence in the second activity comes from the rule and not
    // from an empty column, and the order of the shuffle does not matter.
    catalogue(insert({1, "actA", "TestGame_Act", 1, "", "say_first"}) +
              insert({2, "actB", "TestGame_Act", 2, "", "say_first"}) + link(1, 7) + link(2, 7) +
              "INSERT INTO Category_Info VALUES(7,'Animals');");
    start();
    toHomeStrip();
    openCategory("AllAnimals_7");
    waitPlaced();
    EXPECT_TRUE(g_log.handVisibleAtLoad);
    EXPECT_EQ(h->startedCount("say_first.mp3"), 1);
    EXPECT_TRUE(player().handShown());

    // Skip during the voice-over: it stops, and never plays again.
    ASSERT_TRUE(playing("say_first.mp3"));
    skipAndWait();
    EXPECT_FALSE(playing("say_first.mp3"));
    EXPECT_FALSE(g_log.handVisibleAtLoad);
    EXPECT_EQ(h->startedCount("say_first.mp3"), 1);
    // With two entries this skip returns to the first one of the list. Even there the voice-over
    // stays silent.
    skipAndWait();
    EXPECT_EQ(h->startedCount("say_first.mp3"), 1);

    // Home, and the same category again: a new shuffle, the hand and the voice-over again.
    tapNamed("actHome");
    toHomeStrip();
    size_t drawn = h->random().drawn();
    openCategory("AllAnimals_7");
    waitPlaced();
    // Two entries, two draws: opening the category again shuffles anew and starts at index 0.
    EXPECT_EQ(h->random().drawn() - drawn, 2u);
    EXPECT_EQ(player().currentIndex(), 0u);
    EXPECT_TRUE(g_log.handVisibleAtLoad);
    EXPECT_EQ(h->startedCount("say_first.mp3"), 2);
}

TEST_F(HostTest, ConstructorSoundsAreCutBeforeLoadGame) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    // Has to be set before the category is opened, because the game reads it in its constructor.
    g_log.soundInConstructor = true;
    openCategory("AllShapes_3");
    waitPlaced();
    // The sound did start, so its absence on the next line means that it was cut. The voice-over
    // plays, which shows that the cut comes before it and not after.
    EXPECT_EQ(h->startedCount("sounds/right.mp3"), 1);
    EXPECT_FALSE(playing("sounds/right.mp3"));
    EXPECT_TRUE(playing("say_first.mp3"));
}

TEST_F(HostTest, OnlyTheFirstBackFromActPlaysTheVictory) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    openCategory("AllShapes_3");
    waitPlaced();
    // Taken now, while this activity is placed, so that the clip can still be examined after the
    // next one has replaced it.
    auto win = std::dynamic_pointer_cast<rt::MovieClip>(inside(player().victoryLoader(), "bgameover"));
    auto victoryRoot = player().victoryLoader()->content();
    ASSERT_TRUE(g_log.current);
    size_t placed = player().placements();
    g_log.current->win();
    // The second event arrives while the victory is showing and has to be ignored: one victory
    // sound and, further down, one new game.
    g_log.current->win();
    EXPECT_TRUE(player().victoryShowing());
    EXPECT_TRUE(victoryRoot->visible());
    EXPECT_TRUE(win->isPlaying());
    EXPECT_EQ(h->startedCount("sounds/victory.mp3"), 1);
    // The game lives on under the animation until its last frame.
    h->tick(3);
    EXPECT_EQ(g_log.removed, 0);
    EXPECT_TRUE(player().placed());
    ASSERT_TRUE(runUntil([&] { return player().placements() > placed; }));
    // The clip that was held from before is back on frame 1 and stopped.
    EXPECT_EQ(win->currentFrame(), 1);
    EXPECT_FALSE(win->isPlaying());
    EXPECT_EQ(g_log.removed, 1);
    EXPECT_EQ(g_log.created, 2);
    // Twenty more ticks would bring out a second change of activity left over from the ignored
    // event.
    h->tick(20);
    EXPECT_EQ(g_log.created, 2);
    EXPECT_EQ(h->startedCount("sounds/victory.mp3"), 1);
    EXPECT_FALSE(player().victoryShowing());
    // A new, visible home button for the next activity.
    EXPECT_TRUE(h->find("actHome")->visible());
}

// The game is removed on the victory animation's last frame itself: the
// frame before it still shows the living game.
TEST_F(HostTest, TheVictoryEndsOnTheLastFrameOfBgameover) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    openCategory("AllShapes_3");
    waitPlaced();
    auto win = std::dynamic_pointer_cast<rt::MovieClip>(inside(player().victoryLoader(), "bgameover"));
    ASSERT_TRUE(win && g_log.current);
    const int last = win->totalFrames();
    // With two frames or fewer there would be no frame in between, and the check at the end would
    // say little.
    ASSERT_GT(last, 2);
    g_log.current->win();
    int seen = win->currentFrame();
    // Four times the number of frames is just a limit, so that a victory that never ends fails the
    // test and does not hang it.
    for (int i = 0; i < 4 * last && g_log.removed == 0; ++i) {
        // Noted before the tick, so at the end it holds the frame shown before the tick that
        // removed the game. For a clip of 10 frames that is 9.
        seen = win->currentFrame();
        h->tick();
    }
    EXPECT_EQ(g_log.removed, 1);
    EXPECT_EQ(seen, last - 1) << "removed before the last frame was shown";
}

// The home music loops for as long as the strip shows, not twice.
TEST_F(HostTest, TheHomeMusicLoopsWithoutEnd) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    ASSERT_TRUE(musicPlaying());
    for (int round = 0; round < 4; ++round) {
        const int before = music();
        // 24 * 60 ticks are one minute of virtual time, far more than the tone needs. Each round
        // demands one further start.
        ASSERT_TRUE(runUntil([&] { return music() > before; }, 24 * 60)) << "round " << round;
    }
    // The start on entering the strip and at least one for each of the four rounds.
    EXPECT_GE(music(), 5);
    EXPECT_TRUE(musicPlaying());
}

// The back key in the category player does nothing: the activity plays on.
TEST_F(HostTest, TheBackKeyInTheCategoryPlayerDoesNothing) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    openCategory("AllAnimals_7");
    waitPlaced();
    const size_t placed = player().placements();
    h->rt().keyDown(rt::key::BACK);
    h->rt().keyDown(rt::key::BACK);
    // Ten ticks leave time for a delayed reaction. The placement count would show a restarted
    // activity, even if it looked the same.
    h->tick(10);
    EXPECT_EQ(doc->currentScene(), "LoadActivityHome");
    EXPECT_TRUE(player().placed());
    EXPECT_EQ(player().placements(), placed);
    EXPECT_EQ(g_log.removed, 0);
    EXPECT_FALSE(h->rt().device().exitRequested);
}

TEST_F(HostTest, UnknownClassLeavesTheClipsWithWorkingSkipAndHome) {
    // No game is registered under this class name, while all the clips of the row are good.
    catalogue(insert({1, "actA", "NoSuchGame_Act", 1}) + link(1, 7) + "INSERT INTO Category_Info VALUES(7,'A');");
    start();
    toHomeStrip();
    int placedHook = 0;   // what takes a load screen down
    doc->hooks.activityPlaced = [&] { ++placedHook; };
    testing::internal::CaptureStderr();
    openCategory("AllAnimals_7");
    waitPlaced();
    std::string err = testing::internal::GetCapturedStderr();
    // The hook has to run even without a game, or a load screen would stay up for ever.
    EXPECT_EQ(placedHook, 1);
    EXPECT_NE(err.find("Activities_files.NoSuchGame_Act"), std::string::npos) << err;
    EXPECT_EQ(g_log.created, 0);
    EXPECT_TRUE(h->find("ActSkip"));
    EXPECT_TRUE(h->find("actHome"));
    EXPECT_TRUE(h->find("handTutorial"));
    // The voice-over stays due for the first game actually made.
    EXPECT_TRUE(player().voiceOverDue());
    // Skipping needs no game. The single entry comes round again, and nothing is removed because
    // nothing was created.
    skipAndWait();
    EXPECT_EQ(g_log.removed, 0);
    tapNamed("actHome");
    toHomeStrip();
    EXPECT_FALSE(h->find("ActSkip"));
    EXPECT_FALSE(h->find("actHome"));
}

TEST_F(HostTest, CategoryHomeButtonDropsPendingLoads) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    EXPECT_EQ(music(), 1);
    openCategory("AllShapes_3");
    // Opening a category stops the home music at once, before anything has loaded.
    EXPECT_TRUE(h->soundsPlaying().empty());
    ASSERT_TRUE(runUntil([&] { return player().categoryHomeButton() != nullptr; }));
    // These two make sure that the tap really comes in the middle of loading, which is the case
    // under test.
    ASSERT_TRUE(player().loading());
    ASSERT_TRUE(player().inputShield());
    // The shield takes taps meant for what lies below.
    EXPECT_EQ(h->rt().hitTarget(900, 500), player().inputShield().get());
    h->tap(*player().categoryHomeButton());
    EXPECT_EQ(doc->currentScene(), "LoadSWF");
    // Started once, by the button; the strip's entry does not start it again.
    EXPECT_EQ(music(), 2);
    EXPECT_TRUE(musicPlaying());
    toHomeStrip();
    h->tick(10);   // less than the tone's second
    EXPECT_EQ(music(), 2);
    EXPECT_FALSE(player().placed());
    // The clips requested before the tap must not turn into a game or buttons afterwards, even
    // though ten ticks have passed.
    EXPECT_EQ(g_log.created, 0);
    EXPECT_FALSE(h->find("ActSkip"));
    EXPECT_FALSE(h->find("handTutorial"));
    EXPECT_FALSE(player().catalogueOpen());
    // Main, the star background, the strip and the settings button: nothing else.
    EXPECT_EQ(h->stage().numChildren(), 4);
}

TEST_F(HostTest, CategoryHomeButtonDuringTheFirstActivityFreesIt) {
    // actB has no background that would cover the button.
    catalogue(insert({2, "actB"}) + link(2, 3) + "INSERT INTO Category_Info VALUES(3,'B');");
    start();
    toHomeStrip();
    openCategory("AllShapes_3");
    waitPlaced();
    // The game hides "actHome": the category home button below it takes the tap.
    h->find("actHome")->setVisible(false);
    h->tap(*player().categoryHomeButton());
    EXPECT_EQ(doc->currentScene(), "LoadSWF");
    // The running game has to be taken down on this path too, and exactly once.
    EXPECT_EQ(g_log.removed, 1);
    EXPECT_EQ(music(), 2);
    toHomeStrip();
    EXPECT_EQ(music(), 2);
}

TEST_F(HostTest, ActivityHomeButtonLetsTheStripStartTheMusic) {
    catalogue(defaultCatalogue());
    start();
    toHomeStrip();
    openCategory("AllShapes_3");
    waitPlaced();
    EXPECT_EQ(music(), 1);
    // The player holds no home music while an activity runs, so the strip has to start a new one.
    EXPECT_FALSE(doc->holdsHomeMusic());
    tapNamed("actHome");
    EXPECT_EQ(doc->currentScene(), "LoadSWF");
    EXPECT_EQ(g_log.removed, 1);
    EXPECT_FALSE(player().catalogueOpen());
    // Already 2 in the tick of the tap: entering the strip starts the music. Reaching the built
    // strip two lines below must not start it again.
    EXPECT_EQ(music(), 2);
    EXPECT_EQ(h->sound().log().back().fromMs, 0);
    toHomeStrip();
    EXPECT_EQ(music(), 2);
    EXPECT_TRUE(musicPlaying());
    // Only the strip: main, star background, strip, settings button.
    EXPECT_EQ(h->stage().numChildren(), 4);
}

// Every way a catalogue can fail takes the child straight back to the home
// strip, with its music, and says once on standard error which file and why.
TEST_F(HostTest, BrokenCataloguesLeadBackToTheHomeStripWithOneLine) {
    const std::string db = install + "/" + host::kCataloguePath;
    // Replaces the catalogue by raw bytes. Binary mode keeps them exactly as given, and remove_all
    // also copes with a folder of that name.
    auto replaceWith = [&](const std::string& bytes) {
        fs::remove_all(db);
        std::ofstream(db, std::ios::binary) << bytes;
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* category;
        std::vector<const char*> said;
    };
    const std::vector<Case> cases = {
        {"missing", [&] { fs::remove(db); }, "AllShapes_3", {"Activities.db", "no such file"}},
        {"not a database", [&] { replaceWith("this is no database"); }, "AllShapes_3",
         {"Activities.db", "not a database"}},
        {"empty", [&] { replaceWith(""); }, "AllShapes_3", {"Activities.db", "empty"}},
        {"truncated",
         [&] {
             std::stringstream whole;
             // The file is read completely before replaceWith removes it. Keeping 4196 bytes
             // leaves the header intact, so the file still looks like a database but ends too
             // early.
             whole << std::ifstream(db, std::ios::binary).rdbuf();
             replaceWith(whole.str().substr(0, 4096 + 100));
         },
         "AllShapes_3", {"Activities.db", "truncated"}},
        {"a folder", [&] { fs::remove(db); fs::create_directory(db); }, "AllShapes_3",
         {"Activities.db", "not a regular file"}},
        {"no tables", [&] { fs::remove(db); writeDatabase(db, "CREATE TABLE t(x); DROP TABLE t;"); }, "AllShapes_3",
         {"Activities.db", "no such table", "category 3"}},
        {"no activity for the category", [] {}, "AllPlain", {"Activities.db", "no activity", "category 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.reset();
        // Clears away what the previous case left, be it a broken file or a folder, before a good
        // catalogue is written for c.make() to spoil.
        fs::remove_all(db);
        catalogue(defaultCatalogue() + link(2, 0));   // category 0: linked, but not in Category_Info
        c.make();
        start();
        toHomeStrip();
        testing::internal::CaptureStderr();
        // Tapped directly, because openCategory would insist on the player's scene, and here the
        // way back may already have been taken.
        h->tap(*button(c.category));
        h->tick(10);
        toHomeStrip();
        h->tick(10);
        const std::string err = testing::internal::GetCapturedStderr();
        // Exactly one line in the whole stretch, ticks before and after the return included: the
        // failure is neither repeated nor reported by two places.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        for (const char* s : c.said) EXPECT_NE(err.find(s), std::string::npos) << s << " in: " << err;
        EXPECT_NE(err.find("back to the home strip"), std::string::npos) << err;
        EXPECT_EQ(doc->currentScene(), "LoadSWF");
        EXPECT_FALSE(player().active());
        // Nothing of the player may stay on the stage; a shield left behind would swallow the taps
        // on the strip.
        EXPECT_FALSE(player().categoryHomeButton());
        EXPECT_FALSE(player().inputShield());
        EXPECT_TRUE(musicPlaying());
        // The strip works: a category can be opened again.
        ASSERT_TRUE(button(c.category));
    }
}

// Catalogue values of the wrong kind, and names too long to print whole:
// the line names the row and the column, the entry is skipped, and the
// category with nothing that can start goes back to the home strip.
TEST_F(HostTest, BadCatalogueValuesNameTheRowAndTheColumn) {
    // Far longer than a file name may be. With the 27 characters of "NewActivities_Purchase/SWF/"
    // it makes the 5027 bytes in the expected message, which shows the beginning of the name and
    // leaves out the rest.
    const std::string longName(5000, 'h');
    struct Case {
        const char* what;
        std::string row;   // the values after Act_Id
        std::vector<std::string> said;
        std::vector<std::string> unsaid;
    };
    // The unsaid texts belong to other complaints: a value of the wrong kind must not be reported
    // as a name that leaves the folder or names no file. For the long name, 200 letters in a row
    // would mean that it was printed almost whole.
    const std::vector<Case> cases = {
        {"a BLOB", "'actA','TestGame_Act',1,'',X'68616e64','victory','star','','sounds/right.mp3',"
                   "'sounds/wrong.mp3','sounds/final.mp3','sounds/victory.mp3',''",
         {"row Act_Id 41: HandExp is a BLOB, not a text"}, {"leaves"}},
        {"a NUL byte", "'actA','TestGame_Act',1,'','hand','vic' || char(0) || 'tory','star','',"
                       "'sounds/right.mp3','sounds/wrong.mp3','sounds/final.mp3','sounds/victory.mp3',''",
         {"row Act_Id 41: VictoryNum holds a NUL byte"}, {"leaves"}},
        {"a NULL name", "'actA','TestGame_Act',1,'','hand','victory',NULL,'',"
                        "'sounds/right.mp3','sounds/wrong.mp3','sounds/final.mp3','sounds/victory.mp3',''",
         {"row Act_Id 41: StarNum is NULL, not a text"}, {"names no file"}},
        {"a very long name", "'actA','TestGame_Act',1,'','" + longName + "','victory','star','',"
                             "'sounds/right.mp3','sounds/wrong.mp3','sounds/final.mp3','sounds/victory.mp3',''",
         {"SWF/hhhh", "hhh... (5027 bytes)", "File name too long"}, {std::string(200, 'h')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.reset();
        catalogue("INSERT INTO Activity_Info VALUES(41," + c.row + ");" + link(41, 3) +
                  "INSERT INTO Category_Info VALUES(3,'Shapes');");
        start();
        toHomeStrip();
        testing::internal::CaptureStderr();
        h->tap(*button("AllShapes_3"));
        // The single entry of the category cannot start, so the player has to find its way back
        // without a tap.
        ASSERT_TRUE(runUntil([&] { return doc->currentScene() == "LoadSWF"; }));
        toHomeStrip();
        const std::string err = testing::internal::GetCapturedStderr();
        for (const auto& s : c.said) EXPECT_NE(err.find(s), std::string::npos) << s << " in: " << err;
        for (const auto& s : c.unsaid) EXPECT_EQ(err.find(s), std::string::npos) << s << " in: " << err;
        EXPECT_NE(err.find("back to the home strip"), std::string::npos) << err;
        EXPECT_EQ(g_log.created, 0);
    }
}

TEST_F(HostTest, NamesLeavingTheActivityFolderAreRefused) {
    // Copies of good clips just outside the activity folder: loading them would work.
    fs::copy_file(install + "/NewActivities_Purchase/SWF/actB.clip", install + "/NewActivities_Purchase/escape.clip");
    fs::copy_file(install + "/NewActivities_Purchase/SWF/hand.clip", install + "/hand2.clip");
    // Names are taken relative to the SWF folder, so this one points to the copy one level up, and
    // "../../hand2" to the copy in the install folder itself.
    Act escapeAct{1, "../escape", "TestGame_Act", 1};
    Act escapeHand{2, "actB", "TestGame_Act", 2};
    escapeHand.hand = "../../hand2";
    catalogue(insert(escapeAct) + insert(escapeHand) + insert({3, "actC", "TestGame_Act", 3}) + link(1, 7) +
              link(2, 7) + link(3, 7) + "INSERT INTO Category_Info VALUES(7,'A');" + link(1, 3) +
              "INSERT INTO Category_Info VALUES(3,'B');");
    start();
    toHomeStrip();
    // Shuffle keeps [../escape, actB, actC].
    for (double v : {0.99, 0.99, 0.0}) h->random().push(v);
    testing::internal::CaptureStderr();
    openCategory("AllAnimals_7");
    waitPlaced();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(player().playlist(), (std::vector<std::string>{"../escape", "actB", "actC"}));
    EXPECT_NE(err.find("../escape"), std::string::npos) << err;
    EXPECT_NE(err.find("../../hand2"), std::string::npos) << err;
    // Only actC could start; the shield and the category home button stayed up until then.
    EXPECT_EQ(g_log.counts, std::vector<double>{3});
    EXPECT_FALSE(player().inputShield());
    tapNamed("actHome");
    toHomeStrip();

    // A category whose only entry is refused goes back to the home strip.
    testing::internal::CaptureStderr();
    h->tap(*button("AllShapes_3"));
    err = testing::internal::GetCapturedStderr();
    // Back within the tick of the tap: the name is refused before anything is loaded, so there is
    // nothing to wait for.
    EXPECT_EQ(doc->currentScene(), "LoadSWF");
    EXPECT_NE(err.find("back to the home strip"), std::string::npos) << err;
    toHomeStrip();
    // Still the one game from actC.
    EXPECT_EQ(g_log.created, 1);
}

TEST_F(HostTest, LaterEntryThatFailsToLoadIsSkipped) {
    catalogue(insert({1, "actA", "TestGame_Act", 1}) + insert({2, "nosuch", "TestGame_Act", 2}) + link(1, 7) +
              link(2, 7) + "INSERT INTO Category_Info VALUES(7,'A');");
    start();
    toHomeStrip();
    // floor(0.99 * 2) = 1 leaves the second entry in its place, so the good one comes first and
    // the missing one is met by the skip.
    for (double v : {0.99, 0.99}) h->random().push(v);   // [actA, nosuch]
    openCategory("AllAnimals_7");
    waitPlaced();
    EXPECT_EQ(player().playlist(), (std::vector<std::string>{"actA", "nosuch"}));
    testing::internal::CaptureStderr();
    skipAndWait();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("NewActivities_Purchase/SWF/nosuch"), std::string::npos) << err;
    // The skip passes over index 1, reaches the end and starts again at index 0, so the same
    // activity is loaded twice.
    EXPECT_EQ(g_log.counts, (std::vector<double>{1, 1}));
    EXPECT_EQ(player().currentIndex(), 0u);
}

// A clip every row needs, missing or broken: one line names it, however many
// rows of the category fail on it and however often the category is opened.
TEST_F(HostTest, AClipEveryRowNeedsIsNamedOnceNotPerRow) {
    const std::string swf = install + "/NewActivities_Purchase/SWF/";
    const struct {
        const char* what;
        std::function<void()> make;
        const char* said;
    } cases[] = {
        {"star missing", [&] { fs::remove(swf + "star.clip"); }, "NewActivities_Purchase/SWF/star"},
        {"hand broken", [&] { std::ofstream(swf + "hand.clip") << "{ not json"; }, "NewActivities_Purchase/SWF/hand"},
        {"victory without bgameover",
         [&] {
             // A clip that parses without error but lacks the child that the host looks for, so
             // this case fails later than a broken file.
             std::ofstream(swf + "victory.clip") << R"({"format": "clip", "version": 1, "root": "Root", "symbols": {
               "Root": {"type": "movieclip", "frames": 1}}})";
         },
         "has no bgameover"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.reset();
        // The previous case has damaged a clip, so the whole content is copied afresh. The damage
        // then comes after the catalogue is written and before start().
        fs::remove_all(install);
        fs::copy(std::string(ACT_TEST_DATA) + "/host", install, fs::copy_options::recursive);
        catalogue(defaultCatalogue());
        c.make();
        start();
        toHomeStrip();
        testing::internal::CaptureStderr();
        // Both openings happen in one run. With three rows each, the clip is in the way up to six
        // times, and one line has to do for all of them.
        for (int open = 0; open < 2; ++open) {
            h->tap(*button("AllAnimals_7"));   // three rows, each needing the clip
            ASSERT_TRUE(runUntil([&] { return doc->currentScene() == "LoadSWF"; }));
            toHomeStrip();
        }
        const std::string err = testing::internal::GetCapturedStderr();
        int lines = 0;
        std::istringstream in(err);
        // Counts the lines that contain the text, not its occurrences, and lets other lines pass.
        for (std::string line; std::getline(in, line);) lines += line.find(c.said) != std::string::npos;
        EXPECT_EQ(lines, 1) << err;
        EXPECT_NE(err.find("no activity of category 7 can start"), std::string::npos) << err;
        EXPECT_EQ(g_log.created, 0);
    }
}

TEST_F(HostTest, CatalogueQueriesBindTheirValues) {
    // Adds a second row named actA, which is not linked, and a second link to the first one. The
    // row with the quote fills two columns and leaves the others NULL.
    catalogue(defaultCatalogue() + insert({4, "actA", "Other_Act", 9}) + link(1, 7) +
              "INSERT INTO Activity_Info(Act_Id, SwfName) VALUES(5, 'it''s');" + link(5, 3));
    std::string err;
    auto cat = host::Catalogue::open(install, err);
    ASSERT_TRUE(cat) << err;
    // Category 7 links actA twice now: listed twice.
    auto entries = cat->categoryEntries(7, err);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "actA"), 2);
    // One entry for each link of the category: 1, 2, 3 and 1 again.
    EXPECT_EQ(entries.size(), 4u);
    // A quote in a name is a value like any other.
    auto shapes = cat->categoryEntries(3, err);
    EXPECT_EQ(std::count(shapes.begin(), shapes.end(), "it's"), 1);
    // Two rows named actA: the last one wins.
    auto row = cat->row("actA", err);
    EXPECT_EQ(row.className, "Other_Act");
    EXPECT_EQ(row.activityNum, 9);
    // An unknown name gives an empty row with a count of 0, and an unknown category an empty list.
    auto none = cat->row("nothing", err);
    EXPECT_EQ(none.className, "");
    EXPECT_EQ(none.activityNum, 0);
    EXPECT_TRUE(cat->categoryEntries(99, err).empty());
}

// ------------------------------------------------------ the sample content

TEST(HostSampleContent, PlaysHeadlessOnTheSamplePackage) {
    std::string dir = ACT_CONTENT_DIR;
    // The sample content is optional. Without its main clip or its catalogue the test is skipped,
    // not failed.
    if (!rt::fileExists(dir + "/main.clip") || !rt::fileExists(dir + "/" + host::kCataloguePath))
        GTEST_SKIP() << "no sample content in " << dir;
    TempDir tmp;
    harness::Options o;
    o.installDir = dir;
    // The store goes to a folder of its own, so the run does not write its settings into the
    // content. The folder is declared first and therefore outlives harness and document.
    o.storageDir = tmp.path;
    harness::Harness h(o);
    activities_MainDoc doc(h.rt());
    auto until = [&](const std::function<bool()>& c, int n) {
        for (int i = 0; i < n && !c(); ++i) h.tick();
        return c();
    };
    // One minute of virtual time for the splash and the loading of the strip.
    ASSERT_TRUE(until([&] { return doc.currentScene() == "LoadSWF" && doc.homeStrip().built(); }, 24 * 60));
    auto nr1 = std::dynamic_pointer_cast<rt::Container>(doc.homeStrip().strip());
    ASSERT_TRUE(nr1);
    auto buttons = nr1->childAs<rt::Container>("buttons");
    ASSERT_TRUE(buttons);
    std::vector<std::string> categories;
    for (auto& c : buttons->children())
        if (rt::containsText(c->name(), "All")) categories.push_back(c->name());
    ASSERT_FALSE(categories.empty());
    // Every category starts an activity; skip through a few and go home.
    testing::internal::CaptureStderr();
    size_t categoriesPlayed = 0;
    for (auto& name : categories) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(until([&] { return doc.homeStrip().built(); }, 200));
        // Called directly and not by a tap, so that buttons outside the visible part of the strip
        // are reached as well.
        doc.homeStrip().gotoActPage(name);
        auto& p = doc.categoryPlayer();
        // A category that cannot start ends up on the strip again; accepting that too ends the
        // wait early. The category is then not counted, and the comparison of the totals below
        // fails.
        ASSERT_TRUE(until([&] { return p.placed() || doc.currentScene() == "LoadSWF"; }, 200));
        if (!p.placed()) continue;
        ++categoriesPlayed;
        for (int i = 0; i < 3 && p.placed(); ++i) {
            p.skipAct();
            until([&] { return p.placed() || doc.currentScene() == "LoadSWF"; }, 200);
        }
        // After the skips the player may be in an activity or still loading. Each state has its
        // own way home, and the next round needs the strip.
        if (p.placed()) p.actBackBtn();
        else if (p.active()) p.goBacktoMain();
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(categoriesPlayed, categories.size());
    EXPECT_EQ(err.find("activity skipped"), std::string::npos) << err;
    EXPECT_EQ(err.find("no activity of category"), std::string::npos) << err;
}

// ------------------------------------------------------ screen-shape rules

// A board breaking each rule, placed by the real host: the check names the
// board, the shape and each child at fault, and nothing else.
TEST_F(HostTest, ScreenFitNamesTheBoardAndTheChildThatBreakEachRule) {
    const std::string swf = install + "/NewActivities_Purchase/SWF/";
    // An 800 x 600 board: exactly the middle 4:3 area once scaled to the height.
    std::ofstream(swf + "fitboard.clip") << R"({"format": "clip", "version": 1, "root": "Root", "symbols": {
      "Root": {"type": "movieclip", "children": [{"symbol": "Board", "name": "mainAct"}]},
      "Board": {"type": "movieclip", "children": [
        {"symbol": "BoardArt", "mouseEnabled": false},
        {"symbol": "WideArt", "name": "deco", "mouseEnabled": false},
        {"symbol": "Piece", "name": "o1", "x": -200, "y": 0},
        {"symbol": "Piece", "name": "o1Target", "x": 0, "y": 0},
        {"symbol": "Piece", "name": "o2", "x": -200, "y": 150},
        {"symbol": "Piece", "name": "o2Target", "x": 60, "y": 0},
        {"symbol": "Piece", "name": "o3", "x": -300, "y": 150},
        {"symbol": "Piece", "name": "o3Target", "x": 200, "y": -200},
        {"symbol": "Piece", "name": "far", "x": 420, "y": 0},
        {"symbol": "Piece", "name": "cornered", "x": -390, "y": -290},
        {"symbol": "Piece", "name": "skipped", "x": 310, "y": 210}]},
      "BoardArt": {"type": "shape", "paths": [{"d": "M-400 -300 H400 V300 H-400 Z", "fill": "#88ccee"}]},
      "WideArt": {"type": "shape", "paths": [{"d": "M-500 -300 H500 V-250 H-500 Z", "fill": "#336699"}]},
      "Piece": {"type": "movieclip", "children": [{"symbol": "Square"}]},
      "Square": {"type": "shape", "paths": [{"d": "M0 0 H80 V80 H0 Z", "fill": "#ff00ff"}]}}})";
    // A 2:1 background: the host sizes it by width at 16:9, too low to cover.
    std::ofstream(swf + "widebg.clip") << R"({"format": "clip", "version": 1, "root": "Root", "symbols": {
      "Root": {"type": "movieclip", "children": [{"symbol": "Bg", "name": "bg"}]},
      "Bg": {"type": "movieclip", "children": [{"symbol": "BgArt"}]},
      "BgArt": {"type": "shape", "paths": [{"d": "M-800 -400 H800 V400 H-800 Z", "fill": "#99dd99"}]}}})";
    // The class does not exist, so no game moves or hides the children and the check sees the
    // board just as the host placed it.
    catalogue(insert({1, "fitboard", "NoGame_Act", 1, "widebg"}) + link(1, 3) +
              "INSERT INTO Category_Info VALUES(3,'Shapes');");

    struct Case {
        fit::Shape shape;
        std::vector<std::string> named, unnamed;
    };
    // "far" starts at 420 on a board that ends at 400, so it is outside at both shapes. "cornered"
    // and "skipped" sit under the corner buttons at 4:3; at 16:9 the buttons move outwards and
    // free them. The 2:1 background made 1.01 screen widths wide is 0.505 widths high, less than
    // the 0.5625 that 16:9 needs.
    const std::vector<Case> cases = {
        {fit::kShapes[0],
         {"fitboard at 4:3: far ", "leaves the middle 4:3 area", "fitboard at 4:3: cornered ", "lies under actHome",
          "fitboard at 4:3: skipped ", "lies under ActSkip"},
         {"deco", "o1", "o2", "o3", "unnamed", "bg "}},
        {fit::kShapes[2], {"fitboard at 16:9: far ", "fitboard at 16:9: bg ", "does not cover the screen"},
         {"deco", "cornered", "skipped", "o1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape.name);
        doc.reset();
        start(StartOptions::size(c.shape.width, c.shape.height));
        toHomeStrip();
        testing::internal::CaptureStderr();   // "no game class NoGame_Act"
        openCategory("AllShapes_3");
        waitPlaced();
        // Ends the capture and throws the text away; the missing class is expected to be reported
        // and is not the subject here.
        testing::internal::GetCapturedStderr();
        std::string all;
        for (const auto& line : fit::placedSetProblems(player(), h->stage(), c.shape)) all += line + "\n";
        for (const auto& n : c.named) EXPECT_NE(all.find(n), std::string::npos) << n << " in:\n" << all;
        // "deco" reaches beyond the 4:3 area as well, but it takes no touches, so it must not be
        // reported.
        for (const auto& n : c.unnamed) EXPECT_EQ(all.find(n), std::string::npos) << n << " in:\n" << all;
    }

    // The targets: o2Target overlaps o1Target, o3Target stands apart.
    std::stringstream text;
    text << std::ifstream(swf + "fitboard.clip").rdbuf();
    // Made straight from the clip text, without the host's scaling, so distances are in the
    // board's own units. The harness of the last case is still there to do it.
    auto root = h->instantiate(h->parse(text.str()));
    ASSERT_TRUE(root);
    auto lines = fit::targetSpacingProblems("fitboard", *root->childAs<rt::MovieClip>("mainAct"));
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    // The pieces are 80 wide, so o1Target covers x 0 to 80 and o2Target 60 to 140. In the shared
    // 20 a piece can touch its own target while lying on the other one.
    EXPECT_NE(all.find("fitboard: o1 can touch o1Target while"), std::string::npos) << all;
    EXPECT_NE(all.find("lies on o2Target"), std::string::npos) << all;
    EXPECT_EQ(all.find("o3"), std::string::npos) << all;
}

}  // namespace
