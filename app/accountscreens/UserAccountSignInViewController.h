#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

namespace app {

/// Signing in with e-mail address and password, and asking for a password-reset e-mail. On
/// success the annotation store's last sync time is reset, a synchronisation starts, the
/// container shows its signed-in page and the screen closes.
class UserAccountSignInViewController : public UserAccountBaseViewController {
public:
    UserAccountSignInViewController();
    void viewDidLoad() override;

    void signInPressed();
    void forgotPasswordPressed();
    /// The fields checked on the device; a failure is shown and false answered.
    bool checkData();
    void signInUser();
    /// What follows a successful sign-in.
    void userSignedIn(const common::String& userId);

    std::shared_ptr<FloatingLabelTextField> emailAddressField;
    std::shared_ptr<FloatingLabelTextField> passwordField;
};

}  // namespace app
