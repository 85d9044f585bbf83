#pragma once

#include "interfaces/PaneEvents.h"
#include "platform/ui/Gestures.h"

#include "webpanes/BasePaneViewController.h"
#include "webpanes/BorderViews.h"
#include "webpanes/Borders.h"
#include "screenkit/NavigationGuard.h"
#include "webpanes/PaneMessageReceiver.h"
#include "imprint/config/IMRTextViewDelegate.h"
#include "interfaces/Utils.h"

#include "common/text/String.h"
#include "platform/web/ScrollBridge.h"
#include "platform/web/PageSource.h"
#include "platform/web/WebView.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace common {
class Video;
}

namespace ios {
class PopupHandlerResult;
}

namespace rizezivor {
class Chapter;
class Links;
class PlanInfo;
class PlanItem;
class Reference;
class ScrollPosition;
}  // namespace rizezivor

namespace app {

class PaneMessageBridge;
struct PaneScrollView;
class VideoDownloadItem;

/// The web pane: shows one chapter page of its book in a web view and reports what happens in
/// it to its page (WebPaneDelegate): load, taps on verses (the page's "SELECT-" and "DESELECT-"
/// link codes), tapped links (popups, jumps, clips, outside addresses), scrolling (a page
/// script posts the scroll position), verse positions and the page's other script messages.
/// Navigation is closed (NavigationGuard): the page never leaves. Values reach the page's
/// functions as arguments only. The running app shows a WebKit view; tests install a factory
/// of fake views. Main thread only.
class WebPaneViewController : public BasePaneViewController, public imprint::IMRTextViewDelegate, private PaneMessageReceiver {
public:
    using WebViewFactory = std::function<std::unique_ptr<platform::WebView>()>;
    using OutsideAddressOpener = std::function<void(const common::String& address)>;

    WebPaneViewController();
    ~WebPaneViewController() override;

    /// A page of its own to show instead of the chapter's (hosts and tests); the chapter page
    /// sets it to empty text, and the chapter's page is shown.
    common::String html{u""};
    /// Verse (or verse range) to start at once the page has loaded.
    common::String startingVerseNumber{u""};
    /// What the pane says on its page when it has no book to show (pane 2 when its collection
    /// lacks pane 1's book); empty for an empty page.
    common::String absenceMessage{u""};
    /// Why the chapter to show could not be had (the platform refused it): the page says it in
    /// place of the chapter; empty when nothing failed. Cleared with each page prepared.
    common::String chapterFailure{u""};
    bool showBorders = false;
    /// The chapter object the page hands over; when set it is the chapter the page shows.
    std::shared_ptr<rizezivor::Chapter> libraryChapter;
    /// 0 is the book's introduction; a negative number is no chapter.
    int chapterNumber = -1;
    /// The chapter of the page being shown; set before every page load.
    std::shared_ptr<rizezivor::Chapter> chapterToDisplay;
    /// The last element bottom the page's visibility test reported.
    std::int32_t lastVerseBottom = 0;

    /// Makes the web view, its user scripts and message handlers, and loads the page.
    void viewDidLoad() override;
    /// Lays out or hides the border, registers the message handlers again, observes the server,
    /// theme and app notifications and loads the page when it is not loaded.
    void viewWillAppear(bool animated) override;
    /// Remembers the top verse, removes the message handlers and ends the observations of
    /// viewWillAppear.
    void viewWillDisappear(bool animated) override;

