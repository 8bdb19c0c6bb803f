/*
 * Drives the app as a set of named scenes: gotoScene records the scene and enterScene starts what
 * belongs to it. Construction loads the main clip, measures the screen, picks the language and
 * enters the splash, whose last frame leads through the main scene to the home strip. Screens
 * built on this object take their stage, W by H metrics, language and exported symbols from it.
 * One home music channel is shared between scene changes and app activation, restarted by its own
 * end listener. Listeners registered through the scope end when this object is destroyed.
 */
#include "host/main_doc.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "host/category_player.h"
#include "host/home_strip.h"
#include "platform/data/paths.h"

namespace host {

// Turns a counter into a language code, with English for anything outside 2 to 4. Its order must
// match kCodes below, or a detected language would be stored under one number and shown as
// another.
std::string languageCodeFor(int counter) {
    switch (counter) {
        case 2: return "es";
        case 3: return "pt";
        case 4: return "fr";
        default: return "en";
    }
}

// Only the first two characters count, and case matters: "pt-BR" is cut to "pt", matches index 2
// and returns 3. An empty or unlisted tag returns 1.
int languageCounterForTag(const std::string& tag) {
    static const char* const kCodes[] = {"en", "es", "pt", "fr"};
    std::string two = tag.substr(0, 2);
    for (int i = 0; i < 4; ++i)
        if (two == kCodes[i]) return i + 1;
    return 1;
}

}  // namespace host

activities_MainDoc::activities_MainDoc(rt::Runtime& rt) : rt_(rt), scope_(rt.stage()) {
    // 1. The stored language.
    store_ = rt::LocalStore::open(rt_.storageDir(), host::kStoreName);
    // Both screens get a reference to this half-built object; the strip's constructor already asks
    // it for the stage, so rt_ has to be set by then.
    strip_ = std::make_unique<host::HomeStrip>(*this);
    player_ = std::make_unique<host::CategoryPlayer>(*this);
    // The main timeline: the root of the main clip, on the stage.
    bool haveMain = loadMainClip();
    // 2. Stage, screen metrics and device modes.
    deviceSetting();
    // 3. The language counter.
    detectLanguage();
    // Needs the counter from detectLanguage, and must run before the first scene, since screens
    // read the language as they build.
    setLanguageForUse();
    // 4. The first frame: the splash.
    if (haveMain) gotoScene(host::kSceneSplash);
}

activities_MainDoc::~activities_MainDoc() {
    // Listeners and hooks that reach this object end with its scope.
    scope_.releaseAll();
    forgetHomeMusic();
    // The strip's destructor takes its display objects down, so the screens are destroyed while
    // the members they reach through their reference still exist.
    player_.reset();
    strip_.reset();
    if (main_) main_->removeFromParent();
}

// Returns false when there is no usable main clip; main_ then stays null and gotoScene does
// nothing. On success mainFile_ is kept because createSymbol looks up its exports.
bool activities_MainDoc::loadMainClip() {
    std::string err;
    mainFile_ = rt_.clips().load(host::kMainClip, err);
    if (!mainFile_ || !mainFile_->root) {
        std::fprintf(stderr, "host: cannot load the main clip: %s\n", err.empty() ? host::kMainClip : err.c_str());
        mainFile_.reset();
        return false;
    }
    main_ = std::dynamic_pointer_cast<rt::MovieClip>(rt::instantiateSymbol(mainFile_->root, &rt_));
    if (!main_) {
        std::fprintf(stderr, "host: the main clip's root is not a movie clip\n");
        return false;
    }
    main_->stop();
    // Index 0 puts the main timeline beneath everything the screens add to the stage later.
    stage().addChildAt(main_, 0);
    return true;
}

// Each call builds a new instance, not yet on the stage. The result may be null, so callers check
// it before use.
rt::DisplayPtr activities_MainDoc::createSymbol(const std::string& exportName) const {
    if (!mainFile_) return nullptr;
    auto it = mainFile_->exports.find(exportName);
    if (it == mainFile_->exports.end()) {
        std::fprintf(stderr, "host: the main clip exports no symbol \"%s\"\n", exportName.c_str());
        return nullptr;
    }
    auto obj = rt::instantiateSymbol(it->second, &rt_);
    if (obj) obj->setHomeRuntime(&rt_);
    return obj;
}

// ------------------------------------------------------------------ device

