#pragma once

#include "layouts/CommonLayoutConfigViewController.h"
#include "screenkit/NavigationGuard.h"
#include "platform/web/WebView.h"

#include <memory>
#include <optional>

namespace app {

/// The layout screen's page of the verse-by-verse layout: a generated page with one numbered
/// block per pane (entries 0, 1 and, when the library offers a third collection, 2), each
/// naming the collection chosen for it. A tapped block moves the page to its link code "I-n",
/// which opens the collection list for that entry. The page never leaves: its own load and
/// those link codes are all it allows. The layout screen reads the three ids when it applies
/// the layout. Main thread only.
class VerseByVerseViewController : public CommonLayoutConfigViewController {
public:
    /// The entry of a link code "I-" followed by a whole number from 0 to 2; none for any other.
    static std::optional<int> entryOfLinkCode(const common::String& code);

    VerseByVerseViewController();
    ~VerseByVerseViewController() override;

    int getNumberOfRows() override { return 3; }
    /// The entry's chosen id, else its saved id (a collection's own id when one matches it,
    /// ignoring case), else the first or second collection's id for entries 0 and 1; "" else.
    common::String getBookCollectionId_entry(int entry) override;
    void displayContent() override;
    void tabSelected() override;
    rizezivor::LayoutMode pageLayoutMode() const override { return rizezivor::LayoutMode::VERSE_BY_VERSE; }

    platform::WebView* mPaneWebView() const { return mWebView.get(); }
    virtual platform::NavigationDecision webView_decidePolicyFor(const platform::NavigationRequest& request);

    void viewDidLoad() override;
    void* nativeContentWidget() override;

private:
    std::unique_ptr<platform::WebView> mWebView;
    NavigationGuard mGuard;
};

}  // namespace app
