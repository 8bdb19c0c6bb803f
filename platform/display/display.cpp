/*
 * Implements a tree of display objects: transforms, bounds, hit tests, event delivery and moves
 * between parents. Containers hold their children through shared pointers, while parent_ is a
 * plain back pointer that adopt(), release() and the container's destructor keep up to date.
 * Changes advance one global epoch, so comparing two readings of it tells whether something
 * changed in between. Bounds, hit tests and mouse positions all rest on localMatrix(), combined
 * along the parent chain. Adding and removing also notify the moved subtree when a stage is
 * involved.
 */
#include "platform/display/display.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/runtime.h"

namespace rt {

namespace {
uint64_t g_epoch = 1;

// The result lies in (-180, 180]: 270 gives -90, while -180 and 540 both give 180. NaN and
// infinity become 0.
double normaliseDegrees(double deg) {
    if (!std::isfinite(deg)) return 0;
    double r = std::fmod(deg, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}
}  // namespace

uint64_t displayEpoch() { return g_epoch; }
void bumpDisplayEpoch() { ++g_epoch; }

// ---------------------------------------------------------------- DisplayObject

DisplayObject::~DisplayObject() = default;

// Null for a detached subtree, since the topmost ancestor counts only if it is itself a Stage.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->kind_ == Kind::Stage ? static_cast<Stage*>(const_cast<DisplayObject*>(o)) : nullptr;
}

// The stage decides first, then the nearest home_ on the way up, and last the current runtime, so
// an object off the stage can still find one. Callers test the result for null.
Runtime* DisplayObject::runtime() const {
    if (Stage* s = stage()) return &s->runtime();
    const DisplayObject* o = this;
    while (o) {
        if (o->home_) return o->home_;
        o = o->parent_;
    }
    return currentRuntime();
}

// On a stage this is the stage's direct child above the object; off the stage it is the topmost
// ancestor, which may be the object itself.
DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_ && o->parent_->kind_ != Kind::Stage) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

void DisplayObject::bumpContent() {
    ++contentVersion_;
    bumpDisplayEpoch();
}

// In this and the following setters takeOver() runs even if the value stays the same, but the
// epoch moves only on a real change.
void DisplayObject::setX(double v) { takeOver(); if (x_ != v) { x_ = v; bumpDisplayEpoch(); } }
void DisplayObject::setY(double v) { takeOver(); if (y_ != v) { y_ = v; bumpDisplayEpoch(); } }
void DisplayObject::setPosition(double x, double y) { setX(x); setY(y); }
void DisplayObject::setScaleX(double v) { takeOver(); if (scaleX_ != v) { scaleX_ = v; bumpDisplayEpoch(); } }
void DisplayObject::setScaleY(double v) { takeOver(); if (scaleY_ != v) { scaleY_ = v; bumpDisplayEpoch(); } }
void DisplayObject::setRotation(double deg) {
    takeOver();
    // Normalised before the comparison, so setting 370 on an object at 10 leaves the epoch alone.
    double r = normaliseDegrees(deg);
    if (rotation_ != r) { rotation_ = r; bumpDisplayEpoch(); }
}
void DisplayObject::setAlpha(double a) { takeOver(); if (alpha_ != a) { alpha_ = a; bumpDisplayEpoch(); } }
void DisplayObject::setVisible(bool v) { takeOver(); if (visible_ != v) { visible_ = v; bumpDisplayEpoch(); } }
void DisplayObject::setColorTransform(const ColorTransform& c) {
    takeOver();
    if (color_ != c) { color_ = c; bumpDisplayEpoch(); }
}

void DisplayObject::setMask(const std::shared_ptr<DisplayObject>& m) {
    // mask_ is weak, so the old mask may already be gone; it then locks to null and there is no
    // count to lower. maskUsers_ must go down on the old mask and up on the new one together, or
    // it no longer matches the objects pointing at it.
    auto old = mask_.lock();
    if (old == m) return;
    if (old) old->maskUsers_--;
    mask_ = m;
    if (m) m->maskUsers_++;
    bumpDisplayEpoch();
}

