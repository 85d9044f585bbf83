/*
 * Turns alignment JSON into an AlignmentDocument by two routes. The entry point tries
 * AlignmentStreamReader first and, when that gives no document, reads the whole text again through
 * the JSON tree. The stream reader in turn hands its small JSON objects to the member functions
 * here, so both routes share one mapping from JSON names to setters, and a member added here
 * reaches both. Values move upwards: tokens into records, records into groups, groups into the
 * document.
 */
#include "rizezivor/parser/alignment/AlignmentParser.h"

#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/alignment/AlignmentStreamReader.h"

#include <utility>

namespace rizezivor {

using common::JsonArray;
using common::JsonObject;
using common::String;

namespace {

/// The member's text; null when it is absent or an object or array.
String textOf(const JsonObject& object, const char16_t* key) {
    const auto& value = object.getValue(String(key));
    return value.isString() ? value.getString() : String();
}

// A null text skips the setter, so the field keeps its initial "". A member that is present with
// an empty text does reach the setter.
void store(const JsonObject& object, const char16_t* key, const std::function<void(const String&)>& setter) {
    if (const String text = textOf(object, key); !text.isNull()) setter(text);
}

} // namespace

AlignmentDocument AlignmentParser::parse(const String& text) const {
    // kMaxLength itself is still read; only a longer text gives the empty document.
    if (common::StringUtils::isBlank(text) || text.length() > kMaxLength) return AlignmentDocument();
    // No document from the stream reader means that it does not take this text, not that the text
    // is useless, so the tree gets its turn. The reader works on a view, and the text outlives it.
    if (auto document = AlignmentStreamReader(text.view()).read()) return std::move(*document);
    return parseTree(text);
}

AlignmentDocument AlignmentParser::parseTree(const String& text) {
    AlignmentDocument document;
    // Checked here too because this function can be called directly, without the check in parse.
    if (common::StringUtils::isBlank(text) || text.length() > kMaxLength) return document;
    common::JsonParser parser;
    const auto root = parser.parse(text);
    if (!root) return document;
    parseDocumentMembers(*root, document);
    if (const auto groups = root->getValueAsArray(String(u"groups"))) {
        for (const auto& element : *groups) {
            // Elements that are no objects are passed over, so a group's index counts objects
            // only: [{}, 5, {}] gives groups 0 and 1.
            if (const auto group = element.getObject()) document.addGroup(parseGroup(*group));
        }
    }
    return document;
}

// Leaves the groups alone: the stream reader calls this with a root whose "groups" array was
// emptied and puts its own groups in afterwards.
void AlignmentParser::parseDocumentMembers(const JsonObject& object, AlignmentDocument& document) {
    store(object, u"format", [&](const String& v) { document.setFormat(v); });
    store(object, u"version", [&](const String& v) { document.setVersion(v); });
}

// Called with a complete group by parseTree, and by the stream reader with a group whose "records"
// array was cut down to []. In the second case the result has no records until the caller sets
// them.
AlignmentGroup AlignmentParser::parseGroup(const JsonObject& object) {
    AlignmentGroup group;
    store(object, u"type", [&](const String& v) { group.setType(v); });
    if (const auto meta = object.getValueAsObject(String(u"meta"))) parseGroupMeta(*meta, group.getMeta());
    if (const auto documents = object.getValueAsArray(String(u"documents"))) {
        for (const auto& element : *documents) {
            if (const auto document = element.getObject()) group.addDocument(parseDocumentRef(*document));
        }
    }
    if (const auto roles = object.getValueAsArray(String(u"roles"))) {
        for (const auto& element : *roles) {
            // Elements of another kind are dropped without a placeholder, so later roles move up.
            if (element.isString()) group.addRole(element.getString());
        }
    }
    if (const auto records = object.getValueAsArray(String(u"records"))) {
        for (const auto& element : *records) {
            if (const auto record = element.getObject()) group.addRecord(parseRecord(*record));
        }
    }
    return group;
}

AlignmentDocumentRef AlignmentParser::parseDocumentRef(const JsonObject& object) {
    AlignmentDocumentRef document;
    store(object, u"scheme", [&](const String& v) { document.setScheme(v); });
    store(object, u"docid", [&](const String& v) { document.setDocId(v); });
    return document;
}

// Fills the group's own meta block in place. A nested block that is absent leaves its part as it
// was built.
void AlignmentParser::parseGroupMeta(const JsonObject& object, AlignmentGroupMeta& meta) {
    store(object, u"creator", [&](const String& v) { meta.setCreator(v); });
    store(object, u"conformsTo", [&](const String& v) { meta.setConformsTo(v); });
    if (const auto llm = object.getValueAsObject(String(u"llm"))) parseLlmInfo(*llm, meta.getLlm());
    if (const auto retry = object.getValueAsObject(String(u"retry_llm"))) parseLlmInfo(*retry, meta.getRetryLlm());
    if (const auto nonEquivalent = object.getValueAsObject(String(u"nonEquivalent"))) {
        // A missing "source" array arrives as a null pointer, which parseTokenArray turns into an
        // empty list. The returned list lives until the loop ends and belongs to nobody else, so
        // its tokens can be moved out.
        for (auto& token : parseTokenArray(nonEquivalent->getValueAsArray(String(u"source")))) {
            meta.getNonEquivalent().addSourceToken(std::move(token));
        }
        for (auto& token : parseTokenArray(nonEquivalent->getValueAsArray(String(u"target")))) {
            meta.getNonEquivalent().addTargetToken(std::move(token));
        }
    }
}

void AlignmentParser::parseLlmInfo(const JsonObject& object, AlignmentLlmInfo& info) {
    store(object, u"provider", [&](const String& v) { info.setProvider(v); });
    store(object, u"model", [&](const String& v) { info.setModel(v); });
    store(object, u"reasoning_effort", [&](const String& v) { info.setReasoningEffort(v); });
}

AlignmentRecord AlignmentParser::parseRecord(const JsonObject& object) {
    AlignmentRecord record;
    for (auto& token : parseTokenArray(object.getValueAsArray(String(u"source")))) record.addSourceToken(std::move(token));
    for (auto& token : parseTokenArray(object.getValueAsArray(String(u"target")))) record.addTargetToken(std::move(token));
    const auto meta = object.getValueAsObject(String(u"meta"));
    const auto secondary = meta ? meta->getValueAsObject(String(u"secondary")) : nullptr;
    // The marks come after both token lists are filled, because the lookups return pointers to
    // tokens inside the record. Run earlier, they would find nothing to mark.
    if (secondary) {
        markSecondaryTokens(secondary->getValueAsArray(String(u"source")),
                            [&](const String& id) { return record.getSourceTokenWithId(id); });
        markSecondaryTokens(secondary->getValueAsArray(String(u"target")),
                            [&](const String& id) { return record.getTargetTokenWithId(id); });
    }
    return record;
}

// Parses each entry like a normal token but uses only its id to find the record's token. An id
// that the record lacks is ignored, and one listed twice marks the same token again. The stream
// reader's markSecondary has to follow the same rules.
void AlignmentParser::markSecondaryTokens(const std::shared_ptr<JsonArray>& array,
                                          const std::function<AlignmentToken*(const String&)>& lookup) {
    for (const auto& token : parseTokenArray(array)) {
        if (AlignmentToken* found = lookup(token.getId())) found->setSecondary(true);
    }
}

std::vector<AlignmentToken> AlignmentParser::parseTokenArray(const std::shared_ptr<JsonArray>& array) {
    std::vector<AlignmentToken> tokens;
    if (!array) return tokens;
    // The array size is an upper bound, since elements that are no strings are left out below.
    tokens.reserve(static_cast<std::size_t>(array->size()));
    for (const auto& element : *array) {
        if (element.isString()) tokens.push_back(AlignmentToken::parse(element.getString()));
    }
    return tokens;
}

} // namespace rizezivor
