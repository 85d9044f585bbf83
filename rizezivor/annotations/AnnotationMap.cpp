// The dictionary form of an annotation: what the local database and the synchronisation keep.

#include "rizezivor/annotations/Annotation.h"

#include "common/json/JsonObject.h"
#include "common/text/StringUtils.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::JsonObject;
using common::JsonValue;
using common::String;
using common::StringUtils;

namespace {

bool annotationMapHas(const JsonObject& map, std::u16string_view key) {
    return map.getKeyValuePairs().count(String(key)) > 0;
}

} // namespace

JsonObject Annotation::toMap() const {
    JsonObject map;
    if (mType) map.add(String(KEY_TYPE), mType->getShortText());
    if (hasText()) map.add(String(KEY_TEXT), mText);
    if (hasTitle()) map.add(String(KEY_TITLE), mTitle);
    if (hasDateModified()) map.add(String(KEY_DATE), getDateAsString());
    if (hasColor()) map.add(String(KEY_COLOR), mColor);
    if (hasReference()) map.add(String(KEY_REFERENCE), StringUtils::nullToEmpty(mReference->getUsfmReferenceString()));
    if (hasSectionId()) map.add(String(KEY_SECTION), mSectionId);
    if (mDeleted) map.add(String(KEY_DELETED), JsonValue(true));
    return map;
}

void Annotation::fromMap(const JsonObject& map) {
    // A type text that names no type (or a value that is no text) leaves no type.
    if (annotationMapHas(map, KEY_TYPE)) mType = AnnotationType::fromString(getStringFromMap(map, KEY_TYPE));
    if (annotationMapHas(map, KEY_TITLE)) mTitle = getStringFromMap(map, KEY_TITLE);
    if (annotationMapHas(map, KEY_TEXT)) mText = getStringFromMap(map, KEY_TEXT);
    if (annotationMapHas(map, KEY_COLOR)) mColor = getStringFromMap(map, KEY_COLOR);
    if (annotationMapHas(map, KEY_SECTION)) mSectionId = getStringFromMap(map, KEY_SECTION);
    // Only a date that reads changes the date.
    if (annotationMapHas(map, KEY_DATE)) setDateModified(getStringFromMap(map, KEY_DATE));
    if (annotationMapHas(map, KEY_REFERENCE)) {
        const String reference = getStringFromMap(map, KEY_REFERENCE);
        if (StringUtils::isNotBlank(reference)) mReference = std::make_shared<Reference>(reference);
    }
    // A present entry that is not true clears the mark.
    if (annotationMapHas(map, KEY_DELETED)) mDeleted = getBooleanFromMap(map, KEY_DELETED, false);
}

String Annotation::getStringFromMap(const JsonObject& map, std::u16string_view key) {
    return StringUtils::nullToEmpty(map.getValue(String(key)).getString());
}

bool Annotation::getBooleanFromMap(const JsonObject& map, std::u16string_view key, bool defaultValue) {
    const JsonValue& value = map.getValue(String(key));
    if (value.isBoolean()) return value.getBoolean();
    return StringUtils::getBooleanFromString(getStringFromMap(map, key), defaultValue);
}

} // namespace rizezivor
