// The assistant chat screen's reports for the window tests: where the page's input and send
// control lie in the window, and the state of the answer.
#include "tabs/AssistantChatViewController.h"

#include "app/pagescripts/assistantPageReport.h"
#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

namespace app {

using common::String;

void AssistantChatViewController::reportPage(const String& kind) {
    if (!platform::StatusReport::enabled() || !webView()) return;
    auto* widget = static_cast<GtkWidget*>(nativeContentWidget());
    if (!widget) return;
    static const String script = String::fromUtf8(pagescripts::assistantPageReport());
    std::weak_ptr<bool> alive = mAlive;
    // Asked once the widget has its place, so that the points are where the reader sees them.
    platform::widgets::afterSettled(widget, 3, [this, alive, kind] {
        if (!alive.lock() || !webView()) return;
        webView()->evaluateScript(script, [this, alive, kind](const platform::ScriptResult& result) {
        if (!alive.lock() || !result.json) return;
        auto* view = static_cast<GtkWidget*>(nativeContentWidget());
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
        platform::StatusReport::report("assistant-chat-page", fields);
        });
    });
}

void AssistantChatViewController::reportAnswer(const std::string& state, const String& message) {
    if (!platform::StatusReport::enabled()) return;
    platform::StatusReport::report("assistant-chat-answer", {{"state", state},
                                                        {"updates", std::to_string(mAnswerUpdates)},
                                                        {"message", message.toUtf8()}});
}

void AssistantChatViewController::reportLeft() {
    if (platform::StatusReport::enabled()) platform::StatusReport::report("assistant-chat-screen", {{"state", "left"}});
}

}  // namespace app
