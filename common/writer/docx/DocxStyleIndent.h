#pragma once

#include "common/text/String.h"

namespace common {

/// The indentation of a paragraph, as the document writes it (no unit conversion).
class DocxStyleIndent {
public:
    DocxStyleIndent() = default;

    const String& getFirstLine() const noexcept { return mFirstLine; }
    void setFirstLineIndent(const String& firstLine) { mFirstLine = firstLine; }
    bool hasFirstLineIndent() const noexcept;
    void clear() { mFirstLine = String(u""); }

private:
    String mFirstLine{u""};
};

} // namespace common