    /// Rebuilds the page and loads it on a later turn of the main queue. A loaded page is not
    /// rebuilt while the tab pager moves between pages: the reload waits until it has stopped.
    void loadHtml();
    /// Loads the page again ("reloadWebPanes"), starting at the verse in view of the page shown.
    void reloadHtml();
    /// The base address of the pane's pages: the page server's address while it runs, else
    /// the assets folder.
    common::String baseAddress() const;
    /// A committed load failed: the next appearance loads again.
    void webView_didFail();
    /// The page's process ended (the engine's one process of every page of the app): the page is
    /// built and loaded again at once, and put back where it was scrolled to. Once only until it
    /// has loaded: a page whose process ends again as it loads waits for the next appearance.
    void webViewWebContentProcessDidTerminate();
    /// Puts the page back at the offset at once, as the page loaded again after its process ended.
    void jumpBackTo(double offset);
    /// Jumps to the page's end (the chapter turned back to by Page Up), ending in a rest as a
    /// jump back does.
    void jumpToEnd();
    /// Jumps to the verse's element (or id + "a"'s) in one call to the page, not animated, so
    /// that a key sent to the page after it meets the page at that place; `endsInRest` tells the
    /// jump's end as a rest (the place is kept then). Nothing for an empty id.
    void jumpToVerse(const common::String& verseId, bool endsInRest);
    /// How long a page server's pane waits for the starting server before it loads its page.
    static constexpr std::chrono::milliseconds ServerStartWaitLimit{1000};

    /// The page's eight message handlers (PaneMessageBridge); both are idempotent.
    void addContentControllerHandlers();
    void removeContentControllerHandlers();
    bool contentControllerLoaded() const { return mHandlersRegistered; }
    /// The page file of a container app's last load; empty otherwise.
    const common::String& htmlFileName() const { return mPageFileName; }
    /// Whether the pane observes the notifications of its appearance.
    bool isObserving() const { return !mObservers.empty(); }

    /// Hands an outside address (http, https, mailto or tel) to the desktop; an empty
    /// function restores the default, the reading screen's "website" page function.
    static void setOutsideAddressOpener(OutsideAddressOpener opener);
    /// The user script of every page: forwards uncaught errors and rejections as "logError"
    /// messages and keeps images from the context menu.
    static const common::String& errorForwardingScript();

    bool webViewLoaded() const override { return mWebViewLoaded; }
    bool isPageLoaded() const override { return mLoaded; }
    void goToVerse(const common::String& verseId, bool smoothScroll) override;
    void highlightVerse(const common::String& verseId, const common::String& backgroundColour) override;
    void updateSectionHeadings() override;
    void updateHtmlSize() override;
    void updateHtmlLineSpacing() override;
    void updateVersePositions() override;
    void cleanupBeforeRemoval() override;
    bool updateVersePositionCheck() override;

    /// The pane's web view; none before the view loaded or after removal.
    platform::WebView* webView() const { return mWebView.get(); }
    /// The pane's GTK content (its web view under the busy indicator); nullptr for other views.
    void* nativeContentWidget() override;

    /// Makes the web views of the panes made later; an empty factory restores the WebKit view.
    static void setWebViewFactory(WebViewFactory factory);
    /// The name of the page's scroll messages.
    static const common::String ScrollMessageName;
    /// The name of the message a page posts as it starts, in a web view taken from a pane let
    /// go: the messages before it come from that pane's page.
    static const common::String PageStartedMessageName;

    /// A pane of a page beside the one shown (the pager's neighbours) writes and loads its page
    /// once no page shown is loading, at the latest after DeferredLoadDelay; one made while none
    /// loads waits that delay unless its web view came from a pane let go (SpareWebViews), so
    /// that the page the reader turned to loads first in the page process they share, and a
    /// neighbour is ready before the next turn;
    /// loadPageNow loads it at once (its page came into view), making the web view first when
    /// the pane has just got its collection. Set before the pane's view loads.
    bool deferredLoad = false;
    static constexpr std::chrono::milliseconds DeferredLoadDelay{400};
    void loadPageNow();
    /// Loads the neighbours waiting when no page shown is loading, then runs the tasks waiting
    /// for that moment.
    static void loadWaitingNeighbours();
    /// Runs the task once no page shown is loading (posted at once when none is).
    static void whenShownPagesLoaded(std::function<void()> task);
    /// Whether a page shown is loading (its load neither finished nor failed).
    static bool shownPageLoading();
    /// The pane's page is moving and has not come to rest yet.
    bool scrollUnderWay() const { return mScrolling && mScrolling->moving(); }
    /// The pane's page is the one shown (its page came into view): positions are its to measure.
    void pageCameIntoView();
    /// The page written last shows the annotations its chapter holds now.
    void pageShowsCurrentAnnotations() override;
    /// Whether the chapter's annotations changed after its page was written.
    bool pageAnnotationsStale() const;
    /// The pane's page, loaded before it came into view, is the one shown now: measured as a
    /// page just loaded and reported to the pane-loaded observer as one; nothing while its page
    /// has not loaded (its load reports it).
    void reportLoadedPageShown();
    /// The pane's page, shown before, is a neighbour again: back at its top, as a page built
    /// now, and measured only when it comes into view.
    void becomeNeighbourAgain();

