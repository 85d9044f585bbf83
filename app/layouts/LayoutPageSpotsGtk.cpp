#include "layouts/LayoutPageSpots.h"

#include "app/pagescripts/layoutItemSpots.h"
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

const String kLayoutSpotsMessage{u"kavLayoutSpots"};

const String& layoutItemsScript() {
    static const String script = String::fromUtf8(pagescripts::layoutItemSpots());
    return script;
}

const platform::Value* member(const platform::ValueDictionary& item, const char16_t* key) {
    auto found = item.find(String(key));
    return found == item.end() ? nullptr : &found->second;
}

/// A link code such as "M-1" as a field name: "link-m-1".
std::string linkField(const String& code) {
    std::string name = "link-";
    for (char c : code.toUtf8()) name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return name;
}

void addItem(platform::WidgetReport::Fields& fields, void* widget, std::size_t index,
             const platform::ValueDictionary& item) {
    using platform::WidgetReport;
    const std::string n = std::to_string(index);
    const platform::Value* name = member(item, u"name");
    const platform::Value* selected = member(item, u"selected");
    fields.push_back(WidgetReport::value("name-" + n, name ? name->text().value_or(u"").toUtf8() : std::string()));
    const bool marked = selected && selected->boolean().value_or(false);
    fields.push_back(WidgetReport::value("selected-" + n, marked ? "true" : "false"));
    const platform::Value* focused = member(item, u"focused");
    fields.push_back(WidgetReport::value("focused-" + n, focused && focused->boolean().value_or(false) ? "true" : "false"));
    if (const platform::Value* at = member(item, u"at")) {
        if (auto point = platform::PageSpots::point("at-" + n, widget, *at)) fields.push_back(std::move(*point));
    }
    if (const platform::Value* menu = member(item, u"menu")) {
        if (auto point = platform::PageSpots::point("menu-" + n, widget, *menu)) fields.push_back(std::move(*point));
    }
    const platform::Value* links = member(item, u"links");
    const platform::ValueDictionary* shown = links ? links->dictionary() : nullptr;
    for (const auto& [code, spot] : shown ? *shown : platform::ValueDictionary()) {
        if (auto point = platform::PageSpots::point(linkField(code), widget, spot)) fields.push_back(std::move(*point));
    }
}

void reportItems(void* widget, const String& json) {
    auto read = platform::JsonValueReader::read(json);
    const platform::ValueList* items = read.value ? read.value->list() : nullptr;
    if (!items) return;
    platform::WidgetReport::Fields fields{platform::WidgetReport::value("items", std::to_string(items->size()))};
    for (std::size_t i = 0; i < items->size(); ++i) {
        if (const platform::ValueDictionary* item = (*items)[i].dictionary()) addItem(fields, widget, i, *item);
    }
    platform::PageSpots::tell(widget, "layout-page", std::move(fields));
}

}  // namespace

void reportLayoutItems(platform::WebView* view) {
    auto* engineView = dynamic_cast<platform::WebKitWebView*>(view);
    if (!platform::WidgetReport::installed() || !engineView) return;
    // The widget is asked again when a message comes: the view may be gone by then.
    GWeakRef* weak = g_new0(GWeakRef, 1);
    g_weak_ref_init(weak, platform::widgetOf(*engineView));
    view->addMessageHandler(kLayoutSpotsMessage, [weak = std::shared_ptr<GWeakRef>(weak, [](GWeakRef* ref) {
                                                      g_weak_ref_clear(ref);
                                                      g_free(ref);
                                                  })](const String& json) {
        auto* widget = static_cast<GtkWidget*>(g_weak_ref_get(weak.get()));
        if (!widget) return;
        reportItems(widget, json);
        g_object_unref(widget);
    });
    view->evaluateScript(layoutItemsScript());
}

}  // namespace app
