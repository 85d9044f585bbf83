/*
 * Appends relationships to the list and finds them again by id with a scan from the front.
 */
#include "common/parser/xlsx/XlsxRelationships.h"

namespace common {

std::shared_ptr<XlsxRelationship> XlsxRelationships::add(const String& id, const String& type, const String& target) {
    auto relationship = std::make_shared<XlsxRelationship>(id, type, target);
    add(relationship);
    return relationship;
}

std::shared_ptr<XlsxRelationship> XlsxRelationships::getFromId(const String& id) const {
    if (id.isNull()) return nullptr;
    for (const auto& relationship : *this) {
        // Entries with a null id are skipped, and of duplicate ids the first in the list wins.
        if (!relationship->getId().isNull() && relationship->getId().equalsIgnoreCase(id)) return relationship;
    }
    return nullptr;
}

String XlsxRelationships::getTargetFromId(const String& id) const {
    auto relationship = getFromId(id);
    // Null can mean no match, or a match whose own target is null.
    return relationship ? relationship->getTarget() : String();
}

} // namespace common
