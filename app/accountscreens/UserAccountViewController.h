#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

#include "platform/core/MainQueue.h"

#include <chrono>

namespace app {

/// The signed-out entry page of the account container: a heading, a note and the sign-in and
/// sign-up buttons, which ask the container to move on; after the service ended the session
/// because the account's address changed, the new address to sign in with; while a sign-out has
/// not reached the service (it could not be reached), a line saying so.
class UserAccountViewController : public UserAccountBaseViewController {
public:
    /// How often the line of a sign-out waiting for the service is looked at again.
    static constexpr std::chrono::seconds RevocationRecheck{2};

    UserAccountViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void signInPressed();
    void signUpPressed();
    /// The line of the new address, from how the last session ended (empty for any other end).
    void setSessionEnd();
    /// The line of sign-outs that wait for the service (said once one has waited RevocationRecheck),
    /// looked at again while one does.
    void setRevocations();

private:
    platform::MainQueue::TaskId mRevocationCheck = 0;
    /// One waited at the last look.
    bool mRevocationSeen = false;
};

}  // namespace app
