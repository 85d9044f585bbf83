#pragma once

#include "common/text/String.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/burrito/BurritoText.h"

namespace rizezivor {

/// One language of a bundle: its tag, its name and its script direction ("ltr" at first,
/// never blank).
class BurritoLanguage {
public:
    const common::String& getTag() const noexcept { return mTag; }
    void setTag(const common::String& tag) { mTag = burrito::orEmpty(tag); }
    bool hasTag() const { return common::StringUtils::isNotBlank(mTag); }
    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = burrito::orEmpty(name); }
    bool hasName() const { return common::StringUtils::isNotBlank(mName); }
    const common::String& getScriptDirection() const noexcept { return mScriptDirection; }
    /// A blank direction is ignored.
    void setScriptDirection(const common::String& direction) {
        if (common::StringUtils::isNotBlank(direction)) mScriptDirection = direction;
    }
    bool isRightToLeft() const { return mScriptDirection.equalsIgnoreCase(u"rtl"); }

private:
    common::String mTag{u""};
    common::String mName{u""};
    common::String mScriptDirection{u"ltr"};
};

} // namespace rizezivor
