/*
 * Turns the messages of a loaded plan page into "plan-page" status lines. reportPlanPages wraps
 * the view's load callback; after each load it adds a message handler and runs a script in the
 * page, and report reads each JSON message that arrives and passes its fields on. A weak token
 * bounds all of this: once it has expired, loads and messages are ignored.
 */
#include "planscreens/PlanPageReportGtk.h"

#include "app/pagescripts/planPageSpots.h"
#include "screenkit/HtmlContentView.h"
#include "platform/ui/WidgetReport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/PageSpots.h"
#include "platform/web/WebView.h"

#include <utility>

namespace app {

using common::String;

namespace {

// A missing key and a value without text both give an empty string, so each line carries the same
// set of fields.
std::string text(const platform::ValueDictionary& body, const char16_t* key) {
    auto found = body.find(String(key));
    if (found == body.end()) return "";
    auto value = found->second.text();
    return value ? value->toUtf8() : std::string();
}

void report(const HtmlContentView& content, const std::string& screen, const String& json) {
    auto read = platform::JsonValueReader::read(json);
    // The dictionary points into read, which therefore has to stay in scope until the fields are
    // told.
    const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
    void* view = content.nativeWidget();
    if (!body || !view) return;
    platform::WidgetReport::Fields fields{platform::WidgetReport::value("screen", screen),
                                          platform::WidgetReport::value("text", text(*body, u"text")),
                                          platform::WidgetReport::value("items", text(*body, u"items")),
                                          platform::WidgetReport::value("broken", text(*body, u"broken")),
                                          platform::WidgetReport::value("done", text(*body, u"done")),
                                          platform::WidgetReport::value("focused", text(*body, u"focused")),
                                          platform::WidgetReport::value("role", text(*body, u"role")),
                                          platform::WidgetReport::value("name", text(*body, u"name"))};
    auto spots = body->find(String(u"spots"));
    platform::PageSpots::addPoints(fields, view, spots != body->end() ? &spots->second : nullptr);
    platform::PageSpots::tell(view, "plan-page", std::move(fields));
}

}  // namespace

// The view is kept as a plain pointer and used only after the token is tested, so the token must
// expire before the view is destroyed.
void reportPlanPages(HtmlContentView& content, const std::weak_ptr<void>& alive, const std::string& screen) {
    if (!platform::WidgetReport::installed()) return;
    HtmlContentView* view = &content;
    auto previous = content.onLoaded;
    content.onLoaded = [view, alive, screen, previous] {
        // The callback set earlier still runs, and runs first.
        if (previous) previous();
        if (alive.expired() || !view->webView()) return;
        view->webView()->addMessageHandler(u"kavPlanPage", [view, alive, screen](const String& json) {
            if (!alive.expired()) report(*view, screen, json);
        });
        // The handler is added before the script runs, so a message sent straight away finds it.
        view->webView()->evaluateScript(String::fromUtf8(pagescripts::planPageSpots()));
    };
    // A web view that exists already may have finished loading, so the steps are also run once
    // now.
    if (content.webView()) content.onLoaded();
}

}  // namespace app
