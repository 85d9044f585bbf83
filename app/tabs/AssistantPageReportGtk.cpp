/*
 * Reports where a page's elements lie: a script run in the page returns a JSON object, whose
 * points and texts become the fields of an event told through platform::PageSpots. The work is
 * asynchronous, so the screen is checked again at each stage. reportAgainAfter lets page events
 * repeat a report through a message handler. Without an installed WidgetReport nothing is
 * reported.
 */
#include "tabs/AssistantPageReportGtk.h"

#include "app/pagescripts/assistantPageReport.h"
#include "app/pagescripts/pageReportTriggers.h"
#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/PageSpots.h"
#include "platform/web/WebView.h"

#include <gtk/gtk.h>

#include <utility>

namespace app {

using common::String;

void reportAssistantPagePoints(const std::function<void*()>& widget, const std::function<platform::WebView*()>& webView,
                               const std::weak_ptr<bool>& alive, const String& kind, const std::string& event) {
    // Converted on the first call and kept for later ones.
    static const String script = String::fromUtf8(pagescripts::assistantPageReport());
    reportPagePoints(widget, webView, alive, kind, event, script);
}

void reportPagePoints(const std::function<void*()>& widget, const std::function<platform::WebView*()>& webView,
                      const std::weak_ptr<bool>& alive, const String& kind, const std::string& event, const String& script) {
    if (!platform::WidgetReport::installed() || !webView()) return;
    auto* settling = static_cast<GtkWidget*>(widget());
    if (!settling) return;
    // Asked once the widget has its place, so that the points are where the reader sees them.
    platform::widgets::afterSettled(settling, 3, [widget, webView, alive, kind, event, script] {
        // The widget and web view come as functions so that they are looked up anew here; either
        // may have gone during the wait.
        if (!alive.lock() || !webView()) return;
        webView()->evaluateScript(script, [widget, alive, kind, event](const platform::ScriptResult& result) {
            if (!alive.lock() || !result.ok() || !result.json) return;
            void* view = widget();
            auto read = platform::JsonValueReader::read(*result.json);
            const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
            if (!view || !body) return;
            platform::WidgetReport::Fields fields{platform::WidgetReport::value("page", kind.toUtf8())};
            for (const auto& [name, value] : *body) {
                // A list of two integers is a point and a text is a plain value: "send": [120,
                // 640] gives a point named send. A list of three is left out.
                if (const platform::ValueList* point = value.list(); point && point->size() == 2) {
                    const auto x = (*point)[0].integer();
                    const auto y = (*point)[1].integer();
                    if (x && y) fields.push_back(platform::WidgetReport::point(name.toUtf8(), view, *x, *y));
                } else if (auto text = value.text()) {
                    fields.push_back(platform::WidgetReport::value(name.toUtf8(), text->toUtf8()));
                }
            }
            platform::PageSpots::tell(view, event, std::move(fields));
        });
    });
}

void reportAgainAfter(platform::WebView& view, bool& handlerAdded, const std::weak_ptr<bool>& alive,
                      const std::string& events, std::function<void()> again) {
    if (!platform::WidgetReport::installed()) return;
    // The caller keeps the flag, so one handler serves the view however often this is called, and
    // the again of later calls is unused.
    if (!handlerAdded) {
        handlerAdded = true;
        view.addMessageHandler(String(u"kavPageReport"), [alive, again = std::move(again)](const String&) {
            if (alive.lock()) again();
        });
    }
    static const std::string triggers(pagescripts::pageReportTriggers());
    // events is script source, such as "['focus']", placed in the call as it stands. The line
    // break keeps the call off the last line of the triggers.
    view.evaluateScript(String::fromUtf8(triggers + "\nkavReportAfter(" + events + ");"));
}

} // namespace app
