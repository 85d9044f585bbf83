// The reading screen's construction, its accessors and the least forms of its bars and menus,
// and the single web view it shows the chapter page in when it has no tab container.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingAudioControls.h"
#include "reading/ReadingAudioToolbar.h"
#include "reading/ReadingDrawerActions.h"
#include "reading/ReadingNotificationPermission.h"
#include "reading/ReadingPageFunctions.h"
#include "reading/ReadingPanels.h"
#include "reading/ReadingSelectionActions.h"
#include "reading/ReadingTopBar.h"
#include "reading/ReadingLinkPopups.h"
#include "screenkit/ReadingScreenViews.h"
#include "annotations/AnnotationSyncPacer.h"
#include "platform/ui/LayoutDirection.h"
#include "platform/ui/StatusReport.h"
#include "webpanes/PaneLinkSpots.h"
#include "webpanes/PaneStoryReport.h"
#include "webpanes/PaneVerseTexts.h"
#include "platform/web/WebKitWebView.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Chapter.h"
#include "pages/BasePageViewController.h"
#include "webpanes/WebPaneViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "deeplinks/DeepLinkingSupport.h"
#include "interfaces/TabPageDelegate.h"
#include "actionbar/ActionBarGtk.h"
#include "interfaces/TabVCDelegate.h"
#include "interfaces/PageLoading.h"
#include "WebServer/SimpleLocalWebServer.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Url.h"
#include "platform/web/WebKitWebViewWidget.h"
#include "rizezivor/library/Timing.h"

#include <chrono>
#include <cstdlib>
#include <utility>

#include <malloc.h>

