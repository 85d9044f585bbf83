/*
 * Runs a script in the page and turns its answer into one report line for the tests. The request
 * gives WebKit a heap record with the book and chapter; the completion callback takes it back,
 * reads the script's value as JSON and tells the points found.
 */
#include "reading/ReadingVerseLinks.h"

#include "app/pagescripts/readingVerseLinksBody.h"
#include "platform/ui/WidgetReport.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/PageSpots.h"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <memory>
#include <string_view>
#include <utility>

namespace app {

namespace {

// Travels with the call, so the line names the book and chapter asked about even if the screen has
// moved on meanwhile.
struct VerseLinksAsked {
    std::string book;
    std::string chapter;
};

void verseLinksAnswered(GObject* source, GAsyncResult* result, gpointer data) {
    // Owned from the first statement on, so the early returns below free the record too.
    std::unique_ptr<VerseLinksAsked> asked(static_cast<VerseLinksAsked*>(data));
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
    // A failed script gives null here: no line is told, and the error is dropped.
    if (!value) return;
    char* json = jsc_value_to_json(value, 0);
    g_object_unref(value);
    const auto read = platform::JsonValueReader::read(common::String::fromUtf8(json ? json : ""));
    g_free(json);
    auto links = platform::PageSpots::pointList("links", source, read.value ? &*read.value : nullptr);
    if (!links) return;
    platform::PageSpots::tell(source, "verse-links",
                              {platform::WidgetReport::value("book", std::move(asked->book)),
                               platform::WidgetReport::value("chapter", std::move(asked->chapter)), std::move(*links)});
}

}  // namespace

void reportVerseLinks(void* view, std::string book, std::string chapter) {
    if (!platform::WidgetReport::installed() || !view) return;
    // The script answers once the page has stopped scrolling (the scroll to the verse highlighted
    // last is smooth): each verse number in view, named by its link code, in the view's
    // coordinates.
    const std::string_view script = pagescripts::readingVerseLinksBody();
    // The length goes along because a string_view need not end in a null byte.
    webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(view), script.data(),
                                                   static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
                                                   nullptr, verseLinksAnswered,
                                                   new VerseLinksAsked{std::move(book), std::move(chapter)});
}

}  // namespace app
