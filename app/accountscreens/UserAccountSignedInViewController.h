#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

#include "platform/core/NotificationObservation.h"

namespace app {

/// The signed-in page of the account container: the reader's name and e-mail address, a note on
/// what the account keeps, whether the reader's changes wait on this device or when they were
/// last sent (kept up to date while shown), whether the session outlives the program (said once
/// when it cannot), and the change-profile, change-password and sign-out buttons. The sign-out
/// asks first; a refused sign-out is said.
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
    /// The line on sending the reader's changes, from the annotation store.
    void setSyncStatus();
    /// Says once, on this installation, that the session cannot be kept for the next start (no
    /// keyring answered): the reader will have to sign in at each start. Said again only after a
    /// session was kept since.
    void setSessionKeeping();

    /// Set once the reader was told that the session is not kept.
    static constexpr std::u16string_view PREF_SESSION_NOT_KEPT_TOLD = u"account-session-not-kept-told";

private:
    platform::NotificationObservation mSyncStatus;
};

}  // namespace app
