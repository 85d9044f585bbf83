#include "app/DB/AnnotationDetails.h"

#include "app/DB/AnnotationFields.h"
#include "common/json/JsonObject.h"
#include "common/text/StringUtils.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/library/Reference.h"

#include <memory>

namespace app {

namespace {

common::String detailsKey(std::u16string_view key) { return common::String(key); }

/// The member's text; the empty text when it is present but not text.
common::String detailsText(const common::JsonObject::Map& members, std::u16string_view key) {
    auto found = members.find(detailsKey(key));
    const common::String& text = found->second.getString();
    return text.isNull() ? common::String(u"") : text;
}

bool detailsHas(const common::JsonObject::Map& members, std::u16string_view key) {
    return members.find(detailsKey(key)) != members.end();
}

}  // namespace

common::String AnnotationDetails::toJson(const rizezivor::Annotation& annotation) {
    auto members = std::make_shared<common::JsonObject::Map>();
    if (annotation.hasText()) (*members)[detailsKey(AnnotationFields::TEXT)] = annotation.getText();
    if (annotation.hasTitle()) (*members)[detailsKey(AnnotationFields::TITLE)] = annotation.getTitle();
    if (annotation.hasColor()) (*members)[detailsKey(AnnotationFields::COLOR)] = annotation.getColor();
    if (annotation.hasReference()) {
        // A reference without a book has no text form, and none would read back.
        const common::String reference = annotation.getReference()->getUsfmReferenceString();
        if (common::StringUtils::isNotBlank(reference)) (*members)[detailsKey(AnnotationFields::REFERENCE)] = reference;
    }
    if (annotation.hasSectionId()) (*members)[detailsKey(AnnotationFields::SECTION)] = annotation.getSectionId();
    // The mark itself lives in the "deleted" column; the member only says so to other readers.
    if (annotation.isDeleted()) (*members)[detailsKey(AnnotationFields::DELETED)] = common::JsonValue(true);
    return common::JsonObject(members).toJsonString();
}

void AnnotationDetails::apply(rizezivor::Annotation& annotation, const common::JsonObject& details) {
    const common::JsonObject::Map& members = details.getKeyValuePairs();
    if (detailsHas(members, AnnotationFields::TITLE)) annotation.setTitle(detailsText(members, AnnotationFields::TITLE));
    if (detailsHas(members, AnnotationFields::TEXT)) annotation.setText(detailsText(members, AnnotationFields::TEXT));
    if (detailsHas(members, AnnotationFields::COLOR)) annotation.setColor(detailsText(members, AnnotationFields::COLOR));
    if (detailsHas(members, AnnotationFields::SECTION)) {
        annotation.setSectionId(detailsText(members, AnnotationFields::SECTION));
    }
    if (detailsHas(members, AnnotationFields::REFERENCE)) {
        const common::String reference = detailsText(members, AnnotationFields::REFERENCE);
        if (common::StringUtils::isNotBlank(reference)) {
            annotation.setReference(std::make_shared<rizezivor::Reference>(reference));
        }
    }
}

}  // namespace app
