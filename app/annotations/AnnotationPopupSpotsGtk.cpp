/*
 * Asks a popup's web page where its links are and passes the answer on as a status line.
 * reportPopupLinks registers a message handler and then runs a script in the page; when JSON
 * arrives under that message name, reportSpots parses it, adds the popup's type and nesting, and
 * hands the fields to PageSpots. The answer comes through a callback, so only a weak pointer to
 * the popup is kept meanwhile.
 */
#include "annotations/AnnotationPopupSpots.h"

#include "annotations/AnnotationBaseViewController.h"
#include "app/pagescripts/popupLinkSpots.h"
#include "platform/ui/WidgetReport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/PageSpots.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <gtk/gtk.h>

#include <string>
#include <utility>

namespace app {

using common::String;

namespace {

const String kLinkSpotsMessage{u"kavPopupLinks"};

void reportSpots(const AnnotationBaseViewController& popup, const String& json) {
    auto* engineView = dynamic_cast<platform::WebKitWebView*>(popup.content().webView());
    void* view = engineView ? platform::widgetOf(*engineView) : nullptr;
    auto read = platform::JsonValueReader::read(json);
    const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
    // Without a body this is a default iterator, which must not be compared with one of a
    // dictionary; the check below tests body first, so that comparison is never reached.
    auto spots = body ? body->find(String(u"spots")) : platform::ValueDictionary::const_iterator();
    if (!view || !body || spots == body->end() || !spots->second.dictionary()) return;
    // An entry that is missing or not an integer counts as 0, so a partial message is still
    // reported.
    const auto number = [body](const char16_t* key) {
        auto entry = body->find(String(key));
        return entry != body->end() ? entry->second.integer().value_or(0) : std::int64_t{0};
    };
    const std::int64_t textLength = number(u"text");
    platform::WidgetReport::Fields fields{platform::WidgetReport::value("type", popup.annotationType.toUtf8()),
                                          platform::WidgetReport::value("nested", popup.isNested() ? "true" : "false"),
                                          platform::WidgetReport::value("text-length", std::to_string(textLength)),
                                          platform::WidgetReport::value("scrolled", std::to_string(number(u"scrolled")))};
    platform::PageSpots::addPoints(fields, view, &spots->second);
    // Two still frames: a frame's places are measured before its layout, so the first frame
    // after a change (the popup shown again without the nested one's bar) may give the old ones.
    platform::PageSpots::tell(view, "popup-links", std::move(fields), 2);
}

}  // namespace

void reportPopupLinks(const AnnotationBaseViewController& popup) {
    platform::WebView* view = popup.content().webView();
    if (!platform::WidgetReport::installed() || !view) return;
    // A strong pointer held by the handler would keep the popup alive for as long as the view
    // keeps the handler.
    std::weak_ptr<const platform::Screen> weak = popup.weak_from_this();
    view->addMessageHandler(kLinkSpotsMessage, [weak](const String& json) {
        if (auto shown = std::static_pointer_cast<const AnnotationBaseViewController>(weak.lock())) reportSpots(*shown, json);
    });
    view->evaluateScript(String::fromUtf8(pagescripts::popupLinkSpots()));
}

}  // namespace app
