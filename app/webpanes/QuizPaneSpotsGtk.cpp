#include "webpanes/QuizPaneSpots.h"

#include "plans/QuizManager.h"
#include "webpanes/QuizPaneViewController.h"
#include "app/pagescripts/quizPaneSpots.h"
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

const String kQuizSpotsMessage{u"kavQuizSpots"};

const char* pageKindName(QuizManager::PageKind kind) {
    switch (kind) {
        case QuizManager::PageKind::Question: return "question";
        case QuizManager::PageKind::Score: return "score";
        case QuizManager::PageKind::Keypad: return "keypad";
        case QuizManager::PageKind::NeedToPassOtherQuizFirst: return "locked";
        default: return "none";
    }
}

const platform::Value* member(const platform::ValueDictionary* dictionary, const char16_t* key) {
    if (!dictionary) return nullptr;
    auto found = dictionary->find(String(key));
    return found == dictionary->end() ? nullptr : &found->second;
}

double number(const platform::ValueDictionary* place, const char16_t* key) {
    const platform::Value* value = member(place, key);
    if (!value) return -1;
    if (auto whole = value->integer()) return static_cast<double>(*whole);
    return value->real().value_or(-1);
}

void reportSpots(const QuizPaneViewController& pane, const String& json) {
    auto* engineView = dynamic_cast<platform::WebKitWebView*>(pane.webView());
    GtkWidget* widget = engineView ? platform::widgetOf(*engineView) : nullptr;
    auto origin = platform::widgets::windowPointOf(widget, 0, 0);
    auto read = platform::JsonValueReader::read(json);
    const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
    if (!body || !origin) return;
    const QuizManager& runner = pane.quizManager();
    platform::StatusReport::Fields fields{{"page", pageKindName(runner.pageKind())},
                                          {"question", std::to_string(runner.currentQuizQuestion())},
                                          {"timer", runner.questionTimerRunning() ? "running" : "stopped"}};
    auto place = [&](const std::string& name, const platform::ValueDictionary* spot) {
        if (!spot || number(spot, u"x") < 0) return;
        fields.emplace_back(name, std::to_string(std::lround(origin->first + number(spot, u"x"))) + "," +
                                      std::to_string(std::lround(origin->second + number(spot, u"y"))));
    };
    const platform::Value* answers = member(body, u"answers");
    const platform::ValueList* list = answers ? answers->list() : nullptr;
    fields.emplace_back("answers", std::to_string(list ? list->size() : 0));
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        const platform::ValueDictionary* answer = (*list)[i].dictionary();
        place("answer-" + std::to_string(i), answer);
        const platform::Value* background = member(answer, u"background");
        if (background) fields.emplace_back("answer-" + std::to_string(i) + "-background", background->text().value_or(u"").toUtf8());
        const platform::Value* text = member(answer, u"text");
        if (text) fields.emplace_back("answer-" + std::to_string(i) + "-text", text->text().value_or(u"").toUtf8());
    }
    const platform::Value* next = member(body, u"next");
    place("next", next ? next->dictionary() : nullptr);
    if (const platform::Value* buttons = member(body, u"buttons"); buttons && buttons->dictionary()) {
        for (const auto& [code, spot] : *buttons->dictionary()) place(code.toUtf8(), spot.dictionary());
    }
    const platform::Value* explanation = member(body, u"explanation");
    fields.emplace_back("explanation", explanation ? explanation->text().value_or(u"").toUtf8() : "");
    platform::StatusReport::report("quiz", fields);
}

}  // namespace

void reportQuizSpots(const QuizPaneViewController& pane) {
    platform::WebView* view = pane.webView();
    if (!platform::StatusReport::enabled() || !view) return;
    std::weak_ptr<const platform::Screen> weak = pane.weak_from_this();
    view->addMessageHandler(kQuizSpotsMessage, [weak](const String& json) {
        if (auto shown = std::static_pointer_cast<const QuizPaneViewController>(weak.lock())) reportSpots(*shown, json);
    });
    view->evaluateScript(String::fromUtf8(pagescripts::quizPaneSpots()));
}

}  // namespace app
