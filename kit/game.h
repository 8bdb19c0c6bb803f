#pragma once
// The game skeleton every game class derives from. It implements the
// activity contract and owns, in an order a game cannot get wrong, what
// every game carries: the screen metrics, the scope that ends everything the
// game started, the three sounds of the sound list, the praise word, the
// star burst, the looping hand and the ending.
//
// A game states only what sets it apart: its traits (passed to the
// constructor), its set-up (setUp, called by loadGame once the board is
// found) and, when it keeps more than the scope ends, its tearDown. It ends
// by handing runEnding a list of timed steps.
//
// Members a game adds that register through the scope (a DragCycle, a
// PendingStep, ...) may hold the scope by reference: the skeleton's members
// are made before the game's and go after them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/activity.h"
#include "kit/end.h"
#include "kit/hand.h"
#include "kit/metrics.h"
#include "kit/names.h"
#include "kit/scope.h"
#include "kit/sounds.h"
#include "kit/star.h"

namespace kit {

// What the skeleton sets up for a game.
struct GameTraits {
    // How W and H are taken (they differ on Android only).
    MetricsForm metrics = MetricsForm::Resolution;
    // A praise word is drawn and loaded when the game is made (no P form does).
    bool praise = true;
    // The praise word's path has the language folder.
    bool praiseLanguageFolder = true;
    // How the end of the star animation is caught.
    StarEnd starEnd = StarEnd::Watcher;
    // Label sounds: the label names the file with or without ".mp3", and what it does.
    bool labelWithExtension = true;
    LabelEffect labelEffect = LabelEffect::Replacing;
};

// The traits of the two forms of a game: the plain form speaks the praise
// word at its end, the P form never does. Each game names its metrics form
// and how it catches the end of the star's animation.
inline GameTraits plainForm(MetricsForm metrics, StarEnd star = StarEnd::Watcher) {
    GameTraits t;
    t.metrics = metrics;
    t.starEnd = star;
    return t;
}
inline GameTraits pForm(MetricsForm metrics, StarEnd star = StarEnd::Watcher) {
    GameTraits t = plainForm(metrics, star);
    t.praise = false;
    return t;
}

// One step of an ending. Steps run in order; a wait delays every step after it.
struct EndStep {
    enum class Kind {
        HideButtons, HideHome, Final, Praise, Right, Sound, StopSounds, Call, Wait, Await, UntilFrame, GameOver
    };
    Kind kind = Kind::Call;
    double ms = 0;                 // Wait
    std::weak_ptr<rt::MovieClip> clip;  // UntilFrame: the clip whose playhead is awaited ...
    int frame = 0;                 // ... on this frame (0: its last frame)
    std::string path;              // Sound: a path under the install directory
    std::function<void()> fn;      // Call
    // Await: starts something that ends later (a fade, a clip reaching a
    // frame) and calls the given function when it ends; the steps after it
    // run then, if the game is still alive.
    std::function<void(std::function<void()>)> await;
    GameOver over = GameOver::StopSounds;  // GameOver
};
using Ending = std::vector<EndStep>;

// The usual steps, so a game writes its ending as a list.
namespace step {
inline EndStep of(EndStep::Kind kind) {
    EndStep s;
    s.kind = kind;
    return s;
}
// Hides "actHome" and "ActSkip" (or only "actHome").
inline EndStep hideButtons() { return of(EndStep::Kind::HideButtons); }
inline EndStep hideHome() { return of(EndStep::Kind::HideHome); }
// Plays the final sound (sound-list entry 2), the praise word or the right sound.
inline EndStep finalSound() { return of(EndStep::Kind::Final); }
inline EndStep praise() { return of(EndStep::Kind::Praise); }
inline EndStep rightSound() { return of(EndStep::Kind::Right); }
// Plays a sound of the install directory on a new channel.
inline EndStep sound(std::string path) {
    EndStep s = of(EndStep::Kind::Sound);
    s.path = std::move(path);
    return s;
}
inline EndStep stopSounds() { return of(EndStep::Kind::StopSounds); }
// Anything else the ending does at that point (shows the finished picture, ...).
inline EndStep call(std::function<void()> fn) {
    EndStep s = of(EndStep::Kind::Call);
    s.fn = std::move(fn);
    return s;
}
inline EndStep wait(double ms) {
    EndStep s = of(EndStep::Kind::Wait);
    s.ms = ms;
    return s;
}
// Waits for something the step starts: await([](auto next) { ...; later: next(); }).
inline EndStep await(std::function<void(std::function<void()>)> start) {
    EndStep s = of(EndStep::Kind::Await);
    s.await = std::move(start);
    return s;
}
// Delays every step after it until the clip's playhead arrives on the frame
// (0: its last frame), by playing or by a goto. Without the clip the steps
// after it run at once.
inline EndStep untilFrame(const rt::MovieClipPtr& clip, int frame = 0) {
    EndStep s = of(EndStep::Kind::UntilFrame);
    s.clip = clip;
    s.frame = frame;
    return s;
}
// The last step: stops all sounds (or not) and dispatches "backFromAct".
inline EndStep gameOver(GameOver over = GameOver::StopSounds) {
    EndStep s = of(EndStep::Kind::GameOver);
    s.over = over;
    return s;
}
}  // namespace step

class Game : public act::Activity {
public:
    Game(rt::Stage& stage, const std::string& languageCode, GameTraits traits = {});
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Keeps the clips, reads the three sounds (the list is emptied when this
    // returns), finds `mainAct`, makes the star burst, then calls setUp.
    // Without `mainAct` the game says so on standard error and does nothing
    // (skip and home still work).
    void loadGame(const rt::MovieClipPtr& actClip, const rt::MovieClipPtr& starClip, const rt::MovieClipPtr& handClip,
                  double activityNum, const act::SoundList& sounds) final;
    // Calls tearDown, then ends everything the scope holds (timeouts, timers,
    // tweens, hooks, watchers, listeners, the hand loop) and drops the sounds.
    void removeAllStuff() final;

    // The count the game plays: ActivityNum as read against its board by
    // takeCount; empty for a game that ignores ActivityNum or before set-up.
    std::optional<int> countInPlay() const { return count_; }
    // The board's name: the activity clip file's base name (the catalogue's
    // SwfName); empty when the clip did not come from a loader.
    std::string boardName() const;

protected:
    // The game's own set-up; `mainAct` is there.
    virtual void setUp() = 0;
    // What the game must undo itself before the scope is released (most games have nothing).
    virtual void tearDown() {}

    // Runs the steps in order through the scope; a second call does nothing,
    // so a game can never end twice.
    void runEnding(Ending steps);
    bool ending() const { return ending_; }

    // ---- what the skeleton holds
    rt::Stage& stage() const { return stage_; }
    rt::Runtime& runtime() const { return stage_.runtime(); }
    rt::SoundSystem& sound() const { return stage_.runtime().sound(); }
    const std::string& languageCode() const { return lang_; }
    const ScreenMetrics& metrics() const { return metrics_; }
    GameScope& scope() { return scope_; }
    const rt::MovieClipPtr& actClip() const { return act_; }
    const rt::MovieClipPtr& mainAct() const { return mainAct_; }
    const rt::MovieClipPtr& handClip() const { return hand_; }
    // ActivityNum as the game plays it: 0 until takeCount has read it.
    double activityNum() const { return count_ ? double(*count_) : 0.0; }
    // Reads ActivityNum as a count of what the board holds, the one place
    // every game that counts reads it: a whole number from `least` to
    // `most` is played as it is; any other value (below `least`, not whole,
    // not a number, above `most`) is kept within least .. most, rounded up,
    // and said on the board's fault line. `pieces` names what the board
    // holds `most` of, for the line of a board that holds none (most < least:
    // the count is then 0). Every loop and allocation of a game goes by the
    // count returned (also read later by activityNum()), never by the raw
    // value, so a hostile catalogue number costs nothing.
    // With `step` the count is also rounded up to a multiple of it (cards
    // that come in pairs); `most` and `least` are multiples of it.
    int takeCount(int most, const std::string& pieces, int least = 1, int step = 1);
    // The right sound (sound-list entry 0), which label sounds may replace.
    LabelSound& right() { return right_; }
    const rt::SoundPtr& wrongSound() const { return wrong_; }
    const rt::SoundPtr& finalSound() const { return final_; }
    rt::ChannelPtr playWrong();
    rt::ChannelPtr playFinal();
    // Null for a game without praise word.
    PraiseWord* praise() { return praise_.get(); }
    StarBurst& star() { return *star_; }
    // The hand loop on the hand clip's `hand_exp`; idle until started.
    HandLoop& handLoop() { return *handLoop_; }
    // Says what is wrong with the content on standard error, naming the
    // board. What is said during loadGame is gathered and said on one line
    // when it returns ("X lacks a" and "X lacks b" become "X lacks a, b");
    // later faults each have their own line.
    void contentFault(const std::string& what) const;

private:
    rt::Stage& stage_;
    std::string lang_;
    GameTraits traits_;
    ScreenMetrics metrics_;
    GameScope scope_;
    std::unique_ptr<PraiseWord> praise_;
    LabelSound right_;
    rt::SoundPtr wrong_, final_;
    rt::MovieClipPtr act_, mainAct_, hand_;
    double activityNum_ = 0;
    std::optional<int> count_;
    bool gathering_ = false;
    mutable std::vector<std::string> faults_;
    std::unique_ptr<StarBurst> star_;
    std::unique_ptr<HandLoop> handLoop_;
    bool ending_ = false;

    void runSteps(std::shared_ptr<Ending> steps, size_t from);
    std::string className() const;
    void sayFaults(const std::vector<std::string>& faults) const;
};

// The highest k for which the board has a child named exactly prefix + k +
// suffix (k written without leading zeros, from 1), at most the number of
// children; 0 when it has none. It looks at the children once, so it costs
// the same whatever the count.
int highestNumbered(const rt::Container& board, const std::string& prefix, const std::string& suffix = "");

}  // namespace kit
