#include "common/publishing/Resigning.h"

#include "common/text/StringUtils.h"

#include <filesystem>
#include <system_error>

namespace common {
namespace {

constexpr int kOrganizationalUnitLength = 10;

/// A set path that names a file or folder on disk; an unreadable path counts as none.
bool isExistingPath(const String& path) {
    if (StringUtils::isBlank(path)) return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path.toUtf8()), error);
}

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
    return isExistingPath(mProvisioningProfile);
}

bool Resigning::hasExtensionAppProvisioningProfile() const {
    return isExistingPath(mExtensionAppProvisioningProfile);
}

String Resigning::getSigningOrganizationalUnit() const {
    int end = mSigningIdentity.length() - 1;
    if (!hasSigningIdentity() || end < kOrganizationalUnitLength) return String(u"");
    return mSigningIdentity.substring(end - kOrganizationalUnitLength, end);
}

} // namespace common