// Writes the fields directly because the setters would call takeOver(). The epoch moves once per
// call, whether or not a value differs.
void DisplayObject::setTimelineState(const KeyState& s) {
    x_ = s.x; y_ = s.y; scaleX_ = s.scaleX; scaleY_ = s.scaleY; rotation_ = normaliseDegrees(s.rotation);
    alpha_ = s.alpha; visible_ = s.visible; color_ = s.color;
    timelineControlled_ = true;
    bumpDisplayEpoch();
}

Matrix DisplayObject::localMatrix() const {
    double rad = rotation_ * M_PI / 180.0;
    double c = std::cos(rad), s = std::sin(rad);
    // Floating point gives about 6e-17 for the cosine of 90 degrees, so quarter turns get exact
    // values and upright content stays exactly axis-aligned. Both writers of rotation_ normalise
    // it, so 270 arrives as -90 and -180 as 180.
    if (rotation_ == 0) { c = 1; s = 0; }
    else if (rotation_ == 90) { c = 0; s = 1; }
    else if (rotation_ == -90) { c = 0; s = -1; }
    else if (rotation_ == 180) { c = -1; s = 0; }
    // Scale applies first, then rotation, then the offset: with scaleX 2 and rotation 90 the
    // vector (1, 0) becomes (0, 2).
    return {c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x_, y_};
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Each parent goes on the left, because a point passes through the innermost matrix first.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

// Goes up to the top of this tree and from there down into target's space; a null target stops at
// the top. A target scaled to zero has no inverse, and the all-zero matrix then maps every point
// to the origin.
Matrix DisplayObject::matrixTo(const DisplayObject* target) const {
    Matrix m = concatenatedMatrix();
    if (!target) return m;
    Matrix t = target->concatenatedMatrix();
    if (!t.invertible()) return Matrix{0, 0, 0, 0, 0, 0};
    return t.inverted() * m;
}

namespace {
// Each rectangle is mapped with its full matrix before joining, which under rotation fits tighter
// than mapping an already joined box. Invisible children count too.
void boundsInto(const DisplayObject& o, const Matrix& toTarget, BoundsBuilder& bb) {
    if (o.isContainer()) {
        auto& c = static_cast<const Container&>(o);
        if (auto* g = c.graphicsIfAny(); g && !g->empty()) bb.add(toTarget.mapRect(g->bounds()));
        for (auto& ch : c.children()) boundsInto(*ch, toTarget * ch->localMatrix(), bb);
    } else {
        Rect r = o.contentBounds();
        // Content without any extent is left out, so an empty object does not stretch the box to
        // its origin.
        if (r.width > 0 || r.height > 0) bb.add(toTarget.mapRect(r));
    }
}
}  // namespace

Rect DisplayObject::getBounds(const DisplayObject* target) const {
    BoundsBuilder bb;
    Matrix m;
    // For its own or its parent's space no inversion is needed, so this also works where a scale
    // is zero.
    if (target == this) m = Matrix{};
    else if (target == parent_ && parent_) m = localMatrix();
    else m = matrixTo(target);
    boundsInto(*this, m, bb);
    // With nothing to measure, the result is the object's origin in the target's space, with zero
    // size.
    if (!bb.any()) {
        Point p = m.apply({0, 0});
        return {p.x, p.y, 0, 0};
    }
    return bb.rect();
}

// Measured in the parent's space, so the object's own scale and rotation count: unrotated content
// 100 wide at scaleX 2 gives 200.
double DisplayObject::width() const {
    BoundsBuilder bb;
    boundsInto(*this, localMatrix(), bb);
    return bb.rect().width;
}
double DisplayObject::height() const {
    BoundsBuilder bb;
    boundsInto(*this, localMatrix(), bb);
    return bb.rect().height;
}

void DisplayObject::setWidth(double w) {
    double cur = width();
    if (cur > 0) {
        // The scale changes in proportion: 100 wide at scaleX 1, set to 50, gives scaleX 0.5.
        setScaleX(scaleX_ * w / cur);
    } else {
        // At zero scale there is no width to relate to, so the unscaled content gives the new
        // scale: content 40 wide set to 80 gets scaleX 2. Empty content leaves the scale as it
        // was.
        Rect r = getBounds(this);
        if (r.width > 0) setScaleX(w / r.width);
    }
}
void DisplayObject::setHeight(double h) {
    double cur = height();
    if (cur > 0) {
        setScaleY(scaleY_ * h / cur);
    } else {
        Rect r = getBounds(this);
        if (r.height > 0) setScaleY(h / r.height);
    }
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const {
    Matrix m = concatenatedMatrix();
    if (!m.invertible()) return {0, 0};
    return m.inverted().apply(p);
}

Point DisplayObject::mousePoint() const {
    Runtime* r = runtime();
    if (!r) return {0, 0};
    const Stage& s = r->stage();
    return globalToLocal({s.mouseX(), s.mouseY()});
}

// Without shapeFlag the upright box decides, so a point in the empty corner of a circle's box
// hits. With it the point is taken into local space and tested against the drawing.
bool DisplayObject::hitTestPoint(double sx, double sy, bool shapeFlag) const {
    if (!shapeFlag) return getBounds(nullptr).contains(sx, sy);
    Matrix m = concatenatedMatrix();
    if (!m.invertible()) return false;
    Point l = m.inverted().apply({sx, sy});
    return hitLocal(l.x, l.y);
}

// Compares upright boxes only, so two rotated shapes can hit without touching.
bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    Rect a = getBounds(nullptr), b = other.getBounds(nullptr);
    return a.intersects(b);
}

void DisplayObject::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    if (Runtime* r = runtime()) r->beginDrag(this, lockCenter, bounds);
}
void DisplayObject::stopDrag() {
    if (Runtime* r = runtime()) r->endDrag(this);
}

