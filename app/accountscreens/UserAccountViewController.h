#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

namespace app {

/// The signed-out entry page of the account container: a heading, a note and the sign-in and
/// sign-up buttons, which ask the container to move on.
class UserAccountViewController : public UserAccountBaseViewController {
public:
    UserAccountViewController();
    void viewDidLoad() override;
    void signInPressed();
    void signUpPressed();
};

}  // namespace app
