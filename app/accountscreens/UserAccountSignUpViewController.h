#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

#include <optional>

namespace app {

/// Creating an account: name, e-mail address and the password twice. The account is created
/// (and signed in), the annotation synchronisation starts, then the name is stored as the
/// account's display name. When only the name failed, the next tap stores the name again
/// instead of asking for the same address once more (which the service would refuse as in use).
class UserAccountSignUpViewController : public UserAccountBaseViewController {
public:
    UserAccountSignUpViewController();
    void viewDidLoad() override;

    void signUpPressed();
    bool checkData();
    void signUpUser();
    void userSignedUp(const common::String& userId);
    void updateUserDisplayName(const common::String& displayName);

    std::shared_ptr<FloatingLabelTextField> fullNameField;
    std::shared_ptr<FloatingLabelTextField> emailAddressField;
    std::shared_ptr<FloatingLabelTextField> passwordField;
    std::shared_ptr<FloatingLabelTextField> confirmPassword;

private:
    /// The address of the account this screen created whose name is not stored yet.
    std::optional<common::String> mCreatedWithoutName;
};

}  // namespace app
