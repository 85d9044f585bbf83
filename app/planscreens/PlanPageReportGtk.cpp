#include "planscreens/PlanPageReportGtk.h"

#include "app/pagescripts/planPageSpots.h"
#include "screenkit/HtmlContentView.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/WebView.h"

#include <cmath>

namespace app {

using common::String;

namespace {

double number(const platform::ValueDictionary& place, const char16_t* key) {
    auto found = place.find(String(key));
    if (found == place.end()) return 0.0;
    if (auto whole = found->second.integer()) return static_cast<double>(*whole);
    return found->second.real().value_or(0.0);
}

std::string text(const platform::ValueDictionary& body, const char16_t* key) {
    auto found = body.find(String(key));
    if (found == body.end()) return "";
    auto value = found->second.text();
    return value ? value->toUtf8() : std::string();
}

void report(const HtmlContentView& content, const std::string& screen, const String& json) {
    auto origin = platform::widgets::windowPointOf(content.nativeWidget(), 0, 0);
    auto read = platform::JsonValueReader::read(json);
    const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
    if (!body || !origin) return;
    platform::StatusReport::Fields fields{{"screen", screen}, {"text", text(*body, u"text")},
                                        {"items", text(*body, u"items")}, {"broken", text(*body, u"broken")}};
    auto spots = body->find(String(u"spots"));
    if (spots != body->end() && spots->second.dictionary()) {
        for (const auto& [name, spot] : *spots->second.dictionary()) {
            if (!spot.dictionary()) continue;
            fields.emplace_back(name.toUtf8(), std::to_string(std::lround(origin->first + number(*spot.dictionary(), u"x"))) + "," +
                                                   std::to_string(std::lround(origin->second + number(*spot.dictionary(), u"y"))));
        }
    }
    platform::StatusReport::report("plan-page", fields);
}

}  // namespace

void reportPlanPages(HtmlContentView& content, const std::weak_ptr<void>& alive, const std::string& screen) {
    if (!platform::StatusReport::enabled()) return;
    HtmlContentView* view = &content;
    auto previous = content.onLoaded;
    content.onLoaded = [view, alive, screen, previous] {
        if (previous) previous();
        if (alive.expired() || !view->webView()) return;
        view->webView()->addMessageHandler(u"kavPlanPage", [view, alive, screen](const String& json) {
            if (!alive.expired()) report(*view, screen, json);
        });
        view->webView()->evaluateScript(String::fromUtf8(pagescripts::planPageSpots()));
    };
    if (content.webView()) content.onLoaded();
}

}  // namespace app
