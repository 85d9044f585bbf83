// The reading screen's start-up and life cycle: the view's loading sequence, the choice of the
// first thing to show, the restoring of the last reference, the observers, the page server and
// what the screen does when it appears and when it leaves.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingPanels.h"

#include "reading/ReadingNotificationPermission.h"

#include "reading/ReadingAudioControls.h"

#include "reading/ReadingTopBar.h"

#include "accountscreens/KeptSessionOffer.h"
#include "annotations/AnnotationManager.h"
#include "annotations/AnnotationSyncPacer.h"
#include "books/KeptBook.h"
#include "analytics/AnalyticsSupport.h"
#include "webpanes/WebPaneViewController.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "DB/DBManager.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "contents/Contents.h"
#include "context/Constants.h"
#include "interfaces/Utils.h"
#include "context/Vedodurod.h"
#include "deeplinks/DeepLinkingSupport.h"
#include "history/History.h"
#include "screenkit/FontManager.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "WebServer/SimpleLocalWebServer.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace app {

namespace {

RizezivorViewController::TabContainerFactory& tabContainerFactory() {
    static RizezivorViewController::TabContainerFactory factory;
    return factory;
}

/// The stored value under the key when it is an integer that fits 32 bits; none otherwise.
std::optional<int> storedInt(const Vedodurod& context, const common::String& key) {
    auto value = context.getPreference_forKey(key);
    return libraryNumber(value ? value->integer() : std::nullopt);
}

}  // namespace

void RizezivorViewController::setTabContainerFactory(TabContainerFactory factory) {
    tabContainerFactory() = std::move(factory);
}

void RizezivorViewController::viewDidLoad() {
    Screen::viewDidLoad();
    KAV_LOG_INFO("RizezivorViewController loaded");
    makeTabContainer();
    isLoading = true;
    loadLibraryIfNeeded();
    contents = Contents::sharedInstance();
    setTestFeatures();
    startLocalWebServerIfNeeded();
    // The edge swipe, the action bar's delegate, the storybook audio bar, the home button, the
    // custom navigation bar and the drawer belong to the screen's view and bars parts.
    topBar().setupCustomNavBar();
    updateNavBar();
    if (auto ctx = context()) ctx->restoreLowerPanePercent();
    setObservers();
    buildBottomNavigationBar();
    setupSideNavigationBar();
    // The reader's annotations meet the signed-in account's once the screen is there, and
    // again at an interval and when the window is active again.
    AnnotationManager::sharedInstance().synchronizeAnnotationsWithServerDatabase();
    mSyncPacer = std::make_unique<AnnotationSyncPacer>(
        AnnotationSyncTiming::fromVariable(std::getenv(AnnotationSyncTiming::INTERVAL_VARIABLE)),
        [] { AnnotationManager::sharedInstance().synchronizeAnnotationsWithServerDatabase(); });
    updateColorThemeRespectingDarkMode(true);
    setEdgeViewColor();
    if (context() && context()->libraryLoaded) {
        const bool restored = restoreReference();
        chooseFirstThingToShow(restored);
    }
    isLoading = false;
    setupColorBar();
    adjustRTLOrientation(true);
    const bool justAskedForPermission = mNotificationPermission->notificationRegister();

    DeepLinkingSupport& deepLinks = DeepLinkingSupport::sharedInstance();
    deepLinks.setReadyForDeepLink();
    if (deepLinks.linkWaiting()) {
        deepLinks.goToDeepLinkReference();
    } else if (mShowLayoutScreen && !justAskedForPermission && claimLayoutScreenPress()) {
        platform::mainQueue().postDelayed(std::chrono::milliseconds(500), [weak = weakSelf()] {
            auto screen = weak.lock();
            if (!screen || !screen->mTabPageDelegate) return;
            if (auto tab = screen->selectedTab()) tab->layoutButtonPressed();
        });
    }
}

