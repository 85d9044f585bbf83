#include "history/HistoryPageSpots.h"

#include "app/pagescripts/historyItemSpots.h"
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

namespace {

/// Each item block of the page wholly in view: its index (the block's id), its place and its
/// middle in the view.
const common::String& historyItemsScript() {
    static const common::String script = common::String::fromUtf8(pagescripts::historyItemSpots());
    return script;
}

common::String historyText(const platform::ValueDictionary& item, const char16_t* key) {
    auto found = item.find(common::String(key));
    return found == item.end() ? common::String(u"") : found->second.text().value_or(u"");
}

}  // namespace

void reportHistoryItems(platform::WebView* view) {
    auto* engineView = dynamic_cast<platform::WebKitWebView*>(view);
    if (!platform::WidgetReport::installed() || !engineView) return;
    // The view is asked again in the completion: it may be gone by then.
    GWeakRef* weak = g_new0(GWeakRef, 1);
    g_weak_ref_init(weak, platform::widgetOf(*engineView));
    view->evaluateScript(historyItemsScript(), [weak](const platform::ScriptResult& result) {
        auto* widget = static_cast<GtkWidget*>(g_weak_ref_get(weak));
        g_weak_ref_clear(weak);
        g_free(weak);
        if (!widget) return;
        auto read = platform::JsonValueReader::read(result.ok() && result.json ? *result.json : common::String(u""));
        const platform::ValueList* items = read.value ? read.value->list() : nullptr;
        platform::WidgetReport::Fields fields{
            platform::WidgetReport::value("items", std::to_string(items ? items->size() : 0))};
        for (std::size_t i = 0; items && i < items->size(); ++i) {
            const platform::ValueDictionary* item = (*items)[i].dictionary();
            if (!item) continue;
            const std::string n = std::to_string(i);
            fields.push_back(platform::WidgetReport::value("id-" + n, historyText(*item, u"id").toUtf8()));
            fields.push_back(platform::WidgetReport::value("place-" + n, historyText(*item, u"place").toUtf8()));
            if (auto at = platform::PageSpots::point("at-" + n, widget, (*items)[i])) fields.push_back(std::move(*at));
        }
        // Where the page lies once the screen has stopped sliding in.
        platform::PageSpots::tell(widget, "history-page", std::move(fields), 3);
        g_object_unref(widget);
    });
}

}  // namespace app
