// The engine's side of the "localfile" scheme.
#include "WebServer/LocalFileSchemeHandler.h"

#include "Downloads/VideoDownloadItem.h"
#include "platform/web/WebKitWebView.h"

namespace app {

void LocalFileSchemeHandler::registerWithWebViews() {
    platform::WebKitWebView::registerFileScheme(
        Scheme.toUtf8(), [](const common::String& address) -> std::optional<platform::WebKitWebView::SchemeFile> {
            auto folder = VideoDownloadItem::getApplicationSupportUrl();
            auto file = folder ? resolve(address, *folder) : std::nullopt;
            if (!file) return std::nullopt;
            return platform::WebKitWebView::SchemeFile{file->string(), ContentType};
        });
}

}  // namespace app
