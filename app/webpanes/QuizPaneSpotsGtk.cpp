/*
 * Asks the quiz page where its parts are and turns the reply into a status line. reportQuizSpots
 * registers a message handler on the pane's web view and then runs a page script; the JSON posted
 * back arrives in reportSpots, which joins it with the runner's page kind, question and timer
 * state and hands the fields to PageSpots. Absent members shrink the report or leave empty values,
 * but without a JSON object or a native widget nothing is told.
 */
#include "webpanes/QuizPaneSpots.h"

#include "plans/QuizManager.h"
#include "webpanes/QuizPaneViewController.h"
#include "app/pagescripts/quizPaneSpots.h"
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

const String kQuizSpotsMessage{u"kavQuizSpots"};

// A kind without a case is reported as "none", so a new page kind needs one here to show under its
// own name.
const char* pageKindName(QuizManager::PageKind kind) {
    switch (kind) {
        case QuizManager::PageKind::Question: return "question";
        case QuizManager::PageKind::Score: return "score";
        case QuizManager::PageKind::Keypad: return "keypad";
        case QuizManager::PageKind::NeedToPassOtherQuizFirst: return "locked";
        default: return "none";
    }
}

// A null dictionary gives null, so callers can look into a value that was no object without
// testing it first. The result points into the dictionary and is valid as long as that lives.
const platform::Value* member(const platform::ValueDictionary* dictionary, const char16_t* key) {
    if (!dictionary) return nullptr;
    auto found = dictionary->find(String(key));
    return found == dictionary->end() ? nullptr : &found->second;
}

void reportSpots(const QuizPaneViewController& pane, const String& json) {
    auto* engineView = dynamic_cast<platform::WebKitWebView*>(pane.webView());
    void* view = engineView ? platform::widgetOf(*engineView) : nullptr;
    auto read = platform::JsonValueReader::read(json);
    // body points into read, which has to stay alive until the fields are built.
    const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
    if (!body || !view) return;
    const QuizManager& runner = pane.quizManager();
    // These three come from the runner, not from the page, and show its state when the message
    // arrives.
    platform::WidgetReport::Fields fields{
        platform::WidgetReport::value("page", pageKindName(runner.pageKind())),
        platform::WidgetReport::value("question", std::to_string(runner.currentQuizQuestion())),
        platform::WidgetReport::value("timer", runner.questionTimerRunning() ? "running" : "stopped")};
    // A spot not drawn (the page gives it x -1) is left out.
    auto place = [&](const std::string& name, const platform::Value* spot) {
        const platform::ValueDictionary* members = spot ? spot->dictionary() : nullptr;
        // An absent x counts as -1 too.
        if (!members || platform::PageSpots::number(*members, u"x").value_or(-1) < 0) return;
        if (auto field = platform::PageSpots::point(name, view, *spot)) fields.push_back(std::move(*field));
    };
    const platform::Value* answers = member(body, u"answers");
    const platform::ValueList* list = answers ? answers->list() : nullptr;
    // Told even when the list is missing, as 0. Answers not drawn are counted, so the number can
    // exceed that of the points below.
    fields.push_back(platform::WidgetReport::value("answers", std::to_string(list ? list->size() : 0)));
    // Names follow the index from 0: the third answer gives answer-2, answer-2-background and
    // answer-2-text. Colour and text are told even when the point is left out.
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        const std::string name = "answer-" + std::to_string(i);
        const platform::ValueDictionary* answer = (*list)[i].dictionary();
        place(name, &(*list)[i]);
        if (const platform::Value* background = member(answer, u"background")) {
            fields.push_back(platform::WidgetReport::value(name + "-background", background->text().value_or(u"").toUtf8()));
        }
        if (const platform::Value* text = member(answer, u"text")) {
            fields.push_back(platform::WidgetReport::value(name + "-text", text->text().value_or(u"").toUtf8()));
        }
    }
    place("next", member(body, u"next"));
    if (const platform::Value* buttons = member(body, u"buttons"); buttons && buttons->dictionary()) {
        for (const auto& [code, spot] : *buttons->dictionary()) place(code.toUtf8(), &spot);
    }
    for (const char16_t* key : {u"focused", u"checked"}) {
        const platform::Value* text = member(body, key);
        fields.push_back(platform::WidgetReport::value(String(key).toUtf8(), text ? text->text().value_or(u"").toUtf8() : ""));
    }
    const platform::Value* explanation = member(body, u"explanation");
    fields.push_back(
        platform::WidgetReport::value("explanation", explanation ? explanation->text().value_or(u"").toUtf8() : ""));
    platform::PageSpots::tell(view, "quiz", std::move(fields));
}

}  // namespace

void reportQuizSpots(const QuizPaneViewController& pane) {
    platform::WebView* view = pane.webView();
    if (!platform::WidgetReport::installed() || !view) return;
    // Weak because the pane owns the view and the view keeps the handler: a strong pointer would
    // be a cycle.
    std::weak_ptr<const platform::Screen> weak = pane.weak_from_this();
    // Registered before the script runs, so that its first post finds a receiver.
    view->addMessageHandler(kQuizSpotsMessage, [weak](const String& json) {
        if (auto shown = std::static_pointer_cast<const QuizPaneViewController>(weak.lock())) reportSpots(*shown, json);
    });
    view->evaluateScript(String::fromUtf8(pagescripts::quizPaneSpots()));
}

}  // namespace app
