// The system network monitor (GIO): reachability and whether the connection is metered.

#include "ApplicationCommon/System/NetworkMonitor.h"

#include <gio/gio.h>

namespace app {

namespace {

class GioNetworkMonitor final : public NetworkMonitor {
public:
    Status currentStatus() const override {
        // The default monitor is a process-wide singleton owned by GIO; it is not unreferenced.
        GNetworkMonitor* monitor = g_network_monitor_get_default();
        if (!monitor) return {};
        Status status;
        status.reachable = g_network_monitor_get_network_available(monitor) != 0;
        status.metered = status.reachable && g_network_monitor_get_network_metered(monitor) != 0;
        return status;
    }
};

}  // namespace

std::shared_ptr<NetworkMonitor> NetworkMonitor::systemMonitor() { return std::make_shared<GioNetworkMonitor>(); }

}  // namespace app