    /// Where the page stands in its scrolling, from its last scroll report (the page reports
    /// once when it has loaded). Before any report the page counts as at its top only.
    platform::ScrollEdges scrollEdges() const;

    /// Called with every pane whose page has finished loading (the reading screen follows the
    /// pages shown); an empty function removes it.
    static void setPaneLoadedObserver(std::function<void(WebPaneViewController&)> observer);

    // Text over a picture from the page's own selection (WebPaneTextOnImage.cpp).
    /// The selection menu's item: fills the editor from the page's selected text and has the
    /// reading screen open it; nothing without a web view or a collection.
    void shareTextOnImage();
    /// The page's answer to the selection script as text: none for an error, a value that is
    /// not text or an answer longer than the bridge takes of a page.
    static std::optional<common::String> selectionTextOfResult(const platform::ScriptResult& result);
    std::shared_ptr<platform::Screen> getTextViewController() override;
    void lockOrientation(unsigned mask, std::optional<InterfaceOrientation> orientation) override;

    // Life cycle and page loading.
    /// The pane shows its book through the illustrated-book player page; set on appearing.
    bool petalPage = false;
    /// A pane takes this long to fade in once its page has loaded.
    static constexpr std::chrono::milliseconds FadeInTime{300};
    /// How long a page waits for the chapters it asked the online Bible service for.
    static constexpr std::chrono::milliseconds YouVersionWaitLimit{15000};
    /// The busy indicator turns while a page loads.
    bool activityIndicatorAnimating() const { return mBusy; }
    /// The opacity the pane's content has or is fading to: 0 until its first page has loaded.
    double webPaneViewAlpha() const { return mContentAlpha; }
    /// The page of the pane's collection, book and chapter number: the introduction for 0,
    /// the chapter for a positive number, the collection's blank page without a book, empty
    /// text without a collection or for a number without a page.
    common::String getHtml();
    /// The message the page built last says in place of a chapter; empty when it shows one.
    const common::String& shownMessage() const noexcept { return mShownMessage; }
    /// The first load: the player page in player mode, the HTML page otherwise.
    void loadPage();
    /// Remembers the first visible verse as the verse to start at (the answer comes later).
    void saveTopVerse();
    /// Recolours the pane (the base's theme, then the border) for the current colour theme.
    void applyTheme() override;
    /// The gestures, passed on to the page.
    void doubleTap();
    void pinchHandler(const PinchGesture& recognizer);
    bool didTap(platform::Point point) override;
    bool didDoubleTap(platform::Point point) override;
    /// The name the web view carries for accessibility and tests.
    const char* webViewAccessibilityIdentifier() const { return pane1 ? "webViewPane1" : "webViewPane2"; }

    // Configuration and the selection menu.
    /// Whether the selection menu offers "Share_Image" for this pane's pages: a collection, not
    /// the reading edition, "text-on-image" in the app and "bc-allow-text-on-image" in the
    /// collection, and text on images allowed in a container app.
    bool textOnImageMenuAllowed() const;
    /// Sets the selection menu of this pane's view: the one "Share_Image" item when allowed,
    /// none otherwise.
    void addCustomContextMenu();

