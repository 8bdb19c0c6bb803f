/*
 * Steps through a list of pages with a count of placed items that restarts on each page: showFirst
 * begins, itemPlaced counts, and turn advances once that count is full.
 */
#include "kit/page_flow.h"

namespace kit {

rt::MovieClipPtr PageFlow::current() const {
    return index_ < int(pages_.size()) ? pages_[size_t(index_)] : nullptr;
}

void PageFlow::showFirst() {
    index_ = placed_ = 0;
    if (auto p = current()) p->setVisible(true);
}

bool PageFlow::itemPlaced() {
    ++placed_;
    auto p = current();
    return p && placed_ >= p->numChildren();
}

bool PageFlow::turn() {
    if (index_ + 1 >= int(pages_.size())) return false;
    ++index_;
    placed_ = 0;
    current()->setVisible(true);
    return true;
}

}  // namespace kit