void activities_MainDoc::deviceSetting() {
    rt::Stage& st = stage();
    st.align = "TL";
    st.scaleMode = "noScale";

    rt::Device& dev = rt_.device();
    double w = 0, h = 0;
    switch (dev.os) {
        case rt::OsKind::IOS:
            w = dev.screenResolutionY;
            h = dev.screenResolutionX;
            break;
        case rt::OsKind::Android:
            if (dev.immersive && dev.immersive->isSupported()) {
                dev.immersive->hideSystemBars();
                w = st.stageWidth();
                h = st.stageHeight();
            } else {
                w = dev.fullScreenWidth;
                h = dev.fullScreenHeight;
            }
            break;
        case rt::OsKind::Other:
            w = st.stageWidth();
            h = st.stageHeight();
            break;
    }
    // W is the longer side whichever way the platform reports the screen: 1080 by 1920 becomes w_
    // 1920 and h_ 1080. Layout code relies on this.
    if (h > w) std::swap(w, h);
    w_ = w;
    h_ = h;

    dev.multitouchInputMode = "gesture";
    dev.audioPlaybackMode = "ambient";
    dev.runInBackground = true;

    scope_.listenApplication(rt::ev::DEACTIVATE, [this](rt::Event&) { handleDeactivate(); });
    scope_.listenApplication(rt::ev::ACTIVATE, [this](rt::Event&) { handleActivate(); });
    scope_.listenApplication(rt::ev::KEY_DOWN, [this](rt::Event& e) {
        if (auto* k = dynamic_cast<rt::KeyboardEvent*>(&e)) handleKeys(k->keyCode);
    });
}

// ---------------------------------------------------------------- language

void activities_MainDoc::detectLanguage() {
    std::optional<double> stored;
    if (store_) stored = store_->getNumber(host::kStoreKey);
    // Only the counters 1 to 4 are ever written; anything else counts as no
    // value (and is said, since the store was changed by something else).
    if (stored && *stored >= 1 && *stored <= 4 && std::floor(*stored) == *stored) {
        languagectr_ = static_cast<int>(*stored);
        return;
    }
    if (store_ && !store_->describe(host::kStoreKey).empty()) {
        std::fprintf(stderr, "host: %s: \"%s\" holds %s, not a language counter 1 to 4; taking the device's language\n",
                     store_->path().c_str(), host::kStoreKey, store_->describe(host::kStoreKey).c_str());
    }
    const auto& langs = rt_.device().languages;
    // Only the device's first preferred language is considered. The result is stored, so later
    // starts take the stored counter and no longer follow the device.
    languagectr_ = langs.empty() ? 1 : host::languageCounterForTag(langs.front());
    if (store_) {
        store_->setNumber(host::kStoreKey, languagectr_);
        store_->flush();
    }
}

// Out-of-range counters are ignored. languageCode_ keeps its old value until setLanguageForUse
// runs.
void activities_MainDoc::setLanguageCounter(int counter) {
    if (counter < 1 || counter > 4) return;
    languagectr_ = counter;
    if (store_) {
        store_->setNumber(host::kStoreKey, counter);
        store_->flush();
    }
}

void activities_MainDoc::setLanguageForUse() { languageCode_ = host::languageCodeFor(languagectr_); }

// ------------------------------------------------------------------ scenes

void activities_MainDoc::gotoScene(const std::string& scene) {
    if (!main_) return;
    // Set before enterScene, because entering a scene can jump again: kSceneMain goes straight on
    // to kSceneHomeStrip, and the inner call's value has to be the one that remains.
    scene_ = scene;
    // A main clip that has authored scenes of these names shows their first frame.
    for (auto& s : main_->scenes())
        if (s.name == scene) {
            main_->gotoAndStop(1, scene);
            break;
        }
    enterScene(scene);
}

void activities_MainDoc::loadSWF() { gotoScene(host::kSceneHomeStrip); }

void activities_MainDoc::enterScene(const std::string& scene) {
    rt::Device& dev = rt_.device();
    if (scene == host::kSceneSplash) {
        main_->stop();
        startSplash();
    } else if (scene == host::kSceneMain) {
        dev.setSystemIdleMode("normal");
        main_->stop();
        loadSWF();
    } else if (scene == host::kSceneHomeStrip) {
        dev.setSystemIdleMode("normal");
        main_->stop();
        strip_->initLoad();
        allClass_ = std::make_unique<host::AllClass>();
        // Music still held from before plays on instead of being doubled by a second channel. The
        // intro video forgets the channel when it ends, so the strip then starts it anew.
        if (!holdsHomeMusic()) phonics_Music();
    } else if (scene == host::kScenePlayer) {
        player_->enter();
    } else if (scene == host::kSceneSetting) {
        dev.setSystemIdleMode("normal");
        main_->stop();
        if (hooks.settingEntered) hooks.settingEntered();
    } else if (scene == host::kSceneIntroVideo) {
        dev.setSystemIdleMode("keepAwake");
        main_->stop();
        if (hooks.introVideoEntered) hooks.introVideoEntered();
    }
}

void activities_MainDoc::startSplash() {
    splash_ = main_->childAs<rt::MovieClip>("splash_logo");
    if (!splash_) {
        // Without its splash the app cannot go on: content must provide it.
        std::fprintf(stderr, "host: the main clip has no splash_logo\n");
        return;
    }
    scalingheight(*splash_, 1.0);
    splash_->setPosition(w_ / 2, h_ / 2);
    splash_->play();
    // The hook sits on the last frame, so the splash plays through once before loadHomeScreen
    // moves on.
    splashHook_ = scope_.frameScript(splash_, splash_->totalFrames(), [this] { loadHomeScreen(); });
}

