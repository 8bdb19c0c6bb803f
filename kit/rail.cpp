/*
 * Looks up slides and places once into two lists that share an index, then works on their x
 * positions. A gesture runs from drag through stepAside during the movement to snap on release,
 * after which inNumberOrder can judge the result.
 */
#include "kit/rail.h"

#include <cmath>

#include "kit/names.h"

namespace kit {

Rail::Rail(const rt::Container& board, int n) {
    for (int k = 1; k <= n; ++k) {
        const std::string s = "slide_" + std::to_string(k), t = "target_" + std::to_string(k);
        slides_.push_back(clipNamed(board, s));
        places_.push_back(clipNamed(board, t));
        if (missing_.empty() && !slides_.back()) missing_ = s;
        if (missing_.empty() && !places_.back()) missing_ = t;
    }
}

void Rail::drag(const rt::MovieClipPtr& slide) const {
    if (!slide) return;
    // Without the first place or slide no segment can be worked out, so the drag is unbounded.
    if (places_.empty() || !places_[0] || !slides_[0]) {
        slide->startDrag(false);
        return;
    }
    const auto& first = places_[0];
    // Four slides 100 wide give a length of 300; the zero height pins y.
    const double length = double(slides_.size() - 1) * slides_[0]->width();
    slide->startDrag(false, rt::Rect{first->x(), first->y(), length, 0});
}

void Rail::stepAside(const rt::DisplayObject& moving) const {
    const double w = moving.width(), x = moving.x();
    for (auto& other : slides_) {
        if (!other || other.get() == &moving) continue;
        // With w 100 and x 230, a slide at 260 gives d -30 and moves to 160, while one at 200
        // gives 30 and moves to 300.
        const double d = x - other->x();
        if (-w / 2 < d && d < 0) other->setX(std::floor(other->x() - w));
        else if (0 < d && d < w / 2) other->setX(std::floor(other->x() + w));
    }
}

void Rail::snap(rt::DisplayObject& slide) const {
    const double w = slide.width();
    // With places a full width apart, a snapped slide is out of reach of the others.
    for (auto& place : places_)
        if (place && std::abs(place->x() - slide.x()) < w / 2) slide.setX(place->x());
}

bool Rail::inNumberOrder() const {
    if (slides_.size() < 2) return false;
    for (size_t k = 0; k + 1 < slides_.size(); ++k)
        if (!slides_[k] || !slides_[k + 1] || !(slides_[k]->x() < slides_[k + 1]->x())) return false;
    return true;
}

void Rail::clear() {
    slides_.clear();
    places_.clear();
}

}  // namespace kit
