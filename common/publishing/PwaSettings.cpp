#include "common/publishing/PwaSettings.h"

#include "common/text/StringUtils.h"

namespace common {

bool PwaSettings::hasRepositoryUrl() const {
    return StringUtils::isNotBlank(mRepositoryUrl);
}

bool PwaSettings::hasRepositoryBranch() const {
    return StringUtils::isNotBlank(mRepositoryBranch);
}

bool PwaSettings::hasName() const {
    return StringUtils::isNotBlank(mName);
}

bool PwaSettings::hasShortName() const {
    return StringUtils::isNotBlank(mShortName);
}

bool PwaSettings::hasDescription() const {
    return StringUtils::isNotBlank(mDescription);
}

bool PwaSettings::hasSubDirectory() const {
    return StringUtils::isNotBlank(mSubDirectory);
}

bool PwaSettings::hasManifest() const {
    return hasName() || hasShortName() || hasDescription();
}

bool PwaSettings::isEmpty() const {
    return !hasRepositoryUrl() && !hasRepositoryBranch() && !hasManifest() && !hasSubDirectory();
}

} // namespace common
