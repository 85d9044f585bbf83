#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/PluginInterfaces.h"

#include <atomic>

namespace cloudbridge {

/// Starts the cloud client from the publication's options file ("assets/GoogleService-Info.plist"
/// in the app's resources) and the host settings among the start-up parameters.
class CloudbridgeInit : public platform::RegisteredObject, public platform::IInitPlugin {
public:
    bool initializeLibrary(const platform::PluginParameters& parameters, const platform::Bundle& bundle) override;
    /// Crash reports are collected unless "CrashlyticsEnabled" is exactly "NO" (none are sent
    /// from this build: the switch is kept for the app to read).
    void setCrashlytics(const platform::PluginParameters& parameters);

    static bool crashCollectionEnabled();

private:
    static std::atomic<bool> sCrashCollection;
};

}  // namespace cloudbridge