bool DisplayObject::dispatchEvent(Event& e) {
    // Keep the whole path alive while listeners run: a listener may remove or drop objects.
    std::vector<std::shared_ptr<DisplayObject>> path;
    // The path runs from the parent to the top, so capturing walks it backwards and bubbling
    // forwards. It is fixed before the first listener runs, so moving an object during dispatch
    // does not change who is called.
    for (DisplayObject* p = parent_; p; p = p->parent_) {
        auto sp = p->weak_from_this().lock();
        if (!sp) break;
        path.push_back(std::move(sp));
    }
    // Holds the target through its own listeners as well. For an object that no shared_ptr owns,
    // lock() gives null instead of throwing.
    auto self = weak_from_this().lock();
    e.target = this;
    e.phase = EventPhase::Capturing;
    for (auto it = path.rbegin(); it != path.rend() && !e.propagationStopped(); ++it) (*it)->invokeListeners(e, true);
    if (!e.propagationStopped()) {
        e.phase = EventPhase::AtTarget;
        invokeListeners(e, false);
    }
    if (e.bubbles) {
        e.phase = EventPhase::Bubbling;
        for (auto& p : path) {
            if (e.propagationStopped()) break;
            p->invokeListeners(e, false);
        }
    }
    e.currentTarget = nullptr;
    return true;
}

void DisplayObject::onStageChanged(Stage*) {}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

// ---------------------------------------------------------------- Container

Container::~Container() {
    // A child may outlive its container through another shared pointer; without this its parent_
    // would dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayPtr Container::getChildAt(int i) const {
    if (i < 0 || i >= numChildren()) return nullptr;
    return children_[size_t(i)];
}

DisplayPtr Container::getChildByName(const std::string& n) const {
    for (auto& c : children_)
        if (c->name_ == n) return c;
    return nullptr;
}

// "a.b" finds the child "a" and then "b" inside it. A step below something that is not a container
// gives null, and an empty part is looked up as a name like any other.
DisplayPtr Container::getChildByPath(const std::string& path) const {
    const Container* cur = this;
    DisplayPtr found;
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!cur) return nullptr;
        found = cur->getChildByName(part);
        if (!found) return nullptr;
        if (dot == std::string::npos) break;
        cur = found->isContainer() ? static_cast<const Container*>(found.get()) : nullptr;
        start = dot + 1;
    }
    return found;
}

