/*
 * Turns the records a database keeps aside for an account into text that can be copied out. The
 * records are read in one call and each is then decoded on its own; one that cannot be decoded
 * gives its raw content instead, so the list has one entry for each record read. Nothing is kept
 * between calls.
 */
#include "annotations/KeptAsideRecords.h"

#include "DB/DBManagerDelegate.h"
#include "platform/core/Value.h"
#include "platform/core/ValueCodec.h"
#include "rizezivor/annotations/Annotation.h"

namespace app {

using common::String;

namespace {

/// All of them: the reader copies every one (the database holds them, bounded as it keeps them).
constexpr std::size_t MaxBytes = std::size_t{256} << 20;

/// The record's text field, when it has a non-empty one.
std::optional<String> fieldOf(const platform::ValueDictionary& record, std::u16string_view name) {
    const auto found = record.find(String(std::u16string(name)));
    if (found == record.end() || !found->second.text() || found->second.text()->isEmpty()) return std::nullopt;
    return *found->second.text();
}

// A record that does not decode, is no dictionary or has no non-empty text comes back whole; a
// title alone does not replace it. Title "A" with text "b" gives "A", a line break, "b".
String readableText(const RefusedRecord& kept) {
    const auto element = platform::ValueCodec::decode(kept.record);
    const platform::ValueDictionary* fields = element ? element->dictionary() : nullptr;
    const auto text = fields ? fieldOf(*fields, rizezivor::Annotation::KEY_TEXT) : std::nullopt;
    if (!text) return String::fromUtf8(kept.record);
    const auto title = fieldOf(*fields, rizezivor::Annotation::KEY_TITLE);
    return title ? *title + u"\n" + *text : *text;
}

}  // namespace

std::optional<std::size_t> KeptAsideRecords::count(DBManagerDelegate& db, const String& account) {
    return db.refusedRecordCount(account);
}

std::optional<std::vector<String>> KeptAsideRecords::texts(DBManagerDelegate& db, const String& account) {
    std::vector<RefusedRecord> kept;
    if (!db.readRefusedRecords(account, kept, MaxBytes)) return std::nullopt;
    std::vector<String> texts;
    texts.reserve(kept.size());
    for (const RefusedRecord& record : kept) texts.push_back(readableText(record));
    return texts;
}

String KeptAsideRecords::joined(const std::vector<String>& texts) {
    String all(u"");
    // The separator goes in only once `all` holds something: "", "a", "b" gives "a", a blank line,
    // "b", with nothing in front.
    for (const String& text : texts) all = all.isEmpty() ? text : all + u"\n\n" + text;
    return all;
}

}  // namespace app
