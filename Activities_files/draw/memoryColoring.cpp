/*
 * Alternates between showing and hiding a picture on top of the colouring game. startPhase sets a
 * timeout that leads to removeImage, which uncovers the reset button; a tap on it runs fn_reset,
 * which starts the next phase. The button is hidden while a phase runs, so a tap cannot set a
 * second timeout beside the first.
 */
#include "Activities_files/draw/memoryColoring.h"

namespace Activities_files {

namespace {
constexpr const char* kTimerSound = "CommonSounds/timer sound.mp3";
constexpr double kPhaseMs = 2000;
}  // namespace

memoryColoring::memoryColoring(rt::Stage& stage, const std::string& languageCode)
    : SwatchColouringGame(stage, languageCode, Form::P) {}

void memoryColoring::setUpFirst() {
    auto& board = *mainAct();
    // A missing clip is reported but does not stop the set-up, because later uses look it up again
    // and skip null.
    for (const char* need : {"real", "clock", "resetbtn"})
        if (!board.getChildByName(need)) contentFault(std::string("mainAct lacks ") + need);
    timer_ = kit::ReplaySound(sound(), kTimerSound);
    if (auto reset = board.getChildByName("resetbtn")) {
        reset->setVisible(false);
        scope().listen(reset, rt::ev::CLICK, [this](rt::Event&) { fn_reset(); });
    }
    startPhase();
    if (handClip()) handClip()->setVisible(false);
}

// The clock runs and the timer ticks; the phase ends 2 seconds later.
void memoryColoring::startPhase() {
    if (auto clock = kit::clipNamed(*mainAct(), "clock")) {
        clock->setVisible(true);
        // The inner clip is sent to frame 1 so that a repeated phase shows the clock from its
        // beginning.
        if (auto inner = kit::clipNamed(*clock, "inner")) inner->gotoAndPlay(1);
    }
    timer_.restart();
    phase_ = scope().setTimeout(kPhaseMs, [this] { removeImage(); });
}

void memoryColoring::removeImage() {
    timer_.stop();
    auto& board = *mainAct();
    if (auto clock = kit::clipNamed(board, "clock")) {
        clock->setVisible(false);
        if (auto inner = kit::clipNamed(*clock, "inner")) inner->gotoAndStop(1);
    }
    if (auto real = board.getChildByName("real")) real->setVisible(false);
    if (auto reset = board.getChildByName("resetbtn")) reset->setVisible(true);
}

void memoryColoring::fn_reset() {
    auto& board = *mainAct();
    if (auto reset = board.getChildByName("resetbtn")) reset->setVisible(false);
    if (auto real = board.getChildByName("real")) real->setVisible(true);
    startPhase();
}

void memoryColoring::tearDown() {
    // The timeout is cancelled before the timer sound is dropped, so removeImage cannot run on an
    // activity being taken down.
    scope().cancel(phase_);
    timer_.drop();
    SwatchColouringGame::tearDown();
}

ACT_REGISTER_ACTIVITY(memoryColoring);

}  // namespace Activities_files
