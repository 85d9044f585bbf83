#pragma once

#include "common/text/String.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class WebView;
}

namespace app {

/// For the window tests: once the assistant page's widget has its place, asks the page where its
/// controls lie and reports them as `event` in window points, with the page kind. Nothing is
/// asked when reports are off or the widget is gone; `alive` ends the wait with its screen.
void reportAssistantPagePoints(const std::function<void*()>& widget, const std::function<platform::WebView*()>& webView,
                               const std::weak_ptr<bool>& alive, const common::String& kind, const std::string& event);
/// The same for any page: `script` answers an object whose [x, y] pairs (page coordinates) are
/// reported as window points and whose texts as they are.
void reportPagePoints(const std::function<void*()>& widget, const std::function<platform::WebView*()>& webView,
                      const std::weak_ptr<bool>& alive, const common::String& kind, const std::string& event,
                      const common::String& script);
/// For the window tests: has the page ask again, by `again`, a moment after one of `events` (DOM
/// event names, e.g. "['scroll', 'focus']"). The page is told on every call, as a new page
/// forgets; the handler is added once per view (`handlerAdded`), so that no telling is lost
/// while it would be added again. Nothing when reports are off.
void reportAgainAfter(platform::WebView& view, bool& handlerAdded, const std::weak_ptr<bool>& alive,
                      const std::string& events, std::function<void()> again);

} // namespace app
