#pragma once

#include "common/text/String.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

/// The computer's network path as a path monitor reports it: whether any network is usable
/// and the kinds of the interfaces that are up ("wifi", "wiredEthernet", "loopback", "other").
struct NetworkPath {
    bool satisfied = false;
    std::vector<common::String> interfaceTypes;
};

/// Watches the network path: once started, the handler gets the current path at once and then
/// every change, on the main thread, until the monitor is cancelled or destroyed.
class NetworkPathMonitor {
public:
    using Handler = std::function<void(const NetworkPath&)>;
    virtual ~NetworkPathMonitor() = default;
    virtual void start(Handler handler) = 0;
    virtual void cancel() = 0;
};

/// The system's monitor (GIO's network monitor; the interface kinds from the kernel).
std::unique_ptr<NetworkPathMonitor> makeSystemNetworkPathMonitor();

}  // namespace platform