namespace app {

namespace {

std::function<void(bool)>& pageLoadedObserver() {
    static std::function<void(bool)> observer;
    return observer;
}

/// Once the first page is shown, the start-up is over: what its threads freed (the publication's
/// files read and parsed, the first page written) goes back to the system instead of staying in
/// the allocator's arenas for the rest of the run. Once per process, on the main thread.
void releaseStartupMemory() {
    static bool released = false;
    if (released) return;
    released = true;
    const auto started = std::chrono::steady_clock::now();
    malloc_trim(0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    KAV_LOG_INFO("RizezivorViewController: start-up memory released in " + std::to_string(took.count()) + " us");
}

}  // namespace

RizezivorViewController::RizezivorViewController()
    : mNotificationPermission(std::make_unique<ReadingNotificationPermission>(*this)),
      mPageFunctions(std::make_unique<ReadingPageFunctions>(*this)),
      mPanels(std::make_unique<ReadingPanels>(*this)),
      mTopBar(std::make_unique<ReadingTopBar>(*this)),
      mBanner(ReadingBanner::shownForFromVariable(std::getenv(ReadingBanner::TimeVariable))),
      mDrawerActions(std::make_unique<ReadingDrawerActions>(*this)),
      mSelectionActions(std::make_unique<ReadingSelectionActions>(*this)),
      mAudioToolbar(std::make_unique<ReadingAudioToolbar>(*this)),
      mAudioControls(std::make_unique<ReadingAudioControls>(*this)),
      mRepeatHint([this](bool shown) {
          if (ReadingScreenViews* shownViews = views()) shownViews->audioRepeatHintHidden = !shown;
      }) {}

// The observers go before the page server (declared after it): their tokens wait for calls
// running on other threads; the server stops as it goes.
RizezivorViewController::~RizezivorViewController() { KAV_LOG_DEBUG("RizezivorViewController: **** DEINIT ****"); }

std::shared_ptr<RizezivorViewController> RizezivorViewController::self() {
    return std::static_pointer_cast<RizezivorViewController>(shared_from_this());
}

std::weak_ptr<RizezivorViewController> RizezivorViewController::weakSelf() {
    return std::static_pointer_cast<RizezivorViewController>(shared_from_this());
}

std::shared_ptr<Vedodurod> RizezivorViewController::context() { return Vedodurod::sharedInstance(); }

BookManager& RizezivorViewController::getBookManager() const { return context()->getBookManager(); }

std::shared_ptr<Book> RizezivorViewController::book() const {
    auto ctx = context();
    return ctx ? ctx->getBookManager().getBook_index_tab(0, 0) : nullptr;
}

std::shared_ptr<Book> RizezivorViewController::bookPane2() const {
    auto ctx = context();
    return ctx ? ctx->getBookManager().getBook_index_tab(1, 0) : nullptr;
}

AudioManager& RizezivorViewController::getAudioManager() {
    return static_cast<const RizezivorViewController&>(*this).getAudioManager();
}

AudioManager& RizezivorViewController::getAudioManager() const {
    if (auto ctx = context()) return ctx->getAudioManager();
    if (!mOwnAudioManager) mOwnAudioManager = std::make_shared<AudioManager>();
    return *mOwnAudioManager;
}

bool RizezivorViewController::audioOn() const { return getAudioManager().getAudioOn(); }
void RizezivorViewController::setAudioOn(bool on) { getAudioManager().setAudioOn(on); }

std::shared_ptr<rizezivor::Timing> RizezivorViewController::getCurrentTiming() const {
    return getAudioManager().getCurrentTiming();
}

const rizezivor::AudioRepeatMode& RizezivorViewController::getRepeatMode() const {
    // The interface answers a reference: one of the mode's own constants.
    static const rizezivor::AudioRepeatMode* const modes[] = {
        &rizezivor::AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE,
        &rizezivor::AudioRepeatMode::REPEAT_OFF_STOP_AT_END_OF_PAGE, &rizezivor::AudioRepeatMode::REPEAT_PAGE,
        &rizezivor::AudioRepeatMode::REPEAT_SELECTION};
    for (const auto* mode : modes) {
        if (*mode == mRepeatButtonModel.getRepeatMode()) return *mode;
    }
    return rizezivor::AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE;
}

common::String RizezivorViewController::getLocalServerURL() const {
    if (!mLocalWebServer) return common::String::null();
    return mLocalWebServer->getServerURL().value_or(common::String::null());
}

bool RizezivorViewController::isLocalServerStarting() const { return mLocalWebServer && mLocalWebServer->starting(); }

std::shared_ptr<TabVCDelegate> RizezivorViewController::selectedTab() const {
    return mTabPageDelegate ? mTabPageDelegate->getSelectedTab() : nullptr;
}

// Orientation and colour theme: RizezivorViewControllerAppearance.cpp.
// A landscape storybook needs the orientation part; a portrait window shows none.
bool RizezivorViewController::isLandscapeStorybook() const {
    auto current = book();
    return current && current->isStorybook() && !isPortrait();
}

// ---- Bars and menus in their least form ----

void RizezivorViewController::resetScrollOffsets() { mScrollOffsets = ScrollOffsets{}; }

void RizezivorViewController::cancelDownload(bool cancel) { getAudioManager().cancelDownload(cancel); }

bool RizezivorViewController::isSongBook() const {
    auto ctx = context();
    if (!ctx) return false;
    auto collection = ctx->getBookManager().getCurrentBookCollection();
    auto current = collection ? collection->getCurrentBook() : nullptr;
    return current && current->isSongbook();
}

// The bottom bar is in RizezivorViewControllerBottomBar.cpp, the header bar's least buttons in
// RizezivorViewControllerNavigation.cpp, the audio, colour and picture-book bars in
// RizezivorViewControllerToolbars.cpp.

void RizezivorViewController::handleTap() {
    if (!mDisplayingContents) toggleFullscreen();
}

void RizezivorViewController::overflowActionSelected(ActionOverflowTypes action) {
    hideActionBar(true);
    // The menu closes right after telling its choice: the action runs once it is gone.
    platform::mainQueue().postDelayed(std::chrono::milliseconds(1100), [screen = self(), action] {
        switch (action) {
            case ActionOverflowTypes::compare: screen->selectionActions().showCompareVersions(); break;
            case ActionOverflowTypes::assistant: screen->selectionActions().askAssistantAction(); break;
            // The audio bar has its own speed and timer buttons (and keys): no menu offers these rows.
            case ActionOverflowTypes::audioTimeout:
            case ActionOverflowTypes::audioSpeed: break;
        }
    });
}

common::String RizezivorViewController::getPlayedAndDurationString(const std::optional<common::String>& played) const {
    common::String text = played ? *played : mShown.posPlayedText;
    text += u" / ";
    auto current = book();
    if (current && current->getLibBook()) {
        const Book::AudioTime total = current->getTotalAudioDuration();
        text += AudioManager::getTimeString(total.minutes, total.seconds);
    }
    return text;
}

// ---- Leaving ----

void RizezivorViewController::resetApp() {
    Vedodurod::appResetInProgress() = true;
    std::shared_ptr<platform::Screen> shown = navigationController();
    if (!shown) shown = shared_from_this();
    teardown();
    shown->dismiss(false);
}

// ---- The screen's own web view, without a tab container ----

void RizezivorViewController::setPageLoadedObserver(std::function<void(bool)> observer) {
    pageLoadedObserver() = std::move(observer);
}

common::String RizezivorViewController::currentPageHtml() {
    auto ctx = context();
    if (!ctx || !ctx->libraryLoaded) return common::String::null();
    auto current = ctx->getBookManager().getBook_index_tab(0, 0);
    if (!current) return common::String::null();
    const int chapter = current->getCurrentChapterNumber().value_or(0);
    Book::Page page = chapter > 0 ? current->getChapterHTML(chapter) : current->getIntroductionHTML();
    if (!page.success || page.html.isEmpty()) return common::String::null();
    return page.html;
}

void RizezivorViewController::pageLoaded() {
    deleteHtmlFile(mPageFileName);
    mPageFileName = u"";
    releaseStartupMemory();
    if (auto& observer = pageLoadedObserver()) observer(mChapterPage);
}

void RizezivorViewController::showPageInOwnWebView() {
    if (!mWebView) return;
    const auto started = std::chrono::steady_clock::now();
    common::String html = currentPageHtml();
    KAV_LOG_INFO("RizezivorViewController: page written in " +
                 std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - started)
                                    .count()) +
                 " ms");
    mChapterPage = !html.isNull();
    if (!mChapterPage) html = u"<!DOCTYPE html><html><body></body></html>";
    if (!mPageFileName.isEmpty()) deleteHtmlFile(mPageFileName);
    common::String base = platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/");
    mPageFileName = loadHtmlString(html, base, mWebView.get());
}

