#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// One attribute of a USFM character span or a USX start tag: a name and its value as written.
class SfmAttribute {
public:
    /// Stores both unchanged.
    SfmAttribute(const common::String& name, const common::String& value);

    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = name; }
    const common::String& getValue() const noexcept { return mValue; }
    void setValue(const common::String& value) { mValue = value; }

private:
    common::String mName;
    common::String mValue;
};

} // namespace rizezivor
