#pragma once

#include <memory>

namespace app {

/// What the platform says about the network at the moment of asking. Only "metered" is
/// knowable on this platform, so a metered connection counts as mobile data (a metered Wi-Fi
/// hotspot included) and any other reachable connection as Wi-Fi.
class NetworkMonitor {
public:
    struct Status {
        bool reachable = false;
        bool metered = false;
    };

    virtual ~NetworkMonitor() = default;
    virtual Status currentStatus() const = 0;

    /// The system's network monitor (GIO).
    static std::shared_ptr<NetworkMonitor> systemMonitor();
};

}  // namespace app
