#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

namespace app {

/// The signed-out entry page of the account container: a heading, a note and the sign-in and
/// sign-up buttons, which ask the container to move on; after the service ended the session
/// because the account's address changed, the new address to sign in with.
class UserAccountViewController : public UserAccountBaseViewController {
public:
    UserAccountViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void signInPressed();
    void signUpPressed();
    /// The line of the new address, from how the last session ended (empty for any other end).
    void setSessionEnd();
};

}  // namespace app
