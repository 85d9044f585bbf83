#pragma once

#include "layouts/CommonLayoutConfigViewController.h"
#include "layouts/LayoutPageView.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace rizezivor {
class BookCollection;
}

namespace app {

class LayoutDelegate;

/// The single-pane page of the layout chooser: a generated page with one block per collection
/// offered for the single pane, the collection the reading screen shows marked. A tapped block
/// (the page script's move to "I-n") makes its collection the choice; a collection the reader
/// added from the online catalogue has a menu whose links "M-n" and "R-n" show its information
/// and remove it, after the reader confirmed the removal. Main thread only.
class SinglePaneViewController : public CommonLayoutConfigViewController {
public:
    SinglePaneViewController();
    ~SinglePaneViewController() override;

    /// The chooser; set by it when it makes the page.
    std::weak_ptr<LayoutDelegate> layoutDelegate;

    platform::WebView* mPaneWebView() const { return mPage.view(); }
    /// The page's own load and moves within it are allowed before this is asked. "I-n" from
    /// the page's script chooses, "M-n" and "R-n" from a tapped link show information and ask
    /// to remove; each acts only for a whole number at a position of the list, and every
    /// navigation is cancelled.
    virtual platform::NavigationDecision webView_decidePolicyFor(const platform::NavigationRequest& request,
                                                                 NavigationGuard::Verdict verdict);
    /// Asks the reader to confirm the removal of the catalogue collection at that position;
    /// nothing for a position outside the list or a collection not from the catalogue.
    virtual void removeBookCollectionFromLayout(std::int32_t index);
    /// Removes the catalogue collection of that id, when it is still listed: the chooser
    /// forbids cancelling, the current collection is restored when it was the one removed, the
    /// chooser rebuilds its pages, and "layoutValueChanged" is posted.
    virtual void removeConfirmed(const common::String& bcId);

    void viewDidLoad() override;
    void* nativeContentWidget() override;

private:
    void loadHtml();
    void choose(std::int32_t position);
    /// The collection at that position of the single-pane list; none outside it.
    std::shared_ptr<rizezivor::BookCollection> listedCollection(std::int32_t position) const;

    LayoutPageView mPage;
};

}  // namespace app
