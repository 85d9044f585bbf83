#pragma once

#include "common/lang/ObjectList.h"
#include "common/ldml/LdmlResetRule.h"
#include "common/ldml/LdmlRule.h"

#include <memory>

namespace common {

/// The tailoring rules of a collation, plain and reset rules mixed, in document order.
class LdmlRules : public ObjectList<LdmlRule> {
public:
    using ObjectList<LdmlRule>::add;

    /// Appends a plain rule and returns it.
    std::shared_ptr<LdmlRule> add(const String& ruleType, const String& value);
    /// Appends a new, empty reset rule and returns it.
    std::shared_ptr<LdmlResetRule> addResetRule();
};

} // namespace common
