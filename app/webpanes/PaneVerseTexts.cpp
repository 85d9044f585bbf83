#include "webpanes/PaneVerseTexts.h"

#include "app/pagescripts/paneVerseTexts.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "platform/ui/StatusReport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/WebView.h"
#include "webpanes/WebPaneViewController.h"

#include <cstdlib>
#include <string>

namespace app {

using common::String;

namespace {

const String& verseTextsScript() {
    static const String script = String::fromUtf8(pagescripts::paneVerseTexts());
    return script;
}

/// The verses a line holds at most: a long chapter's line would fill the pipe the test reads
/// (the program's writes wait for room).
constexpr std::size_t kMostVerses = 40;

/// The script's answer, a JSON text holding the JSON list [[number, words], ...], as fields
/// "v<number>" for the first kMostVerses; a field "error" when it is not such a list.
platform::StatusReport::Fields verseFields(const platform::ScriptResult& result) {
    auto outer = platform::JsonValueReader::read(result.ok() && result.json ? *result.json : String(u""));
    auto text = outer.value ? outer.value->text() : std::nullopt;
    auto read = platform::JsonValueReader::read(text.value_or(u""));
    const platform::ValueList* verses = read.value ? read.value->list() : nullptr;
    if (!verses) return {{"error", result.error ? result.error->toUtf8() : std::string("no list of verses")}};
    platform::StatusReport::Fields fields{{"count", std::to_string(verses->size())}};
    for (std::size_t i = 0; i < verses->size() && i < kMostVerses; ++i) {
        const platform::ValueList* pair = (*verses)[i].list();
        if (!pair || pair->size() != 2) continue;
        fields.emplace_back(std::string("v").append((*pair)[0].text().value_or(u"").toUtf8()),
                            (*pair)[1].text().value_or(u"").toUtf8());
    }
    return fields;
}

}  // namespace

void reportVerseTexts(const WebPaneViewController& pane) {
    platform::WebView* view = pane.webView();
    // Asked for by the tests that read a page's verses; every other test's pages skip the walk.
    static const bool asked = std::getenv("KAV_REPORT_VERSES") != nullptr;
    if (!asked || !platform::StatusReport::enabled() || !view) return;
    auto book = pane.getBook();
    platform::StatusReport::Fields place{
        {"pane", pane.pane1 ? "1" : "2"},
        {"collection", pane.bookCollection ? pane.bookCollection->getBCId().toUtf8() : std::string()},
        {"book", book ? book->getBookId().toUtf8() : std::string()},
        {"chapter", std::to_string(pane.chapterNumber)}};
    view->evaluateScript(verseTextsScript(), [place](const platform::ScriptResult& result) {
        platform::StatusReport::Fields fields = place;
        for (auto& field : verseFields(result)) fields.push_back(std::move(field));
        platform::StatusReport::report("verses", fields);
    });
}

}  // namespace app
