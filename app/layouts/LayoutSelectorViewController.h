#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "layouts/LayoutPageView.h"
#include "rizezivor/config/LayoutMode.h"

#include <memory>
#include <optional>
#include <vector>

namespace rizezivor {
class BookCollection;
}

namespace app {

class CommonLayoutConfigViewController;

/// The collection list a layout configuration page opens for one of its rows: a generated page
/// listing the collections the publication offers for that pane of that layout, the pane's
/// collection marked. A tapped entry moves the page to its link code "I-" and its position,
/// which hands the entry's collection id (or "-" for the blank entry) back to the page and
/// closes the list. The list saves nothing. Main thread only.
class LayoutSelectorViewController : public CommonViewController {
public:
    /// The position of a link code "I-" followed by a whole decimal number; none for any other.
    static std::optional<int> positionOfLinkCode(const common::String& code);

    LayoutSelectorViewController();
    ~LayoutSelectorViewController() override;

    /// The row the list is for, from 0; a row above 1 lists the blank entry first.
    int index = 0;
    /// The collection the row shows now; marked in the list.
    common::String selectedBookCollectionId{u""};
    std::optional<rizezivor::LayoutMode> layoutMode;
    /// The page that receives the choice; held while the list lives.
    std::shared_ptr<CommonLayoutConfigViewController> parentVC;
    /// The list exactly as written into the page: entry n of the page is position n here.
    std::optional<std::vector<std::shared_ptr<rizezivor::BookCollection>>> layoutBookCollections;

    platform::WebView* mPaneWebView() const { return mPage.view(); }

    /// The list's own load and moves within it are allowed before this is asked. A page-script
    /// move to "I-n" returns the choice; a code that is no position, or a position outside the
    /// list, is ignored; every navigation is cancelled.
    virtual platform::NavigationDecision webView_decidePolicyFor(const platform::NavigationRequest& request,
                                                                 NavigationGuard::Verdict verdict);
    /// True for the rows whose list starts with the blank entry.
    virtual bool isIncludeBlankItem() const { return index > 1; }
    /// Hands the choice to the page (setEntry, then displayContent) and closes the list a
    /// tenth of a second later.
    virtual void setReturn_bcID(const common::String& bcId);
    /// "layoutValueChanged".
    virtual void valueChanged();

    void viewDidLoad() override;
    void* nativeContentWidget() override;

private:
    LayoutPageView mPage;
};

}  // namespace app
