#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

namespace app {

/// The account password, asked before the e-mail address changes; a new name handed on from
/// the change-profile screen is stored after the address.
class UserAccountPasswordRequiredViewController : public UserAccountBaseViewController {
public:
    UserAccountPasswordRequiredViewController();
    void viewDidLoad() override;

    void submitButtonPressed();
    void forgotPasswordPressed();
    void changeEmail();
    void updateUserDisplayName(const common::String& displayName);
    void onProfileChangeSuccess();

    std::shared_ptr<FloatingLabelTextField> userPasswordField;
    /// The new address as typed on the change-profile screen.
    common::String emailAddress{u""};
    /// The new display name; "" leaves the name as it is.
    common::String userName{u""};
};

}  // namespace app
