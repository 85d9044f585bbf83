// The engine's side of the "localfile" scheme.
#include "WebServer/LocalFileSchemeHandler.h"

#include "platform/web/WebKitWebView.h"

#include <memory>

namespace app {

void LocalFileSchemeHandler::registerWithWebViews() {
    // The callback's copy of the pointer keeps this handler alive after the function returns, and
    // sharing one handler means a folder once found serves later requests too.
    auto handler = std::make_shared<LocalFileSchemeHandler>();
    platform::WebKitWebView::registerFileScheme(
        Scheme.toUtf8(), [handler](const common::String& address) -> std::optional<platform::WebKitWebView::SchemeFile> {
            auto file = handler->fileFor(address);
            // The reason has already been logged by fileFor.
            if (!file) return std::nullopt;
            return platform::WebKitWebView::SchemeFile{file->string(), ContentType};
        });
}

}  // namespace app
