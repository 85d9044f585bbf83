#pragma once

#include "common/text/String.h"

#include <memory>

namespace platform {

/// Receives the application's life events; the app's own delegate derives from it. Callers
/// test for the app's delegate with dynamic_cast.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
};

/// Capability of an application that can register for remote (push) notifications. The
/// desktop application has none: callers test for it with dynamic_cast and send nothing
/// when it is missing.
class RemoteNotificationRegistration {
public:
    virtual ~RemoteNotificationRegistration() = default;
    virtual void registerForRemoteNotifications() = 0;
};

/// The running application as the app sees it: its delegate and its icon badge. Desktops show
/// no badge on the application's icon, so the number is only kept (tests read it back).
/// Main thread only.
class Application {
public:
    /// The application's life events, posted on the default notification centre on the main
    /// thread: the window becoming active and ceasing to be. The desktop has no counterpart of
    /// entering the foreground or of protected data becoming available; those names are posted
    /// by nothing here (tests post them).
    inline static const common::String didBecomeActiveNotification{u"ApplicationDidBecomeActiveNotification"};
    inline static const common::String willResignActiveNotification{u"ApplicationWillResignActiveNotification"};
    inline static const common::String willEnterForegroundNotification{u"ApplicationWillEnterForegroundNotification"};
    inline static const common::String protectedDataDidBecomeAvailableNotification{
        u"ApplicationProtectedDataDidBecomeAvailable"};

    virtual ~Application() = default;

    /// The process's application; a plain desktop one until another is installed.
    static Application& shared();
    /// Installs the shared application (the caller keeps it alive); nullptr puts the plain one back.
    static void setShared(Application* application);

    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { mDelegate = std::move(delegate); }
    const std::shared_ptr<ApplicationDelegate>& delegate() const { return mDelegate; }

    void setIconBadgeNumber(int number) { mBadge = number; }
    int iconBadgeNumber() const { return mBadge; }

private:
    std::shared_ptr<ApplicationDelegate> mDelegate;
    int mBadge = 0;
};

}  // namespace platform
