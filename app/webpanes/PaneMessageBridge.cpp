/*
 * Turns the messages a pane's page posts into calls on a PaneMessageReceiver. receive() picks the
 * branch by handler name, and the bodies it needs are parsed with a length limit and checked for
 * type and range before the receiver is called; a body that fails is dropped. The general
 * "receiveMessage" channel carries a second JSON text inside its body, which is dispatched by its
 * messageType. readScrollReport() and readKeyedLink() apply the same checks to bodies that carry
 * several numbers.
 */
#include "webpanes/PaneMessageBridge.h"

#include "webpanes/PaneMessageReceiver.h"
#include "webpanes/PositionMessageHandler.h"
#include "common/lang/Log.h"
#include "platform/web/JsonValueReader.h"

#include <cmath>
#include <limits>

namespace app {

using common::String;
using platform::Value;
using platform::ValueDictionary;

const String PaneMessageBridge::ADD_VERSE_POSITION(u"addVersePosition");
const String PaneMessageBridge::FINISHED_UPDATING_VERSE_POSITIONS(u"finishedUpdatingVersePositions");
const String PaneMessageBridge::ADD_SECTION_HEADING_POSITION(u"addSectionHeadingPosition");
const String PaneMessageBridge::RETURN_ELEMENT_BOTTOM(u"returnElementBottom");
const String PaneMessageBridge::ADD_SELECTED_TEXT(u"addSelectedText");
const String PaneMessageBridge::REMOVE_SELECTED_TEXT(u"removeSelectedText");
const String PaneMessageBridge::VERSE_ACTIONS(u"verseActions");
const String PaneMessageBridge::RECEIVE_MESSAGE(u"receiveMessage");
const String PaneMessageBridge::LINK_KEYED(u"linkKeyed");

namespace {

// A double holds both 32-bit limits exactly, so the range checks made before the casts are exact.
constexpr double kInt32Min = static_cast<double>(std::numeric_limits<std::int32_t>::min());
constexpr double kInt32Max = static_cast<double>(std::numeric_limits<std::int32_t>::max());

// Accepts whole and real numbers alike, but no infinity or NaN, which would pass through later
// arithmetic unnoticed.
std::optional<double> numberOf(const Value& value) {
    if (auto whole = value.integer()) return static_cast<double>(*whole);
    if (auto real = value.real(); real && std::isfinite(*real)) return *real;
    return std::nullopt;
}

// Null when the key is missing. The pointer leads into the dictionary and is valid only as long as
// that lives.
const Value* member(const ValueDictionary& object, const char16_t* key) {
    auto found = object.find(String(key));
    return found == object.end() ? nullptr : &found->second;
}

/// A logged value as text: texts as they stand, numbers and flags written out.
String describe(const Value& value) {
    if (auto text = value.text()) return *text;
    if (auto whole = value.integer()) return String::number(*whole);
    if (auto real = value.real()) return String::fromUtf8(std::to_string(*real));
    if (auto flag = value.boolean()) return String(*flag ? u"true" : u"false");
    return String(u"(not text)");
}

}  // namespace

// Each name here has its branch in receive(), which answers false for a name it does not know, so
// a new message needs both. The list copies the constants above on the first call, so it must not
// be called before they are initialized.
const std::vector<String>& PaneMessageBridge::handlerNames() {
    static const std::vector<String> names{ADD_VERSE_POSITION,   FINISHED_UPDATING_VERSE_POSITIONS,
                                           ADD_SECTION_HEADING_POSITION, RETURN_ELEMENT_BOTTOM,
                                           ADD_SELECTED_TEXT,    REMOVE_SELECTED_TEXT,
                                           VERSE_ACTIONS,        RECEIVE_MESSAGE,
                                           LINK_KEYED};
    return names;
}

// Only a reference is kept: the receiver must outlive the bridge.
PaneMessageBridge::PaneMessageBridge(PaneMessageReceiver& receiver) : mReceiver(receiver) {}

void PaneMessageBridge::logLine(const std::string& line) { KAV_LOG_INFO(line); }

std::optional<Value> PaneMessageBridge::readBody(const String& jsonBody) {
    // The length is checked before parsing, so an oversized body costs no parsing work.
    if (jsonBody.isNull() || static_cast<std::size_t>(jsonBody.length()) > kMaxBodyLength) return std::nullopt;
    platform::JsonValueReader::Result read = platform::JsonValueReader::read(jsonBody);
    return read.ok ? read.value : std::nullopt;
}

// Refuses a fraction instead of rounding it: 12.0 gives 12, 12.5 gives nothing. The range is
// checked first because casting a double that does not fit the integer is undefined behavior.
std::optional<std::int32_t> PaneMessageBridge::wholeNumber(const Value& value) {
    const std::optional<double> number = numberOf(value);
    if (!number || std::trunc(*number) != *number || *number < kInt32Min || *number > kInt32Max) return std::nullopt;
    return static_cast<std::int32_t>(*number);
}

// Drops the fraction toward zero, so 12.7 gives 12 and -3.9 gives -3. The range is tested after
// the cut, so 2147483647.5 is still accepted as 2147483647.
std::optional<std::int32_t> PaneMessageBridge::coordinate(const Value& value) {
    const std::optional<double> number = numberOf(value);
    if (!number) return std::nullopt;
    const double cut = std::trunc(*number);
    if (cut < kInt32Min || cut > kInt32Max) return std::nullopt;
    return static_cast<std::int32_t>(cut);
}

std::optional<String> PaneMessageBridge::elementId(const Value& value) {
    std::optional<String> id = value.text();
    if (!id || id->isEmpty() || id->length() > kMaxIdLength) return std::nullopt;
    for (int i = 0; i < id->length(); ++i) {
        const char16_t c = (*id)[i];
        // Control characters and the Unicode line and paragraph separators are refused, so an id
        // stays on one line.
        if (c < 0x20 || c == 0x7f || c == 0x2028 || c == 0x2029) return std::nullopt;
    }
    return id;
}

std::optional<PaneMessageBridge::PageScrollReport> PaneMessageBridge::readScrollReport(const String& jsonBody) {
    const std::optional<Value> body = readBody(jsonBody);
    const ValueDictionary* object = body ? body->dictionary() : nullptr;
    if (!object) return std::nullopt;
    double numbers[3];
    const char16_t* keys[3] = {u"y", u"contentHeight", u"viewportHeight"};
    for (int i = 0; i < 3; ++i) {
        const Value* value = member(*object, keys[i]);
        const std::optional<double> number = value ? numberOf(*value) : std::nullopt;
        // coordinate() serves only as a range check here; the number is stored with its fraction.
        // One missing or unfit number drops the whole report.
        if (!number || !coordinate(*value)) return std::nullopt;
        numbers[i] = *number;
    }
    const Value* phase = member(*object, u"phase");
    PageScrollReport report;
    report.metrics = platform::ScrollMetrics{numbers[0], numbers[1], numbers[2]};
    // A missing or unknown phase leaves both scrolled and still false, and the report is still
    // returned.
    report.scrolled = phase && phase->text() == std::optional<String>(String(u"scroll"));
    report.still = phase && phase->text() == std::optional<String>(String(u"still"));
    const Value* settles = member(*object, u"settles");
    report.settles = settles && settles->boolean() == std::optional<bool>(true);
    const Value* reader = member(*object, u"reader");
    // The reader flag counts only together with the "scroll" phase; in other phases byReader stays
    // false.
    report.byReader = report.scrolled && reader && reader->boolean() == std::optional<bool>(true);
    return report;
}

std::optional<KeyedLink> PaneMessageBridge::readKeyedLink(const String& jsonBody) {
    const std::optional<Value> body = readBody(jsonBody);
    const ValueDictionary* object = body ? body->dictionary() : nullptr;
    const Value* code = object ? member(*object, u"code") : nullptr;
    const std::optional<String> id = code ? elementId(*code) : std::nullopt;
    // An id can only come from a dictionary, so object is not null below this line.
    if (!id) return std::nullopt;
    double numbers[4];
    const char16_t* keys[4] = {u"x", u"y", u"width", u"height"};
    for (int i = 0; i < 4; ++i) {
        const Value* value = member(*object, keys[i]);
        const std::optional<double> number = value ? numberOf(*value) : std::nullopt;
        // The box may start at negative coordinates, but its width and height (indexes 2 and 3)
        // may not be negative; zero is allowed.
        if (!number || !coordinate(*value) || (i >= 2 && *number < 0)) return std::nullopt;
        numbers[i] = *number;
    }
    return KeyedLink{*id, platform::Rect{numbers[0], numbers[1], numbers[2], numbers[3]}};
}

std::string PaneMessageBridge::capped(const String& text) {
    std::string utf8 = text.isNull() ? std::string("null") : text.toUtf8();
    if (utf8.size() <= kMaxLoggedLength) return utf8;
    // The byte at end is the first one left out. If it is the second byte of a three-byte
    // character, end moves back by one and the whole character is dropped. The added dots come on
    // top of the limit.
    std::size_t end = kMaxLoggedLength;
    // Back up to the start of a UTF-8 sequence so that the cut leaves whole characters.
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    return utf8.substr(0, end) + "...";
}

// True means that the name is known, even when the body was refused and nothing was called; false
// is given only for an unknown name.
bool PaneMessageBridge::receive(const String& name, const String& jsonBody) {
    if (name == RECEIVE_MESSAGE) {
        receiveMessageBody(jsonBody);
        return true;
    }
    if (name == FINISHED_UPDATING_VERSE_POSITIONS) {
        // The body is not read: the page's "Finished" or anything else ends the measurement.
        mReceiver.finishedUpdatingVersePositions();
        return true;
    }
    if (name == ADD_VERSE_POSITION || name == ADD_SECTION_HEADING_POSITION) {
        position(name, jsonBody);
        return true;
    }
    if (name == LINK_KEYED) {
        if (auto link = readKeyedLink(jsonBody)) mReceiver.linkKeyed(*link);
        return true;
    }
    if (name != RETURN_ELEMENT_BOTTOM && name != ADD_SELECTED_TEXT && name != REMOVE_SELECTED_TEXT &&
        name != VERSE_ACTIONS) {
        return false;
    }
    const std::optional<Value> body = readBody(jsonBody);
    if (!body) return true;
    if (name == RETURN_ELEMENT_BOTTOM) {
        // Unlike a position's yTop, a bottom with a fraction is dropped, not cut: 120.5 makes no
        // call.
        if (auto y = wholeNumber(*body)) mReceiver.returnElementBottom(*y);
    } else {
        selection(name, *body);
    }
    return true;
}

void PaneMessageBridge::position(const String& name, const String& jsonBody) {
    // The types first (a text id, a number yTop); then the app's one reader of position bodies,
    // which cuts yTop to 32 bits.
    const std::optional<Value> body = readBody(jsonBody);
    const ValueDictionary* object = body ? body->dictionary() : nullptr;
    if (!object) return;
    const Value* id = member(*object, u"id");
    const Value* yTop = member(*object, u"yTop");
    if (!id || !yTop || !id->text() || !numberOf(*yTop)) return;
    const std::optional<PositionMessageHandler::Position> read = PositionMessageHandler::readPosition(jsonBody);
    // The id that is passed on comes from the second reader, so that one is checked for length and
    // characters; it is wrapped in a Value to reuse elementId().
    if (!read || !elementId(Value(read->id))) return;
    if (name == ADD_VERSE_POSITION) {
        mReceiver.addVersePosition(read->id, read->yTop);
    } else {
        mReceiver.addSectionHeadingPosition(read->id, read->yTop);
    }
}

// receive() lets three names through to here, and the last branch takes whatever is not one of the
// first two. A further name added there without a branch here would be treated as a removal.
void PaneMessageBridge::selection(const String& name, const Value& body) {
    const std::optional<String> id = elementId(body);
    if (!id) return;
    if (name == ADD_SELECTED_TEXT) {
        mReceiver.addSelectedText(*id);
    } else if (name == VERSE_ACTIONS) {
        mReceiver.verseActionsAsked(*id);
    } else {
        mReceiver.removeSelectedText(*id);
    }
}

// The body is a JSON string whose text is JSON again, so it is read twice, with the length limit
// applied both times. The body "{\"messageType\":\"backButtonClicked\"}" first gives the inner
// text, then a dictionary. A body that is directly an object has no text and ends after the first
// log line.
void PaneMessageBridge::receiveMessageBody(const String& jsonBody) {
    logLine("Received [receiveMessage] from JS.  Message: " + capped(jsonBody));
    const std::optional<Value> body = readBody(jsonBody);
    const std::optional<String> text = body ? body->text() : std::nullopt;
    if (!text) return;
    const std::optional<Value> object = readBody(*text);
    const ValueDictionary* dictionary = object ? object->dictionary() : nullptr;
    if (!dictionary) {
        logLine("Conversion failed");
        return;
    }
    receiveMessage(*dictionary);
}

void PaneMessageBridge::receiveMessage(const ValueDictionary& object) {
    const Value* typeValue = member(object, u"messageType");
    const std::optional<String> type = typeValue ? typeValue->text() : std::nullopt;
    // A missing messageType and one that is not text end here alike.
    if (!type) {
        logLine("receiveMessage: Message type not string");
        return;
    }
    if (*type == u"backButtonClicked") {
        logLine("backButtonClicked received");
        mReceiver.homeButtonPressed();
    } else if (*type == u"logError") {
        logLine("logError received");
        if (const Value* message = member(object, u"message")) {
            logLine("Error message received: " + capped(describe(*message)));
        }
    } else if (*type == u"reportBookProperties") {
        logLine("reportBookProperties");
        reportBookProperties(object);
    } else if (*type == u"sendAnalytics" || *type == u"updateBookProgressReport" || *type == u"hideNavBar" ||
               *type == u"showNavBar") {
        logLine(type->toUtf8() + " received - no action taken");
    } else {
        // The type is text from the page, so it is capped before it is logged.
        logLine("Default handling: " + capped(*type) + " received");
    }
}

// Without a params dictionary the receiver is not called. With one, setOrientation() is called
// even if a flag is missing or not a boolean: landscape then counts as false and canRotate as
// true. Params of {"landscape": true} alone log "canRotate not bool" and call setOrientation(true,
// true).
void PaneMessageBridge::reportBookProperties(const ValueDictionary& object) {
    const Value* paramsValue = member(object, u"params");
    const ValueDictionary* params = paramsValue ? paramsValue->dictionary() : nullptr;
    if (!params) {
        logLine("Conversion failed");
        return;
    }
    const Value* landscapeValue = member(*params, u"landscape");
    std::optional<bool> landscape = landscapeValue ? landscapeValue->boolean() : std::nullopt;
    if (!landscape) logLine("landscape not bool");
    const Value* canRotateValue = member(*params, u"canRotate");
    std::optional<bool> canRotate = canRotateValue ? canRotateValue->boolean() : std::nullopt;
    if (!canRotate) logLine("canRotate not bool");
    mReceiver.setOrientation(landscape.value_or(false), canRotate.value_or(true));
}

}  // namespace app
