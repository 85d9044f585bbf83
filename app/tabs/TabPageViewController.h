#pragma once

#include "pages/RizezivorPageControllerDelegate.h"
#include "tabs/KeptPages.h"
#include "interfaces/TabVCDelegate.h"
#include "common/text/String.h"
#include "platform/ui/PageViewController.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rizezivor {
class Chapter;
}

namespace app {

class BasePageViewController;
class Book;
class BookCollection;
class RizezivorPageDelegate;
class TabPageDelegate;

/// The swipe pager of one book tab: one chapter page at a time, the neighbouring page built
/// when the platform pager asks for it (the next or previous chapter, across books when the
/// publication allows it, empty chapters passed over when it asks). Tab 0 is the main pager,
/// which follows the reading screen's book; a tab pager follows the main pager's chapters in
/// its own book. Page indexes: with an introduction, index 0 is the introduction and index n
/// chapter n; without one, index n is chapter n + 1. The platform pager owns the page shown;
/// this pager also holds the page shown and its neighbours (KeptPages), so that a turn shows
/// the neighbour already loaded and only the newly exposed neighbour is built; it holds the
/// tab container without owning it. Main thread only.
class TabPageViewController : public platform::PageViewController,
                              public platform::PageViewController::DataSource,
                              public platform::PageViewController::Delegate,
                              public RizezivorPageControllerDelegate,
                              public TabVCDelegate {
public:
    using Clock = std::chrono::system_clock;
    /// Pane settings of a page: the verse range and chapter of each pane (chapterNumber2 -1
    /// without a second pane).
    struct PaneSettings {
        common::String verseRange1{u""};
        int chapterNumber1 = 0;
        common::String verseRange2{u""};
        int chapterNumber2 = -1;
    };

    explicit TabPageViewController(TransitionStyle style = TransitionStyle::Scroll,
                                   NavigationOrientation orientation = NavigationOrientation::Horizontal);
    ~TabPageViewController() override;

    /// The tab container; set (setTabPageDelegate) before any page is built or swipe ends.
    std::weak_ptr<TabPageDelegate> tabPageDelegate;
    bool activeTab = false;
    int64_t tabNumber = 0;
    /// The page index of the page shown.
    int64_t currentPageIndex = 0;
    /// The next full page built highlights its verse.
    bool highlightVerse = false;

    bool mainTab() const { return tabNumber == 0; }
    /// The reading screen, asked of the tab container each time; none when either is gone.
    std::shared_ptr<RizezivorPageDelegate> rizezivorPageDelegate() const;
    /// A swipe towards the trailing edge (Alt+Left) is first the reading screen's way back
    /// (goBackFromPage), then the pager's turn.
    bool didSwipe(platform::SwipeDirection direction) override;
    /// The page shown: the platform pager's page, which it owns.
    std::shared_ptr<BasePageViewController> currentPageView() const;
    std::shared_ptr<BasePageViewController> nextPageView() const { return mNextPageView.lock(); }
    bool pagingInProgress() const { return mPagingInProgress; }
    /// The pages held beside the page shown (its neighbours once the renderer has asked).
    std::vector<std::shared_ptr<BasePageViewController>> heldNeighbours() const;
    /// How long the reader stays on a page shown and loaded before its neighbours make their
    /// panes: a reader who jumps on sooner starts no page loads beside the pages shown. After a
    /// turn the neighbour ahead does not wait (prepareAheadOnceLoaded).
    static constexpr std::chrono::milliseconds StayDelay{400};
    std::optional<Clock::time_point> nextNotificationCheckTime() const { return mNextNotificationCheckTime; }

    /// Makes the pager its own data source and delegate, sets the first notification check 12
    /// hours ahead and lets the held neighbours go whenever the web panes are told to reload.
    void viewDidLoad() override;

    // The neighbour search (TabPageNeighbours.cpp). `before` is the platform's "page before".
    virtual std::shared_ptr<BasePageViewController> getNextViewcontroller(
        bool before, const std::shared_ptr<platform::Screen>& viewController);
    virtual std::shared_ptr<BasePageViewController> changePageMain(bool before,
                                                                   const std::shared_ptr<platform::Screen>& viewController);
    virtual std::shared_ptr<BasePageViewController> changePageTab(bool before,
                                                                  const std::shared_ptr<platform::Screen>& viewController);

    // Going to a reference.
    void gotoViewAtReference(int64_t pageIndex, const common::String& verseNumber, bool displayingSongList) override;
    void gotoViewAtReferenceTab(int64_t pageIndex, const common::String& verseNumber, bool displayingSongList,
                                bool tab) override;

    // The page builder (TabPageBuilder.cpp).
    /// The page of that index of viewBook (the book at bookIndex of the current collection): a
    /// blank page beyond the book's pages, else a full page filled as the pager fills every page.
    virtual std::shared_ptr<BasePageViewController> viewControllerAtReference(
        int64_t index, const common::String& verseNumber, int64_t bookIndex, const std::shared_ptr<Book>& viewBook,
        const std::shared_ptr<Book>& pane2ViewBook, bool updateLibrary = true, bool tab = false,
        std::optional<int> mainChapterNumber = std::nullopt);
    /// True when the chapter has no text: not of an audio-only or quiz book, and missing, or
    /// empty and not the introduction.
    virtual bool isChapterEmpty(const std::shared_ptr<Book>& book,
                                const std::shared_ptr<rizezivor::Chapter>& chapter) const;
    virtual PaneSettings getPaneSettings(const std::shared_ptr<Book>& viewBook, int chapter,
                                         const std::shared_ptr<Book>& pane2ViewBook, bool updateLibrary,
                                         const common::String& verseNumber = u"");
    virtual int64_t pageCount(const std::shared_ptr<Book>& book) const;
    /// In a tab pager, whether the book has exactly one page.
    virtual bool onePageTabBook(const Book& viewBook) const;
    /// True at most once an hour: the moment to refresh the scheduled notification lists.
    virtual bool timeForNotificationCheck();
    /// The clock of the notification check; tests set their own.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    // RizezivorPageControllerDelegate.
    bool isInTransition() const override { return mInTransition; }

    // TabVCDelegate (the actions on the page shown: TabPageActions.cpp, TabPageSelectionActions.cpp).
    TabVCType getTabType() const override { return TabVCType::text; }
    void setTabPageDelegate(const std::weak_ptr<TabPageDelegate>& delegate) override { tabPageDelegate = delegate; }
    void setTabNumber(int64_t number) override { tabNumber = number; }
    void setActiveTab(bool active) override { activeTab = active; }
    void setHighlightVerse(bool highlight) override { highlightVerse = highlight; }
    std::shared_ptr<platform::Screen> getView() override { return shared_from_this(); }
    void resetSelectedText() override;
    void pauseAudioAndMotion() override;
    void startMotion() override;
    int64_t getCurrentPageIndex() const override { return currentPageIndex; }
    void layoutButtonPressed() override;
    void textOnImagePressed() override;
    void bookmarkPressed() override;
    bool itemsAreSelected() const override;
    void deleteNoteCompleted(const std::shared_ptr<Book>& book1, const std::shared_ptr<Book>& book2) override;
    bool noteCreated(const common::String& noteText,
                     const std::shared_ptr<rizezivor::SelectedTextItems>& selectedTextItems,
                     const std::shared_ptr<Book>& book1, const std::shared_ptr<Book>& book2) override;
    /// Every web pane reloads its page ("reloadWebPanes"); the books are not consulted.
    virtual void setHtml(const std::shared_ptr<Book>& book1, const std::shared_ptr<Book>& book2);
    std::shared_ptr<BookCollection> getSelectedBookCollection() const override;
    void shareSelectedMedia(MediaShareTypes action) override;
    void shareSelectedText() override;
    void copySelectedText() override;
    std::optional<rizezivor::Reference> getSelectedReference() const override;
    void highlightSelectedText(const common::String& colourIndex) override;
    void removeHighlightingFromSelectedText() override;
    void clearHighlight(const std::shared_ptr<rizezivor::Timing>& timing) override;
    bool isPane1Selected() const override;
    bool isPageLoaded() const override;
    std::shared_ptr<rizezivor::SelectedTextItems> getSelectedTextItems() const override;
    std::shared_ptr<rizezivor::Annotation> getSavedNoteAnnotation() const override;
    std::shared_ptr<rizezivor::Annotation> getSelectedNoteAnnotation() const override;
    bool selectionIsBookmarked() const override;
    void updateHtmlSize() override;
    void updateHtmlLineSpacing() override;
    void evalJavaScript(const common::String& script, ScriptResultHandler completion) override;
    std::shared_ptr<rizezivor::Timing> moveAndHighlight(const std::shared_ptr<rizezivor::Timing>& newTiming,
                                                        const std::shared_ptr<rizezivor::Timing>& previousTiming,
                                                        AudioManager& audioManager) override;
    void moveToAndHighlightPetal(const common::String& previousElementId, const common::String& elementId) override;
    void setScrollOffset(double percent) override;
    /// Asks the page shown its scroll height; the completion gets it once (none without a
    /// page, pane or web view, or when the page answers no number).
    virtual void getScrollHeight(std::function<void(std::optional<float>)> completion);
    void updateContentScreen() override {}
    /// The page shown.
    std::shared_ptr<BasePageViewController> getCurrentPageViewController() const { return currentPageView(); }
    void disablePageScrolling(bool disable) override;

    // DataSource and Delegate.
    std::shared_ptr<platform::Screen> pageBefore(platform::PageViewController& pager,
                                                 const std::shared_ptr<platform::Screen>& page) override;
    std::shared_ptr<platform::Screen> pageAfter(platform::PageViewController& pager,
                                                const std::shared_ptr<platform::Screen>& page) override;
    void willTransitionTo(platform::PageViewController& pager, const Pages& pendingPages) override;
    void didFinishAnimating(platform::PageViewController& pager, bool finished, const Pages& previous,
                            bool completed) override;

private:
    /// Which way "before" goes in the current collection: true when it is the previous page.
    bool beforeIsPrevious(bool before) const;
    bool crossBooksAllowed() const;
    /// The first page of the next book or the last page of the previous one; none at the ends
    /// of the collection or when turning across books is off.
    std::shared_ptr<BasePageViewController> nextBookViewController(bool crossBooks,
                                                                   const std::shared_ptr<BookCollection>& collection,
                                                                   int64_t bookNumber);
    std::shared_ptr<BasePageViewController> previousBookViewController(bool crossBooks, int64_t bookNumber);
    /// The page of index of the book at bookNumber, loaded for both panes as a neighbour.
    std::shared_ptr<BasePageViewController> neighbourBookPage(int64_t bookNumber, bool last);
    /// Books of pane 1 and pane 2 of this tab.
    std::shared_ptr<Book> paneBook(int pane) const;
    /// The steps of a completed swipe.
    void finishSwipe();
    /// The page held for that place when the request may be answered by one and the page still
    /// fits it (the same pane settings), else a page built now and held.
    /// `built` (optional) tells whether the page was built now.
    std::shared_ptr<BasePageViewController> keptOrNewPage(int64_t index, const common::String& verseNumber,
                                                          int64_t bookIndex, const std::shared_ptr<Book>& viewBook,
                                                          const std::shared_ptr<Book>& pane2ViewBook, bool updateLibrary,
                                                          bool tab, std::optional<int> mainChapterNumber,
                                                          bool* built = nullptr);
    /// A page built for a jump is shown instead of `left`: the pages held and `left` let their
    /// web views go before the new page makes its own, so that it takes them (SpareWebViews).
    void letPagesGoFor(const std::shared_ptr<BasePageViewController>& page,
                       const std::shared_ptr<BasePageViewController>& left);
    /// Once the page shown has stayed StayDelay, no page shown is loading and none scrolls, its neighbours
    /// make their panes; a page shown meanwhile starts its own wait.
    void waitForStay();
    void lookAtStayLater(uint64_t stay);
    void readerStayed(uint64_t stay);
    /// A swipe under way, or a pane of the page shown scrolling.
    bool shownPageMoves() const;
    void prepareHeldNeighbours();
    /// After a turn from `left` to `shown`, the neighbour in its direction (the one without
    /// panes: the page turned from keeps its own) makes its panes as soon as the page shown has
    /// loaded, so that a turn that follows at once finds it loading or loaded; a turn back the
    /// other way leaves it to the stay, so that a reader going back and forth loads no page
    /// that the next turn drops.
    void prepareAheadOnceLoaded(const std::shared_ptr<BasePageViewController>& left,
                                const std::shared_ptr<BasePageViewController>& shown);
    void turnedPageLoaded(uint64_t stay);
    /// Whether a page held may answer the request: no verse to go to, no highlight or storybook
    /// page to take, no text setting changed, and a plain text book.
    bool keptPageMayAnswer(const std::shared_ptr<Book>& viewBook, const common::String& verseNumber) const;
    /// What building the page would have done beside making it, and whether the page's pane
    /// settings are still those it would get.
    bool keptPageStillFits(const BasePageViewController& page, const std::shared_ptr<Book>& viewBook,
                           const std::shared_ptr<Book>& pane2ViewBook, bool updateLibrary);
    /// The page shown before is left for `shown`: held, it becomes a neighbour.
    void pageLeft(const std::shared_ptr<BasePageViewController>& left, const std::shared_ptr<BasePageViewController>& shown);
    /// Records the reading history and a screen view for a reference shown.
    void recordReference(const common::String& verseNumber);
    /// Queues the refresh of the scheduled notification lists when it is time.
    void refreshNotificationsWhenDue();

    std::weak_ptr<BasePageViewController> mNextPageView;
    /// The page the pager last showed by a jump or a completed swipe (during a swipe's end, the
    /// page swiped from).
    std::weak_ptr<BasePageViewController> mCurrentPageView;
    bool mPagingInProgress = false;
    std::optional<Clock::time_point> mNextNotificationCheckTime;
    bool mInTransition = false;
    /// The pending page was recorded at the start of the swipe being finished.
    bool mPendingRecorded = false;
    KeptPages mKept;
    /// Counts the pages shown: a stay belongs to the page shown when it began.
    uint64_t mStay = 0;
    /// The direction of the last turn (true: onward); none after a jump.
    std::optional<bool> mLastTurnOnward;
    std::optional<uint64_t> mReloadObserver;
};

}  // namespace app