int Container::getChildIndex(const DisplayObject* c) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return int(i);
    return -1;
}

// The container counts as containing itself. addChildAt() uses this climb to refuse cycles, which
// would make the loops over parent_ endless.
bool Container::contains(const DisplayObject* c) const {
    for (const DisplayObject* o = c; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

namespace {
// Tells an object and everything below it that it came onto or left the
// stage. The event does not bubble; only objects that listen for it pay.
void announceStage(DisplayObject& o, const std::string& type) {
    if (o.hasEventListener(type)) {
        // A listener may drop the last other reference, and the object is still used after the
        // call.
        auto keep = o.weak_from_this().lock();
        Event e(type);
        e.target = &o;
        e.phase = EventPhase::AtTarget;
        o.invokeListeners(e, false);
    }
    if (!o.isContainer()) return;
    // A copy: a listener may change the children.
    std::vector<DisplayPtr> kids = static_cast<Container&>(o).children();
    for (auto& k : kids) announceStage(*k, type);
}
}  // namespace

// The child must already be in children_, so that listeners find it in place. onStageChanged()
// goes down the subtree before the first listener is called.
void Container::adopt(const DisplayPtr& c) {
    c->parent_ = this;
    bumpDisplayEpoch();
    Stage* s = stage();
    if (s) {
        c->onStageChanged(s);
        announceStage(*c, ev::ADDED_TO_STAGE);
    }
}

// Expects the child to be out of children_ already and the caller to hold a reference, since c is
// still used after its listeners have run.
void Container::release(DisplayObject* c) {
    Stage* s = stage();
    bool hadStage = s != nullptr;
    c->parent_ = nullptr;
    // parent_ is already cleared, so the runtime comes from the child's own home_ or is the
    // current one.
    if (auto* r = c->runtime(); r && r->dragged() == c) r->endDrag(c);
    bumpDisplayEpoch();
    if (hadStage) {
        c->onStageChanged(nullptr);
        // While the runtime is closing no listeners run, but onStageChanged() has still been
        // called.
        if (!s->runtime().closing()) announceStage(*c, ev::REMOVED_FROM_STAGE);
    }
}

// A child already here is taken out before it is inserted again, so the end lies one lower:
// re-adding one of three children uses index 2.
DisplayPtr Container::addChild(const DisplayPtr& c) { return addChildAt(c, numChildren() - (c && c->parent_ == this ? 1 : 0)); }

DisplayPtr Container::addChildAt(const DisplayPtr& c, int index) {
    if (!c || c.get() == this) return c;
    // A container cannot hold one of its own ancestors.
    if (c->isContainer() && static_cast<Container*>(c.get())->contains(this)) return c;
    // Keeps the child alive while it is in neither list and while listeners run inside release().
    DisplayPtr keep = c;
    if (c->parent_) {
        Container* old = c->parent_;
        auto it = std::find(old->children_.begin(), old->children_.end(), c);
        if (it != old->children_.end()) old->children_.erase(it);
        // A move within the same container skips release(), so no removal is announced and a drag
        // goes on.
        if (old != this) old->release(c.get());
        else c->parent_ = nullptr;
    }
    // Clamped only now, because the removal above and listeners run by release() can change the
    // number of children. The index therefore counts positions without the child itself.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    keep->takeOver();
    adopt(keep);
    return keep;
}

DisplayPtr Container::removeChild(const DisplayObject* c) {
    int i = getChildIndex(c);
    if (i < 0) return nullptr;
    return removeChildAt(i);
}

DisplayPtr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // This reference keeps the child alive for release() after the list has let go of it.
    DisplayPtr c = children_[size_t(index)];
    children_.erase(children_.begin() + index);
    release(c.get());
    return c;
}

void Container::removeChildren() {
    while (!children_.empty()) removeChildAt(numChildren() - 1);
}

// index is the final position: in A, B, C moving A to 2 gives B, C, A. The child never leaves the
// container, so no stage events are sent.
void Container::setChildIndex(const DisplayObject* c, int index) {
    int i = getChildIndex(c);
    if (i < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (i == index) return;
    DisplayPtr keep = children_[size_t(i)];
    children_.erase(children_.begin() + i);
    children_.insert(children_.begin() + index, keep);
    keep->takeOver();
    bumpDisplayEpoch();
}

void Container::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    int i = getChildIndex(a), j = getChildIndex(b);
    if (i < 0 || j < 0) return;
    std::swap(children_[size_t(i)], children_[size_t(j)]);
    bumpDisplayEpoch();
}

// Counts as a content change on each call, because the caller can draw through the returned
// reference unnoticed. Code that only reads uses graphicsIfAny(), as boundsInto() does.
Graphics& Container::graphics() {
    if (!graphics_) graphics_ = std::make_unique<Graphics>();
    bumpContent();
    return *graphics_;
}

Rect Container::contentBounds() const { return getBounds(this); }

// The container's own graphics are tried first, then the children from last to first until one is
// hit. Each child gets the point in its own space: for an unscaled child at x 10, 15 becomes 5. A
// child whose matrix has no inverse covers no area and is skipped.
bool Container::hitLocal(double lx, double ly) const {
    if (graphics_ && !graphics_->empty() && hitDrawItems(graphics_->items(), lx, ly)) return true;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const DisplayObject& c = **it;
        if (!c.visible() || c.isMaskFor()) continue;
        Matrix m = c.localMatrix();
        if (!m.invertible()) continue;
        Point p = m.inverted().apply({lx, ly});
        if (c.hitLocal(p.x, p.y)) return true;
    }
    return false;
}

