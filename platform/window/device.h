#pragma once
// Device facts and the app's lifecycle settings.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

enum class OsKind { IOS, Android, Other };

// The immersive full-screen extension of Android; absent on other systems.
class ImmersiveExtension {
public:
    virtual ~ImmersiveExtension() = default;
    virtual bool isSupported() = 0;
    virtual void hideSystemBars() = 0;
    virtual bool isImmersiveModeSupported() = 0;
    virtual double immersiveWidth() = 0;
    virtual double immersiveHeight() = 0;
    virtual void setImmersiveMode(bool on) = 0;
};

struct Device {
    OsKind os = OsKind::Other;
    int screenResolutionX = 1280, screenResolutionY = 800;
    int fullScreenWidth = 1280, fullScreenHeight = 800;
    std::vector<std::string> languages{"en-US"};   // preferred, first is most preferred
    std::shared_ptr<ImmersiveExtension> immersive; // null: not present

    // Modes the app sets; kept so they can be observed.
    std::string multitouchInputMode = "none";      // "none", "gesture", "touchPoint"
    std::string audioPlaybackMode = "media";       // "media", "ambient"
    bool runInBackground = false;
    std::string systemIdleMode = "normal";         // "normal", "keepAwake"
    bool exitRequested = false;
    int exitStatus = 0;                            // the first non-zero status exit() was given
    std::vector<std::string> openedUrls;           // every address handed to the system

    // Hooks the window program installs (keep the screen awake, quit, open a URL).
    std::function<void(const std::string&)> onIdleModeChanged;
    std::function<void()> onExit;
    std::function<bool(const std::string&)> urlOpener;

    void setSystemIdleMode(const std::string& m);
    // Ends the app; a non-zero status is the program's exit status (the app
    // cannot go on).
    void exit(int status = 0);
    // Only http, https and mailto addresses are passed on; returns whether it was.
    bool openUrl(const std::string& url);

    // Facts of the machine the program runs on (languages from the locale variables).
    static Device fromEnvironment();
};

// Language tags from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as "pt-BR".
std::vector<std::string> languagesFromEnvironment();

// Hands a web address to the system with an argument vector (no shell).
bool openUrlWithSystem(const std::string& url);
bool urlSchemeAllowed(const std::string& url);

}  // namespace rt
