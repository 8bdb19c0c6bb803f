/*
 * Carries a game from loading to its ending. loadGame stores the clips, rebuilds the star and the
 * hand loop around them, takes the sounds and hands over to setUp. runEnding later walks a shared
 * list of steps; a step that waits returns, and its callback resumes the list at the next index.
 * Those callbacks are registered through the one scope, so releasing it cuts a pending ending
 * short.
 */
#include "kit/game.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace kit {

// The star and the hand loop are first made without clips, so that star() and handLoop() have an
// object to return before loadGame replaces both.
Game::Game(rt::Stage& stage, const std::string& languageCode, GameTraits traits)
    : stage_(stage),
      lang_(languageCode),
      traits_(traits),
      metrics_(displaySettings(stage, traits.metrics)),
      scope_(stage),
      praise_(traits.praise ? std::make_unique<PraiseWord>(stage.runtime(), languageCode, traits.praiseLanguageFolder)
                            : nullptr),
      right_(stage.runtime().sound(), traits.labelWithExtension, traits.labelEffect),
      star_(std::make_unique<StarBurst>(scope_, nullptr, traits.starEnd)),
      handLoop_(std::make_unique<HandLoop>(scope_, nullptr)) {}

Game::~Game() {
    // The derived game is already destroyed at this point, so tearDown is called from
    // removeAllStuff only.
    handLoop_->stop();
    scope_.releaseAll();
}

void Game::loadGame(const rt::MovieClipPtr& actClip, const rt::MovieClipPtr& starClip,
                    const rt::MovieClipPtr& handClip, double activityNum, const act::SoundList& sounds) {
    act_ = actClip;
    hand_ = handClip;
    activityNum_ = activityNum;
    mainAct_ = findClip(actClip, "mainAct");
    star_ = std::make_unique<StarBurst>(scope_, starClip, traits_.starEnd);
    handLoop_ = std::make_unique<HandLoop>(scope_, handClip);

    // The sound list is the host's and is emptied as soon as this returns.
    if (sounds && sounds->size() >= 3) {
        // Entries 0, 1 and 2 are the right, wrong and final sound. A shorter list is passed over
        // whole, and playWrong and playFinal then return null if nothing was loaded before.
        right_.setRightSound((*sounds)[0]);
        wrong_ = sound().load((*sounds)[1]);
        final_ = sound().load((*sounds)[2]);
    }
    if (!mainAct_) {
        contentFault("the activity clip has no mainAct");
        return;
    }
    setUp();
}

void Game::removeAllStuff() {
    // Runs first, while the game can still use its scope and sounds.
    tearDown();
    handLoop_->stop();
    scope_.releaseAll();
    right_.drop();
    wrong_.reset();
    final_.reset();
    if (praise_) praise_->drop();
}

rt::ChannelPtr Game::playWrong() { return wrong_ ? wrong_->play() : nullptr; }
rt::ChannelPtr Game::playFinal() { return final_ ? final_->play() : nullptr; }

void Game::contentFault(const std::string& what) const {
    // The game's class name, as the catalogue names it.
    int status = 0;
    // typeid on *this names the derived game. The demangled text is allocated with malloc, hence
    // the free below, which also accepts the null of a failed call.
    char* full = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && full ? full : typeid(*this).name();
    std::free(full);
    // Keeps what follows the last "::", so "kit::Game" is printed as "Game".
    if (auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    std::fprintf(stderr, "%s: %s\n", name.c_str(), what.c_str());
}

void Game::runEnding(Ending steps) {
    if (ending_ || !scope_.alive()) return;
    // Set before the first step runs, so a step that calls runEnding again is turned away.
    ending_ = true;
    // Shared, because waiting callbacks still need the list after this call has returned.
    runSteps(std::make_shared<Ending>(std::move(steps)), 0);
}

void Game::runSteps(std::shared_ptr<Ending> steps, size_t from) {
    for (size_t i = from; i < steps->size(); ++i) {
        EndStep& s = (*steps)[i];
        switch (s.kind) {
            case EndStep::Kind::HideButtons: hideEndButtons(stage_); break;
            case EndStep::Kind::HideHome: hideHomeButton(stage_); break;
            case EndStep::Kind::Final: playFinal(); break;
            case EndStep::Kind::Praise:
                if (praise_) praise_->play();
                break;
            case EndStep::Kind::Right: right_.playRight(); break;
            case EndStep::Kind::Sound:
                if (auto snd = sound().load(s.path)) snd->play();
                break;
            case EndStep::Kind::StopSounds: sound().stopAll(); break;
            case EndStep::Kind::Call:
                if (s.fn) s.fn();
                break;
            case EndStep::Kind::Wait:
                // Resumes after the wait: a wait at index 2 goes on with index 3, and the return
                // below leaves the loop until then.
                scope_.setTimeout(s.ms, [this, steps, i] { runSteps(steps, i + 1); });
                return;
            case EndStep::Kind::Await: {
                // The continuation runs once, and only while the scope lives.
                auto once = std::make_shared<bool>(false);
                auto next = scope_.guard([this, steps, i, once] {
                    if (*once) return;
                    *once = true;
                    runSteps(steps, i + 1);
                });
                if (s.await) s.await(next);
                else next();
                return;
            }
            case EndStep::Kind::UntilFrame: {
                auto clip = s.clip.lock();
                if (!clip) break;
                // Frame 0 picks the last frame, so a clip of 24 frames is awaited on frame 24.
                int frame = s.frame > 0 ? s.frame : clip->totalFrames();
                // The hook goes once it has run.
                auto hook = std::make_shared<Handle>(0);
                *hook = scope_.frameScript(clip, frame, [this, steps, i, hook] {
                    // The handle is read through a shared pointer because the lambda is made
                    // before frameScript returns it. Cancelling before going on keeps a later
                    // visit to the frame from running the remaining steps again.
                    scope_.cancel(*hook);
                    runSteps(steps, i + 1);
                });
                return;
            }
            case EndStep::Kind::GameOver: ftnGameOver(stage_, s.over); break;
        }
        // A step may have ended the scope, for instance a call that runs removeAllStuff; the
        // remaining steps are then dropped.
        if (!scope_.alive()) return;
    }
}

}  // namespace kit
