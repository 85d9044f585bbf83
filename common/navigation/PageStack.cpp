/*
 * Keeps the page history as a vector whose back is the most recent page. Pushing and popping work
 * at that end, and the search for a mode's last page starts there, while indexes count from the
 * oldest page. Repeats are recognised by content, but removal looks for the very same object, so
 * callers must pass one obtained from this history.
 */
#include "common/navigation/PageStack.h"

#include <algorithm>
#include <iterator>

namespace common {

namespace {

PageStack::ItemPtr makeItem(int32_t pageMode, const String& pageInfo) {
    auto item = std::make_shared<PageStackItem>();
    item->setPageMode(pageMode);
    item->setPageInfo(pageInfo);
    return item;
}

} // namespace

void PageStack::push(int32_t pageMode, const String& pageInfo) {
    auto item = makeItem(pageMode, pageInfo);
    // Only the last page is compared, so A, A becomes one entry while A, B, A stays three.
    if (!mItems.empty() && mItems.back()->isEqual(item.get())) return;
    mItems.push_back(std::move(item));
}

void PageStack::push(int32_t pageMode) {
    mItems.push_back(makeItem(pageMode, String()));
}

PageStack::ItemPtr PageStack::pop() {
    if (mItems.empty()) return nullptr;
    ItemPtr item = std::move(mItems.back());
    mItems.pop_back();
    return item;
}

PageStack::ItemPtr PageStack::getMostRecentPageItem() const {
    return mItems.empty() ? nullptr : mItems.back();
}

int32_t PageStack::getMostRecentPageMode() const {
    return mItems.empty() ? -1 : mItems.back()->getPageMode();
}

PageStack::ItemPtr PageStack::getRecentPageItem(int32_t pageMode) const {
    auto found = std::find_if(mItems.rbegin(), mItems.rend(),
                              [pageMode](const ItemPtr& item) { return item->getPageMode() == pageMode; });
    return found == mItems.rend() ? nullptr : *found;
}

int32_t PageStack::getRecentPageItemIndex(int32_t pageMode) const {
    ItemPtr recent = getRecentPageItem(pageMode);
    if (!recent) return -1;
    // Searches from the oldest page by content: with (1, "a"), (2, "b"), (1, "a"), mode 1 gives 0,
    // not 2. A match is certain, since the recent page is itself in the list.
    auto first = std::find_if(mItems.begin(), mItems.end(),
                              [&recent](const ItemPtr& item) { return item->isEqual(recent.get()); });
    return static_cast<int32_t>(first - mItems.begin());
}

int32_t PageStack::getPageItemCount(int32_t pageMode) const {
    return static_cast<int32_t>(std::count_if(
        mItems.begin(), mItems.end(), [pageMode](const ItemPtr& item) { return item->getPageMode() == pageMode; }));
}

void PageStack::removeRecentItemsIncluding(const PageStackItem* item) {
    auto found = std::find_if(mItems.rbegin(), mItems.rend(),
                              [item](const ItemPtr& entry) { return entry.get() == item; });
    if (found == mItems.rend()) return;
    // base() points one past the found page, hence the step back: with four pages and a match at
    // index 1, indexes 1 to 3 go.
    mItems.erase(std::prev(found.base()), mItems.end());
}

PageStack::ItemPtr PageStack::getPageItem(int32_t index) const {
    if (index < 0 || index >= size()) return nullptr;
    return mItems[static_cast<std::size_t>(index)];
}

} // namespace common
