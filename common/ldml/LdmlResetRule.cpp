/*
 * Defines the type name that reset rules carry and treats a blank position as none.
 */
#include "common/ldml/LdmlResetRule.h"

#include "common/text/StringUtils.h"

namespace common {

const String LdmlResetRule::RULE_TYPE{u"reset"};

bool LdmlResetRule::hasResetPosition() const { return StringUtils::isNotBlank(mResetPosition); }

} // namespace common
