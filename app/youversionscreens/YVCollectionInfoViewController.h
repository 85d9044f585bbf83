#pragma once

#include "screenkit/HtmlContentView.h"
#include "youversionscreens/YVBaseViewController.h"

#include <memory>

namespace rizezivor {
class BookCollection;
}

namespace app {

/// The information page of a collection: its name, abbreviation and copyright text (shown as
/// text, never markup) in a page whose own scripts are off. A link the reader follows opens
/// outside when it is a web or mail address, and nowhere otherwise; the page never leaves.
class YVCollectionInfoViewController : public YVBaseViewController {
public:
    /// The collection to describe; set before the screen is shown (none: "Not available.").
    std::shared_ptr<rizezivor::BookCollection> bc;

    /// Whether a followed link may go to the desktop's handler: http, https and mailto only.
    static bool opensOutside(const common::String& address);

    void viewDidLoad() override;
    void* nativeContentWidget() override;
    /// The page as written for the collection.
    const common::String& pageHtml() const { return mHtml; }
    platform::WebView* webView() const { return mContent.webView(); }

private:
    HtmlContentView mContent;
    common::String mHtml{u""};
};

}  // namespace app
