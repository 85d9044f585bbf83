/*
 * Runs a counting script in a pane's web view and turns the object it answers with into one
 * "story" status line. The work has two halves: the checks and the reading of book and chapter
 * happen at once, while the fields are built in the callback that receives the script's result.
 * The script's keys become the field names, so script and report are joined by nothing but that
 * object.
 */
#include "webpanes/PaneStoryReport.h"

#include "books/Book.h"
#include "webpanes/WebPaneViewController.h"
#include "platform/core/Value.h"
#include "platform/ui/StatusReport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/WebView.h"

#include <string>
#include <utility>

namespace app {

using common::String;

namespace {

/// What the page holds, as one object; the app's evaluated scripts run under the page's policy
/// too, so that what it counts is what the page kept.
const String& storyPageScript() {
    // The pieces join into a single line without breaks, so a "//" comment inside the script would
    // swallow everything after it. An attribute such as onclick="javascript:x" adds to both
    // counters, since its name and its value are tested separately.
    static const String script{
        u"(() => {"
        u"  let handlers = 0, scriptAddresses = 0;"
        u"  for (const element of document.querySelectorAll('*')) {"
        u"    for (const attribute of element.attributes) {"
        u"      if (/^on/i.test(attribute.name)) handlers++;"
        u"      if (/^\\s*javascript:/i.test(attribute.value)) scriptAddresses++;"
        u"    }"
        u"  }"
        u"  const count = (names) => names.reduce((sum, name) => sum + document.getElementsByTagName(name).length, 0);"
        u"  return {"
        u"    text: document.body ? document.body.innerText.replace(/\\s+/g, ' ').trim() : '',"
        u"    title: document.title,"
        u"    pictures: Array.from(document.images, (image) => image.getAttribute('src') || '').join('|'),"
        u"    scripts: count(['script']), frames: count(['iframe', 'frame']), plugins: count(['object', 'embed', 'applet']),"
        u"    handlers: handlers, 'script-addresses': scriptAddresses,"
        u"    policy: document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]') ? 'yes' : 'no'"
        u"  };"
        u"})()"};
    return script;
}

std::string fieldText(const platform::Value& value) {
    // The order matters: text is taken as it is, then a whole number, and a number that only
    // real() yields is cut toward zero, so 3.7 becomes "3". Other kinds of value leave the field
    // empty.
    if (auto text = value.text()) return text->toUtf8();
    if (auto number = value.integer()) return std::to_string(*number);
    if (auto number = value.real()) return std::to_string(static_cast<long long>(*number));
    return {};
}

}  // namespace

void reportStoryPage(const WebPaneViewController& pane) {
    platform::WebView* view = pane.webView();
    auto book = pane.getBook();
    if (!platform::StatusReport::enabled() || !view || !book || !book->hasImportedStoryPages()) return;
    // Copied out as strings because the callback captures them by value and so needs neither the
    // pane nor the book when the answer comes.
    const std::string bookId = book->getBookId().toUtf8();
    const std::string chapter = std::to_string(pane.chapterNumber);
    view->evaluateScript(storyPageScript(), [bookId, chapter](const platform::ScriptResult& result) {
        platform::StatusReport::Fields fields{{"book", bookId}, {"chapter", chapter}};
        const auto read = result.json ? platform::JsonValueReader::read(*result.json) : platform::JsonValueReader::Result{};
        // Points into read.value, so read has to stay alive until the loop below is done.
        const platform::ValueDictionary* body = read.value ? read.value->dictionary() : nullptr;
        if (!body) {
            // Also reached when the answer is JSON but not an object; "no answer" stands in
            // whenever the result carries no error text.
            fields.emplace_back("error", result.error ? result.error->toUtf8() : std::string("no answer"));
        } else {
            for (const auto& [name, value] : *body) fields.emplace_back(name.toUtf8(), fieldText(value));
        }
        platform::StatusReport::report("story", fields);
    });
}

}  // namespace app
