// The tab container's loading and the relays of TabPageDelegate to its pages and the reading
// screen.

#include "tabs/TabViewController.h"

#include "audio/AudioManager.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "screenkit/ReadingScreenColorTheme.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "tabs/TabPageViewController.h"
#include "interfaces/TabVCDelegate.h"
#include "common/lang/Log.h"
#include "rizezivor/library/Reference.h"

#include <algorithm>
#include <tuple>

namespace app {


// Builds the container's main pager and bar and relays the reading screen's requests to its pages.
// Tab 0 is the main pager, and tab n is element n - 1 of tabPageViewControllers. While a contents
// page exists, the requests that care about it check for it before they look at the selected tab.
// mPlaced records for each page's screen whether it is hidden, so showing, hiding and removing
// work by screen and not by tab number. Until viewDidLoad has run there is no main pager, which is
// why the relays test for it.
void TabViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    auto self = std::static_pointer_cast<TabViewController>(shared_from_this());
    auto main = std::make_shared<TabPageViewController>(platform::PageViewController::TransitionStyle::Scroll,
                                                        platform::PageViewController::NavigationOrientation::Horizontal);
    pageViewController = main;
    main->setTabPageDelegate(self);
    main->setTabNumber(0);
    main->setActiveTab(true);
    main->setParent(self);
    main->loadViewIfNeeded();
    mPlaced.push_back({main, false, false});
    // The bar and its row; the main pager's top follows the bar's visibility.
    tabBarContainer = std::make_shared<platform::View>();
    tabBarContainer->cornerRadius = 8;
    tabBarStack = std::make_shared<TabBarStack>();
    setTabBarConstraints();
    setPageViewConstraints();
    std::weak_ptr<TabViewController> weak = self;
    mThemeObservation = platform::NotificationObservation(
        platform::NotificationCenter::defaultCenter(), ReadingScreenColorTheme::kColorThemeChangedNotification,
        [weak](const platform::Notification&) {
            if (auto tabs = weak.lock()) tabs->applyTheme();
        });
}

void TabViewController::viewDidLayoutSubviews() {
    if (tabBarContainer) tabBarContainer->cornerRadius = 8;
}

// Only changes the flag in mPlaced. The caller calls contentChanged() once it has set all the
// flags it needs, as displayContentsTab does after hiding one page and showing another.
void TabViewController::setPageHidden(const std::shared_ptr<TabVCDelegate>& page, bool hidden) {
    auto screen = page ? page->getView() : nullptr;
    for (auto& placed : mPlaced) {
        if (placed.screen == screen) placed.hidden = hidden;
    }
}

bool TabViewController::isPageHidden(const std::shared_ptr<TabVCDelegate>& page) const {
    auto screen = page ? page->getView() : nullptr;
    for (const auto& placed : mPlaced) {
        if (placed.screen == screen) return placed.hidden;
    }
    return true;
}

// Drops the page's entry from mPlaced and detaches its screen from this parent. The member that
// owns the page is left as it is, so the caller resets it afterwards.
void TabViewController::removePage(const std::shared_ptr<TabVCDelegate>& page) {
    auto screen = page ? page->getView() : nullptr;
    if (!screen) return;
    mPlaced.erase(std::remove_if(mPlaced.begin(), mPlaced.end(),
                                 [&screen](const PlacedPage& placed) { return placed.screen == screen; }),
                  mPlaced.end());
    screen->setParent(nullptr);
    contentChanged();
}

// The contents page has to be asked for first: getSelectedTab() does not know it and would give
// the main pager hidden behind it.
std::shared_ptr<platform::Screen> TabViewController::shownChildScreen() const {
    if (contentsViewController) return contentsViewController->getView();
    auto tab = getSelectedTab();
    return tab ? tab->getView() : nullptr;
}

std::shared_ptr<TabPageViewController> TabViewController::pager() const {
    return std::dynamic_pointer_cast<TabPageViewController>(pageViewController);
}

void TabViewController::setRizezivorPageDelegate(const std::weak_ptr<RizezivorPageDelegate>& delegate) {
    rizezivorPageDelegate = delegate;
}

std::shared_ptr<RizezivorPageDelegate> TabViewController::getRizezivorPageDelegate() const {
    return rizezivorPageDelegate.lock();
}

void TabViewController::updateHtmlSize() {
    if (contentsViewController) {
        contentsViewController->updateHtmlSize();
    } else if (auto tab = getSelectedTab()) {
        tab->updateHtmlSize();
    }
}

// Unlike the text size, line spacing is not passed to the contents page, and the tab hidden behind
// it is not updated either.
void TabViewController::updateHtmlLineSpacing() {
    if (contentsViewController) return;
    if (auto tab = getSelectedTab()) tab->updateHtmlLineSpacing();
}