void RizezivorViewController::makeTabContainer() {
    auto& factory = tabContainerFactory();
    if (factory) {
        TabContainer made = factory();
        mTabPageDelegate = std::move(made.delegate);
        mTabScreen = std::move(made.screen);
    }
    const std::weak_ptr<RizezivorPageDelegate> me = self();
    if (mTabPageDelegate) mTabPageDelegate->setRizezivorPageDelegate(me);
    if (auto ctx = context()) {
        BookManager& books = ctx->getBookManager();
        books.rizezivorPageDelegate = me;
        books.tabPageDelegate = mTabPageDelegate;
        AudioManager& audio = ctx->getAudioManager();
        audio.tabPageDelegate = mTabPageDelegate;
        audio.rizezivorPageDelegate = me;
        audio.load();
    }
    if (mTabScreen) {
        // The chapter pages load in the container's panes: the screen follows them.
        std::weak_ptr<RizezivorViewController> weak = std::static_pointer_cast<RizezivorViewController>(shared_from_this());
        WebPaneViewController::setPaneLoadedObserver([weak](WebPaneViewController& pane) {
            if (auto screen = weak.lock()) screen->paneLoaded(pane);
        });
        // The container is a child screen: its view fills the screen's page area.
        mTabScreen->setParent(self());
        mTabScreen->loadViewIfNeeded();
    }
}

void RizezivorViewController::loadLibraryIfNeeded() {
    auto ctx = context();
    if (!ctx || ctx->libraryLoaded) return;
    try {
        ctx->loadLibrary();
    } catch (const std::exception& error) {
        KAV_LOG_ERROR(std::string("RizezivorViewController: the publication cannot be loaded: ") + error.what());
        showErrorBanner(u"The publication cannot be loaded.");
        return;
    }
    ctx->setFontManager(std::make_shared<FontManager>(&ctx->getConfig()));
    ctx->replaceDisplayWriter();
    History::sharedInstance()->loadHistoryFromFile();
    ctx->setIdleTimerOnOff();
}

bool RizezivorViewController::restoreReference() {
    auto ctx = context();
    if (!ctx) return false;
    auto collection = ctx->getBookManager().getCurrentBookCollection();
    if (!collection) return false;
    const std::optional<int> bookNumber = KeptBook::index(*collection, ctx->getPreference_forKey(Constants::BookIdKey),
                                                          ctx->getPreference_forKey(Constants::BookNumberKey));
    if (!bookNumber) return false;
    std::optional<int> chapter = storedInt(*ctx, Constants::ChapterNumberKey);
    if (!chapter) return false;
    if (*chapter == -1) {
        setInitialChapter = true;
        setBookNumber(*bookNumber);
        return true;
    }
    setInitialChapter = false;
    setBookNumber(*bookNumber);
    auto restored = book();
    if (!restored || !restored->canGetChapter(*chapter)) {
        // A chapter the book no longer has (the publication changed): its initial chapter.
        KAV_LOG_WARNING("RizezivorViewController: the saved chapter " + std::to_string(*chapter) +
                        " is not in the book; its initial chapter opens");
        if (!openInitialChapter()) reportUnreadableBook(restored);
        return true;
    }
    // Where the reader left the chapter, not its top.
    keepVerseInView();
    setChapterNumber(*chapter);
    getAudioManager().setAudioToChapter(*chapter);
    return true;
}

