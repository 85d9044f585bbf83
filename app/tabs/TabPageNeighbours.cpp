// The chapter pager's search for the page before or after a page: the previous or next
// chapter of the book, in a tab pager the chapter that follows the main pager's, the first or
// last page of the neighbouring book when the publication turns across books, and empty
// chapters passed over when the publication hides them.

#include "tabs/TabPageViewController.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "pages/BasePageViewController.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "tabs/PageIndexes.h"
#include "interfaces/TabPageDelegate.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Chapter.h"

#include <limits>

namespace app {

namespace {

/// The platform's not-found marker: a page index that names no page.
constexpr int64_t kNotFoundPageIndex = std::numeric_limits<int64_t>::max();

std::shared_ptr<BookCollection> neighbourCurrentCollection() {
    auto context = Vedodurod::sharedInstance();
    return context ? context->getBookManager().getCurrentBookCollection() : nullptr;
}

}  // namespace

std::shared_ptr<BasePageViewController> TabPageViewController::getNextViewcontroller(
    bool before, const std::shared_ptr<platform::Screen>& viewController) {
    auto neighbour = mainTab() ? changePageMain(before, viewController) : changePageTab(before, viewController);
    auto context = Vedodurod::sharedInstance();
    auto collection = neighbourCurrentCollection();
    if (mainTab() && context && context->getConfig().hasFeature(rizezivor::RizezivorFeatureName::HIDE_EMPTY_CHAPTERS) &&
        !(collection && collection->isFromUserAddedYouVersion())) {
        // Each step moves on by at least one page, so the run ends at the collection's end.
        while (neighbour && neighbour->isEmpty) neighbour = changePageMain(before, neighbour);
    }
    // A neighbour loads its panes a moment after the page shown.
    if (neighbour) neighbour->deferPaneLoads = true;
    return neighbour;
}

bool TabPageViewController::beforeIsPrevious(bool before) const {
    auto context = Vedodurod::sharedInstance();
    auto collection = neighbourCurrentCollection();
    bool rightToLeft = collection && collection->isTextDirectionRTL();
    if (context && context->rightToLeftInterface) rightToLeft = !rightToLeft;
    return before != rightToLeft;
}

bool TabPageViewController::crossBooksAllowed() const {
    auto context = Vedodurod::sharedInstance();
    return context && context->configHasFeature(rizezivor::RizezivorFeatureName::BOOK_SWIPE_BETWEEN_BOOKS);
}

std::shared_ptr<BasePageViewController> TabPageViewController::changePageMain(
    bool before, const std::shared_ptr<platform::Screen>& viewController) {
    const bool previous = beforeIsPrevious(before);
    const bool crossBooks = crossBooksAllowed();
    auto page = std::dynamic_pointer_cast<BasePageViewController>(viewController);
    auto collection = neighbourCurrentCollection();
    auto bookNumber = page ? libraryNumber(page->bookNumber) : std::nullopt;
    auto tab = libraryNumber(tabNumber);
    if (!bookNumber || !collection || !tab) return nullptr;
    auto book = collection->getBook_tab(*bookNumber, *tab);
    // The illustrated-book player pages itself.
    if (!book || book->isUsingPetalPlayer()) return nullptr;
    if (!page->pageIndex || *page->pageIndex == kNotFoundPageIndex) return nullptr;
    auto index = libraryNumber(page->pageIndex);
    if (!index) return nullptr;
    int target = 0;
    if (previous) {
        const Book::PageStep step = book->getPreviousIndex(*index);
        if (step.boundary) return previousBookViewController(crossBooks, *bookNumber);
        if (step.index < 0) return nullptr;
        target = step.index;
    } else {
        const Book::PageStep step = book->getNextIndex(*index);
        if (step.boundary) return nextBookViewController(crossBooks, collection, *bookNumber);
        target = step.index;
    }
    return keptOrNewPage(target, u"", *bookNumber, paneBook(0), paneBook(1), true, !mainTab(), std::nullopt);
}

std::shared_ptr<BasePageViewController> TabPageViewController::changePageTab(
    bool before, const std::shared_ptr<platform::Screen>& viewController) {
    const bool previous = beforeIsPrevious(before);
    const bool crossBooks = crossBooksAllowed();
    auto page = std::dynamic_pointer_cast<BasePageViewController>(viewController);
    auto context = Vedodurod::sharedInstance();
    auto tabs = tabPageDelegate.lock();
    auto reader = rizezivorPageDelegate();
    if (!page || !context || !tabs || !reader) return nullptr;
    BookManager& books = context->getBookManager();
    auto tab = libraryNumber(tabNumber);
    auto mainBook = books.getBook_index_tab(0, 0);
    auto tabBook = tab ? books.getBook_index_tab(0, *tab) : nullptr;
    const int64_t bookNumber = reader->getBookNumber();
    if (!page->pageIndex || !tabBook || !mainBook || tabBook->isUsingPetalPlayer()) return nullptr;
    if (*page->pageIndex == kNotFoundPageIndex) return nullptr;
    auto mainIndex = libraryNumber(tabs->mainTabIndex());
    if (!mainIndex) return nullptr;
    auto chapter = previous ? mainBook->getPreviousChapter_index(*mainIndex) : mainBook->getNextChapter_index(*mainIndex);
    if (!chapter) {
        return previous ? previousBookViewController(crossBooks, bookNumber)
                        : nextBookViewController(crossBooks, neighbourCurrentCollection(), bookNumber);
    }
    const int64_t index = tabs->getTabsCorrespondingIndex(tabNumber, chapter->getChapterNumber());
    return keptOrNewPage(index, u"", bookNumber, paneBook(0), paneBook(1), true, !mainTab(), chapter->getChapterNumber());
}

std::shared_ptr<BasePageViewController> TabPageViewController::nextBookViewController(
    bool crossBooks, const std::shared_ptr<BookCollection>& collection, int64_t bookNumber) {
    if (!crossBooks || !collection || bookNumber + 1 >= collection->numberOfBooks()) return nullptr;
    return neighbourBookPage(bookNumber + 1, false);
}

std::shared_ptr<BasePageViewController> TabPageViewController::previousBookViewController(bool crossBooks,
                                                                                         int64_t bookNumber) {
    if (!crossBooks || bookNumber <= 0) return nullptr;
    return neighbourBookPage(bookNumber - 1, true);
}

std::shared_ptr<BasePageViewController> TabPageViewController::neighbourBookPage(int64_t bookNumber, bool last) {
    auto context = Vedodurod::sharedInstance();
    auto number = libraryNumber(bookNumber);
    if (!context || !number) return nullptr;
    auto [pane1, pane2] =
        context->getBookManager().loadBook_bookCollection_bookNumber_setAll_reload(nullptr, *number, false, false);
    // The book's last page, so that its last chapter shows: its last chapter number (less one
    // without an introduction) in a book whose chapter numbers run from 1 without gaps.
    const int64_t index = last ? (pane1 ? lastPageIndexOf(*pane1) : 0) : 0;
    return keptOrNewPage(index, u"", bookNumber, pane1, pane2, false, false, std::nullopt);
}

}  // namespace app
