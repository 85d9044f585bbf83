#pragma once

#include "common/text/String.h"

namespace common {

/// One entry of a font table; the name is null until set.
class DocxFont {
public:
    DocxFont() = default;

    const String& getName() const noexcept { return mName; }
    void setName(const String& name) { mName = name; }

private:
    String mName;
};

} // namespace common
