// The status line of a pane's text settings: what the page's body is drawn with after a text
// size or line height reached it, read back from the page itself.
#include "webpanes/WebPaneViewController.h"

#include "app/pagescripts/paneTextSettings.h"
#include "books/Book.h"
#include "webpanes/PaneMessageBridge.h"
#include "platform/ui/StatusReport.h"

namespace app {

namespace {

// A fixed text: the body's computed size and line height as one JSON text.
const common::String kBodyTextSettingsScript = common::String::fromUtf8(pagescripts::paneTextSettings());

}  // namespace

void WebPaneViewController::reportTextSettings() {
    if (!platform::StatusReport::enabled() || !mWebView) return;
    std::weak_ptr<WebPaneViewController> weak = self();
    mWebView->evaluateScript(kBodyTextSettingsScript, [weak](const platform::ScriptResult& result) {
        auto pane = weak.lock();
        if (!pane) return;
        if (!result.ok() || !result.json) {
            // A test that waits for the line is told why none came.
            platform::StatusReport::report(
                "text", {{"pane", pane->pane1 ? "1" : "2"},
                         {"chapter", std::to_string(pane->chapterNumber)},
                         {"error", result.error ? result.error->toUtf8() : std::string("no answer")}});
            return;
        }
        // The answer is a JSON text such as "\"20px 24px\"".
        std::string text = PaneMessageBridge::capped(*result.json);
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
        const auto space = text.find(' ');
        auto book = pane->getBook();
        platform::StatusReport::report(
            "text", {{"pane", pane->pane1 ? "1" : "2"},
                     {"book", book ? book->getBookId().toUtf8() : std::string()},
                     {"chapter", std::to_string(pane->chapterNumber)},
                     {"font-size", text.substr(0, space)},
                     {"line-height", space == std::string::npos ? std::string() : text.substr(space + 1)}});
    });
}

}  // namespace app
