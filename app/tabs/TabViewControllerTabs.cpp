// The tab container's tabs: rebuilding them for a book, clearing them, selecting one, and the
// page index in a further tab that corresponds to a chapter of the main tab.

#include "tabs/TabViewController.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "audio/AudioManager.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "tabs/TabPageViewController.h"
#include "common/lang/Log.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <tuple>

namespace app {

// The order matters: the old pages go first, tabsActive is decided next because the bar's
// visibility depends on it, and only then are buttons and pages built for the new book.
void TabViewController::bookChanged(const std::shared_ptr<BookCollection>& collection,
                                    const std::shared_ptr<Book>& book) {
    clearTabControllers();
    if (book && collection) {
        tabsActive = !collection->getBookTabArray_book(*book).empty() || needAssistantTab(collection, book);
    } else {
        // No tabs are built without a book: no bar of the last book's buttons stays on screen.
        tabsActive = false;
        activeAssistantTab = false;
    }
    setPageViewConstraints();
    if (tabsActive) {
        // Buttons and pages are numbered separately over the same list of books, and a tap finds
        // its page through that shared number.
        setTabBarContents(collection, book);
        setTabContents(collection, book);
    } else {
        activeAssistantTab = false;
        setSelectedTabNumber(0);
    }
    contentChanged();
}

// Creates one page per further book, numbered from 1, then the assistant's page if one is needed.
// Tab n ends up at position n - 1 of tabPageViewControllers, which handleTabSelection relies on.
void TabViewController::setTabContents(const std::shared_ptr<BookCollection>& collection,
                                       const std::shared_ptr<Book>& book) {
    if (!book || !collection) return;
    BookManager& books = rizezivor->getBookManager();
    auto current = books.getCurrentBookCollection();
    // The current collection's id takes precedence; the id of the collection passed in is used
    // when none is current.
    const common::String collectionId = current ? current->getBCId() : collection->getBCId();
    int64_t number = 1;
    for (const auto& libraryBook : collection->getBookTabArray_book(*book)) {
        auto tabBook = std::make_shared<Book>(collectionId, rizezivor, libraryBook);
        // The text is loaded before the book is registered and before its page exists, so the page
        // finds a loaded book.
        collection->loadBookIfNotAlready(tabBook);
        books.addTabBook_book(tabBook);
        auto tabPager = std::make_shared<TabPageViewController>(
            platform::PageViewController::TransitionStyle::Scroll,
            platform::PageViewController::NavigationOrientation::Horizontal);
        // The delegate and the tab number are set first, because initializeTabConstraints loads
        // the view.
        initializeTabParameters(tabPager, number, false);
        initializeTabConstraints(tabPager);
        tabPageViewControllers.push_back(tabPager);
        ++number;
    }
    // Cleared up front, so that both early returns below leave the assistant marked as inactive.
    activeAssistantTab = false;
    if (!needAssistantTab(collection, book)) return;
    std::tie(lastAssistReference, lastAssistantSelectedReference) = getReferenceForAssistant();
    auto assistant = std::dynamic_pointer_cast<TabVCDelegate>(Storyboard::instantiate(TabStoryboard, AssistantTabVC));
    if (!assistant) {
        KAV_LOG_WARNING(u"TabViewController: no assistant page to show");
        return;
    }
    initializeTabParameters(assistant, number, false);
    initializeTabConstraints(assistant);
    tabPageViewControllers.push_back(assistant);
    activeAssistantTab = true;
}

void TabViewController::initializeTabParameters(const std::shared_ptr<TabVCDelegate>& tab, int64_t tabNumber,
                                                bool activeTab) {
    tab->setTabPageDelegate(std::static_pointer_cast<TabViewController>(shared_from_this()));
    tab->setActiveTab(activeTab);
    tab->setTabNumber(tabNumber);
}

// Each page is taken off the container while the list still holds it; the books behind the pages
// are dropped last.
void TabViewController::clearTabControllers() {
    for (const auto& page : tabPageViewControllers) removePage(page);
    tabPageViewControllers.clear();
    rizezivor->getBookManager().clearTabBooks();
}

// Switches the pages and the audio to a tab; the button's highlight is selectTabButton's work.
// Without a reader nothing changes, not even selectedTab.
void TabViewController::handleTabSelection(int64_t tab) {
    auto reader = getRizezivorPageDelegate();
    if (!reader) {
        KAV_LOG_WARNING(u"TabViewController: no reading screen to select a tab for");
        return;
    }
    // This and the clearing of the text selection below run while selectedTab still names the tab
    // being left; moved below the assignment they would act on the new one.
    std::tie(lastAssistReference, lastAssistantSelectedReference) = getReferenceForAssistant();
    reader->getAudioManager().resetAudioIfNeeded();
    if (auto leaving = getSelectedTab()) leaving->resetSelectedText();
    reader->hideActionBar(true);
    selectedTab = tab;
    // While the contents page is placed it alone is shown: a book rebuilt under it (a sign-in's
    // or the settings' reload) keeps its pages out of sight.
    const bool covered = contentsTabActive();
    if (pageViewController) {
        // A page under the contents page still becomes the active tab; it merely stays hidden
        // until the cover goes.
        pageViewController->setActiveTab(tab == 0);
        setPageHidden(pageViewController, tab != 0 || covered);
    }
    for (std::size_t k = 0; k < tabPageViewControllers.size(); ++k) {
        // Positions start at 0 and further tabs at 1, so tab 2 shows position 1, and tab 0 shows
        // none of these.
        const bool shown = tab != 0 && static_cast<int64_t>(k + 1) == tab;
        tabPageViewControllers[k]->setActiveTab(shown);
        setPageHidden(tabPageViewControllers[k], !shown || covered);
    }
    contentChanged();
    // Tab numbers are 64-bit while the book lookup takes an int. Without a usable number, or a
    // book for it, the pages have switched but the audio is left alone.
    const std::optional<int> shownTab = libraryNumber(selectedTab);
    if (!shownTab) return;
    auto book = rizezivor->getBookManager().getBook_index_tab(0, *shownTab);
    if (!book) return;
    reader->setAudioForChapter(book);
    KAV_LOG_DEBUG(u"Max TVC");
    reader->setAudioControls();
}

bool TabViewController::hasSelectedTextItems() const {
    auto tab = getSelectedTab();
    auto items = tab ? tab->getSelectedTextItems() : nullptr;
    return items && items->size() > 0;
}

// Uses the reader's present chapter, or chapter 0 without a reader.
int64_t TabViewController::getTabsCorrespondingIndex(int64_t tab) {
    auto reader = getRizezivorPageDelegate();
    return getTabsCorrespondingIndex(tab, reader ? reader->getChapterNumber() : 0);
}

// Returns a page index within the tab, or -1 when the tab has no such page. The main tab and tab
// numbers out of range give the chapter number back unchanged.
int64_t TabViewController::getTabsCorrespondingIndex(int64_t tab, int chapterNumber) {
    if (tab < 1 || tab > static_cast<int64_t>(tabPageViewControllers.size())) return chapterNumber;
    BookManager& books = rizezivor->getBookManager();
    auto mainBook = books.getBook_index_tab(0, 0);
    auto chapter = mainBook ? mainBook->getChapter(chapterNumber) : nullptr;
    auto collection = books.getCurrentBookCollection();
    const auto& library = rizezivor->getLibrary();
    if (!mainBook || !chapter || !collection || !library) return pageIndexInTab(tab, chapterNumber);
    const ::rizezivor::BookChapter place = library->getCorrespondingBookAndChapterInBookTab(
        collection->getLibBookCollection(), mainBook->getLibBook(), chapter, static_cast<std::int32_t>(tab));
    // The main tab is at an introduction and the tab's book has none, so there is no page to go
    // to.
    if (chapter->isIntroduction() && place.hasBook() && !place.getBook()->hasIntroduction()) return -1;
    if (place.hasBook() && place.hasChapter()) {
        // An introduction takes page 0 and moves the chapters up by one: a chapter with index 4 is
        // page 5 with an introduction and page 4 without.
        return place.getChapter()->getIndex() + (place.getBook()->hasIntroduction() ? 1 : 0);
    }
    return pageIndexInTab(tab, chapterNumber);
}

// Without a corresponding chapter the tab shows its chapter of the same number: its page index
// in the tab's book (one less when that book has no introduction), not the number itself.
int64_t TabViewController::pageIndexInTab(int64_t tab, int chapterNumber) const {
    const std::optional<int> tabNumber = libraryNumber(tab);
    auto tabBook = tabNumber ? rizezivor->getBookManager().getBook_index_tab(0, *tabNumber) : nullptr;
    if (!tabBook) return chapterNumber;
    // The book's own mapping is preferred; the sum below serves chapters it cannot place. Chapter
    // 3 is then page 3 with an introduction and page 2 without, and chapter 0 without one gives
    // -1.
    if (auto place = tabBook->getPageIndex(tabBook->getChapter(chapterNumber))) return *place;
    return tabBook->hasIntroduction() ? chapterNumber : int64_t{chapterNumber} - 1;
}

}  // namespace app
