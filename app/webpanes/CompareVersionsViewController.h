#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "screenkit/NavigationGuard.h"
#include "common/text/String.h"
#include "platform/web/WebView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Button;
}
namespace rizezivor {
class Reference;
}

namespace app {

class RizezivorPageDelegate;

/// The compare-versions page: the verses the reader selected, once for every collection that
/// has them, one passage card each. A tapped card sends the reading screen to that passage in
/// that collection and closes the page; a tapped web, mail or telephone link goes to the
/// desktop. Nothing else leaves the page: only its own load is allowed. Main thread only.
class CompareVersionsViewController : public CommonViewController {
public:
    /// The passage of a card's address "compare-verse:///C/B/ch/verses", each piece
    /// percent-decoded.
    struct Card {
        common::String collectionId;
        common::String bookId;
        /// 0 when the chapter piece is not a whole decimal number within 32 bits.
        std::int32_t chapter = 0;
        common::String verses;
    };

    /// The head of the page gains this viewport line (the page is not zoomable).
    static const common::String ViewportMeta;

    /// Makes the page for the selected verses of the reference's chapter and shows it over the
    /// reading screen: pushed without animation onto its navigation stack, or, without one,
    /// presented at the root of a stack of its own. What the reading screen calls for the
    /// compare action of its action bar. None when the page cannot be made.
    static std::shared_ptr<CompareVersionsViewController> showCompareVersions(
        platform::Screen& readingScreen, const std::shared_ptr<RizezivorPageDelegate>& delegate,
        const rizezivor::Reference& reference, const std::vector<common::String>& selectedItemIds);

    /// The card of an address beginning "compare-verse:" (any case) with more than three pieces
    /// after it; none for any other address, or for pieces that do not decode as UTF-8.
    static std::optional<Card> parseCardAddress(const common::String& address);

    CompareVersionsViewController();
    ~CompareVersionsViewController() override;

    std::optional<common::String> bookId;
    std::optional<int> chapterNumber;
    std::vector<common::String> selectedItemIds;
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;
    std::shared_ptr<platform::Button> customBackButton;
    const common::String& htmlFileName() const { return mHtmlFileName; }
    platform::WebView* webView() const { return mWebView.get(); }

    virtual void initWebView();
    virtual void displayComparisonPage();
    virtual platform::NavigationDecision webView_decidePolicyFor(const platform::NavigationRequest& request);
    virtual void webView_didFinish();
    virtual void updateHtmlSize();

    void viewDidLoad() override;
    void* nativeContentWidget() override;

private:
    /// A tapped link: a card jumps to its passage and closes the page, other links go to the
    /// desktop when they may.
    void linkActivated(const common::String& address);
    void goToCard(const Card& card);

    std::unique_ptr<platform::WebView> mWebView;
    common::String mHtmlFileName{u""};
    NavigationGuard mGuard;
};

}  // namespace app
