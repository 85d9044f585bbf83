#pragma once

#include "common/lang/ObjectList.h"
#include "common/writer/docx/DocxStyle.h"

#include <memory>
#include <optional>

namespace common {

/// The styles of a document in the order added, with the lookups a reader of the document
/// needs.
class DocxStyles : public ObjectList<DocxStyle> {
public:
    using ObjectList<DocxStyle>::add;

    /// Creates a style (id and name both the given name), appends it and returns it. A style
    /// of the same name may already be in the list.
    std::shared_ptr<DocxStyle> add(std::optional<DocxStyleType> type, const String& name);
    /// The first style whose name equals the given one ignoring case; null when none.
    std::shared_ptr<DocxStyle> getFromName(const String& name) const;
    /// The first style whose id equals the given one ignoring case; null when none.
    std::shared_ptr<DocxStyle> getFromStyleId(const String& styleId) const;
    /// The first style marked default whose type is the given one; null when none.
    std::shared_ptr<DocxStyle> getDefaultStyle(DocxStyleType type) const;
};

} // namespace common
