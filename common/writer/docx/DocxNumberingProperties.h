#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// A paragraph's place in a numbered or bulleted list: the numbering instance and the level.
class DocxNumberingProperties {
public:
    DocxNumberingProperties() { clear(); }

    int32_t getIndentLevel() const noexcept { return mIndentLevel; }
    void setIndentLevel(int32_t indentLevel) noexcept { mIndentLevel = indentLevel; }
    const String& getNumId() const noexcept { return mNumId; }
    void setNumId(const String& numId) { mNumId = numId; }

    void clear();

private:
    int32_t mIndentLevel = 0; // counted from 0
    String mNumId{u""};
};

} // namespace common
