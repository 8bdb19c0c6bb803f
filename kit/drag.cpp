/*
 * Runs one drag from press to release: press() records where the piece stood, brings it to the
 * front, starts the drag and listens for the release. The release callback can then call
 * endDrag(), test the target with dropped() and put the piece back, all working on the piece noted
 * at the press. OrderedMode is separate and accepts a piece by the number in its name.
 */
#include "kit/drag.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/loop/runtime.h"

namespace kit {

bool boundsOverlap(const rt::DisplayObject& piece, const rt::DisplayObject& target) {
    return piece.getBounds(nullptr).intersects(target.getBounds(nullptr));
}

// Tests the target's registration point against the piece's box, not the other way round. The
// target's x and y are in its parent's space, so the parent converts them first.
bool registrationPointInside(const rt::DisplayObject& piece, const rt::DisplayObject& target) {
    rt::Point p = target.parent() ? target.parent()->localToGlobal({target.x(), target.y()})
                                  : rt::Point{target.x(), target.y()};
    return piece.getBounds(nullptr).contains(p.x, p.y);
}

DragCycle::DragCycle(GameScope& scope, DragOptions o) : scope_(scope), opt_(std::move(o)) {
    if (opt_.pickUpSound) pickUp_ = scope_.runtime().sound().load(kPickUpSound);
}

void DragCycle::notePress(const rt::MovieClipPtr& piece) {
    piece_ = piece;
    if (!piece) return;
    double x = piece->x(), y = piece->y();
    // Truncation goes toward zero: 12.7 is stored as 12 and -3.6 as -3, so a piece sent back may
    // land slightly off its start.
    if (opt_.wholeUnits) {
        x = std::trunc(x);
        y = std::trunc(y);
    }
    press_ = {x, y};
    index_ = piece->parent() ? piece->parent()->getChildIndex(piece.get()) : -1;
}

void DragCycle::holdFrame() {
    if (auto p = piece()) p->gotoAndStop(2);
}

void DragCycle::raise() {
    auto p = piece();
    if (p && p->parent()) p->parent()->setChildIndex(p.get(), p->parent()->numChildren() - 1);
}

void DragCycle::startDrag() {
    if (auto p = piece()) p->startDrag(false);
}

void DragCycle::playPickUp() {
    if (pickUp_) pickUp_->play();
}

// Earlier listeners are cancelled first, or a second press would leave two callbacks answering one
// release.
void DragCycle::listenRelease(std::function<void()> onRelease) {
    if (releaseHandle_) scope_.cancel(releaseHandle_);
    if (leaveHandle_) scope_.cancel(leaveHandle_);
    releaseHandle_ = leaveHandle_ = 0;
    auto shared = std::make_shared<std::function<void()>>(std::move(onRelease));
    releaseHandle_ = scope_.listenStage(rt::ev::MOUSE_UP, [shared](rt::Event&) { (*shared)(); });
    if (opt_.releaseOnLeave) {
        std::weak_ptr<rt::DisplayObject> clip = opt_.releaseOnLeave;
        leaveHandle_ = scope_.listen(opt_.releaseOnLeave, rt::ev::ROLL_OUT, [shared, clip](rt::Event& e) {
            // Only a roll-out of the clip itself counts as a release, not one whose target is a
            // child.
            if (e.targetObject() == clip.lock().get()) (*shared)();
        });
    }
}

void DragCycle::press(const rt::MovieClipPtr& piece, std::function<void()> onRelease) {
    // Must come before raise(), which changes the child index that restoreDepth() needs.
    notePress(piece);
    if (opt_.heldFrame) holdFrame();
    raise();
    startDrag();
    if (opt_.pickUpSound) playPickUp();
    listenRelease(std::move(onRelease));
}

void DragCycle::endDrag() {
    if (auto p = piece()) p->stopDrag();
    if (releaseHandle_) scope_.cancel(releaseHandle_);
    if (leaveHandle_) scope_.cancel(leaveHandle_);
    releaseHandle_ = leaveHandle_ = 0;
}

bool DragCycle::dropped(const rt::DisplayObject& target) const {
    auto p = piece();
    if (!p) return false;
    return opt_.test == DropTest::Bounds ? boundsOverlap(*p, target) : registrationPointInside(*p, target);
}

void DragCycle::backToPressPoint() {
    if (auto p = piece()) p->setPosition(press_.x, press_.y);
}

void DragCycle::restoreDepth() {
    auto p = piece();
    // The index is -1 when the piece had no parent at the press; its depth is then left alone.
    if (p && p->parent() && index_ >= 0) p->parent()->setChildIndex(p.get(), index_);
}

void DragCycle::sendBack() {
    backToPressPoint();
    if (opt_.heldFrame)
        if (auto p = piece()) p->gotoAndStop(1);
    if (opt_.keepDepth) restoreDepth();
}

// ---------------------------------------------------------------- ordered mode

std::optional<double> OrderedMode::numberOf(const std::string& name) {
    if (name.size() < 2) return std::nullopt;
    // The first character is dropped whatever it is: "a12" gives 12, "b 3" gives 3.
    std::string s = name.substr(1);
    // Whole text as a decimal number, surrounding spaces allowed.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    if (b == e) return std::nullopt;
    std::string t = s.substr(b, e - b);
    // Keeps out forms strtod would take, such as "inf", "nan" or "0x1F".
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // Rejects partly read text such as "1-2" and overflow such as "1e999".
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool OrderedMode::accepts(const std::string& pieceName) const {
    auto n = numberOf(pieceName);
    return n && *n == double(count_);
}

}  // namespace kit
