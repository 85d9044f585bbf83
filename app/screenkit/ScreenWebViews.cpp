/*
 * Creates a screen's web view through the replaceable factory when one is set, and otherwise
 * through the GTK-side makeEngineView, which may give none.
 */
#include "screenkit/ScreenWebViews.h"

#include "platform/web/WebView.h"

namespace app {

namespace {
ScreenWebViews::Factory& screenWebViewFactory() {
    static ScreenWebViews::Factory factory;
    return factory;
}
}  // namespace

void ScreenWebViews::setFactory(Factory factory) { screenWebViewFactory() = std::move(factory); }

std::unique_ptr<platform::WebView> ScreenWebViews::make() {
    if (auto& factory = screenWebViewFactory()) return factory();
    return makeEngineView();
}

}  // namespace app
