// The host's other screens -- settings panel and language picker, parental
// gate, intro video, load screen, final animation -- each driven through its
// own entry point on small fixture content (tests/data/screens), and each
// entered once on the sample content package with a screenshot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/LoadingActScreen.h"
#include "harness.h"
#include "host/ActivitiesCommon.h"
#include "host/category_player.h"
#include "host/home_strip.h"
#include "host/main_doc.h"
#include "host/other_screens.h"
#include "host/screens_config.h"
#include "platform/data/paths.h"
#include "platform/render/renderer.h"

namespace fs = std::filesystem;

// The tests start the finishing animation as the host's classes would.
struct host::ActivitiesCommonAccess {
    // Forwards the call unchanged. The tests that use it pass a clip with children named cover and
    // bgameover, plus the stage on which the end event is to be heard.
    static void play(ActivitiesCommon& c, const rt::MovieClipPtr& clip, rt::Stage& stage) {
        c.playFinalAnimation(clip, stage);
    }
};

namespace {

// ACT_TEST_DATA is set by the build. This folder is the install folder that start uses unless a
// test passes another, as the content package tests do.
const std::string kFixtures = std::string(ACT_TEST_DATA) + "/screens";

using harness::TempDir;

// A file that cannot be opened gives an empty string and no error. storedCounter relies on this to
// report 0 when the store has not been written yet.
std::string readFile(const std::string& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Values for the random source that draw a and b of the gate's question.
void scriptQuestion(rt::ScriptedRandom& r, int a, int b) {
    // Puts the value in the middle of one of eleven equal slices of 0..1, one for each a from 10
    // to 20. For a = 14 this is 4.5 / 11, about 0.409, and 0.409 x 11 lies in slice 4, so 10 + 4
    // gives 14 again. The half keeps rounding from reaching a neighbouring slice.
    r.push((a - 10 + 0.5) / 11.0);
    // The same with six slices for b from 2 to 7: b = 5 gives 3.5 / 6, about 0.583, which is slice
    // 3, and 2 + 3 is 5. The value for a has to be pushed first, because the two ranges have
    // different slice widths and swapped values would give another question.
    r.push((b - 2 + 0.5) / 6.0);
}

// Common fixture: one harness, the document built on its runtime and the screens installed on that
// document. Nothing exists until a test calls start, so the helpers below may be used only after
// it. The pointers depend on each other in the order h, doc, screens, and have to be released the
// other way round.
class ScreensTest : public ::testing::Test {
protected:
    TempDir tmp;
    // Built from tmp.path, so tmp must stay declared before it. The folder lives as long as the
    // test object, not the harness, and a second start in one test therefore finds what the first
    // one stored.
    std::string storage = tmp.path + "/store";
    std::unique_ptr<harness::Harness> h;
    std::unique_ptr<activities_MainDoc> doc;
    std::shared_ptr<host::OtherScreens> screens;

    // Releases the users before what they use: the screens were installed on doc, and doc was
    // built on the runtime h owns. Resetting an empty pointer does nothing, so a test may call
    // this itself between two starts, and gtest may call it again at the end.
    void TearDown() override {
        screens.reset();
        doc.reset();
        h.reset();
    }

    // Brings the host up to its built home strip. The counter must be 1 to 4, since it indexes the
    // tag table below. It only sets the device's language: a counter already in the storage folder
    // wins over it. The return type has to stay void, because the ASSERT macros leave the function
    // with a plain return.
    void start(int counter = 1, int width = 1280, int height = 800, const std::string& install = kFixtures) {
        fs::create_directories(storage);
        harness::Options o;
        o.width = width;
        o.height = height;
        o.installDir = install;
        o.storageDir = storage;
        h = std::make_unique<harness::Harness>(o);
        static const char* tags[] = {"en-US", "es-ES", "pt-BR", "fr-FR"};
        // The table is indexed from 0 and the counter from 1, so counter 3 takes tags[2], "pt-BR".
        // This is set before the document is constructed on the runtime.
        h->rt().device().languages = {tags[counter - 1]};
        // Addresses are recorded by the device; nothing is handed to the system.
        h->rt().device().urlOpener = [](const std::string&) { return true; };
        // The document must exist before the screens are installed on it. Both are kept by the
        // fixture so that tests can reach the hooks and the screens for the whole run.
        doc = std::make_unique<activities_MainDoc>(h->rt());
        screens = installOtherScreens(*doc);
        ASSERT_TRUE(runUntil([&] { return doc->currentScene() == "LoadSWF" && doc->homeStrip().built(); }));
    }

    // Tests the condition before each tick, so a condition that already holds costs no tick and
    // the caller sees the very frame on which it became true. Frame counts taken after the call
    // depend on that. A timeout returns false and records no failure by itself, so callers wrap
    // the call in ASSERT_TRUE.
    bool runUntil(const std::function<bool()>& cond, int maxTicks = 400) {
        for (int i = 0; i < maxTicks; ++i) {
            if (cond()) return true;
            h->tick();
        }
        // The state after the last tick has not been looked at inside the loop, so it gets one
        // more test here.
        return cond();
    }

    // This and the three accessors below go through screens, which is null before start and after
    // TearDown.
    host::ParentalGate& gate() { return screens->gate(); }
    host::SettingsPanel& panel() { return screens->settings(); }
    host::IntroVideo& intro() { return screens->intro(); }
    host::LoadScreen& loadScreen() { return screens->loadScreen(); }

    // Accepts null and answers false for it. Comparing with the harness's own stage makes this
    // false for an object that has been taken off, even while a test still holds a pointer to it.
    bool onStage(const rt::DisplayPtr& o) { return o && o->stage() == &h->stage(); }
    // Looks at the stage's direct children only and adds 1 for each match. Tests use it to show
    // that a cover or home button is gone, or that it is there once and not twice.
    int stageChildrenNamed(const std::string& n) {
        int k = 0;
        for (auto& c : h->stage().children()) k += c->name() == n;
        return k;
    }
    // Checks the container and the child before the tap, so a missing name fails with that name in
    // the message instead of dereferencing null. The lookup is repeated on each call and needs no
    // pointer kept by the test.
    void tapIn(const rt::ContainerPtr& c, const std::string& name) {
        ASSERT_TRUE(c);
        auto o = c->getChildByName(name);
        ASSERT_TRUE(o) << name;
        h->tap(*o);
    }
    void tapDigit(const std::string& name) { tapIn(gate().lock(), name); }
    // Compares the end of the path, so a bare file name will do, and a longer suffix such as
    // "introvid/introeng.mp3" also checks the folder.
    bool playing(const std::string& suffix) {
        for (auto& p : h->soundsPlaying())
            if (rt::endsWith(p, suffix)) return true;
        return false;
    }
    // The sounds started from now on, by file name.
    size_t mark() const { return h->soundsStarted().size(); }
    // Takes a position returned by mark, which is the number of sounds started at that time. With
    // 5 sounds logged at the mark and 8 now, entries 5, 6 and 7 are returned in starting order.
    // Folders are dropped, so the tests compare file names only.
    std::vector<std::string> startedSince(size_t from) {
        std::vector<std::string> out;
        auto all = h->soundsStarted();
        for (size_t i = from; i < all.size(); ++i) out.push_back(fs::path(all[i]).filename().string());
        return out;
    }

    // The settings panel through its only way in: the strip's settings
    // button, then the gate answered.
    void openSettings() {
        // The question must be scripted before the button is tapped, since opening the gate draws
        // it. 14 + 5 is 19, which is why the digits tapped are one and then nine.
        scriptQuestion(h->random(), 14, 5);
        doc->hooks.settingsButtonTapped();
        tapDigit("one");
        tapDigit("nine");
        ASSERT_EQ(doc->currentScene(), "setting");
        ASSERT_TRUE(runUntil([&] { return panel().shown(); }));
    }
    // Goes through panel().panel() without a check, so the settings panel has to be shown when
    // this is called.
    rt::MovieClipPtr panelChild(const std::string& n) { return panel().panel()->childAs<rt::MovieClip>(n); }
    std::shared_ptr<rt::TextField> panelText(const std::string& n) {
        return panel().panel()->childAs<rt::TextField>(n);
    }
    // Reads the "selected" mark of lang1 to lang4, entry k - 1 for language k, so {false, true,
    // false, false} means language 2. A missing entry counts as unmarked. The picker has to be
    // open.
    std::vector<bool> markers() {
        std::vector<bool> v;
        for (int k = 1; k <= 4; ++k) {
            auto c = panel().picker()->childAs<rt::Container>("lang" + std::to_string(k));
            v.push_back(c && c->getChildByName("selected")->visible());
        }
        return v;
    }
    // Collects the current frame of each movie clip among the strip's buttons, skipping other
    // children. The frame equals the language counter, so {2, 2} means two buttons, both in
    // Spanish. With no strip or no buttons the result is empty and matches no expected list.
    std::vector<int> stripButtonFrames() {
        std::vector<int> v;
        auto nr1 = std::dynamic_pointer_cast<rt::Container>(doc->homeStrip().strip());
        auto buttons = nr1 ? nr1->childAs<rt::Container>("buttons") : nullptr;
        if (!buttons) return v;
        for (auto& c : buttons->children())
            if (c->isMovieClip()) v.push_back(static_cast<rt::MovieClip&>(*c).currentFrame());
        return v;
    }
    // The language counter as the store's file holds it (0 when absent).
    double storedCounter() {
        // The last argument turns parse exceptions off: a missing, empty or broken file gives a
        // discarded value, which is not an object, and the result is 0. Language counters start at
        // 1, so 0 cannot be mistaken for a stored choice. Reading the file itself shows that the
        // value reached the disk.
        auto j = nlohmann::json::parse(readFile(storage + "/" + host::kStoreName + ".json"), nullptr, false);
        return j.is_object() && j.contains(host::kStoreKey) && j[host::kStoreKey].is_number()
                   ? j[host::kStoreKey].get<double>()
                   : 0;
    }
};

// ================================================================ settings

TEST_F(ScreensTest, SettingsPanelShowsTheLanguageAndSpanishFollowsAtOnce) {
    start();
    // Taken before the panel opens. An unchanged count together with a playing sound shows that
    // the same playback went on, whereas a restart would also leave the sound playing but raise
    // the count.
    const int musicBefore = h->startedCount("TrundoGameBg.mp3");
    openSettings();

    // The strip is down, the music plays on.
    EXPECT_FALSE(doc->homeStrip().built());
    EXPECT_EQ(h->startedCount("TrundoGameBg.mp3"), musicBefore);
    EXPECT_TRUE(playing("TrundoGameBg.mp3"));
    EXPECT_EQ(h->rt().device().systemIdleMode, "normal");

    // The panel: full height, centred, English.
    auto p = panel().panel();
    EXPECT_TRUE(onStage(p));
    EXPECT_NEAR(p->height(), 800, 1e-6);
    EXPECT_EQ(p->x(), 640);
    EXPECT_EQ(p->y(), 400);
    // The clip has one frame per language, and the frame number follows the counter: 1 here, 2
    // after Spanish is chosen below.
    EXPECT_EQ(panelChild("setLanguageSetting")->currentFrame(), 1);
    EXPECT_EQ(panelText("policy")->htmlText(), "<u>Privacy Policy</u>");
    ASSERT_FALSE(panelText("policy")->runs().empty());
    // The text field keeps the markup in htmlText and the parsed result in its runs, so the
    // underline is checked on the run that is actually drawn.
    EXPECT_TRUE(panelText("policy")->runs()[0].format.underline);
    EXPECT_EQ(panelText("termsnpolicy")->text(), "Terms of Service");
    EXPECT_EQ(panelText("supportTxt")->text(), std::string("For any help or support, email us at ") +
                                                   host::config::kSupportEmail);
    // Its home button: 0.1 x H, at (w/4, w/4).
    auto home = panel().homeButton();
    // home, like p above, is a pointer the test keeps, so both can still be asked for their stage
    // after the panel has closed and let go of them.
    ASSERT_TRUE(onStage(home));
    EXPECT_NEAR(home->height(), 80, 1e-6);
    EXPECT_NEAR(home->x(), home->width() / 4, 1e-9);
    EXPECT_NEAR(home->y(), home->width() / 4, 1e-9);

    // The picker, opened with counter 1: only lang1 is marked.
    h->tap(*panelChild("setLanguageSetting"));
    ASSERT_TRUE(panel().pickerOpen());
    auto picker = panel().picker();
    EXPECT_NEAR(picker->height(), 800, 1e-6);
    EXPECT_EQ(picker->x(), 640);
    EXPECT_EQ(markers(), (std::vector<bool>{true, false, false, false}));

    // Spanish: the tap sound, the marker, the stored counter.
    size_t m = mark();
    // The mark moves and the counter is stored at this tap, but the panel behind keeps its English
    // texts until closeBtn is tapped.
    tapIn(picker, "lang2");
    EXPECT_EQ(startedSince(m), (std::vector<std::string>{"BubblesBoiling3.mp3"}));
    EXPECT_EQ(markers(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(doc->languageCounter(), 2);
    EXPECT_EQ(storedCounter(), 2);
    EXPECT_EQ(panelText("policy")->text(), "Privacy Policy");   // until the picker closes

    // Closing the picker: the panel follows at once.
    tapIn(picker, "closeBtn");
    EXPECT_FALSE(panel().pickerOpen());
    EXPECT_FALSE(onStage(picker));
    EXPECT_EQ(panelChild("setLanguageSetting")->currentFrame(), 2);
    EXPECT_EQ(panelText("policy")->htmlText(), "<u>Póliza de Privacidad</u>");
    EXPECT_EQ(panelText("termsnpolicy")->htmlText(), "<u>Términos de Servicio</u>");
    EXPECT_EQ(panelText("supportTxt")->text(),
              std::string("Para cualquier ayuda o apoyo, envíenos un correo electrónico a ") +
                  host::config::kSupportEmail);

    // The home button: back to the strip, whose buttons show frame 2.
    h->tap(*home);
    EXPECT_FALSE(panel().shown());
    EXPECT_FALSE(onStage(home));
    EXPECT_FALSE(onStage(p));
    ASSERT_TRUE(runUntil([&] { return doc->currentScene() == "LoadSWF" && doc->homeStrip().built(); }));
    // The strip was taken down when the panel opened and has been built anew here, so its buttons
    // show the chosen language from the start.
    EXPECT_EQ(stripButtonFrames(), (std::vector<int>{2, 2}));
    EXPECT_EQ(doc->languageCode(), "es");
}

TEST_F(ScreensTest, BackKeyWithThePickerOpenClosesBothAndKeepsTheChoice) {
    start(3);
    openSettings();
    auto p = panel().panel();
    auto home = panel().homeButton();
    EXPECT_EQ(panelText("policy")->text(), "Política de Privacidade");
    h->tap(*panelChild("setLanguageSetting"));
    auto picker = panel().picker();
    EXPECT_EQ(markers(), (std::vector<bool>{false, false, true, false}));
    // The picker is left open on purpose: closeBtn is not tapped, so what is stored below can only
    // come from the tap on the language itself.
    tapIn(picker, "lang4");

    h->rt().keyDown(rt::key::BACK);
    h->tick();
    EXPECT_FALSE(onStage(picker));
    EXPECT_FALSE(onStage(p));
    EXPECT_FALSE(onStage(home));
    EXPECT_FALSE(panel().pickerOpen());
    ASSERT_TRUE(runUntil([&] { return doc->currentScene() == "LoadSWF" && doc->homeStrip().built(); }));
    EXPECT_EQ(doc->languageCounter(), 4);
    EXPECT_EQ(stripButtonFrames(), (std::vector<int>{4, 4}));

    // Stored and flushed: a new run starts in French.
    EXPECT_EQ(storedCounter(), 4);
    screens.reset();
    doc.reset();
    h.reset();
    // The storage folder is the same but the device now reports "en-US", which alone would give
    // counter 1. The 4 expected next can therefore only have been read back from the store.
    start(1);
    EXPECT_EQ(doc->languageCounter(), 4);
}

TEST_F(ScreensTest, LinksOpenTheirAddressesOnlyBehindTheGate) {
    start();
    openSettings();
    // A reference to the device's own record, not a copy: later openings show up in it, and
    // urls.clear() below empties the record itself. It must not be used after h is reset.
    auto& urls = h->rt().device().openedUrls;

    // A wrong answer for the privacy link opens nothing.
    scriptQuestion(h->random(), 14, 5);
    h->tap(*panelText("policy"));
    ASSERT_TRUE(gate().isOpen());
    EXPECT_EQ(gate().gatedControl(), "policy");
    tapDigit("one");
    tapDigit("eight");
    EXPECT_FALSE(gate().isOpen());
    EXPECT_TRUE(urls.empty());

    struct Case {
        const char* link;
        const char* url;
    } cases[] = {{"policy", host::config::kPrivacyPolicyUrl}, {"termsnpolicy", host::config::kTermsOfServiceUrl}};
    for (auto& c : cases) {
        urls.clear();
        // Uses the top of both ranges: a = 20 gives 10.5 / 11 and b = 7 gives 5.5 / 6, both still
        // below 1. The sum 27 is answered with two and seven.
        scriptQuestion(h->random(), 20, 7);
        h->tap(*panelText(c.link));
        tapDigit("two");
        tapDigit("seven");
        EXPECT_FALSE(gate().isOpen()) << c.link;
        EXPECT_EQ(urls, (std::vector<std::string>{c.url})) << c.link;
        // A right answer returns to the control that opened the gate. For a link that means its
        // address and no change of scene, unlike the strip's button, which leads to the panel.
        EXPECT_EQ(doc->currentScene(), "setting");
        EXPECT_TRUE(panel().shown());
    }

    // The back key while the gate is open over the panel closes both.
    h->tap(*panelText("policy"));
    ASSERT_TRUE(gate().isOpen());
    h->rt().keyDown(rt::key::BACK);
    h->tick();
    EXPECT_FALSE(gate().isOpen());
    EXPECT_FALSE(panel().shown());
    EXPECT_EQ(stageChildrenNamed("cover"), 0);
}

// ==================================================================== gate

TEST_F(ScreensTest, GateRightAnswerOpensTheSettingsPanel) {
    start();
    // The child scrolls the strip; no category tap saves that position.
    h->drag({1000, 400}, {300, 400}, 6);
    // Gives the scrolling time to run on after the finger is lifted. The test on x that follows
    // makes sure the strip really moved, since otherwise the comparison of saved positions at the
    // end would prove nothing.
    h->advance(2000);
    ASSERT_LT(doc->homeStrip().strip()->x(), -100);
    // Kept as a copy, so it can be compared after the panel has opened and the strip has been
    // taken down. Opening the settings must not save the scrolled position.
    const rt::Point savedBefore = doc->homeStrip().savedScrollPosition();

    // The strip's settings button is hidden, so no finger reaches it: its
    // tap is dispatched on it.
    scriptQuestion(h->random(), 14, 5);
    auto settingsButton = doc->homeStrip().settingsButton();
    ASSERT_TRUE(settingsButton);
    EXPECT_FALSE(settingsButton->visible());
    rt::MouseEvent click(rt::ev::CLICK, 0, 0);
    settingsButton->dispatchEvent(click);
    ASSERT_TRUE(gate().isOpen());
    EXPECT_EQ(gate().gatedControl(), "Settingbtn");
    EXPECT_EQ(gate().a(), 14);
    EXPECT_EQ(gate().b(), 5);

    // The cover over the whole screen, the dialog 0.8 x W, both centred.
    auto cover = gate().cover();
    auto dialog = gate().dialog();
    ASSERT_TRUE(onStage(cover));
    ASSERT_TRUE(onStage(dialog));
    EXPECT_EQ(cover->x(), 640);
    EXPECT_EQ(cover->y(), 400);
    // The bounds are compared directly with the edges of the 1280 x 800 screen. The cover may be
    // larger than the screen, so each side is tested as at least reaching its edge.
    rt::Rect cb = cover->getBounds(nullptr);
    EXPECT_LE(cb.x, 0);
    EXPECT_LE(cb.y, 0);
    EXPECT_GE(cb.right(), 1280);
    EXPECT_GE(cb.bottom(), 800);
    EXPECT_NEAR(dialog->width(), 1024, 1e-6);
    EXPECT_EQ(dialog->x(), 640);
    EXPECT_EQ(gate().lock()->currentFrame(), 1);
    auto text = gate().questionText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "14 + 5 = ?");

    size_t m = mark();
    tapDigit("one");
    // The first digit is taken as the tens, and the underscore holds the place of the units still
    // to come. Nothing is judged until the second digit.
    EXPECT_EQ(text->text(), "14 + 5 = 1_");
    EXPECT_EQ(gate().tapCount(), 1);
    tapDigit("nine");
    EXPECT_EQ(text->text(), "14 + 5 = 19");
    // The first digit starts number.mp3 once and the second starts it twice before the verdict,
    // which makes three and then success.mp3. The test of wrong answers sets its mark after the
    // first digit and so sees only two before the buzzer.
    EXPECT_EQ(startedSince(m), (std::vector<std::string>{"number.mp3", "number.mp3", "number.mp3", "success.mp3"}));
    EXPECT_TRUE(playing("success.mp3"));
    EXPECT_FALSE(playing("number.mp3"));

    EXPECT_FALSE(gate().isOpen());
    EXPECT_FALSE(onStage(cover));
    EXPECT_FALSE(onStage(dialog));
    EXPECT_EQ(doc->currentScene(), "setting");
    EXPECT_FALSE(doc->homeStrip().built());
    EXPECT_EQ(doc->homeStrip().savedScrollPosition().x, savedBefore.x);
    EXPECT_EQ(doc->homeStrip().savedScrollPosition().y, savedBefore.y);
    EXPECT_TRUE(playing("TrundoGameBg.mp3"));
}

TEST_F(ScreensTest, GateWrongAnswersBuzzAndClose) {
    start();
    // Each pair is wrong for 14 + 5 in its own way: 18 misses by one in the units, 09 has the
    // right units but no tens, and 91 has the digits of 19 in the wrong order.
    struct Case {
        const char* first;
        const char* second;
        const char* shownAfterFirst;
    } cases[] = {
        {"one", "eight", "14 + 5 = 1_"},
        // A first zero gives the tens 0: no answer can be right.
        {"zero", "nine", "14 + 5 = 0_"},
        {"nine", "one", "14 + 5 = 9_"},
    };
    for (auto& c : cases) {
        // Scripted on each pass, because every opening draws a new question and takes both values
        // again.
        scriptQuestion(h->random(), 14, 5);
        doc->hooks.settingsButtonTapped();
        auto text = gate().questionText();
        tapDigit(c.first);
        EXPECT_EQ(text->text(), c.shownAfterFirst);
        size_t m = mark();
        tapDigit(c.second);
        EXPECT_EQ(startedSince(m), (std::vector<std::string>{"number.mp3", "number.mp3", "buzzer.mp3"})) << c.first;
        EXPECT_TRUE(playing("buzzer.mp3"));
        EXPECT_FALSE(gate().isOpen());
        // The digit count must go back to 0 on closing. If it stayed, the first digit of the next
        // pass would be taken as a second one and judged at once.
        EXPECT_EQ(gate().tapCount(), 0);
        EXPECT_EQ(stageChildrenNamed("cover"), 0);
        EXPECT_EQ(doc->currentScene(), "LoadSWF");
        EXPECT_TRUE(doc->homeStrip().built());
    }
}

TEST_F(ScreensTest, GateCoverTapAfterOneDigitClosesAndReopeningAsksAnew) {
    start(4);
    scriptQuestion(h->random(), 14, 5);
    doc->hooks.settingsButtonTapped();
    EXPECT_EQ(gate().lock()->currentFrame(), 4);
    tapDigit("one");
    ASSERT_EQ(gate().tapCount(), 1);
    // The dialog is 0.8 x 1280 = 1024 wide and centred on 640, so it reaches from 128 to 1152. A
    // tap at x = 20 falls to its left and hits only the cover.
    h->tap(20, 20);   // the cover, outside the dialog
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(stageChildrenNamed("cover"), 0);
    EXPECT_EQ(doc->currentScene(), "LoadSWF");

    scriptQuestion(h->random(), 10, 7);
    doc->hooks.settingsButtonTapped();
    auto text = gate().questionText();
    EXPECT_EQ(text->text(), "10 + 7 = ?");
    // The digit "one" from the first opening must be forgotten. Otherwise this question would
    // start with a digit already counted, and the next tap would end it.
    EXPECT_EQ(gate().tapCount(), 0);
    tapDigit("one");
    EXPECT_EQ(text->text(), "10 + 7 = 1_");
    tapDigit("seven");
    EXPECT_EQ(doc->currentScene(), "setting");
}

TEST_F(ScreensTest, GateCancelButtonHasThePressEffectAndOneCoverIsEverUp) {
    start();
    doc->hooks.settingsButtonTapped();
    doc->hooks.settingsButtonTapped();   // a second opening keeps the one cover and one dialog
    EXPECT_EQ(stageChildrenNamed("cover"), 1);
    // The dialog's own name is not relied on. A dialog is recognised as a stage child that
    // contains "parental_lock", and each one found adds 1.
    int dialogs = 0;
    for (auto& c : h->stage().children())
        if (auto box = std::dynamic_pointer_cast<rt::Container>(c)) dialogs += box->getChildByName("parental_lock") != nullptr;
    EXPECT_EQ(dialogs, 1);

    auto cancel = gate().lock()->childAs<rt::MovieClip>("cancelBtn");
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->currentFrame(), 1);
    EXPECT_FALSE(cancel->isPlaying());
    // The centre is read once while the button rests on frame 1, and is used again for the full
    // tap further down.
    auto c = h->centreOf(*cancel);
    size_t m = mark();
    h->press(c.x, c.y);
    EXPECT_EQ(startedSince(m), (std::vector<std::string>{"click.mp3"}));
    EXPECT_EQ(cancel->currentFrame(), 2);
    // The finger goes down on the button and comes up elsewhere, so this is no tap: the button
    // returns to frame 1 and the gate stays open. The release has to be noticed outside the
    // button, or it would stay pressed.
    h->release(20, 20);   // anywhere on the stage
    EXPECT_EQ(cancel->currentFrame(), 1);
    EXPECT_TRUE(gate().isOpen());

    h->tap(c.x, c.y);
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(stageChildrenNamed("cover"), 0);
    EXPECT_EQ(cancel->currentFrame(), 1);
}

TEST_F(ScreensTest, CancelClipTimelineStopsOnItsFirstAndTenthFrames) {
    start();
    // The dialog is made straight from its symbol and put on the stage without opening the gate,
    // so the frames and events seen here come from the clip's own timeline.
    auto dialog = std::dynamic_pointer_cast<rt::Container>(doc->createSymbol("parentlocknew"));
    ASSERT_TRUE(dialog);
    auto cancel = std::dynamic_pointer_cast<rt::MovieClip>(dialog->getChildByPath("parental_lock.cancelBtn"));
    ASSERT_TRUE(cancel);
    h->stage().addChild(dialog);
    int events = 0;
    cancel->addEventListener(host::kCancelParentalLock, [&](rt::Event&) { ++events; });
    // Three ticks would bring a running clip to frame 4. Still being on frame 1 shows that the
    // timeline stops there by itself.
    h->tick(3);
    EXPECT_EQ(cancel->currentFrame(), 1);

    cancel->play();
    // One frame per tick: from frame 1, eight ticks reach frame 9, still without an event. The
    // ninth reaches frame 10, where the event is sent and the clip stops, so the five ticks after
    // that add nothing.
    h->tick(8);
    EXPECT_EQ(cancel->currentFrame(), 9);
    EXPECT_EQ(events, 0);
    h->tick();
    EXPECT_EQ(cancel->currentFrame(), 10);
    EXPECT_EQ(events, 1);
    h->tick(5);
    EXPECT_EQ(cancel->currentFrame(), 10);
    EXPECT_FALSE(cancel->isPlaying());
    EXPECT_EQ(events, 1);

    // Played on from its tenth frame it wraps to its first and stops there.
    cancel->play();
    h->tick(3);
    EXPECT_EQ(cancel->currentFrame(), 1);
    EXPECT_FALSE(cancel->isPlaying());
}

// =================================================================== intro

TEST_F(ScreensTest, IntroInPortugueseShowsPularAndItsVoice) {
    start(3);
    doc->gotoScene("introvideo");
    // Checked before any tick, so the device is kept awake from the change of scene on and not
    // only once the video has loaded. The settings panel leaves this mode at "normal".
    EXPECT_EQ(h->rt().device().systemIdleMode, "keepAwake");
    ASSERT_TRUE(runUntil([&] { return intro().showing(); }));
    EXPECT_TRUE(onStage(intro().loader()));
    auto video = intro().video();
    EXPECT_NEAR(video->height(), 1.01 * 800, 1e-6);
    EXPECT_EQ(video->x(), 640);
    EXPECT_EQ(video->y(), 400);
    EXPECT_EQ(video->currentFrame(), 1);
    EXPECT_TRUE(video->isPlaying());
    auto skip = intro().skipButton();
    // 64 is 0.08 x 800. The button's x lies half its width in from the right edge, and its y one
    // full height up from the bottom, which is 736 here.
    EXPECT_NEAR(skip->height(), 64, 1e-6);
    EXPECT_NEAR(skip->x(), 1280 - skip->width() / 2, 1e-9);
    EXPECT_NEAR(skip->y(), 800 - skip->height(), 1e-9);
    auto txt = std::dynamic_pointer_cast<rt::Container>(skip)->childAs<rt::TextField>("txtSkip");
    EXPECT_EQ(txt->text(), "Pular");
    EXPECT_TRUE(playing("introvid/introportuguese.mp3"));
    EXPECT_EQ(h->startedCount("introportuguese.mp3"), 1);

    // Voice tracks and skip texts of the other counters.
    struct Case {
        // Counter 7 stands for a value outside 1 to 4: the lookup answers it with the English
        // voice and text instead of failing.
        int counter;
        const char* voice;
        const char* skip;
    } cases[] = {{1, "introvid/introeng.mp3", "Skip"},
                 {2, "introvid/introspanish.mp3", "Omitir"},
                 {4, "introvid/introfrench.mp3", "Passer"},
                 {7, "introvid/introeng.mp3", "Skip"}};
    for (auto& c : cases) {
        EXPECT_STREQ(host::introLanguageFor(c.counter).voice, c.voice);
        EXPECT_STREQ(host::introLanguageFor(c.counter).skipText, c.skip);
    }
}

TEST_F(ScreensTest, IntroSkipAtOnceStopsTheVoiceAndGoesHome) {
    start();
    doc->gotoScene("introvideo");
    ASSERT_TRUE(runUntil([&] { return intro().showing(); }));
    // Held by the test because the intro lets go of it. This way the loader can be asked
    // afterwards whether it left the stage and whether its content was unloaded.
    auto loader = intro().loader();
    ASSERT_TRUE(playing("introeng.mp3"));
    h->tap(*intro().skipButton());
    EXPECT_FALSE(playing("introeng.mp3"));
    EXPECT_FALSE(intro().showing());
    EXPECT_FALSE(onStage(loader));
    EXPECT_FALSE(loader->loaded());
    EXPECT_FALSE(intro().voice());
    EXPECT_EQ(intro().timesEnded(), 1);
    ASSERT_TRUE(runUntil([&] { return doc->currentScene() == "LoadSWF" && doc->homeStrip().built(); }));
    // Asked again after the ticks spent waiting for the strip, to show that none of them ended the
    // intro a second time.
    EXPECT_EQ(intro().timesEnded(), 1);
}

// The intro's end stops every sound, the home music among them: the strip
// after it plays the music again instead of believing it still holds it.
TEST_F(ScreensTest, TheStripAfterTheIntroPlaysTheHomeMusic) {
    start();
    ASSERT_TRUE(doc->holdsHomeMusic());
    ASSERT_TRUE(playing("TrundoGameBg.mp3"));
    // The count, and not just the playing sound, proves the restart: the strip must start the
    // music exactly once more after the intro has stopped it.
    const size_t before = h->startedCount("TrundoGameBg.mp3");
    doc->gotoScene("introvideo");
    ASSERT_TRUE(runUntil([&] { return intro().showing(); }));
    h->tap(*intro().skipButton());
    ASSERT_TRUE(runUntil([&] { return doc->currentScene() == "LoadSWF" && doc->homeStrip().built(); }));
    EXPECT_TRUE(doc->holdsHomeMusic());
    EXPECT_TRUE(playing("TrundoGameBg.mp3"));
    EXPECT_EQ(h->startedCount("TrundoGameBg.mp3"), before + 1);
}

TEST_F(ScreensTest, IntroEndsOnceByTheHookOrBySkipNeverBoth) {
    start();
    // Played through: frames 1..6 shown, then the hook on frame 1 ends it.
    doc->gotoScene("introvideo");
    ASSERT_TRUE(runUntil([&] { return intro().showing(); }));
    auto video = intro().video();
    auto skip = intro().skipButton();
    // Measured while the button is still on the stage, so that the same spot can be tapped after
    // the button has gone.
    auto at = h->centreOf(*skip);
    ASSERT_EQ(video->totalFrames(), 6);
    // The wait above returned on frame 1, so five ticks show frame 6. The next tick wraps the
    // six-frame clip to frame 1, where the end hook is waiting.
    h->tick(5);
    EXPECT_EQ(video->currentFrame(), 6);
    EXPECT_TRUE(intro().showing());
    h->tick();
    EXPECT_FALSE(intro().showing());
    EXPECT_EQ(intro().timesEnded(), 1);
    EXPECT_FALSE(video->hasFrameScript(host::IntroVideo::kEndFrame));
    EXPECT_FALSE(playing("introeng.mp3"));
    EXPECT_EQ(doc->currentScene(), "LoadSWF");
    h->tap(at.x, at.y);   // the skip button is gone
    // Calls the completion by hand after the intro has ended. The count staying at 1 shows that a
    // late call does nothing.
    intro().introvideocompleted();
    EXPECT_EQ(intro().timesEnded(), 1);

    // A skip tap in the very tick the hook would fire: the tap wins, once.
    doc->gotoScene("introvideo");
    ASSERT_TRUE(runUntil([&] { return intro().showing(); }));
    video = intro().video();
    h->tick(5);
    ASSERT_EQ(video->currentFrame(), 6);
    h->tap(*intro().skipButton());
    // The count runs on over both intros of this test: 1 from the hook in the first, 1 from the
    // skip tap in this one.
    EXPECT_EQ(intro().timesEnded(), 2);
    EXPECT_FALSE(video->hasFrameScript(host::IntroVideo::kEndFrame));
    // Twenty ticks are enough to pass frame 1 of a six-frame clip three times, so a hook left
    // behind would show in the count.
    h->tick(20);
    EXPECT_EQ(intro().timesEnded(), 2);
    EXPECT_EQ(doc->currentScene(), "LoadSWF");
}

// ============================================================= load screen

class ScreensLoadTest : public ScreensTest {
protected:
    // The flag is set before show, since it decides which of the two captions is visible. The
    // screen is loaded over some ticks, and the helpers below need its clip, so this waits until
    // it exists.
    void showLoadScreen(bool downloading = false) {
        loadScreen().downloading = downloading;
        loadScreen().show();
        ASSERT_TRUE(runUntil([&] { return loadScreen().exists(); }));
    }
    rt::MovieClipPtr anim() { return loadScreen().clip()->childAs<rt::MovieClip>("loadingAnim"); }
    rt::MovieClipPtr obj(const std::string& n) { return anim()->childAs<rt::MovieClip>(n); }
    // The height of the marker clip from which the objects start and to which they return. In the
    // fixture it is 300.
    double lowerY() { return anim()->getChildByName("lowerMc")->y(); }
};

TEST_F(ScreensLoadTest, ShowsOnTopWithItsCaptionAndHomeButton) {
    struct Case {
        // One size for each side of the limit: 1280 / 800 is 1.6, so the clip becomes 1.01 x 1280
        // = 1292.8 wide, while 1024 / 768 is about 1.33, so it becomes 1.01 x 768 = 775.68 high.
        int w, h;
        bool downloading;
        bool byWidth;   // W/H >= 1.5 scales by the width
    } cases[] = {{1280, 800, false, true}, {1024, 768, true, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.w);
        // Released by hand before each start. Otherwise start would replace the harness while the
        // document and screens of the pass before still stood on it. On the first pass there is
        // nothing to release.
        TearDown();
        start(1, c.w, c.h);
        showLoadScreen(c.downloading);
        auto& kids = h->stage().children();
        ASSERT_GE(kids.size(), 2u);
        // The last child is drawn on top, so the home button lies above the load screen and can be
        // tapped through the whole load.
        EXPECT_EQ(kids[kids.size() - 2].get(), loadScreen().loader().get());
        EXPECT_EQ(kids.back().get(), loadScreen().homeButton().get());

        auto a = anim();
        if (c.byWidth) EXPECT_NEAR(a->width(), 1.01 * c.w, 1e-6);
        else EXPECT_NEAR(a->height(), 1.01 * c.h, 1e-6);
        EXPECT_EQ(a->x(), c.w / 2.0);
        EXPECT_EQ(a->y(), c.h / 2.0);
        EXPECT_EQ(a->getChildByName("actDownTxt")->visible(), c.downloading);
        EXPECT_EQ(a->getChildByName("actLoadTxt")->visible(), !c.downloading);

        auto home = loadScreen().homeButton();
        // Size and both distances come from the height alone: 96 and 16 at 800, 92.16 and 15.36 at
        // 768.
        EXPECT_NEAR(home->height(), 0.12 * c.h, 1e-6);
        EXPECT_NEAR(home->x(), 0.02 * c.h, 1e-9);
        EXPECT_NEAR(home->y(), 0.02 * c.h, 1e-9);
        // The press tint.
        auto hc = h->centreOf(*home);
        h->press(hc.x, hc.y);
        EXPECT_EQ(home->colorTransform().redMultiplier, 0.5);
        // Released in the lower left corner, away from the button. The tint must go, but the press
        // must not count as a tap, which would cancel the load.
        h->release(1, c.h - 1.0);
        EXPECT_TRUE(home->colorTransform().isIdentity());

        // Made by its class name; the objects rest on frame 1.
        auto* screen = dynamic_cast<Activities_files::LoadingActScreen*>(loadScreen().screen());
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->objects().size(), 2u);   // obj1, obj2; not "deco"
        EXPECT_EQ(obj("obj1")->currentFrame(), 1);
        EXPECT_FALSE(obj("obj1")->isPlaying());
    }
}

TEST_F(ScreensLoadTest, APoppedObjectKeepsRisingAndIsWholeAfterWrapping) {
    start();
    showLoadScreen();
    auto o = obj("obj1");
    const double x = o->x();
    double y = o->y();
    ASSERT_EQ(y, lowerY());
    h->tick();
    EXPECT_EQ(o->y(), y - 3);

    size_t m = mark();
    h->tap(*o);
    EXPECT_EQ(startedSince(m), (std::vector<std::string>{"Pop.mp3"}));
    // It pops while it rises, then holds its last frame.
    std::vector<int> frames;
    // Read again after the tap, so that the heights expected in the loop count from here, whatever
    // happened during the tap.
    y = o->y();
    for (int i = 0; i < 6; ++i) {
        h->tick();
        frames.push_back(o->currentFrame());
        EXPECT_NEAR(o->y(), y - 3 * (i + 1), 1e-9);
    }
    // The first tick already shows frame 3 and the second reaches frame 4, the last, which is then
    // held. The rise of 3 per tick goes on through all six ticks.
    EXPECT_EQ(frames, (std::vector<int>{3, 4, 4, 4, 4, 4}));
    EXPECT_FALSE(o->isPlaying());

    // Rising on to past the mirrored start line: back at the start, whole.
    ASSERT_TRUE(runUntil([&] { return o->y() == lowerY(); }, 1000));
    EXPECT_EQ(o->currentFrame(), 1);
    EXPECT_FALSE(o->isPlaying());
    EXPECT_EQ(o->x(), x);
    h->tick();
    EXPECT_EQ(o->y(), lowerY() - 3);
    EXPECT_EQ(o->currentFrame(), 1);
}

TEST_F(ScreensLoadTest, TheWrapTestIsStrict) {
    start();
    showLoadScreen();
    auto o = obj("obj2");
    const double line = -lowerY() - o->height();   // -300 - 60
    ASSERT_EQ(line, -360);
    // Placed exactly on the line: -360 is not less than -360, so the first tick moves it on to
    // -363. Only the second tick finds it past the line and puts it back at 300. Whole numbers
    // this small are exact in a double, so equality can be tested.
    o->setY(line);
    h->tick();
    EXPECT_EQ(o->y(), line - 3);   // equal is not past: one more step
    h->tick();
    EXPECT_EQ(o->y(), lowerY());
}

TEST_F(ScreensLoadTest, RemoveLoadScreenWithNothingShownChangesNothing) {
    start();
    // Holds the addresses of the children, so the comparison covers which objects are on the stage
    // and their order, not just their number.
    std::vector<const rt::DisplayObject*> before;
    for (auto& c : h->stage().children()) before.push_back(c.get());
    loadScreen().removeLoadScreen();
    std::vector<const rt::DisplayObject*> after;
    for (auto& c : h->stage().children()) after.push_back(c.get());
    EXPECT_EQ(before, after);
    EXPECT_FALSE(loadScreen().exists());

    // Shown, then taken down: off the stage, the objects stop rising.
    showLoadScreen();
    auto loader = loadScreen().loader();
    auto o = obj("obj1");
    loadScreen().removeLoadScreen();
    EXPECT_FALSE(loadScreen().exists());
    EXPECT_FALSE(onStage(loader));
    // The test still holds the object, so its height can be read after removal. If it kept
    // listening for frames, three ticks would lower y by 9.
    double y = o->y();
    h->tick(3);
    EXPECT_EQ(o->y(), y);
    // Its home button stays until the activity teardown takes it.
    EXPECT_TRUE(onStage(loadScreen().homeButton()));
    loadScreen().removeHomeButton();
    EXPECT_FALSE(loadScreen().homeButton());
    loadScreen().removeLoadScreen();   // nothing left: no change
}

// The cancel runs the category player's own steps: on the sample content, a
// load screen shown over a placed activity is cancelled; the playlist stops,
// the activity is freed, the downloads go and the category starts again at
// the same playlist index.
TEST_F(ScreensLoadTest, CancelStopsFreesAndRestartsTheRealCategory) {
    if (!fs::exists(std::string(ACT_CONTENT_DIR) + "/main.clip")) GTEST_SKIP() << "content package not built";
    start(1, 1280, 800, ACT_CONTENT_DIR);
    auto& player = doc->categoryPlayer();
    doc->homeStrip().gotoActPage("AllAnimals_1");
    ASSERT_TRUE(runUntil([&] { return player.placed() && player.game(); }));
    // Moves on from the first entry, so the cancel below is tried further into the playlist, where
    // starting over would differ from staying at the index.
    player.skipAct();
    ASSERT_TRUE(runUntil([&] { return player.placed() && player.game(); }));
    const size_t index = player.currentIndex();
    // The number of placements so far. A larger number later shows that the activity was placed
    // again, which placed() alone could not tell from the old state.
    const size_t placements = player.placements();

    const std::string folder = storage + "/" + host::kDownloadFolder;
    fs::create_directories(folder);
    for (auto n : {"bgA", "actA"}) std::ofstream(folder + n + ".clip") << "{}";
    showLoadScreen(true);
    auto& ls = loadScreen();
    // Files were made for bgA and actA only. "hand" has none, so the cancel also has to cope with
    // a listed clip that is not on the disk.
    ls.downloadList = {"bgA", "actA", "hand"};
    // Loader and button are kept here before the tap, since the cancel drops both from the load
    // screen.
    auto loader = ls.loader();
    auto home = ls.homeButton();
    ASSERT_TRUE(home);
    EXPECT_FALSE(player.categoryHomeButton());  // it went with the first entry

    h->tap(*home);
    EXPECT_FALSE(onStage(home));
    EXPECT_FALSE(onStage(loader));
    EXPECT_FALSE(ls.exists());
    EXPECT_FALSE(ls.downloading);
    // The cancelled activity's list is gone (the restarted entry notes its own clips).
    EXPECT_NE(ls.downloadList, (std::vector<std::string>{"bgA", "actA", "hand"}));
    for (auto n : {"bgA", "actA"}) EXPECT_FALSE(fs::exists(folder + n + ".clip")) << n;
    EXPECT_TRUE(player.active());

    // The category again, from the same index, with a new game and a new category home button.
    ASSERT_TRUE(runUntil([&] { return player.placements() > placements && player.game(); }));
    // The playlist is shuffled anew; the index stays.
    EXPECT_EQ(player.currentIndex(), index);
    EXPECT_EQ(player.row().swfName, player.playlist()[index]);
    // An entry notes an optional background and then four clips, the activity first. Counting 4
    // back from the end finds it either way: index 1 in a list of five, index 0 in a list of four.
    EXPECT_EQ(ls.downloadList.at(ls.downloadList.size() - 4), player.row().swfName);
    EXPECT_TRUE(onStage(player.categoryHomeButton()));
    EXPECT_EQ(stageChildrenNamed("actHome"), 1);
}

// Placing an activity takes down a load screen that is still up, and so
// does freeing it; with none up nothing changes.
TEST_F(ScreensLoadTest, ThePlayerTakesTheLoadScreenDown) {
    if (!fs::exists(std::string(ACT_CONTENT_DIR) + "/main.clip")) GTEST_SKIP() << "content package not built";
    start(1, 1280, 800, ACT_CONTENT_DIR);
    auto& player = doc->categoryPlayer();
    showLoadScreen();
    doc->homeStrip().gotoActPage("AllAnimals_1");
    ASSERT_TRUE(runUntil([&] { return player.placed() && player.game(); }));
    EXPECT_FALSE(loadScreen().exists());
    showLoadScreen();
    EXPECT_TRUE(onStage(loadScreen().homeButton()));
    // Going back frees the activity and takes the home button along too, which removeLoadScreen
    // alone leaves on the stage.
    player.actBackBtn();
    EXPECT_FALSE(loadScreen().exists());
    EXPECT_FALSE(loadScreen().homeButton());
}

// Every entry that starts loading clears the download flag and notes its
// clips, in catalogue order.
TEST_F(ScreensLoadTest, EachEntryNotesItsClipsAndClearsTheDownloadFlag) {
    if (!fs::exists(std::string(ACT_CONTENT_DIR) + "/main.clip")) GTEST_SKIP() << "content package not built";
    start(1, 1280, 800, ACT_CONTENT_DIR);
    auto& player = doc->categoryPlayer();
    auto& ls = loadScreen();
    ls.downloading = true;
    // A name no entry would note. If a new entry only added to the list instead of replacing it,
    // this would still be there and the comparison would fail.
    ls.downloadList = {"stale"};
    doc->homeStrip().gotoActPage("AllAnimals_1");
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(runUntil([&] { return player.placed() && player.game(); }));
        EXPECT_FALSE(ls.downloading);
        const host::CatalogueRow& row = player.row();
        std::vector<std::string> want;
        // A row without a background adds no empty name, so the list has four entries then and
        // five otherwise.
        if (!row.bgName.empty()) want.push_back(row.bgName);
        for (auto* n : {&row.swfName, &row.victoryNum, &row.handExp, &row.starNum}) want.push_back(*n);
        EXPECT_EQ(ls.downloadList, want);
        // Set again before moving on, so that each pass tests the clearing anew and does not see
        // the result of the one before.
        ls.downloading = true;
        player.skipAct();
    }
}

