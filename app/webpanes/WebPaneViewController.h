#pragma once

#include "webpanes/PaneEvents.h"
#include "platform/ui/Gestures.h"

#include "webpanes/BasePaneViewController.h"
#include "webpanes/NavigationGuard.h"
#include "webpanes/PaneMessageReceiver.h"

#include "common/text/String.h"
#include "platform/web/WebView.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace ios {
class PopupHandlerResult;
}

namespace rizezivor {
class Chapter;
class Links;
class Reference;
}  // namespace rizezivor

namespace app {

class PaneMessageBridge;
struct PaneScrollView;

/// The web pane: shows one chapter page of its book in a web view and reports what happens in
/// it to its page (WebPaneDelegate): load, taps on verses (the page's "SELECT-" and "DESELECT-"
/// link codes), tapped links (popups, jumps, clips, outside addresses), scrolling (a page
/// script posts the scroll position), verse positions and the page's other script messages.
/// Navigation is closed (NavigationGuard): the page never leaves. Values reach the page's
/// functions as arguments only. The running app shows a WebKit view; tests install a factory
/// of fake views. Main thread only.
class WebPaneViewController : public BasePaneViewController, private PaneMessageReceiver {
public:
    using WebViewFactory = std::function<std::unique_ptr<platform::WebView>()>;
    using OutsideAddressOpener = std::function<void(const common::String& address)>;

    WebPaneViewController();
    ~WebPaneViewController() override;

    /// The page to show; empty: the chapter's page from the book.
    common::String html{u""};
    /// Verse (or verse range) to start at once the page has loaded.
    common::String startingVerseNumber{u""};
    bool showBorders = false;
    /// The chapter object the page hands over; when set it is the chapter the page shows.
    std::shared_ptr<rizezivor::Chapter> libraryChapter;
    int64_t chapterNumber = 0;
    /// The chapter of the page being shown; set before every page load.
    std::shared_ptr<rizezivor::Chapter> chapterToDisplay;
    /// The last element bottom the page's visibility test reported.
    std::int32_t lastVerseBottom = 0;

    /// Makes the web view, its user script and message handlers, and loads the page.
    void viewDidLoad() override;
    /// Registers the message handlers again, observes the server and app notifications and
    /// loads the page when it is not loaded.
    void viewWillAppear(bool animated) override;
    /// Removes the message handlers and ends the observations of viewWillAppear.
    void viewWillDisappear(bool animated) override;

    /// Rebuilds the page and loads it on a later turn of the main queue (not while the tab
    /// pager moves between pages when the page is loaded).
    void loadHtml();
    void reloadHtml() { loadHtml(); }
    /// The base address of the pane's pages: the page server's address while it runs, else
    /// the assets folder.
    common::String baseAddress() const;
    /// A committed load failed or the page's process ended: the next appearance loads again.
    void webView_didFail();
    void webViewWebContentProcessDidTerminate();

    /// The page's seven message handlers (PaneMessageBridge); both are idempotent.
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

    bool webViewLoaded() const override { return mLoaded; }
    void goToVerse(const common::String& verseId, bool smoothScroll) override;
    void highlightVerse(const common::String& verseId, const common::String& backgroundColour) override;
    void updateSectionHeadings() override;
    void updateHtmlSize() override;
    void updateHtmlLineSpacing() override;
    void updateVersePositions() override;
    void needToUpdateVersePositions() override;
    void playJavaScript(const common::String& script) override;
    void callPageFunction(const common::String& functionName, const common::String& jsonArguments) override;
    void cleanupBeforeRemoval() override;
    bool updateVersePositionCheck() override;

    /// The pane's web view; none before the view loaded or after removal.
    platform::WebView* webView() const { return mWebView.get(); }
    /// The GtkWidget of a WebKit view; nullptr for other views.
    void* nativeContentWidget() override;

    /// Makes the web views of the panes made later; an empty factory restores the WebKit view.
    static void setWebViewFactory(WebViewFactory factory);
    /// The name of the page's scroll messages.
    static const common::String ScrollMessageName;

    /// A pane of a page beside the one shown (the pager's neighbours) writes and loads its page
    /// a moment later, so that the page the reader turned to loads first; loadPageNow loads it
    /// at once (its page came into view), making the web view first when the pane has just got
    /// its collection. Set before the pane's view loads.
    bool deferredLoad = false;
    static constexpr std::chrono::milliseconds DeferredLoadDelay{400};
    void loadPageNow();

    /// Where the page stands in its scrolling, from its last scroll report (the page reports
    /// once when it has loaded). Before any report the page counts as at its top only.
    platform::ScrollEdges scrollEdges() const;

    /// Called with every pane whose page has finished loading (the reading screen follows the
    /// pages shown); an empty function removes it.
    static void setPaneLoadedObserver(std::function<void(const WebPaneViewController&)> observer);

private:
    common::String pageHtml() const;
    void prepareDisplayPageContent();
    void loadHtmlNow();
    void setupWebViewConfiguration();
    void pageLoaded();
    void observeNotifications();
    void endObservations();
    platform::NavigationDecision webView_decidePolicyFor(const platform::NavigationRequest& request);
    void pageCode(const common::String& url);
    void linkActivated(const common::String& url);
    bool openIfOutside(const common::String& url);
    bool checkPlanUrl(const common::String& url);
    void actOnLink(const ios::PopupHandlerResult& result, const common::String& segue,
                   const std::shared_ptr<rizezivor::Links>& popupLinks);
    void onReferenceLinkPressed(const std::shared_ptr<rizezivor::Reference>& reference,
                                const std::shared_ptr<rizezivor::Links>& links, const common::String& popupType,
                                const common::String& annotationSegue);
    void onResourceLinkPressed(const common::String& resourceId, const common::String& segue);
    /// The verse of the first element at the top of the pane, from its last scroll report; empty
    /// when unknown.
    common::String getCurrentVerse() const;
    void scrollMessage(const common::String& json);
    std::shared_ptr<WebPaneViewController> self();

    // PaneMessageReceiver: the page's checked messages.
    void addVersePosition(const common::String& id, std::int32_t yTop) override;
    void addSectionHeadingPosition(const common::String& id, std::int32_t yTop) override;
    void finishedUpdatingVersePositions() override;
    void returnElementBottom(std::int32_t y) override;
    void addSelectedText(const common::String& id) override;
    void removeSelectedText(const common::String& id) override;
    void homeButtonPressed() override;
    void setOrientation(bool isLandscape, bool canRotate) override;
    /// Position messages belong to the oldest measurement whose script has not returned; those
    /// of a measurement older than the last one started are late and dropped.
    bool acceptsPositions() const { return mMeasurementsStarted == mMeasurementsReturned + 1; }

    // The web view, made on demand (chapter page panes): a pane without a collection makes none
    // until it gets one, and loadPageNow then makes and loads it.
    bool makeWebView();
    bool mWebViewReleased = false;

    std::unique_ptr<platform::WebView> mWebView;
    std::unique_ptr<PaneMessageBridge> mBridge;
    NavigationGuard mGuard;
    std::vector<std::uint64_t> mObservers;
    std::set<common::String> mHeadingIds;
    std::uint64_t mMeasurementsStarted = 0;
    std::uint64_t mMeasurementsReturned = 0;
    bool mHandlersRegistered = false;
    /// A load was started and has neither finished nor failed.
    bool mLoadInFlight = false;
    common::String mPageFileName{u""};
    bool mLoaded = false;
    bool mDragging = false;
    bool mPageRequested = false;
    std::optional<PaneScrollView> mLastScroll;
};

}  // namespace app