void Container::onStageChanged(Stage* s) {
    for (auto& c : children_) c->onStageChanged(s);
}

// ---------------------------------------------------------------- Shape

Rect Shape::contentBounds() const {
    Rect r = art_ ? art_->bounds : Rect{};
    if (!graphics_.empty()) r = r.united(graphics_.bounds());
    return r;
}

bool Shape::hitLocal(double lx, double ly) const {
    // The bounds test spares the item-by-item check for points outside the art.
    if (art_ && art_->bounds.contains(lx, ly) && hitDrawItems(art_->items, lx, ly)) return true;
    return !graphics_.empty() && hitDrawItems(graphics_.items(), lx, ly);
}

// ---------------------------------------------------------------- Stage

Stage::Stage(Runtime& rt, int width, int height) : Container(Kind::Stage), rt_(rt), w_(width), h_(height) {
    home_ = &rt;
}
Stage::~Stage() = default;

void Stage::setStageSize(int w, int h) {
    w_ = w;
    h_ = h;
    bumpDisplayEpoch();
}

// The stored rate lies between 0 and 1000; NaN, infinity and negative values become 0.
void Stage::setFrameRate(double fps) {
    if (!std::isfinite(fps) || fps < 0) fps = 0;
    frameRate_ = std::min(fps, 1000.0);
}

// ---------------------------------------------------------------- name tests

DisplayPtr findChild(const Container& c, const std::function<bool(const DisplayObject&)>& pred) {
    for (auto& ch : c.children())
        if (pred(*ch)) return ch;
    return nullptr;
}

// Looks at direct children only and keeps their order.
std::vector<DisplayPtr> findChildren(const Container& c, const std::function<bool(const DisplayObject&)>& pred) {
    std::vector<DisplayPtr> out;
    for (auto& ch : c.children())
        if (pred(*ch)) out.push_back(ch);
    return out;
}

bool startsWith(const std::string& s, const std::string& p) { return s.size() >= p.size() && s.compare(0, p.size(), p) == 0; }
bool endsWith(const std::string& s, const std::string& p) {
    // The size test must come first, or the unsigned subtraction would wrap around for a p longer
    // than s.
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}
bool containsText(const std::string& s, const std::string& p) { return s.find(p) != std::string::npos; }

}  // namespace rt
