#pragma once

#include "common/text/String.h"

namespace platform {
class WebView;
}

namespace app {

/// The Try Again button that the assistant's pages offer after a failed request: added to the
/// page with its script when shown, taken away at the next answer, and forgotten with the page.
class AssistantRetry {
public:
    /// Shows the button on `view`'s page (none while the page is not ready) with the page
    /// function's `arguments`.
    void show(platform::WebView* view, const common::String& arguments);
    /// Takes a shown button away again.
    void hide(platform::WebView* view);
    /// A new page holds no button.
    void forget() noexcept { mShown = false; }
    bool shown() const noexcept { return mShown; }

private:
    bool mShown = false;
};

}  // namespace app
