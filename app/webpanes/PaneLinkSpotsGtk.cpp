/*
 * Reports where a pane's links stand on screen, for tests. reportLinkSpots() installs a message
 * handler and runs a script in the page; the page's messages come back as JSON to reportSpots(),
 * which turns them into fields of one "links" line. Positions are converted through the engine's
 * widget, so a pane without one reports nothing.
 */
#include "webpanes/PaneLinkSpots.h"

#include "webpanes/WebPaneViewController.h"
#include "app/pagescripts/paneLinkSpots.h"
#include "platform/ui/WidgetReport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/PageSpots.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"
#include "platform/web/WebView.h"

#include <gtk/gtk.h>

#include <string>
#include <utility>

namespace app {

using common::String;

namespace {

const String kLinkSpotsMessage{u"kavLinkSpots"};

/// Posts, for each kind of link code, the middle of the first such link wholly in view.
const String& linkSpotsScript() {
    static const String script = String::fromUtf8(pagescripts::paneLinkSpots());
    return script;
}

void reportSpots(const WebPaneViewController& pane, const String& json) {
    auto read = platform::JsonValueReader::read(json);
    const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
    // The default iterator only fills the other branch; it is never compared, because body is
    // tested first each time.
    auto spotsEntry = body ? body->find(String(u"spots")) : platform::ValueDictionary::const_iterator();
    const platform::ValueDictionary* spots = body && spotsEntry != body->end() ? spotsEntry->second.dictionary() : nullptr;
    auto widthEntry = body ? body->find(String(u"width")) : platform::ValueDictionary::const_iterator();
    const auto width = body && widthEntry != body->end() ? widthEntry->second.integer() : std::nullopt;
    // Another kind of web view gives null here, and the report is then dropped below.
    auto* engineView = dynamic_cast<platform::WebKitWebView*>(pane.webView());
    void* view = engineView ? platform::widgetOf(*engineView) : nullptr;
    if (!spots || !view) return;
    // The page's width tells the reports before and after a change of the window's size apart.
    platform::WidgetReport::Fields fields{platform::WidgetReport::value("pane", pane.pane1 ? "1" : "2"),
                                          platform::WidgetReport::value("chapter", std::to_string(pane.chapterNumber)),
                                          platform::WidgetReport::value("width", std::to_string(width.value_or(0)))};
    auto stillEntry = body->find(String(u"still"));
    // Only an explicit false counts as moving; a missing or non-boolean "still" is reported as
    // true.
    const bool still = stillEntry == body->end() || stillEntry->second.boolean() != std::optional<bool>(false);
    fields.push_back(platform::WidgetReport::value("still", still ? "true" : "false"));
    // The link with the keyboard: its code, its name and where it is.
    for (const auto& [key, field] : {std::pair{u"focused", "focused"}, std::pair{u"focusedName", "focused-name"}}) {
        auto entry = body->find(String(key));
        if (entry != body->end()) fields.push_back(platform::WidgetReport::value(field, entry->second.text().value_or(u"").toUtf8()));
    }
    if (auto at = body->find(String(u"focusedAt")); at != body->end()) {
        // A point that cannot be worked out leaves its field out, while the rest of the line is
        // still sent.
        if (auto field = platform::PageSpots::point("focused-at", view, at->second)) fields.push_back(std::move(*field));
    }
    for (const auto& [kind, spot] : *spots) {
        auto field = platform::PageSpots::point(kind.toUtf8(), view, spot);
        if (!field) continue;
        fields.push_back(std::move(*field));
        auto code = spot.dictionary()->find(String(u"code"));
        if (code != spot.dictionary()->end()) {
            // A kind "note" thus gives the field "note" with its point and, when the page sent a
            // code, "note-code" beside it.
            fields.push_back(platform::WidgetReport::value(kind.toUtf8() + "-code", code->second.text().value_or(u"").toUtf8()));
        }
    }
    platform::PageSpots::tell(view, "links", std::move(fields));
}

}  // namespace

// The pane must already be owned by a shared_ptr, since shared_from_this() is called on it.
void reportLinkSpots(const WebPaneViewController& pane) {
    platform::WebView* view = pane.webView();
    if (!platform::WidgetReport::installed() || !view) return;
    // Weak, so the handler stored in the pane's own web view does not keep the pane alive;
    // messages that arrive after its end are ignored.
    std::weak_ptr<const WebPaneViewController> weak =
        std::static_pointer_cast<const WebPaneViewController>(pane.shared_from_this());
    view->addMessageHandler(kLinkSpotsMessage, [weak](const String& json) {
        if (auto shown = weak.lock()) reportSpots(*shown, json);
    });
    // Run after the handler is added, so that the script's first report finds it in place.
    view->evaluateScript(linkSpotsScript());
}

}  // namespace app
