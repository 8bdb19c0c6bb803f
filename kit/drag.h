#pragma once
// The drag cycle: a press picks a piece up and drags it; the release, heard
// anywhere on the stage, ends the drag and the game tests where the piece
// was dropped. Plus ordered mode, where numbered pieces must be placed in
// the order of their numbers.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/scope.h"
#include "platform/display/display.h"
#include "platform/sound/sound.h"

namespace kit {

inline constexpr const char* kPickUpSound = "CommonSounds/pick up.mp3";

// Drop tests, in stage coordinates.
enum class DropTest {
    Bounds,             // the piece's bounding box overlaps the target's
    RegistrationPoint,  // the target's registration point lies inside the piece's bounding box
};
bool boundsOverlap(const rt::DisplayObject& piece, const rt::DisplayObject& target);
bool registrationPointInside(const rt::DisplayObject& piece, const rt::DisplayObject& target);

struct DragOptions {
    bool wholeUnits = false;   // the press point kept as integers (truncated toward zero)
    bool keepDepth = false;    // the piece's child index noted at the press, restored by sendBack
    bool heldFrame = false;    // the piece on frame 2 while held; sendBack puts it on frame 1
    bool pickUpSound = false;  // "CommonSounds/pick up.mp3", loaded at once, played at every press
    DropTest test = DropTest::Bounds;
    // When set, the pointer leaving this clip (the activity clip) also releases.
    rt::DisplayPtr releaseOnLeave = nullptr;
};

class DragCycle {
public:
    DragCycle(GameScope& scope, DragOptions o);
    const DragOptions& options() const { return opt_; }

    // ---- the press, step by step, for games that order the steps themselves
    // The piece becomes the dragged piece; its press point (and child index) are noted.
    void notePress(const rt::MovieClipPtr& piece);
    void holdFrame();   // frame 2, stopped
    void raise();       // the topmost child of its parent
    void startDrag();   // follows the finger keeping the offset it had; no bounds
    void playPickUp();
    // Listens on the stage for the release ("mouseUp" reaches the stage from
    // wherever it happens); replaces an earlier release listener.
    void listenRelease(std::function<void()> onRelease);

    // The press in the usual order: note, held frame, raise, drag, pick-up
    // sound (each as the options say), listen for the release.
    void press(const rt::MovieClipPtr& piece, std::function<void()> onRelease);

    // ---- the release
    // Stops dragging and stops listening for the release.
    void endDrag();
    // The drop test of the dragged piece against a target.
    bool dropped(const rt::DisplayObject& target) const;
    // Back to the press point; with held frame to frame 1; with depth kept to the noted index.
    void sendBack();
    void backToPressPoint();
    void restoreDepth();
    // Forgets the piece (after its release is settled).
    void clear() { piece_.reset(); }

    rt::MovieClipPtr piece() const { return piece_.lock(); }
    rt::Point pressPoint() const { return press_; }
    int pressIndex() const { return index_; }
    bool listening() const { return releaseHandle_ != 0; }

private:
    GameScope& scope_;
    DragOptions opt_;
    std::weak_ptr<rt::MovieClip> piece_;
    rt::Point press_;
    int index_ = -1;
    Handle releaseHandle_ = 0, leaveHandle_ = 0;
    rt::SoundPtr pickUp_;
};

// Ordered mode, switched on by the flag clip `logo` in the board: the count
// starts at 1 and goes up at every right drop; only the piece whose name less
// its first character equals the count, as a number, is accepted.
class OrderedMode {
public:
    static constexpr const char* kFlag = "logo";
    static bool flagged(const rt::Container& board) { return board.getChildByName(kFlag) != nullptr; }
    static bool isFlag(const rt::DisplayObject& o) { return o.name() == kFlag; }
    // The number in a piece's name less its first character; nullopt when it is none.
    static std::optional<double> numberOf(const std::string& pieceName);

    int count() const { return count_; }
    void advance() { ++count_; }
    bool accepts(const std::string& pieceName) const;

private:
    int count_ = 1;
};

}  // namespace kit
