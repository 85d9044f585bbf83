#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

namespace app {

/// Deleting the account with everything stored online under it, confirmed by the password. A
/// deletion that removed the online data but not the account is said as such and can be tried
/// again.
class UserAccountDeleteAccountViewController : public UserAccountBaseViewController {
public:
    /// Where the synchronised data of every account lies.
    inline static const common::String AuthenticatedUsersPath{u"/authenticated-users"};

    UserAccountDeleteAccountViewController();
    void viewDidLoad() override;

    void deleteAccountPressed();
    void forgotPasswordPressed();
    void deleteAccount();
    void deleteSuccessful();
    void onProfileChangeSuccess();

    std::shared_ptr<FloatingLabelTextField> passwordControl;
};

}  // namespace app
