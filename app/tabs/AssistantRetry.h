#pragma once

#include "common/text/String.h"

namespace platform {
class WebView;
}

namespace app {

/// The Try Again button that the assistant's pages offer after a failed request: added to the
/// page with its script when shown (once the page has loaded when it is still loading), taken
/// away at the next answer, and forgotten with the page.
class AssistantRetry {
public:
    /// Shows the button on `view`'s page with the page function's `arguments`; without a view
    /// (the page is still loading) it is shown by `pageLoaded`.
    void show(platform::WebView* view, const common::String& arguments);
    /// The page has loaded: a button asked for while it loaded is shown now.
    void pageLoaded(platform::WebView* view);
    /// Takes a shown button away again.
    void hide(platform::WebView* view);
    /// A new page holds no button.
    void forget() noexcept {
        mShown = false;
        mWaiting = false;
    }
    bool shown() const noexcept { return mShown; }

private:
    bool mShown = false;
    bool mWaiting = false;
    common::String mArguments;
};

}  // namespace app
