#pragma once

#include "platform/core/NetworkPathMonitor.h"

#include <functional>
#include <memory>

namespace app {

/// Calls `onBack` each time the network becomes usable again after it was not; the monitor's
/// first report only says how it is. Stops with the object. Main thread only.
class NetworkReturnWatch {
public:
    NetworkReturnWatch(std::unique_ptr<platform::NetworkPathMonitor> monitor, std::function<void()> onBack);
    ~NetworkReturnWatch();
    NetworkReturnWatch(const NetworkReturnWatch&) = delete;
    NetworkReturnWatch& operator=(const NetworkReturnWatch&) = delete;

private:
    void changed(const platform::NetworkPath& path);

    std::unique_ptr<platform::NetworkPathMonitor> mMonitor;
    std::function<void()> mOnBack;
    bool mReported = false;
    bool mUsable = false;
};

}  // namespace app
