#pragma once
// Pages of items offered one after another on a panel: the first page is
// shown; once every child of the page shown last has been placed, the next
// page of the list is shown (the emptied page stays shown). After the last
// page there is no next one, and turning does nothing.
#include <memory>
#include <vector>

#include "platform/display/display.h"

namespace kit {

class PageFlow {
public:
    PageFlow() = default;
    explicit PageFlow(std::vector<rt::MovieClipPtr> pages) : pages_(std::move(pages)) {}

    const std::vector<rt::MovieClipPtr>& pages() const { return pages_; }
    // The page shown last, or null when there is none.
    rt::MovieClipPtr current() const;
    int index() const { return index_; }

    // Shows the first page.
    void showFirst();
    // Counts an item placed from the page shown last; true once the count has
    // reached the page's number of children.
    bool itemPlaced();
    // Shows the next page and counts its items from 0; false (and nothing
    // changes) when the page shown last is the last one.
    bool turn();
    void clear() { pages_.clear(); }

private:
    std::vector<rt::MovieClipPtr> pages_;
    int index_ = 0, placed_ = 0;
};

}  // namespace kit