void* RizezivorViewController::nativeContentWidget() {
    if (mNative) return makeNativeContent(nullptr);
    if (mTabScreen) return makeNativeContent(mTabScreen->nativeContentWidget());
    if (!mWebView) {
        mWebView = std::make_unique<platform::WebKitWebView>();
        // Without its tab container the screen follows no link: every navigation stays put.
        mWebView->setPolicyHandler([](const platform::NavigationRequest&) { return platform::NavigationDecision::Cancel; });
        mWebView->setLoadFinished([this] { pageLoaded(); });
        showPageInOwnWebView();
    }
    return makeNativeContent(platform::widgetOf(*mWebView));
}

// ---- The desktop's gestures and the pages shown ----

bool RizezivorViewController::didSwipe(platform::SwipeDirection direction) {
    using platform::SwipeDirection;
    if (direction != SwipeDirection::Left && direction != SwipeDirection::Right) return false;
    if (mDisplayingContents) return contentsSwipe(direction);
    // Over the song selector the swipe towards the trailing edge (Alt+Left) is its way back.
    if (mSongbookListShown) {
        if ((direction == SwipeDirection::Right) == platform::defaultLayoutDirectionIsRightToLeft()) return false;
        songListBack();
        return true;
    }
    // GNOME's back (Alt+Left, Alt+Right in a right-to-left interface) from the chapter a search
    // hit opened goes back to the search's results.
    if ((direction == SwipeDirection::Right) != platform::defaultLayoutDirectionIsRightToLeft() && returnToSearchResults()) {
        return true;
    }
    // A swipe to the left brings in what lies to the right: the next chapter unless the layout
    // reads from right to left.
    const bool next = (direction == SwipeDirection::Left) != platform::defaultLayoutDirectionIsRightToLeft();
    return turnPage(next);
}

bool RizezivorViewController::turnPage(bool next, bool toEnd) {
    if (!mTurns.press(next, toEnd)) return true;
    awaitTurnedPage();
    const bool playing = getAudioManager().audioIsPlaying();
    const bool moved = stepChapter(next);
    // A turn at an end of the collection moves nothing, yet has paused the audio.
    playOnAfterTurn(playing);
    if (moved) return true;
    mTurns.nothingLoads();
    return false;
}

void RizezivorViewController::playOnAfterTurn(bool wasPlaying) {
    // A chapter without audio has cleared the controller's flag already.
    if (!wasPlaying || !mCurrentChapterHasAudio) return;
    AudioManager& audio = getAudioManager();
    audio.setWasPlaying(true);
    audio.downloadAndPlayAudio(true);
}

bool RizezivorViewController::stepChapter(bool next) {
    if (next ? loadNextChapter() : loadPreviousChapter()) return true;
    return moveToNeighbouringBook(next);
}

void RizezivorViewController::turnedPageLoaded(WebPaneViewController& pane) {
    const int turns = mTurns.pageLoaded();
    if (turns == 0) {
        if (mTurns.landsAtEnd()) pane.jumpToEnd();
        return;
    }
    awaitTurnedPage();
    if (!moveChapters(turns)) mTurns.nothingLoads();
}

void RizezivorViewController::turnedPageLoaded() {
    const int turns = mTurns.pageLoaded();
    if (turns == 0) return;
    awaitTurnedPage();
    if (!moveChapters(turns)) mTurns.nothingLoads();
}

