/*
 * Keeps a short list of built pages in order of use, oldest at the front and newest at the back.
 * `find` and `keep` both put their page at the back and mark it in use, while `keep` trims the
 * front once the list exceeds its capacity. `dropUnused` removes what has not been marked since
 * its last call, then clears the marks for the next round. Entries own their pages but hold the
 * books weakly, so a kept page's entry does not keep a book alive.
 */
#include "tabs/KeptPages.h"

#include <algorithm>

namespace app {

bool KeptPages::sameBook(const KeptBook& kept, const std::shared_ptr<Book>& asked) {
    // A book gone since the page was built matches no book, not even none.
    if (!asked) return !kept.set;
    // Identity is compared, not content: another object for the same book does not match.
    return kept.set && kept.book.lock() == asked;
}

bool KeptPages::matches(const Entry& entry, const Place& place) {
    return entry.pageIndex == place.pageIndex && entry.bookNumber == place.bookNumber && entry.tab == place.tab &&
           entry.mainChapterNumber == place.mainChapterNumber && sameBook(entry.book1, place.book1) &&
           sameBook(entry.book2, place.book2);
}

std::shared_ptr<BasePageViewController> KeptPages::find(const Place& place) {
    auto found = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& entry) { return matches(entry, place); });
    if (found == mEntries.end()) return nullptr;
    // The entry is moved out before the erase, which would destroy it and may shift the entries
    // behind it.
    Entry entry = std::move(*found);
    mEntries.erase(found);
    entry.inUse = true;
    mEntries.push_back(std::move(entry));
    return mEntries.back().page;
}

void KeptPages::keep(const Place& place, const std::shared_ptr<BasePageViewController>& page) {
    if (!page) return;
    // Both tests are needed: a page stays listed once even when its place changes, and a place
    // never has two pages.
    std::erase_if(mEntries, [&](const Entry& entry) { return entry.page == page || matches(entry, place); });
    mEntries.push_back({place.pageIndex, place.bookNumber, {place.book1, place.book1 != nullptr},
                        {place.book2, place.book2 != nullptr}, place.tab, place.mainChapterNumber, page});
    // With five entries and a capacity of 4, the range covers just the first, which is the oldest.
    if (mEntries.size() > Capacity) mEntries.erase(mEntries.begin(), mEntries.end() - Capacity);
}

bool KeptPages::holds(const std::shared_ptr<BasePageViewController>& page) const {
    return page && std::any_of(mEntries.begin(), mEntries.end(), [&](const Entry& entry) { return entry.page == page; });
}

std::vector<std::shared_ptr<BasePageViewController>> KeptPages::pages() const {
    std::vector<std::shared_ptr<BasePageViewController>> held;
    for (const Entry& entry : mEntries) held.push_back(entry.page);
    return held;
}

void KeptPages::dropUnused() {
    std::erase_if(mEntries, [](const Entry& entry) { return !entry.inUse; });
    for (Entry& entry : mEntries) entry.inUse = false;
}

void KeptPages::keepOnly(const std::shared_ptr<BasePageViewController>& page) {
    std::erase_if(mEntries, [&](const Entry& entry) { return !page || entry.page != page; });
}

}  // namespace app
