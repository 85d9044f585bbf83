#include "search/SearchSelectViewController.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "keyboards/OnScreenKeyboard.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "search/SearchInfo.h"
#include "search/SearchResultsWebViewController.h"
#include "search/SearchReturn.h"
#include "platform/ui/NavigationController.h"

namespace app {

SearchSelectViewController::SearchSelectViewController() : searchInfo(SearchInfo::sharedInstance()) {}

SearchSelectViewController::~SearchSelectViewController() = default;

void SearchSelectViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    navigationItem().title = rizezivor->getSearchMenuTitle();
    if (!mReopened) {
        matchAccents = rizezivor->hasMatchAccentsDefault();
        matchWholeWords = rizezivor->hasMatchWholeWordsDefault();
    }
    // A hidden switch keeps its default, and that value still goes to the search.
    mAccentsShown = rizezivor->hasMatchAccents();
    mWholeWordsShown = rizezivor->hasMatchWholeWords();
    specialCharacters = rizezivor->getSpecialCharacters();
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    mKeyboard = collection ? collection->getKeyboard() : nullptr;
    glossboard = mKeyboard != nullptr;
    mRangeButtonText = rizezivor->searchRange.isNull() || rizezivor->searchRange.isEmpty()
                           ? rizezivor->getSearchWholeBibleTitle()
                           : rizezivor->searchRange;
    // The engine's keyboard once the field has the focus; its answer is not used.
    if (mKeyboard) mKeyboard->setActive();
}

void SearchSelectViewController::textChanged(const common::String& text) {
    fieldText = text;
    mSearchButtonEnabled = !text.isNull() && !text.isEmpty();
    updateNative();
}

common::String SearchSelectViewController::queryText() const {
    const common::String text = fieldText.isNull() ? common::String(u"") : fieldText;
    if (!glossboard) return text;
    const std::u16string_view view = text.view();
    std::size_t start = 0;
    std::size_t end = view.size();
    while (start < end && (view[start] == u' ' || view[start] == u'\t')) ++start;
    while (end > start && (view[end - 1] == u' ' || view[end - 1] == u'\t')) --end;
    return common::String(view.substr(start, end - start));
}

void SearchSelectViewController::reopen(const SearchQuery& query) {
    mReopened = true;
    fieldText = query.text;
    matchWholeWords = query.matchWholeWords;
    matchAccents = query.matchAccents;
    mSearchButtonEnabled = !query.text.isEmpty();
}

SearchQuery SearchSelectViewController::query() const {
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    return SearchQuery{queryText(), matchWholeWords, matchAccents, searchGroup(),
                       collection ? collection->getBCId() : common::String(u"")};
}

void SearchSelectViewController::startSearch() {
    auto navigation = navigationController();
    const SearchQuery asked = query();
    auto keeper = searchReturn.lock();
    if (auto kept = keeper ? keeper->resultsFor(asked) : nullptr) {
        // The same search again: its results as they were left.
        if (navigation) navigation->pushViewController(kept, false);
        return;
    }
    // Another search: the kept one ends before this one starts (the library serves one at a time).
    if (keeper) keeper->dropResults();
    auto results = std::make_shared<SearchResultsWebViewController>();
    // The query goes to the state the results screen took (the entry's own unless a search is kept).
    auto info = results->getSearchInfo();
    if (info->booksAdded() == 0) {
        info->setSearchString(asked.text);
        info->setMatchWholeWords(asked.matchWholeWords);
        info->setMatchAccents(asked.matchAccents);
    }
    results->mRizezivorController = mRizezivorController;
    if (keeper) {
        results->searchReturn = keeper;
        keeper->searched(asked, results);
        // The kept screen keeps its state: the next search screens take one of their own.
        SearchInfo::resetSharedInstance();
    }
    if (navigation) navigation->pushViewController(results, false);
}

void SearchSelectViewController::escapePressed() { backButtonPressedReturn(); }

const common::String& SearchSelectViewController::searchGroup() const { return rizezivor->searchGroup; }

void SearchSelectViewController::setRangeButtonText(const common::String& text) {
    mRangeButtonText = text;
    rizezivor->searchRange = text;
    updateNative();
}

}  // namespace app
