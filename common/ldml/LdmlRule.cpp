/*
 * Decides whether a rule carries text; a blank value counts as none.
 */
#include "common/ldml/LdmlRule.h"

#include "common/text/StringUtils.h"

namespace common {

bool LdmlRule::hasValue() const { return StringUtils::isNotBlank(mValue); }

} // namespace common
