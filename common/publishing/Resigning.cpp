#include "common/publishing/Resigning.h"

#include "common/io/FileUtilsCommon.h"
#include "common/text/StringUtils.h"

namespace common {
namespace {

constexpr int kOrganizationalUnitLength = 10;

} // namespace

void Resigning::setSigningIdentity(const String& identity) {
    mSigningIdentity = StringUtils::nullToEmpty(identity);
}

void Resigning::setSigningIdentityHash(const String& hash) {
    mSigningIdentityHash = StringUtils::nullToEmpty(hash);
}

void Resigning::setProvisioningProfile(const String& path) {
    mProvisioningProfile = StringUtils::nullToEmpty(path);
}

void Resigning::setExtensionAppProvisioningProfile(const String& path) {
    mExtensionAppProvisioningProfile = StringUtils::nullToEmpty(path);
}

bool Resigning::hasSigningIdentity() const {
    return StringUtils::isNotBlank(mSigningIdentity);
}

bool Resigning::hasSigningIdentityHash() const {
    return StringUtils::isNotBlank(mSigningIdentityHash);
}

bool Resigning::hasProvisioningProfile() const {
    return FileUtilsCommon::fileExists(mProvisioningProfile);
}

bool Resigning::hasExtensionAppProvisioningProfile() const {
    return FileUtilsCommon::fileExists(mExtensionAppProvisioningProfile);
}

String Resigning::getSigningOrganizationalUnit() const {
    int end = mSigningIdentity.length() - 1;
    if (!hasSigningIdentity() || end < kOrganizationalUnitLength) return String(u"");
    return mSigningIdentity.substring(end - kOrganizationalUnitLength, end);
}

} // namespace common
