#pragma once

#include "webpanes/PaneEvents.h"
#include "platform/ui/Gestures.h"

#include "webpanes/BasePaneViewController.h"

#include "common/text/String.h"
#include "platform/web/WebView.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace rizezivor {
class Chapter;
}

namespace app {

class PositionMessageHandler;
struct PaneScrollView;

/// The web pane: shows one chapter page of its book in a web view and reports what happens in
/// it to its page (WebPaneDelegate): load, taps on verses (the page's "SELECT-" and "DESELECT-"
/// link codes), scrolling (a page script posts the scroll position) and verse positions. Values
/// reach the page's functions as arguments only. The running app shows a WebKit view; tests
/// install a factory of fake views. Main thread only.
class WebPaneViewController : public BasePaneViewController {
public:
    using WebViewFactory = std::function<std::unique_ptr<platform::WebView>()>;

    WebPaneViewController();
    ~WebPaneViewController() override;

    /// The page to show; empty: the chapter's page from the book.
    common::String html{u""};
    /// Verse (or verse range) to start at once the page has loaded.
    common::String startingVerseNumber{u""};
    bool showBorders = false;
    std::shared_ptr<rizezivor::Chapter> libraryChapter;
    int64_t chapterNumber = 0;

    /// Makes the web view and loads the page.
    void viewDidLoad() override;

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
    /// at once (its page came into view). Set before the pane's view loads.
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
    void installHandlers();
    void pageLoaded();
    platform::NavigationDecision decideNavigation(const common::String& url);
    void scrollMessage(const common::String& json);
    std::shared_ptr<WebPaneViewController> self();

    std::unique_ptr<platform::WebView> mWebView;
    std::unique_ptr<PositionMessageHandler> mPositions;
    common::String mPageFileName{u""};
    bool mLoaded = false;
    bool mDragging = false;
    bool mPageRequested = false;
    std::optional<PaneScrollView> mLastScroll;
};

}  // namespace app
