#pragma once

#include "accountscreens/UserAccountBaseViewController.h"

#include "platform/core/NotificationObservation.h"

#include <cstddef>

namespace app {

/// The signed-in page of the account container: the reader's name and e-mail address, a note on
/// what the account keeps, whether the reader's changes wait on this device or when they were
/// last sent (kept up to date while shown), whether the session outlives the program (said once
/// when it cannot, and why: the keyring locked, or none answering), and the change-profile,
/// change-password and sign-out buttons. The sign-out asks first, saying how many changes have not
/// reached the account; a refused sign-out is said, and so is a kept session that stays in the
/// keyring (this installation does not use it all the same).
class UserAccountSignedInViewController : public UserAccountBaseViewController {
public:
    UserAccountSignedInViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void changeProfilePressed();
    void changePasswordPressed();
    void signOutPressed();
    /// Copies the texts of the account's records kept aside on this device, and says so.
    void copyKeptAsidePressed();
    /// Fills the name and e-mail rows from the account.
    void setUserInfo();
    /// Asks before signing out, with the number of changes not sent to the account yet.
    void confirmSignOutUser();
    /// Signs out; a kept session that the keyring could not remove is said, with why.
    void signOutUser();
    /// The question before a sign-out, with `unsent` changes not sent yet.
    common::String signOutQuestion(std::size_t unsent) const;
    /// What is said when the keyring could not remove the kept session.
    common::String keptAfterSignOut(RemoteDBDelegate::KeyringProblem problem) const;
    /// The line on sending the reader's changes, from the annotation store.
    void setSyncStatus();
    /// Says once for each reason, on this installation, that the session cannot be kept for the
    /// next start, and why (the keyring locked, or none answering): the reader will have to sign in
    /// at each start. Said again only after a session was kept since.
    void setSessionKeeping();

    /// The reasons the reader was told that the session is not kept, one a line ("locked",
    /// "no-keyring"; an earlier version's "told" names none).
    static constexpr std::u16string_view PREF_SESSION_NOT_KEPT_TOLD = u"account-session-not-kept-told";

private:
    platform::NotificationObservation mSyncStatus;
};

}  // namespace app