    // Restoring a scroll position.
    /// Scrolls to where another pane's position stands, by element ids in this pane's verse
    /// positions: the top for a position at the top or while positions are measured; nothing
    /// for none, for ids this page lacks, or without a collection or book.
    void scrollToPosition(const std::shared_ptr<rizezivor::ScrollPosition>& position);

    // Scrolling and element queries.
    /// The completions run later on the main thread, only while the pane and its view exist.
    using IntCompletion = std::function<void(std::int32_t)>;
    using BoolCompletion = std::function<void(bool)>;
    /// Sets the page's vertical offset (window.scrollTo), animated when smooth.
    void scrollWebViewToY(std::int32_t scrollTo, bool smoothScroll);
    /// Brings the verse into view; with checkVisible a verse already in view stays, and one
    /// that fits in the window with the heading above it is shown from that heading.
    void goToVerse(const common::String& verseNumber, bool smoothScroll, bool checkVisible);
    /// The element's (or id + "a"'s) offsetTop; with checkVisible 0 when its bottom is in view.
    /// 0 when there is none or the script fails.
    void locateWebElement(const common::String& id, bool checkVisible, IntCompletion completion);
    /// Whether the element's (or id + "a"'s) top is in view.
    void webElementVisible(const common::String& id, BoolCompletion completion);
    /// The first verse number 1 to 499 whose element's top is in view; -1 for none.
    void getFirstVisibleElementNumber(IntCompletion completion);
    /// The page's viewport height less its last tenth; 0 when unknown.
    void getWebWindowHeight(IntCompletion completion);
    /// Fades the verse's (and its continuations') highlight back to the page background.
    void fadeElement(const common::String& id);

    // Borders, scroll events and page direction.
    /// The pane's own decorative border (its eight pictures and their sizes).
    BorderViews borderViews;
    Borders borders;
    /// Lays the border out for the reading screen's orientation and the pane's width.
    void loadBorders();
    bool pageDelegateLoaded() const;
    /// Makes the page right to left when the pane's book is.
    void setPageRTL();
    /// Turns selection and the callout off in the page unless the collection allows long-press
    /// selection.
    void setCopyPasteMenuOption();
    void hidePlanProgressBlock();
    void setHtml(const common::String& text) { html = text; }
    /// The page's scrolling as the phone's scroll moments, passed on to the page with this
    /// pane's pane1 flag (the end of a fling also tests the plan progress block first).
    void handleScrollEvent(const platform::ScrollReport& report);
    /// The page came to rest: its place is told and kept, once its verses are measured.
    void cameToRest();
    /// Where the page stands in its scrolling now; none before its first report.
    std::optional<PaneScrollView> currentScrollView() const { return mLastScroll; }

    // Page load completion.
    /// Readies a page that has finished loading: indicator, fade-in, the reader's settings,
    /// positions and its place (its start verse, or where it was before its process ended), at
    /// once, before the page is told shown and takes the keyboard; the start verse's highlight
    /// after StartVerseDelay.
    void webView_didFinish();
    static constexpr std::chrono::milliseconds StartVerseDelay{250};
    /// A text size or line height the page did not answer is sent again after the first
    /// delay, doubled each time up to the cap, at most TextSettingAttempts times in all.
    static constexpr std::chrono::milliseconds TextSettingRetryDelay{100};
    static constexpr std::chrono::milliseconds TextSettingRetryDelayCap{2000};
    static constexpr int TextSettingAttempts = 60;

