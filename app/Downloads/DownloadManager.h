#pragma once

#include "ApplicationCommon/System/NetworkMonitor.h"

#include "common/text/String.h"

#include <memory>
#include <mutex>

namespace app {

/// The app's download manager, as far as the audio questions need it: the reader's audio
/// download mode and the network test. One per process; main thread only.
class DownloadManager {
public:
    static DownloadManager& sharedInstance();

    /// The audio download mode text: the value of the shared context's "audio-auto-download"
    /// setting when the settings screen offers one (and test is off), else the user-defaults
    /// text under "default-audio-download-mode", "prompt" when nothing is stored there. The
    /// text is not checked against the known modes.
    common::String getDownloadModeOption_test(bool test = false) const;
    /// Stores the mode in the same place reading takes it from.
    void setDownloadModeOption_test(const common::String& mode, bool test = false);

    /// True when the network is reachable over Wi-Fi, or over mobile data unless wifiOnly.
    /// False without a connection.
    bool isConnectedToNetwork(bool wifiOnly) const;

    /// Replaces the network monitor (tests); nullptr puts the system's back.
    void setNetworkMonitor(std::shared_ptr<NetworkMonitor> monitor);

private:
    DownloadManager() = default;
    std::shared_ptr<NetworkMonitor> monitor() const;

    mutable std::mutex mMutex;
    mutable std::shared_ptr<NetworkMonitor> mMonitor;
};

}  // namespace app
