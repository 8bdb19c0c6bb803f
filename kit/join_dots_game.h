#pragma once
// Joining numbered dots: the child joins `btn1`..`btnN` in number order,
// either by pressing the current dot and dragging the finger over the next
// one (a live line, the rubber band, follows the finger) or by tapping the
// next dot. Each dot reached speaks its number word. When dot N is reached
// the finished picture fades in and plays with the final sound, the praise
// word follows 1200 ms later, and 3000 ms after the fade the game ends.
//
// A game on this class says how a join is shown (a line it draws, or a
// segment clip that plays), how it takes a tap on the next dot, and what it
// does when the last dot is reached.
#include <map>
#include <memory>
#include <string>

#include "kit/free_drag.h"
#include "kit/game.h"
#include "kit/line.h"

namespace kit {

// Lines and the rubber band: 5 board units wide.
inline constexpr double kDotLineWidth = 5;

struct JoinDotsTraits {
    uint32_t bandColour = 0xFFFFFF;
    // The finished picture: a clip of the board.
    std::string picture = "real";
    // The hand hint is hidden at every pointer move too, not only at a press or tap.
    bool hideHandAtMoves = false;
};

class JoinDotsGame : public Game {
public:
    JoinDotsGame(rt::Stage& stage, const std::string& languageCode, JoinDotsTraits traits);

protected:
    // ---- hooks
    // The game's own lines or segments, set up after the rubber band and before the dots are raised.
    virtual void setUpLines() {}
    // The join of dot c to dot c + 1 appears.
    virtual void showJoin(int c) = 0;
    // A tap on the next dot, dot `next`.
    virtual void tapNext(int next, rt::Event& e) = 0;
    // Dot N has just been joined (the finger is no longer followed).
    virtual void lastJoined() = 0;

    // ---- the shared steps
    int dots() const { return n_; }
    int current() const { return curr_; }
    void setCurrent(int k) { curr_ = k; }
    rt::MovieClipPtr dot(int k) const;
    // A dot's registration point in the board's coordinates: the end of its lines.
    rt::Point dotPoint(int k) const;
    bool over() const { return over_; }
    // Sets the game-over flag; every dot stops listening.
    void setOver();
    LineDrawer& band() { return band_; }
    LineStyle lineStyle() const { return {kDotLineWidth, traits_.bandColour, 1}; }

    // Pointer moves: the rubber band drawn again from the current dot, and a
    // join when the thing under the pointer is the next dot.
    void pointerMove(rt::Event& e);
    // The join by drag from dot c to dot c + 1.
    void join(int c);
    // The number word of dot k: "One" for 1, "Two".."Ten" for 2..10, and from
    // 11 on the word the player holds; played at once.
    void speakNumber(int k);
    // Plays what the number-word player holds, if no sound has been spoken yet.
    void firstSound();
    void markFirstSound() { firstSound_ = true; }

    void listenPress(int k);
    void stopPress(int k);
    void listenTap(int k);
    void stopTap(int k);
    void stopAllTaps();
    void stopFollowing();
    void restAll();     // every dot on frame 1, stopped
    void raiseDots();   // the dots above every line, dot N top-most

    // The finished picture plays while it fades in over 5 frames, with the
    // final sound; the praise word 1200 ms later; when the fade ends the
    // home and skip buttons go and 3000 ms later the game ends.
    void showPicture();

    void tearDown() override;

private:
    JoinDotsTraits traits_;
    int n_ = 0, curr_ = 1;
    bool over_ = false, firstSound_ = false;
    rt::SoundPtr player_;
    LineDrawer band_;
    FingerListeners finger_;
    std::map<int, Handle> presses_, taps_;

    void setUp() override;
    void press(int k);
};

}  // namespace kit
