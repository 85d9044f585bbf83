#include "common/config/style/VersionedStyleDeclaration.h"

namespace common {

VersionedStyleDeclaration::VersionedStyleDeclaration(const String& property, const String& value,
                                                     const String& fromVersion, const String& toVersion)
    : mProperty(property), mValue(value), mFromVersion(fromVersion), mToVersion(toVersion) {}

} // namespace common
