#pragma once
// The host's screens that the normal screen flow never opens: the settings
// panel with its language picker, the parental gate, the intro video, the
// load screen and the song screen. installOtherScreens makes them and sets the host's hooks:
//   - entering "setting" loads and shows the settings panel;
//   - the back key in "setting" closes it as its home button does;
//   - entering "introvideo" plays the intro;
//   - the home strip's (hidden) settings button opens the parental gate.
// It also registers the host's timeline classes (the gate's cancel clip).
#include <memory>

#include "host/intro_video.h"
#include "host/load_screen.h"
#include "host/parental_gate.h"
#include "host/settings_panel.h"
#include "host/song_screen.h"

class activities_MainDoc;

namespace host {

class OtherScreens {
public:
    explicit OtherScreens(activities_MainDoc& doc);
    OtherScreens(const OtherScreens&) = delete;
    OtherScreens& operator=(const OtherScreens&) = delete;

    ParentalGate& gate() { return gate_; }
    SettingsPanel& settings() { return settings_; }
    IntroVideo& intro() { return intro_; }
    LoadScreen& loadScreen() { return load_; }
    SongScreen& song() { return song_; }

private:
    ParentalGate gate_;
    SettingsPanel settings_;
    IntroVideo intro_;
    LoadScreen load_;
    SongScreen song_;
};

}  // namespace host

// Makes the screens and installs the hooks; the hooks keep the screens alive
// as long as the host keeps its hooks. The result may be ignored.
std::shared_ptr<host::OtherScreens> installOtherScreens(activities_MainDoc& doc);
