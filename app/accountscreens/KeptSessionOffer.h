#pragma once

#include "DB/RemoteDBDelegate.h"

#include "common/text/String.h"

#include <functional>
#include <optional>

namespace platform {
class Screen;
}

namespace app {

/// Tells once in a run, at its start, that the session kept at the last run could not be read and
/// why (the keyring is locked, or none answered), and offers to sign in: Sign In opens the
/// account screens on their sign-in form, Not Now leaves it. Nothing is said when a session was
/// read, or none was kept. Main thread only.
class KeptSessionOffer {
public:
    /// The words for why this start read no kept session; none when there is nothing to say.
    static std::optional<common::String> message(RemoteDBDelegate& remote);
    /// Presents the offer over whatever `screen` shows, unless there is nothing to say or it was
    /// made in this run already; `openAccounts` pushes the account screens on `screen`'s
    /// navigation, whose top then goes on to the sign-in form. True when it was presented.
    static bool offerOn(platform::Screen& screen, RemoteDBDelegate& remote, std::function<void()> openAccounts);
};

}  // namespace app
