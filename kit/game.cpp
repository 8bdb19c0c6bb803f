/*
 * Carries a game from loading to its end and reports what is wrong with its board. Loading builds
 * the parts that need clips, then calls the derived set-up while faults are gathered. The ending
 * is a shared list walked by runSteps, which returns at each delaying step and is entered again
 * from a callback at the next index. Those callbacks go through the scope, so releasing it cuts a
 * pending ending short.
 */
#include "kit/game.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <typeinfo>

#include "kit/round_goal.h"

namespace kit {

namespace fs = std::filesystem;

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

// tearDown is not called from here: the derived part is already destroyed, so the virtual call
// would reach only the empty version in this class.
Game::~Game() {
    handLoop_->stop();
    scope_.releaseAll();
}

void Game::loadGame(const rt::MovieClipPtr& actClip, const rt::MovieClipPtr& starClip,
                    const rt::MovieClipPtr& handClip, double activityNum, const act::SoundList& sounds) {
    act_ = actClip;
    hand_ = handClip;
    activityNum_ = activityNum;
    mainAct_ = findClip(actClip, "mainAct");
    // The constructor made both objects without clips so that star() and handLoop() could be
    // dereferenced from the start. They are replaced here, so a reference taken before loadGame
    // does not survive it.
    star_ = std::make_unique<StarBurst>(scope_, starClip, traits_.starEnd);
    handLoop_ = std::make_unique<HandLoop>(scope_, handClip);

    // The sound list is the host's and is emptied as soon as this returns.
    if (sounds && sounds->size() >= 3) {
        // With fewer than three entries none of them is read, and playWrong and playFinal return
        // null.
        right_.setRightSound((*sounds)[0]);
        wrong_ = sound().load((*sounds)[1]);
        final_ = sound().load((*sounds)[2]);
    }
    // setUp may count on mainAct being there; JoinDotsGame::setUp, for one, dereferences it
    // unchecked.
    if (!mainAct_) {
        contentFault("the activity clip has no mainAct");
        return;
    }
    // What set-up finds wrong is said on one line once it is done.
    gathering_ = true;
    faults_.clear();
    setUp();
    gathering_ = false;
    sayFaults(faults_);
    faults_.clear();
}

// tearDown comes first, while the scope, its handles and the sounds still exist for the game to
// use.
void Game::removeAllStuff() {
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

std::string Game::className() const {
    // The game's class name, as the catalogue names it.
    int status = 0;
    // typeid of *this names the derived class, not Game. The demangled buffer comes from malloc,
    // hence the free, which also accepts the null of a failed call; the mangled name is used then.
    char* full = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && full ? full : typeid(*this).name();
    std::free(full);
    if (auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

std::string Game::boardName() const {
    if (!act_) return {};
    // A clip without a parent makes the cast null and the name empty. A loader file at
    // boards/a1.swf gives "a1".
    auto* loader = dynamic_cast<rt::Loader*>(act_->parent());
    if (!loader || !loader->file()) return {};
    return fs::path(loader->file()->path).stem().string();
}

void Game::contentFault(const std::string& what) const {
    if (gathering_) faults_.push_back(what);
    else sayFaults({what});
}

void Game::sayFaults(const std::vector<std::string>& faults) const {
    if (faults.empty()) return;
    // "X lacks b" joins an earlier "X lacks a": one list of what X is missing.
    std::vector<std::string> merged;
    for (const auto& f : faults) {
        const auto at = f.find(" lacks ");
        bool joined = false;
        if (at != std::string::npos) {
            // The 7 is the length of " lacks ", so the head keeps that word and the rest is just
            // the missing part: "mainAct lacks btn3" and "mainAct lacks btn5" become "mainAct
            // lacks btn3, btn5". A message with a colon is never joined, since an added name could
            // seem to belong to its later part.
            const std::string head = f.substr(0, at + 7);
            for (auto& m : merged)
                if (m.compare(0, head.size(), head) == 0 && m.find(" lacks ", head.size()) == std::string::npos &&
                    m.find(':') == std::string::npos && f.find(':') == std::string::npos) {
                    m += ", " + f.substr(at + 7);
                    joined = true;
                    break;
                }
        }
        if (!joined) merged.push_back(f);
    }
    std::string line;
    for (const auto& m : merged) line += (line.empty() ? "" : "; ") + m;
    const std::string board = boardName();
    if (!board.empty()) {
        // A board played again (the playlist starts over) says nothing new.
        static std::set<std::string> said;
        // The set lasts as long as the process and is keyed by class, board and whole line, so a
        // different fault on the same board is still printed. Without a board name nothing is
        // remembered.
        if (!said.insert(className() + "/" + board + "/" + line).second) return;
    }
    std::fprintf(stderr, "%s%s: %s\n", className().c_str(), board.empty() ? "" : (" (board " + board + ")").c_str(),
                 line.c_str());
}

int Game::takeCount(int most, const std::string& pieces, int least, int step) {
    RoundGoal g = roundGoal(activityNum_, most, least);
    // With most 10 and step 2, a count of 7 becomes 7 + 2 - 1 = 8. A count of 0 passes the test
    // untouched, so an unplayable board stays at 0.
    if (step > 1 && g.rounds % step != 0) {
        char num[64];
        // This format prints 7 as "7" and 2.5 as "2.5", where std::to_string would add trailing
        // zeros.
        std::snprintf(num, sizeof num, "%.15g", activityNum_);
        g.rounds = std::min(most, g.rounds + step - g.rounds % step);
        g.problem = std::string("ActivityNum ") + num + " is not a multiple of " + std::to_string(step) +
                    " from " + std::to_string(least) + " to " + std::to_string(most) + "; playing " +
                    std::to_string(g.rounds);
    }
    // Stored even when it is 0, so countInPlay can tell a board with too little on it from a game
    // that never counted.
    count_ = g.rounds;
    if (g.rounds == 0 && most > 0)
        contentFault("mainAct holds " + std::to_string(most) + " of the " + pieces + ", and the game needs " +
                     std::to_string(least));
    else if (g.rounds == 0)
        contentFault("mainAct holds no " + pieces);
    else if (!g.problem.empty()) contentFault(g.problem);
    return g.rounds;
}

int highestNumbered(const rt::Container& board, const std::string& prefix, const std::string& suffix) {
    int best = 0;
    for (const auto& c : board.children()) {
        const std::string& n = c->name();
        // The length test must come first: it leaves at least one character between prefix and
        // suffix, which keeps digits[0] and the suffix offset valid.
        if (n.size() <= prefix.size() + suffix.size() || n.compare(0, prefix.size(), prefix) != 0 ||
            n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits = n.substr(prefix.size(), n.size() - prefix.size() - suffix.size());
        // Six digits at most keep stoi from overflowing. The leading-zero test drops both btn0 and
        // btn07.
        if (digits.size() > 6 || digits[0] == '0' ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // Gaps go unnoticed here: btn1, btn2 and btn4 on a board of nine children give 4, so
        // callers must check each number themselves.
        best = std::max(best, std::stoi(digits));
    }
    // Numbers 1 .. k need k children: a number beyond the children is no
    // count the board can hold, and it must not make loops long.
    return std::min(best, board.numChildren());
}

void Game::runEnding(Ending steps) {
    if (ending_ || !scope_.alive()) return;
    ending_ = true;
    // The list is shared because waiting steps outlive this call; each pending callback holds a
    // share of it.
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
                // A Wait at index 2 resumes at index 3. Leaving the function here, not just the
                // switch, is what holds the later steps back.
                scope_.setTimeout(s.ms, [this, steps, i] { runSteps(steps, i + 1); });
                return;
            case EndStep::Kind::Await: {
                // The continuation runs once, and only while the scope lives.
                auto once = std::make_shared<bool>(false);
                // Copies of this function share one flag, so calling several of them still
                // advances the list once. If the step calls it before returning, the rest of the
                // ending runs inside that call and the return below ends this walk.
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
                // The clip is held weakly; if it is gone the walk goes straight on, so the ending
                // cannot hang on it.
                if (!clip) break;
                int frame = s.frame > 0 ? s.frame : clip->totalFrames();
                // The hook goes once it has run.
                auto hook = std::make_shared<Handle>(0);
                *hook = scope_.frameScript(clip, frame, [this, steps, i, hook] {
                    // The handle is known only after registration, so the callback reads it from
                    // shared storage. Cancelling before going on keeps a later arrival on the
                    // frame from running the remaining steps again.
                    scope_.cancel(*hook);
                    runSteps(steps, i + 1);
                });
                return;
            }
            case EndStep::Kind::GameOver: ftnGameOver(stage_, s.over); break;
        }
        // A step can run code that ends the game, Call above all; the remaining steps are dropped
        // then.
        if (!scope_.alive()) return;
    }
}

}  // namespace kit
