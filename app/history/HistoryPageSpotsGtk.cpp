#include "history/HistoryPageSpots.h"

#include "app/pagescripts/historyItemSpots.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"
#include "platform/web/WebView.h"

#include <gtk/gtk.h>

#include <cmath>
#include <memory>
#include <string>

namespace app {

namespace {

/// Each item block of the page wholly in view: its index (the block's id), its place and its
/// middle in the view.
const common::String& historyItemsScript() {
    static const common::String script = common::String::fromUtf8(pagescripts::historyItemSpots());
    return script;
}

double historyNumber(const platform::ValueDictionary& item, const char16_t* key) {
    auto found = item.find(common::String(key));
    if (found == item.end()) return 0;
    if (auto whole = found->second.integer()) return static_cast<double>(*whole);
    return found->second.real().value_or(0);
}

common::String historyText(const platform::ValueDictionary& item, const char16_t* key) {
    auto found = item.find(common::String(key));
    return found == item.end() ? common::String(u"") : found->second.text().value_or(u"");
}

}  // namespace

void reportHistoryItems(platform::WebView* view) {
    auto* engineView = dynamic_cast<platform::WebKitWebView*>(view);
    if (!platform::StatusReport::enabled() || !engineView) return;
    // The view is asked again in the completion: it may be gone by then.
    GWeakRef* weak = g_new0(GWeakRef, 1);
    g_weak_ref_init(weak, platform::widgetOf(*engineView));
    view->evaluateScript(historyItemsScript(), [weak](const platform::ScriptResult& result) {
        auto* widget = static_cast<GtkWidget*>(g_weak_ref_get(weak));
        g_weak_ref_clear(weak);
        g_free(weak);
        if (!widget) return;
        auto read = platform::JsonValueReader::read(result.ok() && result.json ? *result.json : common::String(u""));
        auto items = std::make_shared<platform::ValueList>();
        if (read.value && read.value->list()) *items = *read.value->list();
        // Where the page lies once the screen has stopped sliding in.
        platform::widgets::afterSettled(widget, 3, [widget, items] {
            auto origin = platform::widgets::windowPointOf(widget, 0, 0);
            if (!origin) return;
            platform::StatusReport::Fields fields{{"items", std::to_string(items->size())}};
            for (std::size_t i = 0; i < items->size(); ++i) {
                const platform::ValueDictionary* item = (*items)[i].dictionary();
                if (!item) continue;
                const std::string n = std::to_string(i);
                fields.emplace_back("id-" + n, historyText(*item, u"id").toUtf8());
                fields.emplace_back("place-" + n, historyText(*item, u"place").toUtf8());
                fields.emplace_back("at-" + n,
                                    std::to_string(std::lround(origin->first + historyNumber(*item, u"x"))) + "," +
                                        std::to_string(std::lround(origin->second + historyNumber(*item, u"y"))));
            }
            platform::StatusReport::report("history-page", fields);
        });
        g_object_unref(widget);
    });
}

}  // namespace app
