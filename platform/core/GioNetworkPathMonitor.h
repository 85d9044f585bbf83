#pragma once

#include "platform/core/NetworkPathMonitor.h"

namespace platform {

/// The path monitor over GIO's default network monitor, whose changes arrive on the default
/// main context (the main thread). Interface kinds come from the interfaces that are up:
/// loopback by flag, wifi when the kernel lists a wireless interface, wired Ethernet by the
/// Ethernet link type, other kinds as "other". Main thread only.
class GioNetworkPathMonitor : public NetworkPathMonitor {
public:
    GioNetworkPathMonitor() = default;
    ~GioNetworkPathMonitor() override;
    GioNetworkPathMonitor(const GioNetworkPathMonitor&) = delete;
    GioNetworkPathMonitor& operator=(const GioNetworkPathMonitor&) = delete;

    void start(Handler handler) override;
    void cancel() override;

    /// The path as the system shows it now.
    static NetworkPath currentPath();

private:
    static void onChanged(void* monitor, int available, void* self);
    Handler mHandler;
    void* mMonitor = nullptr;
    unsigned long mSignal = 0;
};

}  // namespace platform
