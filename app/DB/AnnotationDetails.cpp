#include "app/DB/AnnotationDetails.h"

#include "common/json/JsonObject.h"
#include "common/text/StringUtils.h"
#include "rizezivor/annotations/Annotation.h"

#include <memory>

namespace app {

using rizezivor::Annotation;

common::String AnnotationDetails::toJson(const rizezivor::Annotation& annotation) {
    // The annotation's dictionary form without the row's own columns. The date is left out
    // before the form is made, not after: its text would cost a date formatter per row.
    rizezivor::Annotation undated = annotation;
    undated.setDateModified(std::nullopt);
    common::JsonObject details = undated.toMap();
    details.remove(common::String(Annotation::KEY_TYPE));
    details.remove(common::String(Annotation::KEY_DATE));
    // A reference without a book has no text form, and none would read back.
    if (common::StringUtils::isBlank(details.getValueAsString(common::String(Annotation::KEY_REFERENCE)))) {
        details.remove(common::String(Annotation::KEY_REFERENCE));
    }
    return details.toJsonString();
}

void AnnotationDetails::apply(rizezivor::Annotation& annotation, const common::JsonObject& details) {
    // Type, date and deleted mark are the row's columns: members of those names are left out.
    // The app writes details without them: such details are read as they are, uncopied.
    const auto& members = details.getKeyValuePairs();
    const bool clean = members.count(common::String(Annotation::KEY_TYPE)) == 0 &&
                       members.count(common::String(Annotation::KEY_DATE)) == 0 &&
                       members.count(common::String(Annotation::KEY_DELETED)) == 0;
    if (clean) {
        annotation.fromMap(details);
        return;
    }
    common::JsonObject fields(std::make_shared<common::JsonObject::Map>(members));
    fields.remove(common::String(Annotation::KEY_TYPE));
    fields.remove(common::String(Annotation::KEY_DATE));
    fields.remove(common::String(Annotation::KEY_DELETED));
    annotation.fromMap(fields);
}

}  // namespace app