bool RizezivorViewController::moveChapters(int turns) {
    const bool playing = getAudioManager().audioIsPlaying();
    mDeferPageShow = true;
    bool moved = false;
    for (int step = 0; step < std::abs(turns) && stepChapter(turns > 0); ++step) moved = true;
    mDeferPageShow = false;
    // The chapter's audio is prepared as its page is shown: it plays on only after that.
    if (std::exchange(mPageShowAsked, false)) updateUI();
    playOnAfterTurn(playing);
    return moved;
}

void RizezivorViewController::awaitTurnedPage() {
    const std::uint64_t awaited = mTurns.awaited();
    platform::mainQueue().postDelayed(TurnedPageWait, [weak = weakSelf(), awaited] {
        auto screen = weak.lock();
        if (screen && screen->mTurns.loading() && screen->mTurns.awaited() == awaited) screen->turnedPageLoaded();
    });
}

// Past a book's last chapter a swipe goes on to the next book's first chapter (its introduction
// when it opens with one), and before its first chapter back to the previous book's last.
bool RizezivorViewController::moveToNeighbouringBook(bool next) {
    auto ctx = context();
    auto collection = ctx ? ctx->getBookManager().getCurrentBookCollection() : nullptr;
    if (!collection) return false;
    const int64_t target = mBookNumber + (next ? 1 : -1);
    if (target < 0 || target >= collection->numberOfBooks()) return false;
    if (next) {
        setSetInitialChapter(true);
        setBookNumber(target);
        return true;
    }
    setSetInitialChapter(false);
    setBookNumber(target);
    auto shownBook = book();
    const auto chapters = shownBook ? shownBook->getChapters() : std::vector<std::shared_ptr<rizezivor::Chapter>>{};
    if (!chapters.empty() && chapters.back()) {
        setChapterNumber(chapters.back()->getChapterNumber());
    } else if (shownBook && shownBook->hasIntroduction()) {
        setChapterNumber(0);
    }
    return true;
}

void RizezivorViewController::paneLoaded(WebPaneViewController& pane) {
    if (platform::StatusReport::enabled()) {
        // Every pane's page, pane 2's and the neighbours' too, for the window tests.
        auto paneBook = pane.getBook();
        platform::StatusReport::report(
            "pane", {{"pane", pane.pane1 ? "1" : "2"},
                     {"collection", pane.bookCollection ? pane.bookCollection->getBCId().toUtf8() : std::string()},
                     {"book", paneBook ? paneBook->getBookId().toUtf8() : std::string()},
                     {"chapter", std::to_string(pane.chapterNumber)},
                     {"message", pane.shownMessage().toUtf8()},
                     {"webviews", std::to_string(platform::WebKitWebView::liveCount())}});
    }
    if (!pane.pane1) {
        // Pane 2's links beside pane 1's, for the tests that walk both with the keyboard.
        auto page = std::dynamic_pointer_cast<BasePageViewController>(pane.delegate.lock());
        if (platform::StatusReport::enabled() && page && page->bookNumber == mBookNumber &&
            page->chapterNumber1 == mChapterNumber) {
            reportLinkSpots(pane);
        }
        return;
    }
    if (pane.bookNumber != mBookNumber || pane.chapterNumber != mChapterNumber) return;
    // The page goes to its place first: what is reported of it, and every key it takes, come after.
    restoreVerseInView(pane);
    if (platform::StatusReport::enabled()) {
        auto shownBook = pane.getBook();
        auto ctx = context();
        platform::StatusReport::report(
            "page", {{"book", shownBook ? shownBook->getBookId().toUtf8() : std::string()},
                     {"chapter", std::to_string(mChapterNumber)},
                     {"verse", pane.startingVerseNumber.isNull() ? std::string() : pane.startingVerseNumber.toUtf8()},
                     {"pages", std::to_string(BasePageViewController::liveCount())},
                     {"panes", std::to_string(BasePaneViewController::liveCount())},
                     {"webviews", std::to_string(platform::WebKitWebView::liveCount())},
                     {"made", std::to_string(BasePageViewController::madeCount())},
                     {"index", std::to_string(mBookNumber)},
                     {"theme", ctx ? ctx->getConfig().getCurrentColorTheme().toUtf8() : std::string()}});
        reportLinkSpots(pane);
        reportStoryPage(pane);
        reportVerseTexts(pane);
    }
    rememberShownPane(pane);
    mKeyboardPane = std::static_pointer_cast<WebPaneViewController>(pane.shared_from_this());
    ReadingLinkPopups::pageShown(*this, pane);
    keyboard().giveBack(ReadingKeyboard::Moment::PageShown);
    selectCarriedVerses(pane);
    reportVerseLinks();
    releaseStartupMemory();
    if (auto& observer = pageLoadedObserver()) observer(true);
    turnedPageLoaded(pane);
    giveBackNoteDraft();
}

}  // namespace app