    // Plan buttons and the plan progress block (WebPanePlans.cpp).
    /// Once the page's plan progress block is in view, the current plan item counts as read;
    /// the page shown only (a neighbour checks once it comes into view).
    void detectPlanProgressVisibility();
    /// Acts on a plan button of the page ("continue", "close", "next", "view"): each first
    /// completes the current plan item.
    void planButtonPushed(const common::String& buttonType);
    /// Records the reading as completed; a write that failed is shown in the reading screen's
    /// error banner (the reading is marked again the next time it is read).
    static void markPlanReadingCompleted(const rizezivor::PlanInfo& position);
    /// The banner's text when a completed reading could not be recorded.
    inline static const common::String PlanWriteFailedMessage{
        u"Your reading could not be recorded in the plan. It will be recorded the next time you read it."};
    /// The item's reading goes on at the chapter after the one shown.
    void continuePlanItem(const std::shared_ptr<rizezivor::PlanItem>& item);
    /// The next uncompleted item of the day becomes current and is shown.
    void nextPlanItem(const rizezivor::PlanInfo& position, const std::shared_ptr<rizezivor::PlanItem>& item);

    // Taps, links, the illustrated-book player, videos and audio clips.
    /// The pane's single tap (at its spot in the pane): to the page with the pane's popup segue.
    virtual void single(const TapGesture& recognizer);
    /// The address parses and its scheme is exactly "http" or "https" (capitals are not).
    virtual bool isURLLink(const common::String& url) const;
    /// The illustrated-book player page for the pane's book, served by the page server; none
    /// without the server, a collection or a book, or for names that would leave their folders.
    virtual std::optional<common::String> getUrlForPetalPlayer() const;
    /// A linked video file: from the assets, or downloaded, streamed or offered for download.
    virtual void playMp4Video(const std::shared_ptr<common::Video>& video,
                              const std::shared_ptr<rizezivor::Links>& links);
    /// Also called by the reading screen once the video's download has finished.
    virtual void downloadPlayVideoClip(const std::shared_ptr<VideoDownloadItem>& item,
                                       const std::shared_ptr<rizezivor::Links>& links);
    virtual void streamVideoClip(const VideoDownloadItem& item, const std::shared_ptr<rizezivor::Links>& links);
    virtual void playDownloadedVideoClip(const std::optional<std::filesystem::path>& videoSource,
                                         const common::Video& video);
    virtual void playVideoClip(const common::String& videoSource, const common::Video& video);
    virtual std::optional<std::filesystem::path> getVideoFilenameFromLocalStorage(const VideoDownloadItem& item) const;
    virtual void playAudioClip(const common::String& filename);

private:
    common::String pageHtml();
    void prepareDisplayPageContent(std::function<void()> then);
    void requestVerseByVerseYouVersionChaptersIfNeeded(const std::shared_ptr<Book>& mainBook,
                                                       const std::shared_ptr<rizezivor::Chapter>& mainChapter);
    void requestYouVersionChapterIfNeeded(const std::shared_ptr<BookCollection>& collection,
                                          const std::shared_ptr<Book>& book,
                                          const std::shared_ptr<rizezivor::Chapter>& chapter);
    void youVersionRequestEnded(std::uint64_t load);
    void loadHtmlNow();
    void startLoading();
    void putPageIntoView();
    /// Where the pane's pages come from: the page server (running or starting) unless a
    /// container app loads them from files.
    platform::PageSource pageSource() const;
    /// Holds the load while the page server starts, so that the page is not shown first from
    /// the assets folder (in a view made for the server's pages, a process of its own) and again
    /// once the server runs; true while held.
    bool waitForStartingServer();
    void setupWebViewConfiguration();
    void updatePetalPage();
    void setBusy(bool busy);
    void fadeContentIn();
    void observeNotifications();
    void endObservations();
    void startingVerseWork();
    platform::NavigationDecision webView_decidePolicyFor(const platform::NavigationRequest& request);
    void pageCode(const common::String& url);
    void linkActivated(const common::String& url, bool userGesture);
    /// The chapter whose links the pane's page holds: the one handed over, else the one written
    /// into the page, else the collection's current chapter or introduction.
    std::shared_ptr<rizezivor::Chapter> pageChapter() const;
    bool openIfOutside(const common::String& url);
    /// True for a plan button's address (its code after the last "/" starts "PLAN-"): the button
    /// is acted on when the reader's own tap asked for it, and is dropped otherwise.
    bool checkPlanUrl(const common::String& url, bool userGesture);
    void actOnLink(const ios::PopupHandlerResult& result, const common::String& segue,
                   const std::shared_ptr<rizezivor::Links>& popupLinks);
    void onReferenceLinkPressed(const std::shared_ptr<rizezivor::Reference>& reference,
                                const std::shared_ptr<rizezivor::Links>& links, const common::String& popupType,
                                const common::String& annotationSegue);
    void onResourceLinkPressed(const common::String& resourceId, const common::String& segue);
    void scrollMessage(const common::String& json);
    std::shared_ptr<WebPaneViewController> self();
    std::optional<double> pageScrollOffset() const override;
    platform::WebView* pageWebView() const override { return mWebView.get(); }
    void openOutsideApp(const common::String& address) override;
    /// Runs the page function and hands its result (none on failure, logged with the
    /// operation's name) to the completion, only while the pane exists.
    void queryPage(const char* operation, const common::String& functionName, const common::String& jsonArguments,
                   std::function<void(WebPaneViewController&, const std::optional<common::String>&)> completion);
    void applyHtmlSize(bool pageChanged);
    void applyHtmlLineSpacing(bool pageChanged);
    /// A page that comes into view takes a text size or line spacing changed since it had its
    /// own (on another page, or while it waited beside the one shown).
    void applyChangedTextSettings();
    /// With status lines on: the text size and line height the page now draws its body with,
    /// as a "text" line.
    void reportTextSettings();
    enum class TextSetting { Size, LineHeight };
    /// Calls the page's setter of the text size or line height; a call the page does not answer
    /// (its engine may bring back nothing right after a load on a busy machine) is made again
    /// (TextSettingRetryDelay) while the same page is shown and the value is still the one
    /// wanted. The status line follows the page's answer.
    void sendTextSetting(TextSetting setting, std::int64_t value, int attempt = 0);
    std::optional<std::int32_t> mSentFontSize;
    std::optional<std::int64_t> mSentLineHeight;
    void endOwnMeasurement();
    /// The end step of `measurement`, when it is still this pane's own.
    void endMeasurementStep(std::uint64_t measurement);
    void notifyPaneLoaded();
    /// The positions and, when asked, the section headings of the page shown, measured.
    void measureShownPage();

