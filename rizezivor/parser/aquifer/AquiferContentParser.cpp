/*
 * Turns a JSON array of articles into items, walking down from the array to each article object
 * and then to its associations. The helpers at the top carry the tolerance: a missing text skips
 * its setter, a missing number falls back to 0, and an array element that is no object is passed
 * over. A damaged part therefore costs its own value and not the whole document. The parse
 * functions share no state and hand over their results as shared pointers.
 */
#include "rizezivor/parser/aquifer/AquiferContentParser.h"

#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/text/StringUtils.h"

#include <functional>

namespace rizezivor {

using common::JsonObject;
using common::String;
using common::StringUtils;

namespace {

/// Calls the setter with the key's text when the key holds one.
template <typename Setter>
void setContentText(const JsonObject& object, const char16_t* key, Setter&& set) {
    String value = object.getValueAsString(key);
    // Skipping the setter leaves the field's initial value in place. An empty text is not null, so
    // it is passed on.
    if (!value.isNull()) set(value);
}

// Reads the number through its text form, with 0 as the fallback, the same value the reference id
// fields of an item start with.
std::int32_t contentInteger(const JsonObject& object, const char16_t* key) {
    return StringUtils::parseToInt(object.getValueAsString(key), 0);
}

/// Calls `each` with every object element of the array under the key.
void forEachContentObject(const JsonObject& object, const char16_t* key, const std::function<void(const JsonObject&)>& each) {
    auto array = object.getValueAsArray(key);
    // An absent key is normal here, as an article need not have each kind of association.
    if (!array) return;
    for (const common::JsonValue& value : *array) {
        // Elements that are not objects are skipped without leaving a gap: for [{..}, 5, {..}] the
        // callback runs twice, in array order.
        if (auto element = value.getObject()) each(*element);
    }
}

} // namespace

AquiferContentParser::Items AquiferContentParser::parse(const String& text) const {
    Items items;
    // Blank input returns early and never reaches the JSON parser.
    if (StringUtils::isBlank(text)) return items;
    auto array = common::JsonParser().parseArray(text);
    // Without an array to read, the caller gets an empty list, which looks the same as a document
    // with no articles.
    if (!array) return items;
    for (const common::JsonValue& value : *array) {
        // The result may be shorter than the array, so an item's index is not always its position
        // in the document.
        if (auto object = value.getObject()) items.push_back(parseContentItem(*object));
    }
    return items;
}

// Always returns an item, even for an object with none of the known keys; such an item has empty
// texts, id 0 and no associations.
std::shared_ptr<AquiferContentItem> AquiferContentParser::parseContentItem(const JsonObject& object) {
    auto item = std::make_shared<AquiferContentItem>();
    // The lambdas capture by reference, which is sound because setContentText calls them before it
    // returns and does not store them.
    setContentText(object, u"content_id", [&](const String& v) { item->setContentId(v); });
    item->setReferenceId(contentInteger(object, u"reference_id"));
    setContentText(object, u"version", [&](const String& v) { item->setVersion(v); });
    setContentText(object, u"title", [&](const String& v) { item->setTitle(v); });
    setContentText(object, u"media_type", [&](const String& v) { item->setMediaType(v); });
    setContentText(object, u"index_reference", [&](const String& v) { item->setIndexReference(v); });
    setContentText(object, u"language", [&](const String& v) { item->setLanguage(v); });
    setContentText(object, u"review_level", [&](const String& v) { item->setReviewLevel(v); });
    setContentText(object, u"content", [&](const String& v) { item->setContent(v); });
    // Without this object the item's three lists just stay empty.
    if (auto associations = object.getValueAsObject(u"associations")) parseAssociations(*associations, *item);
    return item;
}

// Appends to the lists of the item passed in, so calling it twice for one item would double its
// entries. The three kinds are read independently, and a missing one does not affect the others.
void AquiferContentParser::parseAssociations(const JsonObject& associations, AquiferContentItem& item) {
    forEachContentObject(associations, u"passage", [&](const JsonObject& o) { item.addPassageRef(parsePassageRef(o)); });
    forEachContentObject(associations, u"resource", [&](const JsonObject& o) { item.addResourceRef(parseResourceRef(o)); });
    forEachContentObject(associations, u"acai", [&](const JsonObject& o) { item.addAcaiTag(parseAcaiTag(o)); });
}

// The plain and the USFM form of each end are read from separate keys; neither is derived from the
// other here.
std::shared_ptr<AquiferPassageRef> AquiferContentParser::parsePassageRef(const JsonObject& object) {
    auto ref = std::make_shared<AquiferPassageRef>();
    setContentText(object, u"start_ref", [&](const String& v) { ref->setStartRef(v); });
    setContentText(object, u"start_ref_usfm", [&](const String& v) { ref->setStartRefUsfm(v); });
    setContentText(object, u"end_ref", [&](const String& v) { ref->setEndRef(v); });
    setContentText(object, u"end_ref_usfm", [&](const String& v) { ref->setEndRefUsfm(v); });
    return ref;
}

std::shared_ptr<AquiferResourceRef> AquiferContentParser::parseResourceRef(const JsonObject& object) {
    auto ref = std::make_shared<AquiferResourceRef>();
    // Set unconditionally, unlike the texts: a missing key stores the fallback 0.
    ref->setReferenceId(contentInteger(object, u"reference_id"));
    setContentText(object, u"content_id", [&](const String& v) { ref->setContentId(v); });
    setContentText(object, u"resource_code", [&](const String& v) { ref->setResourceCode(v); });
    setContentText(object, u"label", [&](const String& v) { ref->setLabel(v); });
    setContentText(object, u"language", [&](const String& v) { ref->setLanguage(v); });
    return ref;
}

std::shared_ptr<AquiferAcaiTag> AquiferContentParser::parseAcaiTag(const JsonObject& object) {
    auto tag = std::make_shared<AquiferAcaiTag>();
    setContentText(object, u"id", [&](const String& v) { tag->setId(v); });
    setContentText(object, u"type", [&](const String& v) { tag->setType(v); });
    // The fallback 0.0f equals the tag's initial confidence, so a missing value cannot be told
    // from a stated zero.
    tag->setConfidence(StringUtils::parseToFloat(object.getValueAsString(u"confidence"), 0.0f));
    setContentText(object, u"match_method", [&](const String& v) { tag->setMatchMethod(v); });
    setContentText(object, u"preferred_label", [&](const String& v) { tag->setPreferredLabel(v); });
    return tag;
}

} // namespace rizezivor
