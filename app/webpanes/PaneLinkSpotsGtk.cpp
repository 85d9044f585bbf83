#include "webpanes/PaneLinkSpots.h"

#include "webpanes/WebPaneViewController.h"
#include "app/pagescripts/paneLinkSpots.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"
#include "platform/web/WebView.h"

#include <gtk/gtk.h>

#include <cmath>
#include <string>

namespace app {

using common::String;

namespace {

const String kLinkSpotsMessage{u"kavLinkSpots"};

/// Posts, for each kind of link code, the middle of the first such link wholly in view.
const String& linkSpotsScript() {
    static const String script = String::fromUtf8(pagescripts::paneLinkSpots());
    return script;
}

/// The pane's web view's origin in its window's surface (the coordinates of clicks sent to the
/// window); none when it is not shown.
std::optional<std::pair<double, double>> surfaceOrigin(const WebPaneViewController& pane) {
    auto* engineView = dynamic_cast<platform::WebKitWebView*>(pane.webView());
    GtkWidget* widget = engineView ? platform::widgetOf(*engineView) : nullptr;
    return platform::widgets::windowPointOf(widget, 0, 0);
}

void reportSpots(const WebPaneViewController& pane, const String& json) {
    auto read = platform::JsonValueReader::read(json);
    const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
    auto spotsEntry = body ? body->find(String(u"spots")) : platform::ValueDictionary::const_iterator();
    const platform::ValueDictionary* spots = body && spotsEntry != body->end() ? spotsEntry->second.dictionary() : nullptr;
    auto widthEntry = body ? body->find(String(u"width")) : platform::ValueDictionary::const_iterator();
    const auto width = body && widthEntry != body->end() ? widthEntry->second.integer() : std::nullopt;
    auto origin = surfaceOrigin(pane);
    if (!spots || !origin) return;
    // The page's width tells the reports before and after a change of the window's size apart.
    platform::StatusReport::Fields fields{{"pane", pane.pane1 ? "1" : "2"},
                                          {"chapter", std::to_string(pane.chapterNumber)},
                                          {"width", std::to_string(width.value_or(0))}};
    for (const auto& [kind, spot] : *spots) {
        const platform::ValueDictionary* place = spot.dictionary();
        if (!place) continue;
        auto number = [place](const char16_t* key) {
            auto found = place->find(String(key));
            if (found == place->end()) return 0.0;
            if (auto whole = found->second.integer()) return static_cast<double>(*whole);
            return found->second.real().value_or(0.0);
        };
        auto code = place->find(String(u"code"));
        const long x = std::lround(origin->first + number(u"x"));
        const long y = std::lround(origin->second + number(u"y"));
        fields.emplace_back(kind.toUtf8(), std::to_string(x) + "," + std::to_string(y));
        if (code != place->end()) fields.emplace_back(kind.toUtf8() + "-code", code->second.text().value_or(u"").toUtf8());
    }
    platform::StatusReport::report("links", fields);
}

}  // namespace

void reportLinkSpots(const WebPaneViewController& pane) {
    platform::WebView* view = pane.webView();
    if (!platform::StatusReport::enabled() || !view) return;
    std::weak_ptr<const WebPaneViewController> weak =
        std::static_pointer_cast<const WebPaneViewController>(pane.shared_from_this());
    view->addMessageHandler(kLinkSpotsMessage, [weak](const String& json) {
        if (auto shown = weak.lock()) reportSpots(*shown, json);
    });
    view->evaluateScript(linkSpotsScript());
}

}  // namespace app
