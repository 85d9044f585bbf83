#pragma once

#include "common/text/String.h"

namespace common {

/// How an already built iOS app is signed again: the certificate identity (by name and by
/// hash) and the provisioning profiles of the app and of its extension.
class Resigning {
public:
    Resigning() = default;

    // Every setter stores the empty text for null, so the getters never give null.
    const String& getSigningIdentity() const { return mSigningIdentity; }
    void setSigningIdentity(const String& identity);
    const String& getSigningIdentityHash() const { return mSigningIdentityHash; }
    void setSigningIdentityHash(const String& hash);
    const String& getProvisioningProfile() const { return mProvisioningProfile; }
    void setProvisioningProfile(const String& path);
    const String& getExtensionAppProvisioningProfile() const { return mExtensionAppProvisioningProfile; }
    void setExtensionAppProvisioningProfile(const String& path);

    bool hasSigningIdentity() const;
    bool hasSigningIdentityHash() const;
    /// True when the path is not blank and names an existing file or folder.
    bool hasProvisioningProfile() const;
    bool hasExtensionAppProvisioningProfile() const;

    /// The ten characters before the identity's last one: the team code of a name that
    /// ends "(ABCDE12345)". Empty without an identity or for one shorter than eleven.
    String getSigningOrganizationalUnit() const;

private:
    String mSigningIdentity{u""};
    String mSigningIdentityHash{u""};
    String mProvisioningProfile{u""};
    String mExtensionAppProvisioningProfile{u""};
};

} // namespace common
