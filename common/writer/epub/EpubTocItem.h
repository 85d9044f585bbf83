#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// One entry of an EPUB table of contents.
class EpubTocItem {
public:
    const String& getRef() const { return mRef; }
    void setRef(const String& ref) { mRef = ref; }
    const String& getLabel() const { return mLabel; }
    void setLabel(const String& label) { mLabel = label; }
    /// 0 for a top entry, one more for each level below.
    int32_t getNestingLevel() const { return mNestingLevel; }
    void setNestingLevel(int32_t nestingLevel) { mNestingLevel = nestingLevel; }

private:
    String mRef;
    String mLabel;
    int32_t mNestingLevel = 0;
};

} // namespace common
