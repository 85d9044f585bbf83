/*
 * Turns script messages from the page into calls on the current book. receive picks a handler by
 * name; the two position handlers ask the provider for the book, read the body through
 * readPosition and pass id and yTop on, while the finished message has a body that is not looked
 * at. The book is asked for anew with each message, so a message goes to the book the provider
 * gives at that moment. Coordinates pass a strict grammar check before they are converted.
 */
#include "webpanes/PositionMessageHandler.h"

#include "books/Book.h"
#include "interfaces/PageLoading.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/lang/Log.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace app {

using common::String;

const String PositionMessageHandler::ADD_VERSE_POSITION(u"addVersePosition");
const String PositionMessageHandler::ADD_SECTION_HEADING_POSITION(u"addSectionHeadingPosition");
const String PositionMessageHandler::FINISHED_UPDATING_VERSE_POSITIONS(u"finishedUpdatingVersePositions");

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// Whether the text is a JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(const std::string& s) {
    // One index walks through the text: an optional part moves it or leaves it, a required digit
    // that is missing ends the check. "-12.5e3" passes; ".5", "+1", "1." and "1e" fail.
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    if (i >= s.size() || !isDigit(s[i])) return false;
    // A leading zero stands alone: for "012" the index stops at 1, and the length test at the end
    // refuses the text.
    if (s[i] == '0') {
        ++i;
    } else {
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (i >= s.size() || !isDigit(s[i])) return false;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i >= s.size() || !isDigit(s[i])) return false;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    return i == s.size();
}

/// The number cut toward zero and clamped to 32 bits; none when it is not a finite number.
std::optional<std::int32_t> readCoordinate(const String& text) {
    if (text.isNull() || text.length() > 64) return std::nullopt;
    const std::string ascii = text.toUtf8();
    // strtod by itself would also take "inf", "nan", hexadecimal forms and leading spaces, and
    // would stop quietly at trailing text; the grammar check refuses these first.
    if (!isJsonNumber(ascii)) return std::nullopt;
    const double value = std::strtod(ascii.c_str(), nullptr);
    // Well-formed text can still overflow: "1e999" becomes infinity.
    if (!std::isfinite(value)) return std::nullopt;
    const double cut = std::trunc(value);
    // The range is tested as a double because casting a value outside 32 bits is undefined.
    // 3000000000 gives 2147483647, while -7.9 is cut to -7 and reaches the plain cast.
    if (cut >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (cut <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(cut);
}

std::string describe(const String& body) {
    if (body.isNull()) return "null";
    std::string text = body.substring(0, std::min(body.length(), 80)).toUtf8();
    return body.length() > 80 ? text + "..." : text;
}

}  // namespace

PositionMessageHandler::PositionMessageHandler(std::function<std::shared_ptr<Book>()> bookProvider)
    : mBookProvider(std::move(bookProvider)) {}

const std::vector<String>& PositionMessageHandler::messageNames() {
    // A name added here also needs a branch in receive, or its messages are answered with false.
    static const std::vector<String> names{ADD_VERSE_POSITION, FINISHED_UPDATING_VERSE_POSITIONS,
                                           ADD_SECTION_HEADING_POSITION};
    return names;
}

// True means that the name is known, not that something was filed: a dropped body or an absent
// book gives true as well.
bool PositionMessageHandler::receive(const String& name, const String& jsonBody) {
    if (name == ADD_VERSE_POSITION) {
        addVersePosition(jsonBody);
    } else if (name == ADD_SECTION_HEADING_POSITION) {
        addSectionHeadingPosition(jsonBody);
    } else if (name == FINISHED_UPDATING_VERSE_POSITIONS) {
        finishedUpdatingVersePositions();
    } else {
        return false;
    }
    return true;
}

std::optional<PositionMessageHandler::Position> PositionMessageHandler::readPosition(const String& jsonBody) {
    // The length is tested before parsing, so an oversized body costs no parser work.
    if (jsonBody.isNull() || static_cast<std::size_t>(jsonBody.length()) > kMaxBodyLength) return std::nullopt;
    common::JsonParser parser;
    std::shared_ptr<common::JsonObject> body = parser.parse(jsonBody);
    if (!body) return std::nullopt;
    Position position;
    position.id = body->getValueAsString(String(u"id"));
    if (position.id.isNull() || position.id.isEmpty()) return std::nullopt;
    const std::optional<std::int32_t> yTop = readCoordinate(body->getValueAsString(String(u"yTop")));
    if (!yTop) return std::nullopt;
    position.yTop = *yTop;
    return position;
}

void PositionMessageHandler::addVersePosition(const String& jsonBody) {
    // An empty provider counts as no book, since calling an empty std::function throws. Without a
    // book the message ends here unread and unlogged.
    auto book = mBookProvider ? mBookProvider() : nullptr;
    if (!book) return;
    auto position = readPosition(jsonBody);
    if (!position) {
        KAV_LOG_WARNING("addVersePosition: body dropped, not a valid position: " + describe(jsonBody));
        return;
    }
    book->addVersePosition_id_yTop(position->id, position->yTop);
}

void PositionMessageHandler::addSectionHeadingPosition(const String& jsonBody) {
    auto book = mBookProvider ? mBookProvider() : nullptr;
    if (!book) return;
    auto position = readPosition(jsonBody);
    if (!position) {
        KAV_LOG_WARNING("addSectionHeadingPosition: body dropped, not a valid position: " + describe(jsonBody));
        return;
    }
    book->addSectionHeadingPosition_id_yTop(position->id, position->yTop);
}

void PositionMessageHandler::finishedUpdatingVersePositions() {
    // Logged before the book is looked up, so the line appears even when no book is shown.
    NSLogWithTime(String(u"finished updating verse positions"));
    auto book = mBookProvider ? mBookProvider() : nullptr;
    if (book) book->finishedUpdatingVersePositions();
}

}  // namespace app
