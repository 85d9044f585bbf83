#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/parser/usx/UsxPara.h"
#include "rizezivor/parser/usx/UsxTable.h"

#include <memory>

namespace rizezivor {

/// The paragraphs of a chapter or of a part of a book's front matter, tables included.
class UsxParas : public common::ObjectList<UsxPara> {
public:
    using common::ObjectList<UsxPara>::add;

    /// Appends a paragraph with the style and returns it.
    std::shared_ptr<UsxPara> add(const common::String& style);
    /// Appends an empty table and returns it.
    std::shared_ptr<UsxTable> addTable();
    /// The text of the first paragraph whose style equals the style ignoring case (null when
    /// its text was never set); an empty text when no paragraph has that style.
    common::String getFirstParaContent(const common::String& style) const;
};

} // namespace rizezivor
