#pragma once

#include "common/features/Features.h"
#include "common/text/String.h"

namespace rizezivor {

/// The app's YouVersion settings from the app definition: the app key, the same key in
/// enciphered form, and the YouVersion features.
///
/// The keys are secrets: nothing here logs or prints them. Each form is held exactly as the
/// app definition gave it; the client deciphers the enciphered form when it needs the key and
/// does not store the result here, so a writer only writes back in clear a key that was read
/// in clear.
class YouVersionConfig {
public:
    static const common::String FEATURE_ADD_BIBLES_IN_APP;

    YouVersionConfig();
    YouVersionConfig(const YouVersionConfig&) = delete;
    YouVersionConfig& operator=(const YouVersionConfig&) = delete;

    const common::String& getAppKey() const noexcept { return mAppKey; }
    /// A null key is stored as the empty text.
    void setAppKey(const common::String& appKey);
    bool hasAppKey() const noexcept;
    const common::String& getAppKeyEncrypted() const noexcept { return mAppKeyEncrypted; }
    /// Stored unchanged; a null key is stored as the empty text.
    void setAppKeyEncrypted(const common::String& appKeyEncrypted);
    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }
    /// The feature "add-bibles-in-app" is present and true.
    bool isAddBiblesInAppEnabled() const;

private:
    common::String mAppKey;
    common::String mAppKeyEncrypted;
    common::Features mFeatures;
};

} // namespace rizezivor
