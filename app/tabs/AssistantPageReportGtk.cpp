#include "tabs/AssistantPageReportGtk.h"

#include "app/pagescripts/assistantPageReport.h"
#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/web/WebView.h"

#include <gtk/gtk.h>

namespace app {

using common::String;

void reportAssistantPagePoints(const std::function<void*()>& widget, const std::function<platform::WebView*()>& webView,
                               const std::weak_ptr<bool>& alive, const String& kind, const std::string& event) {
    static const String script = String::fromUtf8(pagescripts::assistantPageReport());
    reportPagePoints(widget, webView, alive, kind, event, script);
}

void reportPagePoints(const std::function<void*()>& widget, const std::function<platform::WebView*()>& webView,
                      const std::weak_ptr<bool>& alive, const String& kind, const std::string& event, const String& script) {
    if (!platform::StatusReport::enabled() || !webView()) return;
    auto* settling = static_cast<GtkWidget*>(widget());
    if (!settling) return;
    // Asked once the widget has its place, so that the points are where the reader sees them.
    platform::widgets::afterSettled(settling, 3, [widget, webView, alive, kind, event, script] {
        if (!alive.lock() || !webView()) return;
        webView()->evaluateScript(script, [widget, alive, kind, event](const platform::ScriptResult& result) {
            if (!alive.lock() || !result.json) return;
            auto* view = static_cast<GtkWidget*>(widget());
            GtkNative* native = view ? gtk_widget_get_native(view) : nullptr;
            if (!native) return;
            double offsetX = 0;
            double offsetY = 0;
            gtk_native_get_surface_transform(native, &offsetX, &offsetY);
            graphene_point_t origin = GRAPHENE_POINT_INIT(0, 0);
            graphene_point_t inWindow;
            if (!gtk_widget_compute_point(view, GTK_WIDGET(native), &origin, &inWindow)) return;
            common::JsonParser parser;
            auto root = parser.parse(*result.json);
            if (!root) return;
            platform::StatusReport::Fields fields{{"page", kind.toUtf8()}};
            for (const auto& [name, value] : root->getKeyValuePairs()) {
                if (auto point = value.getArray(); point && point->size() == 2) {
                    const int x = std::stoi(point->get(0).getString().toUtf8()) + static_cast<int>(inWindow.x + offsetX);
                    const int y = std::stoi(point->get(1).getString().toUtf8()) + static_cast<int>(inWindow.y + offsetY);
                    fields.emplace_back(name.toUtf8(), std::to_string(x) + "," + std::to_string(y));
                } else if (value.isString()) {
                    fields.emplace_back(name.toUtf8(), value.getString().toUtf8());
                }
            }
            platform::StatusReport::report(event, fields);
        });
    });
}

} // namespace app
