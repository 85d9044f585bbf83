#pragma once

#include "common/lang/ObjectList.h"
#include "common/parser/xlsx/XlsxRelationship.h"

#include <memory>

namespace common {

/// The relationships of a package part, in document order.
class XlsxRelationships : public ObjectList<XlsxRelationship> {
public:
    using ObjectList<XlsxRelationship>::add;

    /// Appends a new relationship and returns it.
    std::shared_ptr<XlsxRelationship> add(const String& id, const String& type, const String& target);
    /// The first relationship whose id equals the id ignoring case; null when none (and for null).
    std::shared_ptr<XlsxRelationship> getFromId(const String& id) const;
    /// The target of getFromId, or null.
    String getTargetFromId(const String& id) const;
};

} // namespace common
