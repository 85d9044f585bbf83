#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "screenkit/NavigationGuard.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class WebView;
}
namespace rizezivor {
class Reference;
}

namespace app {

class RizezivorPageDelegate;

/// The history page: the references read lately, newest first, as the library's history page
/// writer lists them in a web view. A tap on an item moves the page to the code "I-" and the
/// item's index; the screen then makes the reading screen go to that reference (switching to
/// the single-pane layout with the item's collection when it is not the one in pane 1) and
/// returns with "historyReferenceReturn", as back and Clear do without a jump.
///
/// The page never leaves: besides the page's own load only its item codes are acted on; a
/// tapped web, mail or telephone link goes to the desktop's handler, everything else is
/// cancelled, and so is a code that names no item. Main thread only.
class HistoryViewController : public CommonViewController {
public:
    HistoryViewController();
    ~HistoryViewController() override;

    /// The reading screen sent to a chosen reference (held weakly).
    std::weak_ptr<RizezivorPageDelegate> rizezivorController;

    void viewDidLoad() override;
    /// The history's page as it stands now, loaded into the web view.
    void displayHistoryPage();
    void webView_didFinish();
    /// The decision for one navigation of the page.
    platform::NavigationDecision webView_decidePolicyFor(const platform::NavigationRequest& request);
    /// Back: the return without a jump.
    void backButtonPressed();
    /// Clear: the history emptied and saved, then the return.
    void clearHistoryPressed();

    /// The history index of a link code "I-" + decimal digits (nothing else, no sign, within
    /// 64 bits); none for any other code.
    static std::optional<std::int64_t> historyIndexFromCode(const common::String& code);

    platform::WebView* webView() const { return mWebView.get(); }
    const common::String& htmlFileName() const { return mHtmlFileName; }
    void* nativeContentWidget() override;

private:
    /// Jumps to the item's reference; false when the index names no item with a reference.
    bool goToHistoryItem(std::int64_t index);
    /// Runs the unwind to the reading screen, then leaves the navigation stack.
    void returnToReadingScreen();

    std::unique_ptr<platform::WebView> mWebView;
    common::String mHtmlFileName{u""};
    NavigationGuard mGuard;
    bool mReturned = false;
};

}  // namespace app
