#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

namespace app {

/// The account password, asked before a link is mailed to the new e-mail address (the address
/// changes once that link is opened); a new name handed on from the change-profile screen is
/// stored after the link is sent. The reader is told where the link went, then taken back.
class UserAccountPasswordRequiredViewController : public UserAccountBaseViewController {
public:
    UserAccountPasswordRequiredViewController();
    void viewDidLoad() override;

    void submitButtonPressed();
    void forgotPasswordPressed();
    void changeEmail();
    void updateUserDisplayName(const common::String& displayName);
    /// Says that the link went to the new address; its OK takes the reader back.
    void tellLinkSent();
    void onProfileChangeSuccess();

    std::shared_ptr<FloatingLabelTextField> userPasswordField;
    /// The new address as typed on the change-profile screen.
    common::String emailAddress{u""};
    /// The new display name; "" leaves the name as it is.
    common::String userName{u""};
};

}  // namespace app