TEST(ScreensDownload, DeletesOnlyPlainNamesInsideTheDownloadFolder) {
    TempDir tmp;
    const std::string storage = tmp.path + "/store";
    const std::string folder = storage + "/" + host::kDownloadFolder;
    fs::create_directories(folder + "sub");
    auto touch = [](const std::string& p) { std::ofstream(p) << "{}"; };
    // "a..b" is a real file directly in the folder, but its name contains two dots together. It is
    // expected to stay, so the rule goes by the characters of the name and not by where it would
    // lead.
    for (auto n : {"drag_fruit", "puzzle", "keep", "sub/inner", "a..b"}) touch(folder + n + ".clip");
    touch(storage + "/com.quorvane.download/NewActivities_Purchase/up.clip");
    touch(storage + "/secret.clip");
    touch(tmp.path + "/outside.clip");
    // The link lies in the download folder while its target lies outside the storage folder.
    // Neither the link nor the target may be deleted.
    fs::create_symlink(tmp.path + "/outside.clip", folder + "link.clip");

    std::vector<std::string> list{"drag_fruit", "puzzle", "missing", "../up",  "../../../../secret",
                                  "sub/inner",  "..",     "",        "a..b",   tmp.path + "/outside",
                                  "sub\\inner", "link",   "."};
    // The result counts the files really deleted, drag_fruit and puzzle. A name without a file is
    // not counted, nor is one that was refused, yet all of them leave the list.
    EXPECT_EQ(host::deletefileActivity(storage, list), 2);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(fs::exists(folder + "drag_fruit.clip"));
    EXPECT_FALSE(fs::exists(folder + "puzzle.clip"));
    for (auto p : {folder + "keep.clip", folder + "sub/inner.clip", folder + "a..b.clip",
                   storage + "/com.quorvane.download/NewActivities_Purchase/up.clip", storage + "/secret.clip",
                   tmp.path + "/outside.clip"})
        EXPECT_TRUE(fs::exists(p)) << p;
    // Asks about the link itself. fs::exists would follow it and tell only about the target, which
    // is checked above.
    EXPECT_TRUE(fs::is_symlink(folder + "link.clip"));

    // No storage folder: nothing is touched, the list is still emptied.
    std::vector<std::string> more{"keep"};
    EXPECT_EQ(host::deletefileActivity("", more), 0);
    EXPECT_TRUE(more.empty());
    EXPECT_TRUE(fs::exists(folder + "keep.clip"));
}

