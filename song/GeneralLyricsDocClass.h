#pragma once
// The lyric line: plays the song and shows its lyrics as a one-line karaoke
// display at the bottom of the screen. Each lyric entry shows shortly before
// its start time, and a highlight copy of the same text, in the other colour,
// is wiped over it from left to right until the entry's end time. It keeps
// the song position in ticks for the song-clip driver.
//
// The lyric text is "$"-separated fields, three per entry: start and end in
// seconds of song time, and the text: "0.5$3$Twinkle twinkle$3.5$6$...".
//
// Everything it starts that could act later (the per-frame check, the lock
// timeouts, the wipes, the song's load and end) is held by its scope and
// ends in removeLyrics.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/metrics.h"
#include "kit/scope.h"
#include "platform/display/display.h"
#include "platform/sound/sound.h"
#include "platform/loop/tween.h"

namespace song {

// Library symbols of the app by export name (null when there is none).
using SymbolFactory = std::function<rt::DisplayPtr(const std::string&)>;

// Where songs are, under the app's storage folder; the preview song alone
// ships in the install directory.
inline constexpr const char* kDownloadFolder = "com.quorvane.download";
inline constexpr const char* kPreviewSong = "fennowlPreviewSong";
inline constexpr const char* kFontSymbol = "Font1";
inline constexpr const char* kMaskSymbol = "mask_mc";
inline constexpr const char* kRhymeContinue = "CONTINUE";
inline constexpr const char* kRhymeButton = "BUTTON";

// Song time in ticks of half a second: ms / 500 rounded to the nearest whole
// number, halves up. Unset for a time that is not a finite number.
std::optional<int> ticksOf(double ms);
// The tick an entry starting at `start` seconds is due in: floor(2 x start).
// Unset for a field that is not a finite number of seconds.
std::optional<int> startTickOf(const std::string& field);
// A song name that may go into a file name: no separator, no "..", no NUL.
bool safeSongName(const std::string& name);

class GeneralLyricsDocClass {
public:
    // Puts the empty line on the stage: text holder, highlight holder and
    // mask, on top of what the stage holds.
    GeneralLyricsDocClass(rt::Stage& stage, const SymbolFactory& library);
    ~GeneralLyricsDocClass();
    GeneralLyricsDocClass(const GeneralLyricsDocClass&) = delete;
    GeneralLyricsDocClass& operator=(const GeneralLyricsDocClass&) = delete;

    // Keeps the song's name, lyric text, play count and rhyme type and
    // requests the song; SoundLoaded runs once it has loaded. A song that
    // does not load never starts.
    void addLyrics(const std::string& songName, const std::string& lyricText, double numTime,
                   const std::string& rhymeType);
    // The song from its start on a new channel, the lyrics from their first
    // entry. The song screen calls it again to replay the song.
    void SoundLoaded();
    // Suspends and resumes the per-frame check and the running wipe (the
    // song channel is the caller's to stop and restart).
    void tweenPause();
    void tweenResume();
    // Brings the line back on top of its parent (mask, text, highlight).
    void lyricstofront();
    // Takes the line off the stage, stops the song and ends everything the
    // line started.
    void removeLyrics();

    // ---- read and set by the driver and the song screen
    // The song position in ticks at the latest check; unset before the first.
    std::optional<int> lyrics_pos;
    // The song's length in ticks; unset until the song has loaded.
    std::optional<int> lengthTicks() const { return lengthTicks_; }
    double _numTime = 0;
    std::string _rhymeType;
    rt::SoundPtr _lyricsSound;
    rt::ChannelPtr _lyricsSoundChannel;
    // The text formats: white text under a black highlight, or the reverse.
    // They apply from the next entry shown.
    void setWhiteText(bool white);
    // The lyric index back at the first entry.
    void toFirstEntry() { index_ = 0; }
    // The song plays again from its start on ch, which becomes the current
    // channel; the position is its start until the next check.
    void restartOn(const rt::ChannelPtr& ch);

    // ---- observing
    const std::string& songName() const { return songName_; }
    const std::vector<std::string>& fields() const { return fields_; }
    int lyricIndex() const { return index_; }
    bool displayLocked() const { return already_here_; }
    bool skipLocked() const { return lyrics_skip_; }
    bool checking() const { return checkId_ != 0; }
    const rt::TweenPtr& currentWipe() const { return wipe_; }
    std::shared_ptr<rt::TextField> textField() const { return text_; }
    std::shared_ptr<rt::TextField> highlightField() const { return highlight_; }
    rt::ContainerPtr textHolder() const { return textHolder_; }
    rt::ContainerPtr highlightHolder() const { return highlightHolder_; }
    rt::DisplayPtr mask() const { return mask_; }
    const kit::ScreenMetrics& metrics() const { return m_; }

private:
    rt::Stage& stage_;
    std::unique_ptr<kit::GameScope> scope_;
    kit::ScreenMetrics m_;
    std::string songName_;
    std::vector<std::string> fields_;
    std::vector<std::optional<int>> startTicks_;   // startTickOf each field, read once
    int index_ = 0;
    std::optional<int> lengthTicks_;
    bool already_here_ = false;
    bool lyrics_skip_ = false;
    bool loaded_ = false;
    kit::Handle checkId_ = 0, endId_ = 0;
    rt::TweenPtr wipe_;
    rt::TextFormatDef black_, white_;
    std::shared_ptr<rt::TextField> text_, highlight_;
    rt::ContainerPtr textHolder_, highlightHolder_;
    rt::DisplayPtr mask_;

    void takeDown();
    void onLoaded();
    void startCheck();
    void check();
    void showEntry();
    void unlock();
    std::optional<int> dueTick(int index) const;
    std::string field(int index) const;
};

}  // namespace song
