#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

namespace app {

/// Changing the account's display name and e-mail address, and the way to the deletion. A new
/// name alone is sent at once; a new address (letter case aside) goes through the
/// password-required screen, which takes a new name along.
class UserAccountChangeProfileViewController : public UserAccountBaseViewController {
public:
    UserAccountChangeProfileViewController();
    void viewDidLoad() override;

    void saveChangesPressed();
    void deleteAccountPressed();
    bool checkData();
    void updateUser();
    void updateUserDisplayName(const common::String& displayName);
    void onSuccess();

    std::shared_ptr<FloatingLabelTextField> fullNameField;
    std::shared_ptr<FloatingLabelTextField> emailAddressField;
    common::String originalEmail{u""};
    common::String originalName{u""};
};

}  // namespace app
