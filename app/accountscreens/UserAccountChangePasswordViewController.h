#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

namespace app {

/// Changing the signed-in account's password: the current one, the new one twice.
class UserAccountChangePasswordViewController : public UserAccountBaseViewController {
public:
    UserAccountChangePasswordViewController();
    void viewDidLoad() override;

    void changePasswordPressed();
    void forgotPasswordPressed();
    bool checkData();
    void updatePassword();

    std::shared_ptr<FloatingLabelTextField> currentPasswordField;
    std::shared_ptr<FloatingLabelTextField> newPasswordField;
    std::shared_ptr<FloatingLabelTextField> confirmNewPasswordField;
};

}  // namespace app
