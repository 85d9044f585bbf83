// The chapter pager's page builder: the kind of page, its place (page index, book, chapter, the
// verse range and chapter of each pane), its links to the pager, the tab container and the
// reading screen, the empty-chapter mark, and the hourly refresh of the notification lists.

#include "tabs/TabPageViewController.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "Notifications/NotificationManager.h"
#include "pages/RizezivorPageViewController.h"
#include "pages/StorybookPageViewController.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "tabs/NotificationRefreshQueue.h"
#include "tabs/PageIndexes.h"
#include "interfaces/TabPageDelegate.h"
#include "rizezivor/library/Chapter.h"

namespace app {

using common::String;

namespace {

std::shared_ptr<BasePageViewController> newPageOfKind(const std::shared_ptr<Book>& book) {
    if (book && book->isStorybook()) return std::make_shared<StorybookPageViewController>();
    return std::make_shared<RizezivorPageViewController>();
}

}  // namespace

std::shared_ptr<BasePageViewController> TabPageViewController::viewControllerAtReference(
    int64_t index, const String& verseNumber, int64_t bookIndex, const std::shared_ptr<Book>& viewBook,
    const std::shared_ptr<Book>& pane2ViewBook, bool updateLibrary, bool tab, std::optional<int> mainChapterNumber) {
    auto reader = rizezivorPageDelegate();
    auto tabs = tabPageDelegate.lock();
    if (reader) reader->updateBottomNavigationBarCaptions();
    refreshNotificationsWhenDue();

    const bool mayBeBlank = viewBook && !viewBook->isUsingPetalPlayer() && !viewBook->isQuizBook() &&
                            !viewBook->isFromUserAddedYouVersion();
    if (mayBeBlank) {
        const int64_t pages = pageCount(viewBook);
        if (pages == 0 || pages <= index) {
            auto blank = newPageOfKind(viewBook);
            blank->rizezivorPageDelegate = reader;
            blank->tabPageDelegate = tabPageDelegate;
            // The blank page keeps its place, so that a swipe onto it moves the reading screen
            // to the chapter it stands for and stays in the tab, and the reader can swipe on.
            blank->pageIndex = index;
            blank->bookNumber = bookIndex;
            blank->tabNumber = tabNumber;
            if (tab) {
                blank->isTab = true;
                blank->mainChapterNumber = mainChapterNumber;
            }
            return blank;
        }
    }

    auto page = newPageOfKind(viewBook);
    page->pageIndex = index;
    page->highlight = highlightVerse;
    page->rizezivorPageDelegate = reader;
    page->tabPageDelegate = tabPageDelegate;
    page->rizezivorPageControllerDelegate = std::static_pointer_cast<TabPageViewController>(shared_from_this());
    page->tabNumber = tabNumber;
    if (tabs) tabs->setTabBarVisible();
    highlightVerse = false;
    page->bookNumber = bookIndex;

    const bool introduction = viewBook && viewBook->hasIntroduction();
    // The chapter a page index stands for; an index beyond the library's range stands for none.
    const int numberFromIndex = libraryNumber(introduction ? index : index + 1).value_or(-1);
    int bookChapter = numberFromIndex;
    std::shared_ptr<rizezivor::Chapter> chapter;
    page->chapterNumber = numberFromIndex;
    if (viewBook && onePageTabBook(*viewBook)) {
        // A one-page tab book shows its only page; the page keeps the main pager's place.
        bookChapter = introduction ? 0 : 1;
        chapter = viewBook->getChapter(bookChapter);
    } else if (auto atIndex = viewBook ? chapterAtPageIndex(*viewBook, index) : nullptr) {
        // The page index is a position among the book's pages, so its chapter number is the
        // listed chapter's, which in most books is the index plus one without an introduction.
        chapter = atIndex;
        bookChapter = atIndex->isIntroduction() ? 0 : atIndex->getChapterNumber();
        page->chapterNumber = bookChapter;
    } else if (viewBook && bookChapter >= 0) {
        // No chapter lies before the introduction (the tab container gives -1 for an
        // introduction without a counterpart); a chapter the book lacks leaves the page empty.
        chapter = viewBook->getChapter(bookChapter);
    }
    if (tab) {
        page->isTab = true;
        page->libraryChapter = chapter;
        page->mainChapterNumber = mainChapterNumber;
    }
    page->isEmpty = isChapterEmpty(viewBook, chapter);

    const PaneSettings panes = getPaneSettings(viewBook, bookChapter, pane2ViewBook, updateLibrary, verseNumber);
    page->verseRange1 = panes.verseRange1;
    page->chapterNumber1 = panes.chapterNumber1;
    if (tabs) {
        page->saveStorybookPage = tabs->getSaveStorybookPage();
        tabs->setSaveStorybookPage(u"");
    }
    if (panes.chapterNumber2 != -1) {
        page->verseRange2 = panes.verseRange2;
        page->bookNumber2 = pane2ViewBook && pane2ViewBook->getIndex() ? std::optional<int64_t>(*pane2ViewBook->getIndex())
                                                                       : std::nullopt;
        page->chapterNumber2 = panes.chapterNumber2;
    }
    return page;
}

std::shared_ptr<BasePageViewController> TabPageViewController::keptOrNewPage(
    int64_t index, const String& verseNumber, int64_t bookIndex, const std::shared_ptr<Book>& viewBook,
    const std::shared_ptr<Book>& pane2ViewBook, bool updateLibrary, bool tab, std::optional<int> mainChapterNumber,
    bool* built) {
    const KeptPages::Place place{index, bookIndex, viewBook, pane2ViewBook, tab, mainChapterNumber};
    const bool mayKeep = keptPageMayAnswer(viewBook, verseNumber);
    if (built) *built = false;
    if (mayKeep) {
        if (auto kept = mKept.find(place); kept && keptPageStillFits(*kept, viewBook, pane2ViewBook, updateLibrary)) {
            return kept;
        }
    }
    if (built) *built = true;
    auto page = viewControllerAtReference(index, verseNumber, bookIndex, viewBook, pane2ViewBook, updateLibrary, tab,
                                          mainChapterNumber);
    if (mayKeep && page) mKept.keep(place, page);
    return page;
}

bool TabPageViewController::keptPageMayAnswer(const std::shared_ptr<Book>& viewBook, const String& verseNumber) const {
    auto tabs = tabPageDelegate.lock();
    if (!tabs || !viewBook || !verseNumber.isEmpty() || highlightVerse) return false;
    if (!tabs->getSaveStorybookPage().isEmpty() || tabs->isFontSizeChanged() || tabs->isLineHeightChanged()) return false;
    return !viewBook->isStorybook() && !viewBook->isUsingPetalPlayer() && !viewBook->isQuizBook() &&
           !viewBook->isFromUserAddedYouVersion();
}

bool TabPageViewController::keptPageStillFits(const BasePageViewController& page, const std::shared_ptr<Book>& viewBook,
                                              const std::shared_ptr<Book>& pane2ViewBook, bool updateLibrary) {
    auto reader = rizezivorPageDelegate();
    if (!reader || page.rizezivorPageDelegate.lock() != reader) return false;
    reader->updateBottomNavigationBarCaptions();
    refreshNotificationsWhenDue();
    if (auto tabs = tabPageDelegate.lock()) tabs->setTabBarVisible();
    const PaneSettings panes = getPaneSettings(viewBook, page.chapterNumber1, pane2ViewBook, updateLibrary);
    return panes.verseRange1 == page.verseRange1 && panes.chapterNumber1 == page.chapterNumber1 &&
           panes.chapterNumber2 == page.chapterNumber2 &&
           (panes.chapterNumber2 == -1 || panes.verseRange2 == page.verseRange2);
}

bool TabPageViewController::isChapterEmpty(const std::shared_ptr<Book>& book,
                                           const std::shared_ptr<rizezivor::Chapter>& chapter) const {
    const bool textBook = !book || (!book->isAudioOnly() && !book->isQuizBook());
    const bool noText = !chapter || (chapter->isEmpty() && !chapter->isIntroduction());
    return textBook && noText;
}

int64_t TabPageViewController::pageCount(const std::shared_ptr<Book>& book) const {
    if (!book) return 0;
    if (onePageTabBook(*book)) {
        auto tabs = tabPageDelegate.lock();
        return tabs ? tabs->mainTabBookPageCount() : 0;
    }
    return pageCountOf(*book);
}

bool TabPageViewController::onePageTabBook(const Book& viewBook) const {
    if (mainTab()) return false;
    return viewBook.numberOfChapters() + (viewBook.hasIntroduction() ? 1 : 0) == 1;
}

TabPageViewController::PaneSettings TabPageViewController::getPaneSettings(const std::shared_ptr<Book>& viewBook,
                                                                           int chapter,
                                                                           const std::shared_ptr<Book>& pane2ViewBook,
                                                                           bool updateLibrary,
                                                                           const String& verseNumber) {
    PaneSettings settings;
    auto context = Vedodurod::sharedInstance();
    if (updateLibrary && mainTab() && context) {
        if (auto collection = context->getBookManager().getCurrentBookCollection()) {
            context->updateCurrentBook_bcId_book(collection->getBCId(), viewBook);
        }
    }
    auto rangeIn = [&](const std::shared_ptr<Book>& book) {
        return book ? book->getVerseNumberOrRange_chapterNumber_verse(chapter, verseNumber) : verseNumber;
    };
    settings.verseRange1 = rangeIn(viewBook);
    settings.chapterNumber1 = chapter;
    if (context && context->isTwoPaneView()) {
        settings.chapterNumber2 = chapter;
        if (pane2ViewBook) settings.verseRange2 = rangeIn(pane2ViewBook);
    }
    return settings;
}

bool TabPageViewController::timeForNotificationCheck() {
    const Clock::time_point current = now();
    if (!mNextNotificationCheckTime) {
        mNextNotificationCheckTime = current + std::chrono::hours(1);
        return false;
    }
    if (current > *mNextNotificationCheckTime) {
        mNextNotificationCheckTime = current + std::chrono::hours(1);
        return true;
    }
    return false;
}

void TabPageViewController::refreshNotificationsWhenDue() {
    if (!timeForNotificationCheck()) return;
    // Made before the queue, so that it outlives the queue's worker at the end of the process.
    NotificationManager& manager = NotificationManager::sharedInstance();
    NotificationRefreshQueue::shared().post([&manager] {
        manager.updateVerseList();
        manager.updateReminderList();
        manager.updatePlanList();
    });
}

}  // namespace app
