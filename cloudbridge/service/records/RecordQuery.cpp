/*
 * Turns a read's parameters into a RecordQuery, or into the text of the first fault met. Helpers
 * parse each parameter by itself, and combinations are checked after the loop, since the map
 * yields names in sorted order and endAt comes before orderBy. A bound or limit that fails comes
 * back empty, whereas orderBy and rules come back empty on success and hold the message on
 * failure.
 */
#include "cloudbridge/service/records/RecordQuery.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/records/RecordNumbers.h"
#include "cloudbridge/service/wire/RecordKeys.h"

#include <charconv>

namespace cloudbridge::service {

namespace {

using Parsed = std::variant<RecordQuery, std::string>;

// The JSON type picks the rank, so 5 gives rank 3 while "5" in quotes gives rank 4. For null and
// the booleans the rank says everything and the value stays empty.
std::optional<RecordQuery::Bound> bound(const std::string& text) {
    if (text == "null") return RecordQuery::Bound{0, ""};
    // A number is a double, as the records' numbers are (RecordNumbers): an integer past 2^53,
    // as a read gives one, bounds as the double nearest to it.
    auto value = JsonDocument::read(text);
    if (!value) return std::nullopt;
    if (auto flag = value->boolean()) return RecordQuery::Bound{*flag ? 2 : 1, ""};
    if (value->integer() || value->real())
        return RecordQuery::Bound{3, JsonDocument::write(RecordNumbers::doubles(*value))};
    if (auto words = value->text()) return RecordQuery::Bound{4, words->toUtf8()};
    // Lists and objects have no rank as bounds and are refused.
    return std::nullopt;
}

std::optional<std::size_t> limit(const std::string& text) {
    std::size_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Parsing stops at the first character that is not a digit, so the end check is what refuses
    // "10x". Zero is refused because a stored 0 means no limit.
    if (error != std::errc() || end != text.data() + text.size() || number == 0 || number > RecordQuery::MaxLimit)
        return std::nullopt;
    return number;
}

std::optional<std::string> orderBy(const std::string& text, RecordQuery& query) {
    auto value = JsonDocument::read(text);
    if (!value || !value->text()) return "orderBy must be a valid JSON encoded path";
    const std::string name = value->text()->toUtf8();
    if (name == "$key") {
        query.order = RecordQuery::Order::Key;
    } else if (name == "$value") {
        query.order = RecordQuery::Order::Value;
    } else if (RecordKeys::valid(name)) {
        query.order = RecordQuery::Order::Child;
        query.child = name;
    } else {
        return "orderBy \"$key\", \"$value\" or the name of a child is supported, not " + name;
    }
    return std::nullopt;
}

// The flag tells whether either limit parameter was given.
std::optional<std::string> rules(const RecordQuery& query, bool limits) {
    if (query.shallow && (query.filtered() || query.start || query.end || query.equal || limits))
        return "shallow cannot be combined with orderBy, startAt, endAt, equalTo or the limits";
    if ((query.start || query.end || query.equal || limits) && !query.filtered())
        return "orderBy must be defined when other query parameters are defined";
    if (query.first && query.last) return "Only one of limitToFirst and limitToLast may be defined";
    if (query.equal && (query.start || query.end)) return "equalTo cannot be specified in addition to startAt or endAt";
    // Keys are compared as text, so startAt=5 (rank 3) is refused here and startAt="5" (rank 4)
    // passes.
    if (query.order == RecordQuery::Order::Key)
        for (const auto* b : {&query.start, &query.end, &query.equal})
            if (*b && (*b)->rank != 4) return "orderBy \"$key\" needs text bounds";
    return std::nullopt;
}

}  // namespace

Parsed RecordQuery::parse(const std::map<std::string, std::string>& parameters) {
    RecordQuery query;
    for (const auto& [name, text] : parameters) {
        std::optional<std::string> fault;
        if (name == "auth") continue;
        if (name == "orderBy") {
            fault = orderBy(text, query);
        } else if (name == "startAt" || name == "endAt" || name == "equalTo") {
            auto value = bound(text);
            // An empty bound is still assigned below, but the fault returns before the query can
            // be used.
            if (!value) fault = name + " must be a JSON text, number, boolean or null";
            (name == "startAt" ? query.start : name == "endAt" ? query.end : query.equal) = value;
        } else if (name == "shallow") {
            if (text != "true" && text != "false") fault = std::string("shallow must be true or false");
            query.shallow = text == "true";
        } else if (name == "limitToFirst" || name == "limitToLast") {
            auto count = limit(text);
            if (!count) fault = name + " must be a whole number from 1 to 100000";
            (name == "limitToFirst" ? query.first : query.last) = count.value_or(0);
        } else {
            fault = "The query parameter " + name + " is not supported";
        }
        if (fault) return *fault;
    }
    // Presence in the map is passed on, so a limit counts as given whatever its number.
    if (auto fault = rules(query, parameters.count("limitToFirst") || parameters.count("limitToLast"))) return *fault;
    return query;
}

}  // namespace cloudbridge::service
