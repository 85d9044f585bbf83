#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "interfaces/TabVCDelegate.h"
#include "platform/web/WebView.h"

#include <cstdint>
#include <memory>

namespace app {

class TabPageDelegate;

/// The base of the tab pages that show one web page instead of a chapter pager (the contents
/// and assistant pages): it owns the page's web view, records when the page has loaded,
/// removes the page files of its loads, repaints the page's colours for a new colour theme,
/// sends scripts only to a loaded page, opens a page's new-window request outside the app when
/// the address may go there (never in a window of its own), and answers the tab interface
/// neutrally. The page keeps its container without owning it. Main thread only.
class TabBaseViewController : public CommonViewController, public TabVCDelegate {
public:
    TabBaseViewController();
    ~TabBaseViewController() override;

    /// The container that shows this page; it owns the page, so the page holds it weakly.
    std::weak_ptr<TabPageDelegate> tabPageDelegate;
    int64_t tabNumber = 0;
    /// Whether the page is the tab shown; the base never writes it.
    bool activeTab = false;
    /// The page file of the load under way (a container app's), removed when it ends.
    common::String htmlFileName{u""};
    /// True once the web view reported the end of a navigation; the base never clears it.
    bool webPageLoaded = false;
    /// The view the web view fills.
    std::weak_ptr<platform::View> containerView;

    platform::WebView* webView() const { return mWebView.get(); }

    // Web view set-up, by subclasses while they load their view.
    /// Stores the container and makes the web view (none without a display or a test factory).
    virtual void initWebView_containerView(const std::shared_ptr<platform::View>& container);
    /// The page decides the view's navigations and hears of its loads.
    virtual void setupWebViewDelegates();
    virtual void removeWebViewDelegates();
    /// Loads the page through loadHtmlString; a page file of an earlier load that has not ended
    /// is removed now, since its load never will.
    virtual void loadPageHtml(const common::String& html, const common::String& baseUrl);

    // Page scripts.
    /// Runs the script without waiting once the page has loaded; before that it is dropped
    /// with the log line "playJavaScript: Web page not loaded".
    virtual void playJavaScript(const common::String& script);
    /// The web view's background and, once the page has loaded, the theme's colour rules.
    virtual void updateHtmlColors();
    /// "RizezivorColorThemeChanged": updateHtmlColors.
    virtual void applyTheme();

    // Web view answers.
    /// The page has loaded; its page file is removed.
    virtual void webView_didFinish();
    /// The load failed or the page's process ended; its page file is removed all the same.
    virtual void webView_didFail(platform::LoadProblem problem);
    /// The base lets nothing through; subclasses decide their own links.
    virtual platform::NavigationDecision webView_decidePolicyFor_decisionHandler(
        const platform::NavigationRequest& request);
    /// A page's request for a new window: its address is opened outside the app when the rule
    /// for outside addresses allows it (http, https, mailto, tel); no window or hidden view is
    /// ever made. Answers whether the address went out.
    virtual bool webView_createWebViewWith_for_windowFeatures(const platform::NavigationRequest& request);

    // The tab interface, neutrally.
    TabVCType getTabType() const override { return TabVCType::text; }
    void setTabPageDelegate(const std::weak_ptr<TabPageDelegate>& delegate) override { tabPageDelegate = delegate; }
    void setTabNumber(int64_t number) override { tabNumber = number; }
    std::shared_ptr<platform::Screen> getView() override { return shared_from_this(); }
    /// False, whatever webPageLoaded holds.
    bool isPageLoaded() const override { return false; }
    void layoutButtonPressed() override {}
    std::shared_ptr<rizezivor::Timing> moveAndHighlight(const std::shared_ptr<rizezivor::Timing>& newTiming,
                                                        const std::shared_ptr<rizezivor::Timing>& previousTiming,
                                                        AudioManager& audioManager) override;
    void moveToAndHighlightPetal(const common::String&, const common::String&) override {}
    /// A new, empty list on every call.
    std::shared_ptr<rizezivor::SelectedTextItems> getSelectedTextItems() const override;
    std::shared_ptr<rizezivor::Annotation> getSavedNoteAnnotation() const override { return nullptr; }

    void viewDidLoad() override;
    void* nativeContentWidget() override;

private:
    std::unique_ptr<platform::WebView> mWebView;
    std::uint64_t mThemeObserver = 0;
};

}  // namespace app
