#pragma once
// The song screen: the host's controls around a playing song -- a home
// button, a pause button with its resume overlay, and at the end of the song
// a finish view with home and replay -- driving the song player through the
// song-clip driver. Beside it: the song list "RhymeData.xml", the handler of
// the song-pack buttons and the add-activities cover.
//
// No screen of the app opens a song. A caller does, in this order:
//   1. loads the song clip, puts it on the stage and keeps it in `rhymeClip`
//      with its loader in `loader`;
//   2. makes the driver in `GenAS` (with library()), calls addLyrics on its
//      _lyricsClass, then loadRhyme with the song clip;
//   3. addNRHomeButton() and addPauseButton();
//   4. listenForSongEnd(): the song-end handler goes on the song's channel
//      once it plays, and on each new channel of a repeat.
#include <memory>
#include <string>
#include <vector>

#include "kit/scope.h"
#include "platform/display/display.h"
#include "platform/loop/runtime.h"
#include "platform/data/xml.h"
#include "song/GeneralDocClass.h"

class activities_MainDoc;

namespace host {

class ParentalGate;

inline constexpr const char* kSongList = "RhymeData.xml";
inline constexpr const char* kSongHomeSymbol = "btnhome";
inline constexpr const char* kPauseSymbol = "btnPause";
inline constexpr const char* kResumeSymbol = "btnResume";
inline constexpr const char* kFinishSymbol = "finishVw";
inline constexpr const char* kActCoverSymbol = "addActCoverBg";
// The frame rate a resumed song runs at.
inline constexpr double kSongFrameRate = 24;
// How long after a pause the display stops.
inline constexpr double kPauseHaltMs = 50;

// A song-pack button: its instance name, pack key and display name.
struct SongPack {
    const char* button;
    const char* key;
    const char* display;
};
const std::vector<SongPack>& songPacks();

class SongScreen {
public:
    SongScreen(activities_MainDoc& doc, ParentalGate& gate);
    ~SongScreen();
    SongScreen(const SongScreen&) = delete;
    SongScreen& operator=(const SongScreen&) = delete;

    // ---- what a caller provides (see above)
    std::unique_ptr<song::GeneralDocClass> GenAS;
    rt::MovieClipPtr rhymeClip;
    std::shared_ptr<rt::Loader> loader;
    // The app's library symbols, for the driver.
    song::SymbolFactory library() const;
    // Step 4: the song-end handler on the song's channel as soon as it plays
    // (the step waits in `takeTime`), and on the new channel of every repeat.
    void listenForSongEnd();

    // ---- controls
    void addNRHomeButton();
    void addPauseButton();
    void removePauseButton();
    void pauseSong();          // pause button
    void addResumeButton();
    void removeResumeButton();
    void resumeSongs();        // resume button or cover
    void resumeGeneralSongs();
    void pause();
    void addCover();
    void removeCover();
    void addMenuAndReplayButton();
    void removeMenuAndReplayButton();
    void replaySongs();        // finish view btnreplay
    void unloadfennowl();      // finish view btnhome: leave for the home strip
    void _SoundCompleted();    // end of the song's channel
    void addSoundCompleteEvent();
    void addActCover();
    void removeActCover();

    // ---- song packs and the song list
    // A song-pack button's tap: opens the category player on the pack key.
    void openPhonics(const std::string& buttonName);
    void loadXML();
    void processXML();
    void getXMLData();
    std::unique_ptr<rt::XmlDoc> myXML;
    std::vector<pugi::xml_node> swfList, lyricsList;
    std::vector<std::string> swfNames, lyricsNames;
    std::string btn_name;      // the pack key the song list is read by
    std::string soundPlayed;   // the pack's display name

    // The song position stored at a pause, in ms.
    double lyricsPos = 0;

    // ---- observing
    rt::DisplayPtr homeButton() const { return home_.obj; }
    rt::DisplayPtr pauseButton() const { return pause_.obj; }
    rt::DisplayPtr cover() const { return cover_.obj; }
    rt::DisplayPtr resumeButton() const { return resume_.obj; }
    rt::DisplayPtr finishView() const { return finish_.obj; }
    rt::DisplayPtr actCover() const { return actCover_.obj; }
    bool pausePending() const { return clearTO_ != 0; }
    bool waitingForSong() const { return takeTime_ != 0; }
    int songEnds() const { return ends_; }

private:
    // A control on the stage with its tap handlers.
    struct Control {
        rt::DisplayPtr obj;
        std::vector<kit::Handle> taps;
    };
    activities_MainDoc& doc_;
    ParentalGate& gate_;
    kit::GameScope scope_;
    Control home_, pause_, cover_, resume_, finish_, actCover_;
    kit::Handle clearTO_ = 0, takeTime_ = 0, endId_ = 0, repeatsId_ = 0, xmlId_ = 0;
    int ends_ = 0;

    bool make(Control& c, const char* symbol);
    void onTap(Control& c, const rt::DisplayPtr& target, void (SongScreen::*fn)());
    void dropTaps(Control& c);
    void takeOff(Control& c);
    void showControl(Control& c, bool on);
    void waitForSongStart();
    void cancel(kit::Handle& h);
};

}  // namespace host
