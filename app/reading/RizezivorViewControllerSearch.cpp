// The reading screen's way into search: the entry screen pushed over it, on the last query
// searched, told where to send the chosen result; and the way back to the results from the
// chapter their hit opened.

#include "reading/RizezivorViewController.h"

#include "books/Book.h"
#include "search/SearchResultsWebViewController.h"
#include "search/SearchReturn.h"
#include "search/SearchSelectViewController.h"
#include "platform/ui/NavigationController.h"

namespace app {

namespace {

/// The entry screen on the last query searched, when there is one.
std::shared_ptr<SearchSelectViewController> entryScreen(const std::weak_ptr<RizezivorPageDelegate>& reader,
                                                        const std::shared_ptr<SearchReturn>& searchReturn) {
    auto entry = std::make_shared<SearchSelectViewController>();
    entry->mRizezivorController = reader;
    entry->searchReturn = searchReturn;
    if (const auto& last = searchReturn->lastQuery()) entry->reopen(*last);
    return entry;
}

}  // namespace

void RizezivorViewController::showSearch() {
    auto navigation = navigationController();
    if (!navigation) return;
    // Only from the reading screen itself, and once: not over an open search.
    if (navigation->topViewController().get() != this) return;
    if (!mSearchReturn) mSearchReturn = std::make_shared<SearchReturn>();
    hideStandardToolbar(false, false);
    navigation->pushViewController(entryScreen(weakSelf(), mSearchReturn), false);
}

bool RizezivorViewController::searchResultsBehind() const {
    auto shown = book();
    return mSearchReturn && shown && !mDisplayingContents &&
           mSearchReturn->resultsFromHit(shown->getBookCollectionId(), shown->getBookId(), mChapterNumber) != nullptr;
}

bool RizezivorViewController::returnToSearchResults() {
    auto navigation = navigationController();
    if (!navigation || navigation->topViewController().get() != this || !searchResultsBehind()) return false;
    auto shown = book();
    auto results = mSearchReturn->resultsFromHit(shown->getBookCollectionId(), shown->getBookId(), mChapterNumber);
    hideStandardToolbar(false, false);
    // As they were left: the results over the entry screen on their query, Back to each in turn.
    navigation->setViewControllers({shared_from_this(), entryScreen(weakSelf(), mSearchReturn), results}, false);
    return true;
}

}  // namespace app