// ========================================================= final animation

const char* kFinalClip = R"({
  "format": "clip", "version": 1, "root": "Root",
  "symbols": {
    "Root": { "type": "movieclip", "children": [
      { "symbol": "Cover", "name": "cover", "x": 300, "y": 200, "visible": false },
      { "symbol": "Anim", "name": "bgameover", "x": 100, "y": 100, "visible": false } ] },
    "Cover": { "type": "movieclip", "children": [ { "symbol": "CoverArt" } ] },
    "CoverArt": { "type": "shape", "paths": [ { "d": "M-50 -25 H50 V25 H-50 Z", "fill": "#00000088" } ] },
    "Anim": { "type": "movieclip", "frames": 5, "children": [ { "symbol": "Star" } ] },
    "Star": { "type": "shape", "paths": [ { "d": "M-100 -100 H100 V100 H-100 Z", "fill": "#ffcc00" } ] }
  }
})";

TEST(ScreensFinal, CoversTheScreenAndAnnouncesTheEndOnce) {
    harness::Options o;
    o.installDir = kFixtures;
    harness::Harness h(o);
    auto clip = h.instantiate(h.parse(kFinalClip));
    ASSERT_TRUE(clip);
    h.stage().addChild(clip);
    // Plays the part of the activity's home button: the animation looks for it on the stage by
    // name and hides it.
    auto actHome = std::make_shared<rt::MovieClip>();
    actHome->setName("actHome");
    h.stage().addChild(actHome);
    // A reference to the harness's running counter, so ends changes by itself whenever the event
    // reaches the stage.
    int& ends = h.countStageEvent(host::kBackFromActivity);

    host::ActivitiesCommon common;
    host::ActivitiesCommonAccess::play(common, clip, h.stage());
    EXPECT_FALSE(actHome->visible());
    auto cover = clip->getChildByName("cover");
    EXPECT_TRUE(cover->visible());
    // The cover's art is 100 x 50 and the clip stands at (300, 200), so filling the screen from 0,
    // 0 takes scales of 12.8 and 16 and a shift that allows for the clip's own position.
    rt::Rect cb = cover->getBounds(nullptr);
    EXPECT_NEAR(cb.x, 0, 1e-9);
    EXPECT_NEAR(cb.y, 0, 1e-9);
    EXPECT_NEAR(cb.width, 1280, 1e-6);
    EXPECT_NEAR(cb.height, 800, 1e-6);
    auto anim = clip->childAs<rt::MovieClip>("bgameover");
    EXPECT_TRUE(anim->visible());
    // 240 is 0.3 x 800. The star is 200 high, which makes the scale 1.2.
    EXPECT_NEAR(anim->height(), 240, 1e-6);
    EXPECT_EQ(anim->x(), 640);
    EXPECT_EQ(anim->y(), 400);
    EXPECT_EQ(anim->currentFrame(), 1);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(h.soundsStarted(), (std::vector<std::string>{host::kFinishSound}));

    // Frames 2 to 5: the event at the first frame that shows the last one.
    h.tick(3);
    EXPECT_EQ(anim->currentFrame(), 4);
    EXPECT_EQ(ends, 0);
    h.tick();
    EXPECT_EQ(anim->currentFrame(), 5);
    EXPECT_EQ(ends, 1);
    // The watch for the last frame ends with the event. Without that, each further tick on frame 5
    // would announce the end again.
    EXPECT_FALSE(common.watching());
    h.tick(12);
    EXPECT_EQ(anim->currentFrame(), 5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(ends, 1);

    // Another call: once more, once.
    host::ActivitiesCommonAccess::play(common, clip, h.stage());
    // The second call finds the clip stopped on frame 5 and has to rewind it before playing. Ten
    // ticks are more than the five frames need, and still add only one event.
    EXPECT_EQ(anim->currentFrame(), 1);
    h.tick(10);
    EXPECT_EQ(ends, 2);
}

// =========================================== on the sample content package

class ScreensContentTest : public ScreensTest {
protected:
    std::string content = ACT_CONTENT_DIR;

    // Skips unless the package holds the main clip with these library
    // symbols and these files.
    bool need(const std::vector<std::string>& symbols, const std::vector<std::string>& files) {
        std::string err;
        // A main clip that cannot be read gives null, and the test is skipped. The text in err is
        // not used.
        auto main = rt::readClipFile(content + "/main.clip", content, err);
        if (!main) return false;
        for (auto& s : symbols)
            if (!main->exports.count(s)) return false;
        for (auto& f : files)
            if (!fs::exists(content + "/" + f)) return false;
        return true;
    }
    // The text measurer and the package's fonts are installed before start, so that the strip and
    // all later screens are laid out with them.
    void begin() {
        rt::installTextMeasurer();
        rt::addFontDirectory(content + "/fonts");
        start(1, 1280, 800, content);
    }
    // Runs one tick before drawing, so each screenshot moves the scene on by a frame. The images
    // go to a screenshots folder beside the test program, and a later run writes over those of the
    // same name.
    void shot(const std::string& name) {
        h->tick();
        const std::string dir = rt::executableDir() + "/screenshots";
        fs::create_directories(dir);
        const std::string path = dir + "/screens_" + name + ".png";
        ASSERT_TRUE(rt::renderToPng(h->stage(), path)) << path;
        std::printf("screenshot: %s\n", path.c_str());
    }
};

TEST_F(ScreensContentTest, SettingsPanelAndPickerThroughTheGate) {
    if (!need({"parentlocknew", "cover", "btnhome", "selectLanguage"}, {"popups/settingpanel.clip"}))
        GTEST_SKIP() << "the sample content has no settings panel yet";
    begin();
    scriptQuestion(h->random(), 14, 5);
    doc->hooks.settingsButtonTapped();
    ASSERT_TRUE(gate().isOpen());
    tapDigit("one");
    // Taken between the two digits, while the question reads "14 + 5 = 1_". After the second digit
    // the gate is gone.
    shot("gate");
    tapDigit("nine");
    ASSERT_TRUE(runUntil([&] { return panel().shown(); }));
    shot("settings");
    h->tap(*panelChild("setLanguageSetting"));
    ASSERT_TRUE(panel().pickerOpen());
    tapIn(panel().picker(), "lang2");
    shot("picker");
    tapIn(panel().picker(), "closeBtn");
    EXPECT_EQ(panelText("policy")->text(), "Póliza de Privacidad");
    shot("settings_es");
}

TEST_F(ScreensContentTest, IntroVideo) {
    if (!need({}, {"introvid/introvideo.clip", "introvid/introeng.mp3"}))
        GTEST_SKIP() << "the sample content has no intro yet";
    begin();
    doc->gotoScene("introvideo");
    ASSERT_TRUE(runUntil([&] { return intro().showing(); }));
    // The video has to be longer than these 100 ticks, since the skip button is tapped afterwards
    // and must still be there.
    h->tick(100);
    shot("intro");
    h->tap(*intro().skipButton());
    EXPECT_EQ(intro().timesEnded(), 1);
}

TEST_F(ScreensContentTest, LoadScreen) {
    if (!need({"btnhome2"}, {std::string(host::kLoadScreenClip) + ".clip"}))
        GTEST_SKIP() << "the sample content has no load screen yet";
    begin();
    loadScreen().show();
    ASSERT_TRUE(runUntil([&] { return loadScreen().exists(); }));
    auto* screen = dynamic_cast<Activities_files::LoadingActScreen*>(loadScreen().screen());
    ASSERT_TRUE(screen);
    ASSERT_FALSE(screen->objects().empty());
    h->tick(10);
    h->tap(*screen->objects().front());
    // A few ticks after the tap, so the picture catches the object while it pops.
    h->tick(3);
    shot("load");
}

TEST_F(ScreensContentTest, FinalAnimation) {
    const std::string file = "NewActivities_Purchase/SWF/final_animation";
    if (!need({}, {file + ".clip"})) GTEST_SKIP() << "the sample content has no final animation yet";
    begin();
    auto loader = std::make_shared<rt::Loader>();
    loader->load(h->rt(), file);
    // Loading is finished over later ticks, and content() is used as the clip below, so the wait
    // has to come first.
    ASSERT_TRUE(runUntil([&] { return loader->loaded(); }));
    h->stage().addChild(loader);
    int& ends = h->countStageEvent(host::kBackFromActivity);
    host::ActivitiesCommon common;
    host::ActivitiesCommonAccess::play(common, loader->content(), h->stage());
    h->tick(12);
    shot("final");
    // The length of this animation is set by the package, so the limit is well above the usual 400
    // ticks. The wait returns as soon as the event has come, and the count must then be exactly 1.
    ASSERT_TRUE(runUntil([&] { return ends > 0; }, 2000));
    EXPECT_EQ(ends, 1);
}

}  // namespace