    // PaneMessageReceiver: the page's checked messages.
    void addVersePosition(const common::String& id, std::int32_t yTop) override;
    void addSectionHeadingPosition(const common::String& id, std::int32_t yTop) override;
    void finishedUpdatingVersePositions() override;
    void returnElementBottom(std::int32_t y) override;
    void addSelectedText(const common::String& id) override;
    void removeSelectedText(const common::String& id) override;
    void verseActionsAsked(const common::String& id) override;
    /// A link activated without a pointer: the chapter page pairs its box with the link's
    /// content, as it pairs a tap's position (WebPaneTaps.cpp).
    void linkKeyed(const KeyedLink& link) override;
    void homeButtonPressed() override;
    void setOrientation(bool isLandscape, bool canRotate) override;
    /// Position messages belong to the oldest measurement whose script has not returned; those
    /// of a measurement older than the last one started are late and dropped.
    bool acceptsPositions() const { return mMeasurementsStarted == mMeasurementsReturned + 1; }

    // The web view, made on demand (chapter page panes): a pane without a collection makes none
    // until it gets one, and loadPageNow then makes and loads it.
    bool makeWebView();
    bool mWebViewReleased = false;
    /// The web view came from a pane let go (SpareWebViews).
    bool mTookSpareView = false;
    /// The taken web view still shows the page of the pane that let it go, whose scripts may
    /// still post: their messages are dropped until this pane's page starts or its load ends.
    bool mPreviousPageShown = false;
    /// The messages of the page in the web view are this pane's.
    bool acceptsPageMessages() const { return !mPreviousPageShown; }
    /// This pane's own page started or its load ended: the page before it is gone.
    void ownPageStarted() { mPreviousPageShown = false; }

