#pragma once

#include "common/text/String.h"

namespace app {

/// Opens addresses outside the app, each with the desktop's handler for it. Only absolute web
/// addresses (http, https, with a host), e-mail (mailto) and telephone (tel) addresses go out,
/// their scheme in any letter case: any other scheme (file, javascript, a custom handler's)
/// would run whatever the desktop has registered for it. Main thread only.
class ExternalOpener {
public:
    virtual ~ExternalOpener() = default;

    /// Whether `address` may be opened outside the app.
    static bool mayOpen(const common::String& address);
    /// Opens `address` when the rule allows it; false (logged) when it is refused or nothing
    /// opened it.
    bool open(const common::String& address);
    /// Opens the desktop's notification settings, where the reader allows or stops this app's
    /// notifications; false (logged) when they could not be opened.
    bool openNotificationSettings() { return launchNotificationSettings(); }

    /// The process's opener: the desktop's until another is installed.
    static ExternalOpener& shared();
    /// Installs the opener (the caller keeps it alive); nullptr puts the desktop's back.
    static void setShared(ExternalOpener* opener);

protected:
    /// Hands an allowed address to its handler; false when none opened it.
    virtual bool launch(const common::String& address) = 0;
    /// Starts the desktop's settings on their notifications panel; by default nothing opens.
    virtual bool launchNotificationSettings() { return false; }
};

}  // namespace app
