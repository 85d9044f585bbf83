/*
 * Gets a chapter as USFM lines, from the cache or else from the platform. A fetched passage is
 * unescaped, parsed as HTML, converted to USFM, written to the cache and returned. loadWithin runs
 * the same path on a detached thread and stops waiting at the deadline. Its worker shares no
 * object with the caller except the client, which is held by shared pointer.
 */
#include "YouVersionChapterSource.h"

#include "YouVersionError.h"
#include "rizezivor/parser/usx/UsxToUsfmConverter.h"
#include "rizezivor/parser/youversion/YouVersionHtmlParser.h"

#include <future>
#include <thread>

namespace app {

using common::String;
using common::StringList;

YouVersionChapterSource::YouVersionChapterSource(std::shared_ptr<const YouVersionClient> client,
                                                 YouVersionChapterCache cache)
    : mClient(std::move(client)), mCache(std::move(cache)) {}

String YouVersionChapterSource::unescapeBackslashQuotes(const String& text) {
    if (text.isNull() || text.size() == 0) return text;
    String out;
    out.reserve(text.size());
    std::u16string_view view = text.view();
    for (std::size_t i = 0; i < view.size(); ++i) {
        // The text a\"b becomes a"b. A backslash before anything else, or at the very end, is
        // kept, so of two backslashes before a quote only the second goes.
        if (view[i] == u'\\' && i + 1 < view.size() && view[i + 1] == u'"') {
            out += u'"';
            ++i;
        } else {
            out += view[i];
        }
    }
    return out;
}

std::optional<StringList> YouVersionChapterSource::htmlToUsfm(int chapterNumber, const String& html) {
    rizezivor::YouVersionHtmlParser parser;
    parser.setChapterNumber(chapterNumber);
    // The page's backslashes are text, and USFM has no way to write one: each becomes the
    // reverse solidus operator, which looks the same and opens no marker.
    parser.parseString(html.isNull() ? html : html.replace(u'\\', u'\u29F5'));
    auto chapter = parser.getChapter();
    // A chapter the parser does not deliver and one that converts to no lines both give none, and
    // load then caches nothing.
    if (!chapter) return std::nullopt;
    rizezivor::UsxToUsfmConverter converter;
    StringList lines = converter.getUsfmFromUsxChapter(*chapter);
    if (lines.empty()) return std::nullopt;
    return lines;
}

// The outcome has three forms: lines; an error; or neither, when the platform had no passage.
// Callers must check lines even when error is null.
YouVersionChapterSource::Outcome YouVersionChapterSource::load(std::int64_t bibleId, const String& bookId,
                                                               int chapterNumber) const {
    Outcome outcome;
    // A cached chapter is returned without asking the platform, whatever the platform holds by
    // now.
    if (auto cached = mCache.read(bookId, chapterNumber)) {
        outcome.lines = std::move(cached);
        outcome.fromCache = true;
        return outcome;
    }
    try {
        auto passage = mClient->requestPassage(bibleId, bookId, chapterNumber);
        if (!passage || passage->content.isNull()) return outcome;
        // Unescaping must come first: htmlToUsfm replaces every backslash, after which an escaped
        // quote could no longer be recognized.
        auto lines = htmlToUsfm(chapterNumber, unescapeBackslashQuotes(passage->content));
        if (!lines) {
            outcome.error = String(u"The chapter from the Bible platform could not be read");
            return outcome;
        }
        // Written before lines is moved into the outcome. The result is not checked, because a
        // chapter that could not be stored can still be shown; it is fetched again next time.
        mCache.write(bookId, chapterNumber, *lines);
        outcome.lines = std::move(lines);
    } catch (const YouVersionError& error) {
        outcome.error = error.localizedDescription();
    } catch (const YouVersionTransportError& error) {
        outcome.error = String::fromUtf8(error.what());
    }
    return outcome;
}

YouVersionChapterSource::Outcome YouVersionChapterSource::loadWithin(std::chrono::milliseconds deadline,
                                                                     std::int64_t bibleId, const String& bookId,
                                                                     int chapterNumber) const {
    // The worker owns copies of everything it reads, so it may outlive this call.
    auto source = std::make_shared<YouVersionChapterSource>(*this);
    // Shared by both sides, so the worker can still set its answer after this call has given up
    // and returned.
    auto promise = std::make_shared<std::promise<Outcome>>();
    std::future<Outcome> answer = promise->get_future();
    // Detached, with a future taken from a promise, because the future of std::async would wait in
    // its destructor for the worker and defeat the deadline.
    std::thread([source, promise, bibleId, bookId, chapterNumber] {
        promise->set_value(source->load(bibleId, bookId, chapterNumber));
    }).detach();
    // After a timeout the worker's outcome is dropped, but its load runs on, so a later call can
    // find the chapter in the cache.
    if (answer.wait_for(deadline) == std::future_status::ready) return answer.get();
    Outcome late;
    late.error = String(u"The Bible platform did not answer in time");
    return late;
}

}  // namespace app
