#pragma once

#include "common/text/String.h"
#include "common/writer/docx/DocxNumberingProperties.h"
#include "common/writer/docx/DocxStyleIndent.h"

namespace common {

/// The properties of a paragraph or of a paragraph style. The indent and numbering records
/// are held by value, so a copy of the properties is a complete, independent copy.
class DocxParaProperties {
public:
    DocxParaProperties() { clear(); }

    bool isKeepWithNext() const noexcept { return mKeepWithNext; }
    void setKeepWithNext(bool keepWithNext) noexcept { mKeepWithNext = keepWithNext; }
    bool isKeepLinesTogether() const noexcept { return mKeepLinesTogether; }
    void setKeepLinesTogether(bool keepLinesTogether) noexcept { mKeepLinesTogether = keepLinesTogether; }

    DocxStyleIndent& getIndent() noexcept { return mIndent; }
    const DocxStyleIndent& getIndent() const noexcept { return mIndent; }
    /// Replaces the indentation with the given one.
    void setIndent(const DocxStyleIndent& indent) { mIndent = indent; }

    DocxNumberingProperties& getNumberedListProperties() noexcept { return mNumProps; }
    const DocxNumberingProperties& getNumberedListProperties() const noexcept { return mNumProps; }

    /// The justification value as the document writes it ("center", "end" ...); "" when none.
    const String& getAlign() const noexcept { return mAlign; }
    void setAlign(const String& align) { mAlign = align; }

    /// Back to the defaults, so that one record can serve the next paragraph; the indent and
    /// numbering records stay the same objects.
    void clear();

private:
    bool mKeepWithNext = false;
    bool mKeepLinesTogether = false;
    DocxStyleIndent mIndent;
    DocxNumberingProperties mNumProps;
    String mAlign{u""};
};

} // namespace common