    std::unique_ptr<platform::WebView> mWebView;
    std::unique_ptr<PaneMessageBridge> mBridge;
    std::unique_ptr<platform::ScrollBridge> mScrolling;
    NavigationGuard mGuard;
    std::vector<std::uint64_t> mObservers;
    std::uint64_t mThemeObserver = 0;
    /// Follows the annotation store for the pane's whole life, shown, covered or held as a
    /// neighbour: a page whose chapter's annotations changed is written again.
    std::uint64_t mAnnotationsObserver = 0;
    /// The chapter the page was written from and its annotations' count then.
    std::weak_ptr<rizezivor::Chapter> mPageChapter;
    std::uint64_t mPageAnnotationsRevision = 0;
    void followAnnotationChanges();
    /// Writes the page again when its chapter's annotations changed since it was written.
    void rewriteStalePage();
    void endAnnotationFollowing();
    std::set<common::String> mHeadingIds;
    std::uint64_t mMeasurementsStarted = 0;
    std::uint64_t mMeasurementsReturned = 0;
    /// The measurement this pane started that has not ended yet; 0 for none.
    std::uint64_t mOwnMeasurement = 0;
    /// The measurement whose end step came before its script's answer: it ends at the answer.
    std::uint64_t mEndDue = 0;
    /// Tells this pane's measurements from those of other panes of the same book.
    const std::uint64_t mPaneSerial;
    bool mHandlersRegistered = false;
    /// A load was started and has neither finished nor failed.
    bool mLoadInFlight = false;
    common::String mPageFileName{u""};
    bool mLoaded = false;
    bool mWebViewLoaded = false;
    bool mPageRequested = false;
    /// The pane's page is shown and its load has not ended: neighbours wait for it.
    bool mShownLoadPending = false;
    /// The page shown ended its load (finished or failed): the neighbours waiting may load.
    /// The page shown began its load: neighbours wait until it ends.
    void shownLoadStarted();
    void shownLoadEnded();
    /// Neighbour panes waiting to load, and panes shown whose load has not ended (main thread).
    static std::vector<std::weak_ptr<WebPaneViewController>>& waitingNeighbourPanes();
    static std::vector<std::weak_ptr<WebPaneViewController>>& shownLoadingPanes();
    static std::vector<std::function<void()>>& shownLoadTasks();
    /// A reload asked for while the pager moved; it runs once the pager has stopped.
    bool mReloadPending = false;
    bool mBusy = false;
    double mContentAlpha = 0;
    /// Numbers page builds: the answers of the online Bible service for an older one are not
    /// waited for any more.
    std::uint64_t mLoadNumber = 0;
    int mYouVersionWaiting = 0;
    /// Numbers the reference taps: a popup whose chapter came after a later tap or page build
    /// is not shown.
    std::uint64_t mReferenceTaps = 0;
    std::function<void()> mAfterYouVersion;
    std::optional<PaneScrollView> mLastScroll;
    /// A rest that came while the book measured its verse positions, to be told once they are
    /// filed; whether the book is asked to say when.
    bool mRestHeld = false;
    bool mRestAwaitsPositions = false;
    /// The load waited for the starting server once (ServerStartWaitLimit).
    bool mServerWaited = false;
    /// The observations of that wait, while it lasts.
    std::vector<std::uint64_t> mServerWait;
    /// The page is loaded again after its process ended, to be put back at this offset.
    std::optional<double> mRestoreOffset;
    /// The GTK part (WebPaneViewControllerGtk.cpp): the content widget, held while the pane lives.
    void* mNativeContent = nullptr;
    void releaseNativeContent();
    common::String mShownMessage{u""};
};

}  // namespace app
