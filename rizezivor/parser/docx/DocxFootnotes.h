#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/parser/docx/DocxFootnote.h"

#include <memory>

namespace rizezivor {

/// The footnotes of a footnotes part in their order there.
class DocxFootnotes : public common::ObjectList<DocxFootnote> {
public:
    using common::ObjectList<DocxFootnote>::add;

    /// Makes a footnote with the id, appends it and returns it.
    std::shared_ptr<DocxFootnote> add(const common::String& id);
    /// The first footnote whose id equals the given one ignoring case; null when none.
    std::shared_ptr<DocxFootnote> getFromId(const common::String& id) const;
};

} // namespace rizezivor
