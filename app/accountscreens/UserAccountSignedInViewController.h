#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

namespace app {

/// The signed-in page of the account container: the reader's name and e-mail address, a note on
/// what the account keeps, and the change-profile, change-password and sign-out buttons. The
/// sign-out asks first; a refused sign-out is said.
class UserAccountSignedInViewController : public UserAccountBaseViewController {
public:
    UserAccountSignedInViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void changeProfilePressed();
    void changePasswordPressed();
    void signOutPressed();
    /// Fills the name and e-mail rows from the account.
    void setUserInfo();
    void confirmSignOutUser();
    void signOutUser();
};

}  // namespace app
