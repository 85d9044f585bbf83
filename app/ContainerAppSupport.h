#pragma once

namespace app {

/// Whether the app runs as a container app (one that downloads and runs other publications).
/// The start-up check sets the flag; until then, and in an ordinary app, it is false.
/// Main thread only.
class ContainerAppSupport {
public:
    static ContainerAppSupport& sharedInstance();

    bool isContainerApp() const { return mContainerApp; }
    void setContainerApp(bool containerApp) { mContainerApp = containerApp; }

private:
    bool mContainerApp = false;
};

}  // namespace app