void RizezivorViewController::chooseFirstThingToShow(bool restored) {
    auto ctx = context();
    BookManager& books = ctx->getBookManager();
    auto collection = books.getCurrentBookCollection();
    if (!collection) {
        showErrorBanner(u"The publication has no book to show.");
        return;
    }
    const DeepLinkingSupport& deepLinks = DeepLinkingSupport::sharedInstance();
    const bool linkPending = deepLinks.linkWaiting() || deepLinks.notificationWaiting();
    const bool noBook = !book();
    auto showContents = [this] {
        setDisplayingContents(true);
        mContentsScreen = contents->getFirstScreen();
    };

    if (!restored && ctx->isLayoutScreenDisplayedOnFirstLaunch() && !linkPending) {
        mShowLayoutScreen = true;
        if (noBook) setBookNumber(collection->firstBookIndex);
    } else if (contents->alwaysLaunchContents() && !linkPending) {
        if (noBook) setBookNumber(collection->firstBookIndex);
        showContents();
        updateUI();
    } else if (!restored) {
        if (contents->hasContentsScreen() && !linkPending) showContents();
        if (noBook) {
            const std::optional<int> first = collection->firstChapterNumber;
            if (first && *first != -1) {
                setInitialChapter = false;
                setBookNumber(collection->firstBookIndex);
                auto opened = book();
                if (opened && opened->canGetChapter(*first)) {
                    setChapterNumber(*first);
                } else if (!openInitialChapter()) {
                    reportUnreadableBook(opened);
                }
            } else {
                setBookNumber(collection->firstBookIndex);
            }
        } else {
            updateUI();
        }
    }
    // What start-up chose must be on screen: a book that cannot be read is said, never
    // passed over for the next one.
    auto shown = book();
    if (!mDisplayingContents && (!shown || !shown->isLoaded() || !shown->canGetChapter(mChapterNumber))) {
        reportUnreadableBook(shown);
    }
    // Problems the loading met (a first book missing or damaged) are the reader's to know.
    if (auto ctx = context(); ctx && mBanner.text().isEmpty()) {
        common::String problems(u"");
        for (const auto& problem : ctx->getLoadProblems()) {
            if (!problems.isEmpty()) problems += u"\n";
            problems += problem;
        }
        if (!problems.isEmpty()) showErrorBanner(problems);
    }
}

void RizezivorViewController::reportUnreadableBook(const std::shared_ptr<Book>& unreadable) {
    common::String message(u"The book ");
    message += unreadable ? unreadable->getName() : common::String(u"to open first");
    message += u" cannot be shown.";
    KAV_LOG_ERROR("RizezivorViewController: " + message.toUtf8() + " (book " +
                  (unreadable ? unreadable->getBookId().toUtf8() : std::string("none")) + ")");
    showErrorBanner(message);
}

void RizezivorViewController::setObservers() {
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::weak_ptr<RizezivorViewController> weak = weakSelf();
    // Every handler but the banner's acts on the main thread, holding the screen weakly.
    auto onMain = [weak](void (RizezivorViewController::*action)()) {
        return [weak, action](const platform::Notification&) {
            platform::runOnMainThread([weak, action] {
                if (auto screen = weak.lock()) (screen.get()->*action)();
            });
        };
    };
    mObservations.emplace_back(center, UserDefaultsDidChangeNotification, [](const platform::Notification&) {
        KAV_LOG_DEBUG("defaultsChanged() called");
        platform::runOnMainThread([] { platform::standardUserDefaults().synchronize(); });
    });
    // The usage session pauses while the app is not the active one.
    mObservations.emplace_back(center, ApplicationWillResignActiveNotification, [](const platform::Notification&) {
        platform::runOnMainThread([] { AnalyticsSupport::sharedInstance().onPause(); });
    });
    mObservations.emplace_back(center, ApplicationDidBecomeActiveNotification, [](const platform::Notification&) {
        platform::runOnMainThread([] { AnalyticsSupport::sharedInstance().onResume(); });
    });
    mObservations.emplace_back(center, AnnotationViewExitNotification,
                               onMain(&RizezivorViewController::forceChapterReload));
    // What a synchronisation brings from another device shows on the page being read.
    mObservations.emplace_back(center, Constants::AnnotationsArrivedNotification,
                               onMain(&RizezivorViewController::forceChapterReload));
    mObservations.emplace_back(center, ShowErrorBannerNotification, [weak](const platform::Notification& notification) {
        // Any thread: the text is taken here, the screen only on the main queue.
        auto found = notification.userInfo.find(ErrorKey);
        if (found == notification.userInfo.end()) return;
        std::optional<common::String> text = found->second.text();
        if (!text) return;
        auto kind = notification.userInfo.find(Constants::ErrorBannerKindKey);
        const bool readersText = kind != notification.userInfo.end() && kind->second.text() == Constants::ErrorBannerReadersText;
        platform::mainQueue().post([weak, message = *text, readersText] {
            if (auto screen = weak.lock()) {
                screen->showErrorBanner(message, readersText ? ReadingBanner::Kind::ReadersText : ReadingBanner::Kind::Routine);
            }
        });
    });
    // A recovery found before this screen was there, and one found later (on any thread, in
    // the middle of a database operation): told from the main queue, once start-up is done.
    auto showRecovery = [weak] {
        platform::mainQueue().post([weak] {
            if (auto screen = weak.lock()) screen->showDatabaseRecovery();
        });
    };
    mObservations.emplace_back(center, DBManager::DatabaseRecoveredNotification,
                               [showRecovery](const platform::Notification&) { showRecovery(); });
    showRecovery();
    // A session kept at the last run that this start could not read is said once, with the
    // offer to sign in.
    platform::mainQueue().post([weak] {
        auto screen = weak.lock();
        auto ctx = screen ? screen->context() : nullptr;
        if (!ctx) return;
        KeptSessionOffer::offerOn(*screen, ctx->getDatabaseManager(), [weak] {
            if (auto reading = weak.lock()) reading->panels().displayUserAccounts();
        });
    });
}

