#pragma once

#include "layouts/CommonLayoutConfigViewController.h"
#include "layouts/LayoutPageView.h"

namespace app {

/// The two-pane page of the layout chooser: a generated page with the collection of pane 1
/// (block "bc0") and of pane 2 ("bc1"); the page script's move to "I-0" or "I-1" opens the
/// collection list for that pane, whose choice comes back through setEntry and displayContent.
/// Main thread only.
class TwoPaneViewController : public CommonLayoutConfigViewController {
public:
    TwoPaneViewController();
    ~TwoPaneViewController() override;

    int getNumberOfRows() override { return 2; }
    /// The pane's choice on this page, else its saved id (the collection's own spelling when a
    /// collection has it; unchanged when none has), else the app's first collection for pane 1
    /// and its second for pane 2 (none when the app has only one); "" for any other row.
    common::String getBookCollectionId_entry(int entry) override;
    void displayContent() override;
    void tabSelected() override;
    rizezivor::LayoutMode pageLayoutMode() const override { return rizezivor::LayoutMode::TWO_PANE; }

    platform::WebView* mPaneWebView() const { return mPage.view(); }
    /// The page's own load and moves within it are allowed before this is asked. "I-0" and
    /// "I-1" from the page's script open the list for that pane; every navigation is cancelled.
    virtual platform::NavigationDecision webView_decidePolicyFor(const platform::NavigationRequest& request,
                                                                 NavigationGuard::Verdict verdict);

    void viewDidLoad() override;
    void* nativeContentWidget() override;

private:
    LayoutPageView mPage;
};

}  // namespace app
