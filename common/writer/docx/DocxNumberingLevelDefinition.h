#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// One level of an abstract numbering definition.
class DocxNumberingLevelDefinition {
public:
    explicit DocxNumberingLevelDefinition(int32_t level) : mLevel(level) {}

    int32_t getLevel() const noexcept { return mLevel; }
    void setLevel(int32_t level) noexcept { mLevel = level; }
    int32_t getStart() const noexcept { return mStart; }
    void setStart(int32_t start) noexcept { mStart = start; }
    /// The number format name as the document writes it ("decimal", "bullet", "none" ...).
    const String& getNumFormat() const noexcept { return mNumFormat; }
    void setNumFormat(const String& numFormat) { mNumFormat = numFormat; }

    /// False for exactly "bullet" and "none" (letter case matters), true for every other format.
    bool isOrderedFormat() const noexcept;

private:
    int32_t mLevel;     // from 0
    int32_t mStart = 1;
    String mNumFormat{u""};
};

} // namespace common
