#include "annotations/AnnotationPopupSpots.h"

#include "annotations/AnnotationBaseViewController.h"
#include "app/pagescripts/popupLinkSpots.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

#include <cmath>
#include <string>

namespace app {

using common::String;

namespace {

const String kLinkSpotsMessage{u"kavPopupLinks"};

void reportSpots(const AnnotationBaseViewController& popup, const String& json) {
    auto* engineView = dynamic_cast<platform::WebKitWebView*>(popup.content().webView());
    GtkWidget* widget = engineView ? platform::widgetOf(*engineView) : nullptr;
    auto origin = platform::widgets::windowPointOf(widget, 0, 0);
    auto read = platform::JsonValueReader::read(json);
    const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
    auto spotsEntry = body ? body->find(String(u"spots")) : platform::ValueDictionary::const_iterator();
    const platform::ValueDictionary* spots = body && spotsEntry != body->end() ? spotsEntry->second.dictionary() : nullptr;
    if (!spots || !origin) return;
    auto textEntry = body->find(String(u"text"));
    const std::int64_t textLength = textEntry != body->end() ? textEntry->second.integer().value_or(0) : 0;
    platform::StatusReport::Fields fields{{"type", popup.annotationType.toUtf8()},
                                          {"nested", popup.isNested() ? "true" : "false"},
                                          {"text-length", std::to_string(textLength)}};
    for (const auto& [kind, spot] : *spots) {
        const platform::ValueDictionary* place = spot.dictionary();
        if (!place) continue;
        auto number = [place](const char16_t* key) {
            auto found = place->find(String(key));
            if (found == place->end()) return 0.0;
            if (auto whole = found->second.integer()) return static_cast<double>(*whole);
            return found->second.real().value_or(0.0);
        };
        fields.emplace_back(kind.toUtf8(), std::to_string(std::lround(origin->first + number(u"x"))) + "," +
                                               std::to_string(std::lround(origin->second + number(u"y"))));
    }
    platform::StatusReport::report("popup-links", fields);
}

}  // namespace

void reportPopupLinks(const AnnotationBaseViewController& popup) {
    platform::WebView* view = popup.content().webView();
    if (!platform::StatusReport::enabled() || !view) return;
    std::weak_ptr<const platform::Screen> weak = popup.weak_from_this();
    view->addMessageHandler(kLinkSpotsMessage, [weak](const String& json) {
        if (auto shown = std::static_pointer_cast<const AnnotationBaseViewController>(weak.lock())) reportSpots(*shown, json);
    });
    view->evaluateScript(String::fromUtf8(pagescripts::popupLinkSpots()));
}

}  // namespace app
