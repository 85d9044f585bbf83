#pragma once

#include "common/android/AndroidMinSDK.h"
#include "common/config/AnalyticsProviders.h"

#include <memory>

namespace common {

/// The analytics settings of an app configuration: the on/off switch and the providers.
class Analytics {
public:
    /// Disabled, with no providers.
    Analytics() = default;

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }

    /// The list itself; callers add to it.
    AnalyticsProviders& getProviders() { return mProviders; }
    const AnalyticsProviders& getProviders() const { return mProviders; }
    bool hasProviders() const { return !mProviders.isEmpty(); }

    /// The highest minimum Android level that the providers need, with the reason, the
    /// earliest provider winning among equals; null when no provider needs one.
    std::shared_ptr<AndroidMinSDK> getAndroidMinSdk() const;

private:
    bool mEnabled = false;
    AnalyticsProviders mProviders;
};

} // namespace common
