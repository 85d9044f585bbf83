#pragma once

#include "interfaces/SceneDelegate.h"
#include "startup/EndingSignals.h"
#include "startup/WindowClosing.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/GtkShareSheet.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class GLibLocalNotifications;
class UserDefaults;
}

namespace app {

class AppDelegate;
class AppLinkIntake;
class StartupViewController;

/// The program's one window, on the start-up screen: made at the size and state kept, titled
/// with the publication's name, the share sheet's, the scene's activation and the notifications'
/// foreground check, with GNOME's close keys. Main thread only; everything it wires is taken back
/// when it goes.
class ProgramWindow {
public:
    ProgramWindow(platform::GLibLocalNotifications& notifications, platform::UserDefaults& defaults);
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    /// The window closes as the reader closes it (asked about unsaved text) or as the session
    /// ends (an ending signal): its place is kept for the next start, then `closed` runs.
    void endWith(std::function<void()> closed);
    /// A later start of the publication hands over to this window: its links open here, and the
    /// window is shown. Taken back (and the instance released) when the window goes.
    void takeHandOvers(AppLinkIntake& intake, AppDelegate& delegate);
    void show() { mWindow.show(); }

private:
    std::shared_ptr<StartupViewController> mStartup;
    platform::GtkScreenWindow mWindow;
    void* mNative;
    platform::GtkShareSheet mShareSheet;
    SceneDelegate mScene;
    platform::GLibLocalNotifications& mNotifications;
    platform::UserDefaults& mDefaults;
    WindowClosing mClosing;
    std::optional<EndingSignals> mEndings;
    AppLinkIntake* mIntake = nullptr;
};

}  // namespace app
