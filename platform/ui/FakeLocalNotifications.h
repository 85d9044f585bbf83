#pragma once

#include "platform/ui/LocalNotifications.h"

#include <vector>

namespace platform {

/// A notification centre without a desktop, for tests: it records what is shown and withdrawn.
class FakeLocalNotifications : public LocalNotifications {
public:
    void withdraw(const common::String& identifier) override { mWithdrawn.push_back(identifier); }
    bool canDeliver() const override { return mDeliverable; }
    void setDeliverable(bool deliverable) { mDeliverable = deliverable; }

    const std::vector<LocalNotification>& shown() const { return mShown; }
    const std::vector<common::String>& withdrawn() const { return mWithdrawn; }

protected:
    void show(const LocalNotification& notification) override { mShown.push_back(notification); }

private:
    std::vector<LocalNotification> mShown;
    std::vector<common::String> mWithdrawn;
    bool mDeliverable = true;
};

}  // namespace platform
