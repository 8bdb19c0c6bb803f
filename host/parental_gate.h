#pragma once
// The parental gate: a dialog that asks a grown-up for the sum of two
// numbers before the app leaves the child's screens. Only a right two-digit
// answer lets the control that opened it (the gated control) do its work.
//
// Also here: the alert channel with its press effect, shared by the host's
// dialogs, and the timeline class of the gate's cancel clip.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/display.h"
#include "platform/loop/runtime.h"
#include "platform/sound/sound.h"
#include "kit/scope.h"

class activities_MainDoc;

namespace host {

inline constexpr const char* kGateSymbol = "parentlocknew";
inline constexpr const char* kCoverSymbol = "cover";
inline constexpr const char* kAlertFolder = "AlertSounds/";

// Names of the gated controls.
inline constexpr const char* kGateSettings = "Settingbtn";
inline constexpr const char* kGatePolicy = "policy";
inline constexpr const char* kGateTerms = "termsnpolicy";

// The digit buttons of the dialog, by instance name; index = digit.
inline constexpr const char* kDigitNames[10] = {"zero", "one", "two",   "three", "four",
                                                "five", "six", "seven", "eight", "nine"};

// ---------------------------------------------------------- cancel clip

inline constexpr const char* kCancelClass = "CancelSymbolcopy_57";
inline constexpr const char* kCancelParentalLock = "cancelParentalLock";

// The timeline of the cancel clip: stops on its first frame; on its tenth it
// stops and dispatches "cancelParentalLock" on itself.
void CancelSymbolcopy_57(rt::MovieClip& clip);
// Registers the host's timeline classes, so that every new instance of a
// symbol naming one of them gets it.
void registerHostTimelineClasses(rt::Runtime& rt);

// ---------------------------------------------------------- the gate

class ParentalGate {
public:
    explicit ParentalGate(activities_MainDoc& doc);
    ~ParentalGate();
    ParentalGate(const ParentalGate&) = delete;
    ParentalGate& operator=(const ParentalGate&) = delete;

    // A tap on a gated control: opens the gate for it with a new question.
    void setParentalLock(const std::string& gatedControl);
    // A tap on a digit button (0 to 9).
    void checkAnswer(int digit);
    // Judges the two digits taken.
    void ftnok();
    // Closes the gate; the gated control does nothing.
    void backunlockIn();
    // Draws a in 10..20 and b in 2..7 from the runtime's random source.
    void createTwoRandomNumbers();

    // Stops the alert that plays, if any, and plays "AlertSounds/<name>.mp3".
    void playAlertsounds(const std::string& name);
    // The alert press effect: a press plays "click" and shows frame 2; the
    // next release anywhere on the stage brings back frame 1.
    void addEffect(const rt::MovieClipPtr& clip);

    // What a right answer does, by gated control. Filled with the app's
    // table ("Settingbtn", "policy", "termsnpolicy"); a control without an
    // entry does nothing.
    std::map<std::string, std::function<void()>> actions;

    // ---- observing
    bool isOpen() const { return dialog_ != nullptr; }
    const std::string& gatedControl() const { return gated_; }
    int a() const { return a_; }
    int b() const { return b_; }
    int tapCount() const { return taps_; }
    rt::DisplayPtr dialog() const { return dialog_; }
    rt::DisplayPtr cover() const { return cover_; }
    rt::MovieClipPtr lock() const { return lock_; }
    std::shared_ptr<rt::TextField> questionText() const { return text_; }
    const rt::ChannelPtr& alertChannel() const { return alert_; }

private:
    activities_MainDoc& doc_;
    rt::Runtime& rt_;
    kit::GameScope scope_;  // ends every listener and hook this screen registered
    std::string gated_;
    int a_ = 0, b_ = 0;
    int taps_ = 0, tens_ = 0, units_ = 0;
    rt::DisplayPtr cover_, dialog_;
    rt::MovieClipPtr lock_;
    std::shared_ptr<rt::TextField> text_;
    rt::ChannelPtr alert_;

    void removeDialog();
    void removeCover();
    void showText(const std::string& tail);
};

}  // namespace host
