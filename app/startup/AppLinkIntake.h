#pragma once

#include "common/text/String.h"

#include <functional>
#include <string>

namespace app {

/// The app as one instance on the session bus, so that a link opened from the desktop (the
/// launcher runs the program with it, as its .desktop file registers) reaches the program
/// that already runs: the first process owns the application id and hears links; a later
/// one started with links hands them over and ends. Without a session bus every process is
/// on its own and takes its links itself. Main thread only.
class AppLinkIntake {
public:
    /// Makes the process's application and registers it on the session bus.
    explicit AppLinkIntake(const std::string& applicationId);
    ~AppLinkIntake();
    AppLinkIntake(const AppLinkIntake&) = delete;
    AppLinkIntake& operator=(const AppLinkIntake&) = delete;

    /// Another process of the app owns the application id.
    bool isRemote() const;
    /// Hands the links to the process that owns the id; false when there is none.
    bool forward(const common::StringList& links);
    /// Links handed over by later processes, one call each, on the main loop.
    void setLinkHandler(std::function<void(const common::String&)> handler);

private:
    static void onOpen(void* application, void** files, int count, const char* hint, void* data);

    void* mApplication = nullptr;
    std::function<void(const common::String&)> mHandler;
};

}  // namespace app