void TabViewController::setHighlightVerse(bool highlight) {
    if (pageViewController) pageViewController->setHighlightVerse(highlight);
}

void TabViewController::disablePageScrolling(bool disable) {
    if (pageViewController) pageViewController->disablePageScrolling(disable);
}

// The two halves are independent: audio is still paused when there is no tab page, and the page is
// still paused when the reading screen is gone.
void TabViewController::pauseAudioAndMotion() {
    if (auto tab = getSelectedTab()) tab->pauseAudioAndMotion();
    if (auto reader = getRizezivorPageDelegate()) reader->getAudioManager().pauseItem();
}

int64_t TabViewController::mainTabIndex() const {
    return pageViewController ? pageViewController->getCurrentPageIndex() : 0;
}

// The contents count as one page. Otherwise an introduction adds a page to the chapters: a last
// chapter of 28 gives 28 pages, or 29 with an introduction. Without a current book the count is 0.
int64_t TabViewController::mainTabBookPageCount() const {
    auto reader = getRizezivorPageDelegate();
    if (reader && reader->isDisplayingContents()) return 1;
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    auto book = collection ? collection->getCurrentBook() : nullptr;
    if (!book) return 0;
    return book->getLastChapterNumber() + (book->hasIntroduction() ? 1 : 0);
}

// A selectedTab outside 1 to n falls back to the main pager, so the index is never out of bounds.
// With two further pages, 2 gives element 1, while 0 and 3 both give the main pager. The result is
// null only if the page at that place is.
std::shared_ptr<TabVCDelegate> TabViewController::getSelectedTab() const {
    const auto further = static_cast<int64_t>(tabPageViewControllers.size());
    if (selectedTab > 0 && selectedTab <= further) return tabPageViewControllers[static_cast<std::size_t>(selectedTab - 1)];
    return pageViewController;
}

void TabViewController::setSelectedTabNumber(int64_t tabNumber) {
    // A negative number names no tab: every page would be hidden.
    if (tabNumber < 0 || tabNumber > static_cast<int64_t>(tabPageViewControllers.size())) return;
    selectTabButton(tabNumber);
    handleTabSelection(tabNumber);
}

TabPageDelegate::AssistantReferences TabViewController::getAssistantReferences() const {
    return {lastAssistReference, lastAssistantSelectedReference};
}

// A value of -1 only resets the stored number. Any other chapter is also made current and loaded
// in the book of each further tab; a tab for which the book manager has no book is skipped.
void TabViewController::setSwitchingToChapterNum(int chapterNum) {
    switchingToChapterNumber = chapterNum;
    if (chapterNum == -1) return;
    BookManager& books = rizezivor->getBookManager();
    for (std::size_t k = 0; k < tabPageViewControllers.size(); ++k) {
        // Tab numbers start at 1 here, since 0 is the main pager: element 0 asks for the book of
        // tab 1.
        auto book = books.getBook_index_tab(0, static_cast<int>(k + 1));
        if (!book) continue;
        book->setCurrentChapterNumber(chapterNum);
        book->loadChapterIfNotAlready(chapterNum);
    }
}

void TabViewController::gotoViewAtReference(int64_t pageIndex, const common::String& verseNumber,
                                            bool displayingSongList) {
    auto reader = getRizezivorPageDelegate();
    if (!reader || !pageViewController) {
        KAV_LOG_WARNING(u"TabViewController: no reading screen or pager to go to a reference");
        return;
    }
    if (reader->isDisplayingContents()) {
        // A contents page already shown is refreshed in place; making it again would clear the
        // tabs and build a second page.
        if (contentsTabActive()) {
            contentsViewController->updateContentScreen();
        } else {
            displayContentsTab(true);
        }
        return;
    }
    // Leaving the contents comes before any page is moved, because it ends in bookChanged() for
    // the current book, and the loop below must run over the tabs as they stand after that.
    if (contentsTabActive()) displayContentsTab(false);
    pageViewController->gotoViewAtReference(pageIndex, verseNumber, displayingSongList);
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    auto book = collection ? collection->getCurrentBook() : nullptr;
    // Both references are renewed together, so the selected one becomes none when nothing is
    // selected and no stale selection remains.
    if (collection && book && needAssistantTab(collection, book)) {
        std::tie(lastAssistReference, lastAssistantSelectedReference) = getReferenceForAssistant();
    }
    for (std::size_t i = 1; i <= tabPageViewControllers.size(); ++i) {
        // The pageIndex argument counts pages of the main pager, so each further tab gets an index
        // looked up for its own book. Here i is the tab number and i - 1 the element.
        const int64_t index = getTabsCorrespondingIndex(static_cast<int64_t>(i));
        tabPageViewControllers[i - 1]->gotoViewAtReferenceTab(index, verseNumber, displayingSongList, true);
    }
}

}  // namespace app