void activities_MainDoc::loadHomeScreen() {
    scope_.cancel(splashHook_);
    splashHook_ = 0;
    if (splash_) splash_->gotoAndStop(1);
    // Until this is set, handleActivate starts no music, which keeps the splash silent when the
    // app is reactivated.
    logocomplete_ = true;
    if (splash_) splash_->removeFromParent();
    splash_.reset();
    gotoScene(host::kSceneMain);
}

// --------------------------------------------------------------- lifecycle

void activities_MainDoc::handleDeactivate() {
    if (scene_ != host::kScenePlayer) forgetHomeMusic();
    rt_.sound().stopAll();
}

void activities_MainDoc::handleActivate() {
    rt::Device& dev = rt_.device();
    if (scene_ == host::kScenePlayer) {
        dev.setSystemIdleMode("keepAwake");
        return;
    }
    dev.setSystemIdleMode("normal");
    if (logocomplete_ && scene_ != host::kSceneIntroVideo) {
        // A fresh start from the beginning: a channel still held is let go first.
        if (homeMusic_) {
            // The local copy keeps the channel reachable after forgetHomeMusic drops the member.
            // The end listener is cancelled before the stop, so stopping cannot lead into
            // phonicsLoop.
            auto old = homeMusic_;
            forgetHomeMusic();
            old->stop();
        }
        phonics_Music();
    }
}

void activities_MainDoc::handleKeys(int keyCode) {
    if (keyCode != rt::key::BACK) {
        exitCount_ = 0;
        return;
    }
    if (scene_ == host::kSceneMain) {
        if (++exitCount_ >= 2) {
            exitCount_ = 0;
            rt_.device().exit();
        }
        return;
    }
    exitCount_ = 0;
    if (scene_ == host::kSceneSetting) {
        // A settings hook, when set, takes over the back key entirely and has to leave the scene
        // itself.
        if (hooks.settingBackKey) hooks.settingBackKey();
        else gotoScene(host::kSceneMain);
    }
}

// ------------------------------------------------------------------- music

void activities_MainDoc::phonics_Music() {
    if (!homeMusicSound_) homeMusicSound_ = rt_.sound().load(host::kHomeMusic);
    homeMusic_ = homeMusicSound_->play(0);
    listenForMusicEnd();
}

void activities_MainDoc::listenForMusicEnd() {
    if (!homeMusic_) return;
    homeMusicListener_ = scope_.listenTo(homeMusic_, rt::ev::SOUND_COMPLETE, [this](rt::Event&) {
        phonicsLoop();
    });
}

// Repeats the music by playing the sound again at each completion. The finished channel's listener
// is cancelled first, as homeMusicListener_ has room for one handle.
void activities_MainDoc::phonicsLoop() {
    forgetHomeMusic();
    homeMusic_ = homeMusicSound_ ? homeMusicSound_->play(0) : nullptr;
    listenForMusicEnd();
}

// Lets go of the channel without stopping it; callers that want silence stop the sound themselves.
void activities_MainDoc::forgetHomeMusic() {
    scope_.cancel(homeMusicListener_);
    homeMusicListener_ = 0;
    homeMusic_.reset();
}

// -------------------------------------------------------------- press tint

void activities_MainDoc::addFeel(const rt::DisplayPtr& clip) {
    if (!clip) return;
    // The clip owns this listener, so capturing a shared pointer would make the clip keep itself
    // alive.
    std::weak_ptr<rt::DisplayObject> weak = clip;
    clip->addEventListener(rt::ev::MOUSE_DOWN, [weak](rt::Event&) {
        if (auto c = weak.lock()) {
            rt::ColorTransform ct;
            ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 0.5;
            c->setColorTransform(ct);
        }
    });
    // Held by the clip: the release listeners go when the clip goes. The
    // capture listener hears releases on anything on the stage, the other
    // one releases on the stage itself.
    auto reset = [weak](rt::Event& e) {
        // The non-capture listener also hears releases bubbling up from objects, which the capture
        // listener has already handled.
        if (e.phase == rt::EventPhase::Bubbling) return;
        // A release anywhere clears the tint, even after the finger slid off the clip. This sets a
        // default transform, so a colour transform the clip had before the press is not restored.
        if (auto c = weak.lock()) c->setColorTransform(rt::ColorTransform{});
    };
    stage().addWeakListener(rt::ev::MOUSE_UP, clip, reset, true);
    stage().addWeakListener(rt::ev::MOUSE_UP, clip, reset, false);
}

rt::DisplayPtr activities_MainDoc::addHomeButton(const std::string& exportName, bool pressTint) {
    auto b = createSymbol(exportName);
    if (!b) return nullptr;
    stage().addChild(b);
    scalingheight(*b, 0.12);
    // Both margins come from the height, so they are equal: with H at 1080 the button sits at
    // 21.6, 21.6.
    b->setPosition(0.02 * H(), 0.02 * H());
    if (pressTint) addFeel(b);
    return b;
}
