// The road of a page into the pane's web view: the chapter to show, the chapters the online
// Bible service must fill first (asked for without blocking, waited for at most
// YouVersionWaitLimit), the page HTML, its base address and the selection menu; and the top
// verse remembered when the pane goes.
#include "webpanes/WebPaneViewController.h"

#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "container/ContainerAppSupport.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "books/LayoutSettings.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/PageLoading.h"
#include "interfaces/WebPaneDelegate.h"
#include "WebServer/SimpleLocalWebServer.h"
#include "YouVersion/YouVersionManager.h"
#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "ios/DisplayWriterIOS.h"
#include "platform/ui/Url.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Chapter.h"

namespace app {

using common::String;

namespace {

/// How long a reload put off while the pager moves waits before it looks again.
constexpr std::chrono::milliseconds kPagerRetryDelay{250};

}  // namespace

void WebPaneViewController::loadPageNow() {
    if (!isViewLoaded() || !makeWebView() || mPageRequested) return;
    mPageRequested = true;
    if (!deferredLoad) shownLoadStarted();
    loadPage();
}

std::vector<std::weak_ptr<WebPaneViewController>>& WebPaneViewController::waitingNeighbourPanes() {
    static std::vector<std::weak_ptr<WebPaneViewController>> panes;
    return panes;
}

std::vector<std::weak_ptr<WebPaneViewController>>& WebPaneViewController::shownLoadingPanes() {
    static std::vector<std::weak_ptr<WebPaneViewController>> panes;
    return panes;
}

bool WebPaneViewController::shownPageLoading() {
    std::erase_if(shownLoadingPanes(), [](const std::weak_ptr<WebPaneViewController>& weak) {
        auto pane = weak.lock();
        return !pane || !pane->mShownLoadPending;
    });
    return !shownLoadingPanes().empty();
}

std::vector<std::function<void()>>& WebPaneViewController::shownLoadTasks() {
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

void WebPaneViewController::loadWaitingNeighbours() {
    if (shownPageLoading()) return;
    auto waiting = std::move(waitingNeighbourPanes());
    waitingNeighbourPanes().clear();
    for (const auto& weak : waiting) {
        if (auto pane = weak.lock()) pane->loadPageNow();
    }
    auto tasks = std::move(shownLoadTasks());
    shownLoadTasks().clear();
    for (const auto& task : tasks) task();
}

void WebPaneViewController::whenShownPagesLoaded(std::function<void()> task) {
    if (!task) return;
    if (!shownPageLoading()) {
        platform::mainQueue().post(std::move(task));
        return;
    }
    shownLoadTasks().push_back(std::move(task));
}

void WebPaneViewController::shownLoadStarted() {
    mShownLoadPending = true;
    shownLoadingPanes().push_back(self());
}

void WebPaneViewController::shownLoadEnded() {
    if (!mShownLoadPending) return;
    mShownLoadPending = false;
    platform::mainQueue().post([] { loadWaitingNeighbours(); });
}

void WebPaneViewController::pageCameIntoView() {
    const bool wasNeighbour = deferredLoad;
    deferredLoad = false;
    // A neighbour still loading is the page shown now: the new neighbours wait for it.
    if (wasNeighbour && mPageRequested && !mWebViewLoaded && !mShownLoadPending) shownLoadStarted();
    loadPageNow();
    // A neighbour's page loaded off screen: its plan progress block may be in view now.
    if (wasNeighbour && mWebViewLoaded) detectPlanProgressVisibility();
}

void WebPaneViewController::loadPage() {
    if (!petalPage) {
        loadHtmlNow();
        return;
    }
    // The player page is served by the page server, which serves the assets folder only.
    const auto address = getUrlForPetalPlayer();
    if (!address || address->isEmpty() || !mWebView) return;
    mGuard.expectLoad(*address);
    mLoadInFlight = mWebView->loadUrl(*address);
}

void WebPaneViewController::loadHtml() {
    std::weak_ptr<WebPaneViewController> weak = self();
    platform::mainQueue().post([weak] {
        auto pane = weak.lock();
        if (!pane || !pane->mWebView) return;
        // A loaded page is never rebuilt while the tab pager moves between pages; the reload is
        // kept and tried again once it may have stopped (and on the next appearance).
        if (auto page = pane->delegate.lock(); pane->mLoaded && page && page->isInTransition()) {
            if (!pane->mReloadPending) {
                pane->mReloadPending = true;
                platform::mainQueue().postDelayed(kPagerRetryDelay, [weak] {
                    auto later = weak.lock();
                    if (!later || !later->mReloadPending) return;
                    later->mReloadPending = false;
                    later->loadHtml();
                });
            }
            return;
        }
        pane->loadHtmlNow();
    });
}

void WebPaneViewController::reloadHtml() {
    // The page comes back where the reader is, not at the chapter's top.
    if (mWebViewLoaded) {
        const String verse = getCurrentVerse();
        if (!verse.isEmpty()) startingVerseNumber = verse;
    }
    loadHtml();
}

void WebPaneViewController::loadHtmlNow() {
    mPageRequested = true;
    mReloadPending = false;
    mLoadInFlight = true;
    setBusy(true);
    std::weak_ptr<WebPaneViewController> weak = self();
    prepareDisplayPageContent([weak] {
        if (auto pane = weak.lock()) pane->putPageIntoView();
    });
}

void WebPaneViewController::putPageIntoView() {
    if (!mWebView || waitForStartingServer()) return;
    String page = pageHtml();
    // The annotations the page shows: those its chapter holds once the page is written.
    mPageChapter = html.isEmpty() ? chapterToDisplay : std::shared_ptr<rizezivor::Chapter>();
    pageShowsCurrentAnnotations();
    String base = baseAddress();
    mGuard.expectLoad(base);
    if (!mPageFileName.isEmpty()) deleteHtmlFile(mPageFileName);
    mScrolling->reset();
    mLastScroll.reset();
    mRestHeld = false;
    // Beside the page's own policy: no script written in an illustrated book's pages runs.
    const auto book = getBook();
    mWebView->setPageScriptsEnabled(!(book && book->hasImportedStoryPages()));
    mPageFileName = loadHtmlString(page, base, mWebView.get());
    if (auto folder = pageFileFolder(); folder && !mPageFileName.isEmpty()) {
        mGuard.expectLoad(platform::Url::fromFilePath((*folder / mPageFileName.toUtf8()).string()));
    }
    if (bookCollection) addCustomContextMenu();
}

platform::PageSource WebPaneViewController::pageSource() const {
    auto reader = rizezivorPageDelegate.lock();
    const bool server = reader && (!reader->getLocalServerURL().isNull() || reader->isLocalServerStarting());
    return server && !ContainerAppSupport::sharedInstance().isContainerApp() ? platform::PageSource::LoopbackServer
                                                                              : platform::PageSource::AppFiles;
}

bool WebPaneViewController::waitForStartingServer() {
    if (mServerWaited) return false;
    auto reader = rizezivorPageDelegate.lock();
    if (!reader || !reader->getLocalServerURL().isNull() || !reader->isLocalServerStarting() ||
        ContainerAppSupport::sharedInstance().isContainerApp()) {
        return false;
    }
    mServerWaited = true;
    std::weak_ptr<WebPaneViewController> weak = self();
    // Whichever comes first: the server's start, its failure, or the limit.
    auto resume = [weak] {
        auto pane = weak.lock();
        if (!pane || pane->mServerWait.empty()) return;
        for (auto token : pane->mServerWait) platform::NotificationCenter::defaultCenter().removeObserver(token);
        pane->mServerWait.clear();
        pane->putPageIntoView();
    };
    auto& centre = platform::NotificationCenter::defaultCenter();
    for (const auto& name : {SimpleLocalWebServer::didStartNotification, SimpleLocalWebServer::didFailNotification}) {
        // Posted on the server's queue.
        mServerWait.push_back(centre.addObserver(name, [resume](const platform::Notification&) {
            platform::runOnMainThread(resume);
        }));
    }
    platform::mainQueue().postDelayed(ServerStartWaitLimit, resume);
    return true;
}

String WebPaneViewController::baseAddress() const {
    auto reader = rizezivorPageDelegate.lock();
    String server = reader ? reader->getLocalServerURL() : String();
    if (!server.isNull() && !server.isEmpty()) {
        KAV_LOG_INFO("Using local web server as base URL: " + server.toUtf8());
        return server.endsWith(u"/") ? server : server + u"/";
    }
    return platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/");
}

void WebPaneViewController::prepareDisplayPageContent(std::function<void()> then) {
    const std::uint64_t load = ++mLoadNumber;
    mYouVersionWaiting = 0;
    chapterFailure = u"";
    mAfterYouVersion = std::move(then);
    auto book = getBook();
    if (!book || !bookCollection) {
        KAV_LOG_INFO(u"prepareDisplayPageContent: Book or BookCollection is nil, cannot prepare page content");
    } else {
        chapterToDisplay = libraryChapter;
        auto context = Vedodurod::sharedInstance();
        if (!chapterToDisplay && context) {
            chapterToDisplay = context->getChapterToDisplay_bc_book_chapterNumber(bookCollection, book, chapterNumber);
        }
        if (chapterToDisplay) {
            requestVerseByVerseYouVersionChaptersIfNeeded(book, chapterToDisplay);
            requestYouVersionChapterIfNeeded(bookCollection, book, chapterToDisplay);
        } else {
            KAV_LOG_INFO(u"prepareDisplayPageContent: chapter is nil, cannot prepare page content");
        }
    }
    if (mYouVersionWaiting == 0) {
        youVersionRequestEnded(load);
        return;
    }
    std::weak_ptr<WebPaneViewController> weak = self();
    platform::mainQueue().postDelayed(YouVersionWaitLimit, [weak, load] {
        auto pane = weak.lock();
        if (!pane || pane->mLoadNumber != load || pane->mYouVersionWaiting == 0) return;
        KAV_LOG_WARNING(u"prepareDisplayPageContent: YouVersion did not answer in time; the page is built without it");
        pane->mYouVersionWaiting = 0;
        pane->youVersionRequestEnded(load);
    });
}

void WebPaneViewController::youVersionRequestEnded(std::uint64_t load) {
    if (load != mLoadNumber) return;
    if (mYouVersionWaiting > 0 && --mYouVersionWaiting > 0) return;
    std::function<void()> then = std::move(mAfterYouVersion);
    mAfterYouVersion = nullptr;
    if (then) then();
}

void WebPaneViewController::requestVerseByVerseYouVersionChaptersIfNeeded(
    const std::shared_ptr<Book>& mainBook, const std::shared_ptr<rizezivor::Chapter>& mainChapter) {
    auto page = delegate.lock();
    auto context = Vedodurod::sharedInstance();
    if (!mainBook || !mainChapter || !context || !page || !page->isMainTab()) return;
    if (LayoutSettings::sharedInstance()->getCurrentLayout() != Constants::VERSE_BY_VERSE) return;
    const int number = mainChapter->getChapterNumber();
    auto& books = context->getBookManager();
    for (const String& id : books.getCurrentBookCollectionIds()) {
        auto collection = books.getBookCollectionById_id(id);
        auto book = collection ? collection->getBookById(mainBook->getBookId()) : nullptr;
        auto chapter = book ? book->getChapter(number) : nullptr;
        if (chapter) requestYouVersionChapterIfNeeded(collection, book, chapter);
    }
}

void WebPaneViewController::requestYouVersionChapterIfNeeded(const std::shared_ptr<BookCollection>& collection,
                                                             const std::shared_ptr<Book>& book,
                                                             const std::shared_ptr<rizezivor::Chapter>& chapter) {
    auto& client = YouVersionManager::shared();
    if (client.loadYouVersionChapterIfNeeded(collection, book, chapter)) {
        KAV_LOG_INFO(u"Chapter loaded from YouVersion cache");
    } else if (client.shouldLoadChapterFromYouVersion(collection, book, chapter)) {
        // The page is built once every chapter asked for has come (or the wait has run out);
        // the main loop goes on meanwhile.
        ++mYouVersionWaiting;
        std::weak_ptr<WebPaneViewController> weak = self();
        const std::uint64_t load = mLoadNumber;
        client.requestYouVersionChapter(collection, book, chapter, [weak, load, chapter](bool fetched, const String& failure) {
            KAV_LOG_INFO(fetched ? u"Chapter loaded from YouVersion" : u"You version download failed");
            auto pane = weak.lock();
            if (!pane) return;
            // The chapter of the page refused: its page says why, until the reader moves on.
            if (!fetched && !failure.isEmpty() && load == pane->mLoadNumber && pane->mYouVersionWaiting > 0 &&
                chapter == pane->chapterToDisplay) {
                pane->chapterFailure = failure;
            }
            pane->youVersionRequestEnded(load);
        });
    } else {
        KAV_LOG_INFO("Chapter not loaded from YouVersion " + (collection ? collection->getBCId().toUtf8() : "") + " " +
                     (book ? book->getBookId().toUtf8() : "") + " " +
                     (chapter ? std::to_string(chapter->getChapterNumber()) : ""));
    }
}

String WebPaneViewController::getHtml() {
    mShownMessage = u"";
    if (!bookCollection) return String(u"");
    auto context = Vedodurod::sharedInstance();
    if (!context) return String(u"");
    auto writer = context->getDisplayWriter();
    auto library = bookCollection->getLibBookCollection();
    if (auto book = getBook()) {
        if (!chapterFailure.isEmpty() && writer && library) {
            mShownMessage = chapterFailure;
            return writer->getHtmlForMessage(library, chapterFailure);
        }
        return context->getHtml_book_chapterNumber(bookCollection->getBCId(), book, chapterNumber);
    }
    if (!writer || !library) return String(u"");
    mShownMessage = absenceMessage;
    return absenceMessage.isEmpty() ? writer->getHtmlForBlank(library) : writer->getHtmlForMessage(library, absenceMessage);
}

String WebPaneViewController::pageHtml() {
    if (!html.isEmpty()) {
        mShownMessage = u"";
        return html;
    }
    String page = getHtml();
    if (!page.isNull() && !page.isEmpty()) return page;
    KAV_LOG_WARNING(u"WebPaneViewController: no page for the pane's book and chapter");
    return String(u"<!DOCTYPE html><html><body></body></html>");
}

bool WebPaneViewController::textOnImageMenuAllowed() const {
    auto context = Vedodurod::sharedInstance();
    if (!bookCollection || !context) return false;
    return !context->getConfig().isQelmo() && context->configHasFeature(rizezivor::RizezivorFeatureName::TEXT_ON_IMAGE) &&
           bookCollection->getFeatures().hasFeature(rizezivor::RizezivorFeatureName::BC_ALLOW_TEXT_ON_IMAGE) &&
           ContainerAppSupport::sharedInstance().containerAppTextOnImageAllowed();
}

void WebPaneViewController::addCustomContextMenu() {
    if (!mWebView) return;
    // Each pane's view has its own menu: a pane whose collection does not allow the item shows
    // none, whatever another pane was allowed.
    if (!textOnImageMenuAllowed()) {
        mWebView->setSelectionMenuItems({});
        return;
    }
    auto context = Vedodurod::sharedInstance();
    std::weak_ptr<WebPaneViewController> weak = self();
    platform::SelectionMenuItem item{context->getString(common::CommonStringId::SHARE_IMAGE), [weak] {
                                         if (auto pane = weak.lock()) pane->shareTextOnImage();
                                     }};
    if (item.title.isNull()) item.title = u"";
    mWebView->setSelectionMenuItems({item});
}

void WebPaneViewController::saveTopVerse() {
    if (!chapterToDisplay || !chapterToDisplay->hasVerseNumbers()) return;
    getFirstVisibleElementNumber([this](std::int32_t verse) {
        if (verse >= 1) startingVerseNumber = String::number(verse);
    });
}

}  // namespace app
