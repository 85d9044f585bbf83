/*
 * Creates rules and appends them to the base list, returning the shared pointer so that a caller
 * can still fill in a rule already listed.
 */
#include "common/ldml/LdmlRules.h"

namespace common {

std::shared_ptr<LdmlRule> LdmlRules::add(const String& ruleType, const String& value) {
    auto rule = std::make_shared<LdmlRule>(ruleType, value);
    ObjectList<LdmlRule>::add(rule);
    return rule;
}

std::shared_ptr<LdmlResetRule> LdmlRules::addResetRule() {
    auto rule = std::make_shared<LdmlResetRule>();
    ObjectList<LdmlRule>::add(rule);
    return rule;
}

} // namespace common
