/*
 * Decides by a blank test whether the archive is bound to one host.
 */
#include "common/android/AndroidArchive.h"

#include "common/text/StringUtils.h"

namespace common {

bool AndroidArchive::hasHostOs() const {
    return StringUtils::isNotBlank(mHostOs);
}

} // namespace common
