#pragma once

#include "common/ldml/LdmlRule.h"

namespace common {

/// A "reset" rule: the text to reset at, or a logical position of the standard (such as
/// "last_variable") named by the element inside the reset.
class LdmlResetRule : public LdmlRule {
public:
    static const String RULE_TYPE;

    LdmlResetRule() : LdmlRule(RULE_TYPE, String()) {}

    /// The name of the element written inside the reset; null when there was none.
    const String& getResetPosition() const noexcept { return mResetPosition; }
    void setResetPosition(const String& position) { mResetPosition = position; }
    /// True when the position is not blank.
    bool hasResetPosition() const;

private:
    String mResetPosition;
};

} // namespace common
