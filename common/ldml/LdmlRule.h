#pragma once

#include "common/text/String.h"

namespace common {

/// One rule of an LDML collation in the XML rule form: the element's name ("reset", "p",
/// "s", "t", "i", "pc", "sc", "tc" or "ic") and its text.
class LdmlRule {
public:
    LdmlRule() = default;
    LdmlRule(const String& ruleType, const String& value) : mRuleType(ruleType), mValue(value) {}
    virtual ~LdmlRule() = default;

    const String& getRuleType() const noexcept { return mRuleType; }
    void setRuleType(const String& ruleType) { mRuleType = ruleType; }
    const String& getValue() const noexcept { return mValue; }
    void setValue(const String& value) { mValue = value; }
    /// True when the value is not blank.
    bool hasValue() const;

private:
    String mRuleType;
    String mValue;
};

} // namespace common
