#pragma once
// The settings panel (scene "setting") and its language picker. The panel
// shows the language button, the privacy-policy and terms links (each behind
// the parental gate) and the support text, in the current language. The
// picker stores the chosen language at once.
#include <memory>
#include <string>

#include "platform/display/display.h"
#include "platform/loop/runtime.h"
#include "kit/scope.h"

class activities_MainDoc;

namespace host {

class ParentalGate;

inline constexpr const char* kSettingsClip = "popups/settingpanel";
inline constexpr const char* kSettingsHomeSymbol = "btnhome";
inline constexpr const char* kLanguagePickerSymbol = "selectLanguage";
inline constexpr const char* kLanguageTapSound = "CommonSounds/other sounds/BubblesBoiling3.mp3";

// The texts of the panel for a language counter (English for anything but 2 to 4).
struct SettingTexts {
    const char* policy;
    const char* terms;
    const char* support;   // followed by the support e-mail address
};
const SettingTexts& settingTextsFor(int counter);
// The links' HTML: the words underlined.
std::string underlinedHtml(const std::string& words);

// Hand the configured addresses to the system (same window).
void gotourlpolicy(rt::Runtime& rt);
void gotourltermsNploicy(rt::Runtime& rt);

class SettingsPanel {
public:
    SettingsPanel(activities_MainDoc& doc, ParentalGate& gate);
    ~SettingsPanel();
    SettingsPanel(const SettingsPanel&) = delete;
    SettingsPanel& operator=(const SettingsPanel&) = delete;

    // The way in from the home strip (the gate answered for its settings
    // button): the strip comes down, keeping the scroll position saved at the
    // last category tap, and the app jumps to "setting". The music plays on.
    static void openFromHomeStrip(activities_MainDoc& doc);

    // Entry of the scene "setting": loads the settings clip; settingLoad follows.
    void enter();
    // Builds the panel on the loaded clip.
    void settingLoad();
    // The language button's frame and the texts, for the current counter.
    void addSettingText();

    // The language picker: open, a choice ("lang1" to "lang4"), close.
    void setlang();
    void setLangSelection(const std::string& choiceName);
    void closeBox();

    // Closes the panel (its home button, and the back key in "setting") and
    // jumps to "Main", which passes on to the home strip.
    void removeSetting();

    // ---- observing
    bool shown() const { return panel_ != nullptr; }
    bool loading() const { return loader_ && loader_->pending(); }
    bool pickerOpen() const { return picker_ != nullptr; }
    std::shared_ptr<rt::Loader> loader() const { return loader_; }
    rt::MovieClipPtr panel() const { return panel_; }
    rt::DisplayPtr homeButton() const { return home_; }
    rt::MovieClipPtr picker() const { return picker_; }

private:
    activities_MainDoc& doc_;
    rt::Runtime& rt_;
    ParentalGate& gate_;
    kit::GameScope scope_;  // ends every listener and hook this screen registered
    std::shared_ptr<rt::Loader> loader_;
    rt::MovieClipPtr panel_;   // `setting`
    rt::DisplayPtr home_;
    rt::MovieClipPtr picker_;

    void removePicker();
    // Takes everything of the panel off the stage without changing scene.
    void takeDown();
};

}  // namespace host
