#pragma once
// The app shell: the main class of the app. It loads the main clip and puts
// its root on the stage as the main timeline, prepares the device, settles
// the language, plays the splash and moves the app from screen to screen.
//
// Screens are scenes: a jump to a scene runs that scene's entry script once
// and currentScene() names the scene showing. The scenes are "Splash",
// "Main", "LoadSWF" (home strip), "LoadActivityHome" (category player),
// "setting" and "introvideo".
//
// Construct it once the runtime exists; construction runs the whole
// start-up and shows the splash:
//     rt::Runtime runtime(options);
//     activities_MainDoc app(runtime);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/metrics.h"
#include "kit/scope.h"
#include "platform/clip/clipfile.h"
#include "platform/display/display.h"
#include "platform/loop/runtime.h"
#include "platform/sound/sound.h"
#include "platform/data/store.h"

namespace host {
class HomeStrip;
class CategoryPlayer;

// Made anew at each entry of the home strip and kept until the next; it
// carries nothing.
struct AllClass {};

inline constexpr const char* kSceneSplash = "Splash";
inline constexpr const char* kSceneMain = "Main";
inline constexpr const char* kSceneHomeStrip = "LoadSWF";
inline constexpr const char* kScenePlayer = "LoadActivityHome";
inline constexpr const char* kSceneSetting = "setting";
inline constexpr const char* kSceneIntroVideo = "introvideo";

inline constexpr const char* kStoreName = "setlanguageSharedObject";
inline constexpr const char* kStoreKey = "setlang";
inline constexpr const char* kMainClip = "main";
inline constexpr const char* kHomeMusic = "CommonSounds/TrundoGameBg.mp3";

// "en", "es", "pt", "fr" for the counters 1 to 4 ("en" for anything else).
std::string languageCodeFor(int counter);
// The counter for a device language tag: its first two characters compared
// exactly with "en", "es", "pt", "fr" in this order; 1 without a match.
int languageCounterForTag(const std::string& tag);

}  // namespace host

class activities_MainDoc {
public:
    explicit activities_MainDoc(rt::Runtime& rt);
    ~activities_MainDoc();
    activities_MainDoc(const activities_MainDoc&) = delete;
    activities_MainDoc& operator=(const activities_MainDoc&) = delete;

    rt::Runtime& runtime() const { return rt_; }
    rt::Stage& stage() const { return rt_.stage(); }

    // ---- screens
    // The scene showing ("" only when the main clip could not be loaded).
    std::string currentScene() const { return scene_; }
    // Jumps to the first frame of a scene and runs its entry script.
    void gotoScene(const std::string& scene);
    // Jump to the home strip.
    void loadSWF();
    // End of the splash: takes the splash clip down and moves on to "Main".
    void loadHomeScreen();

    // ---- start-up steps (run by the constructor)
    void deviceSetting();
    void detectLanguage();

    // ---- screen metrics of the host (W >= H), fixed at start-up
    double W() const { return w_; }
    double H() const { return h_; }
    void scalingheight(rt::DisplayObject& clip, double p) const { kit::scalingheight(clip, p, {w_, h_}); }
    void scalingwidth(rt::DisplayObject& clip, double p) const { kit::scalingwidth(clip, p, {w_, h_}); }

    // ---- language
    int languageCounter() const { return languagectr_; }
    // Sets the counter (1 to 4) and writes it to the store at once; other values are ignored.
    void setLanguageCounter(int counter);
    // Makes the current language code from the counter.
    void setLanguageForUse();
    const std::string& languageCode() const { return languageCode_; }
    std::shared_ptr<rt::LocalStore> store() const { return store_; }

    // ---- the main clip
    rt::MovieClipPtr mainTimeline() const { return main_; }
    std::shared_ptr<const rt::ClipFile> mainClipFile() const { return mainFile_; }
    // A new instance of a library symbol of the main clip; null (and a line on
    // standard error) when the clip exports no such symbol.
    rt::DisplayPtr createSymbol(const std::string& exportName) const;
    bool splashFinished() const { return logocomplete_; }
    int exitCount() const { return exitCount_; }

    // ---- home music: played from its start, replayed at each end
    void phonics_Music();
    bool holdsHomeMusic() const { return homeMusic_ != nullptr; }
    // Lets the channel go without stopping it (the caller stops all sounds).
    void forgetHomeMusic();
    const rt::ChannelPtr& homeMusicChannel() const { return homeMusic_; }

    // ---- press tint: halves every colour channel while the clip is pressed;
    // any release on the stage takes it off.
    void addFeel(const rt::DisplayPtr& clip);
    // A home button of the library: made from the symbol, put on the stage
    // 0.12 x H high at (0.02 x H, 0.02 x H), with the press tint when asked.
    // Null when the library has no such symbol.
    rt::DisplayPtr addHomeButton(const std::string& exportName, bool pressTint = true);

    // ---- the category key set by the home strip for the category player
    const std::string& categoryKey() const { return rhyme_name_; }
    void setCategoryKey(const std::string& key) { rhyme_name_ = key; }

    host::HomeStrip& homeStrip() { return *strip_; }
    host::CategoryPlayer& categoryPlayer() { return *player_; }

    // ---- application lifecycle
    void handleDeactivate();
    void handleActivate();
    void handleKeys(int keyCode);

    // Screens that later work fills in. Each is called when its moment
    // comes; unset, nothing happens (the back key in "setting" then returns
    // to "Main" as the settings panel's home button does).
    struct Hooks {
        std::function<void()> settingEntered;      // entry of "setting"
        std::function<void()> introVideoEntered;   // entry of "introvideo"
        std::function<void()> settingBackKey;      // back key while "setting" shows
        std::function<void()> settingsButtonTapped; // the strip's settings button (parental gate)
        // The category player has read an entry's catalogue row and starts
        // loading its clips: their base names, the background (when the row
        // names one), the activity, the victory, the hand and the star clip.
        std::function<void(const std::vector<std::string>&)> activityLoading;
        // The category player has placed a clip set (with or without a game to play it).
        std::function<void()> activityPlaced;
        std::function<void()> activityFreed;       // the category player has freed its activity
    };
    Hooks hooks;

private:
    rt::Runtime& rt_;
    kit::GameScope scope_;  // every listener and hook the host registered
    std::shared_ptr<rt::LocalStore> store_;
    std::shared_ptr<const rt::ClipFile> mainFile_;
    rt::MovieClipPtr main_;
    rt::MovieClipPtr splash_;
    std::string scene_;
    double w_ = 0, h_ = 0;
    int languagectr_ = 1;
    std::string languageCode_ = "en";
    bool logocomplete_ = false;
    int exitCount_ = 0;
    std::string rhyme_name_;
    rt::ChannelPtr homeMusic_;
    rt::SoundPtr homeMusicSound_;
    kit::Handle homeMusicListener_ = 0, splashHook_ = 0;
    std::unique_ptr<host::AllClass> allClass_;
    std::unique_ptr<host::HomeStrip> strip_;
    std::unique_ptr<host::CategoryPlayer> player_;

    bool loadMainClip();
    void enterScene(const std::string& scene);
    void startSplash();
    void phonicsLoop();
    void listenForMusicEnd();
};