void RizezivorViewController::showDatabaseRecovery() {
    const auto kept = DBManager::sharedInstance().takeKeptDamagedDatabase();
    if (!kept) return;
    auto ctx = context();
    const common::String path = common::String::fromUtf8(kept->string());
    displayErrorAlert(ctx ? ctx->getDatabaseRecoveredString(path) : path, u"");
}

void RizezivorViewController::forceChapterReload() {
    const int64_t bookNumber = mBookNumber;
    const int chapterNumber = mChapterNumber;
    // The page built again opens at the verse that was in view, not at the chapter's top.
    keepVerseInView();
    forceReload = true;
    setInitialChapter = false;
    setBookNumber(bookNumber);
    setChapterNumber(chapterNumber);
}

void RizezivorViewController::startLocalWebServerIfNeeded() {
    if (mLocalWebServer) return;
    const auto& assets = runtimeAssetsUrl();
    if (!assets) return;
    mLocalWebServer = std::make_unique<SimpleLocalWebServer>(common::String::fromUtf8(assets->string()),
                                                             static_cast<std::uint16_t>(Constants::WEB_SERVER_PORT));
    mLocalWebServer->start();
    KAV_LOG_INFO("Local web server starting asynchronously…");
}

void RizezivorViewController::viewWillAppear(bool animated) {
    Screen::viewWillAppear(animated);
    hideStandardToolbar(true, false);
    if (auto current = book()) {
        resetOrientation(current);
        updateNavBar();
    }
    if (mTabScreen) mTabScreen->viewWillAppear(animated);
}

void RizezivorViewController::viewDidAppear(bool animated) {
    Screen::viewDidAppear(animated);
    updateNavigationBarLayout();
    if (mTabScreen) mTabScreen->viewDidAppear(animated);
}

bool RizezivorViewController::leavingForGood() {
    // Being dismissed: the presenter still shows this screen while it is told.
    if (auto presenter = presentingScreen(); presenter && presenter->presentedScreen().get() == this) return true;
    // Taken off its navigation stack (popped, or the whole stack replaced).
    if (auto navigation = navigationController()) {
        const auto& stack = navigation->viewControllers();
        return std::find(stack.begin(), stack.end(), shared_from_this()) == stack.end();
    }
    return false;
}

void RizezivorViewController::viewWillDisappear(bool animated) {
    Screen::viewWillDisappear(animated);
    if (leavingForGood()) {
        teardown();
    } else {
        // A screen pushed over this one (the note editor, a list, the compare page) has what it
        // needs of the selection: the pages are not told of it, so the selection ends here.
        endSelection();
    }
    Utils::lockOrientation(OrientationAll);
}

void RizezivorViewController::teardown() {
    if (mTornDown) return;
    mTornDown = true;
    mAudioControls->stopAudioTimer();
    if (mLocalWebServer) {
        mLocalWebServer->stop();
        mLocalWebServer.reset();
    }
    mObservations.clear();
    DeepLinkingSupport::sharedInstance().removeDelegate(this);
    if (auto ctx = context()) {
        // The managers outlive the screen: they let go of its tab container.
        BookManager& books = ctx->getBookManager();
        if (books.tabPageDelegate == mTabPageDelegate) books.tabPageDelegate.reset();
    }
}

}  // namespace app
