#include "common/database/DatabaseUser.h"

#include "common/text/StringUtils.h"

namespace common {

bool DatabaseUser::hasDisplayName() const { return StringUtils::isNotBlank(mDisplayName); }
bool DatabaseUser::hasEmailAddress() const { return StringUtils::isNotBlank(mEmailAddress); }

} // namespace common
