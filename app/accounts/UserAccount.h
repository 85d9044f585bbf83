#pragma once

#include "DB/RemoteDBDelegate.h"

#include "common/text/String.h"

#include <functional>
#include <memory>

namespace app {

class Vedodurod;

/// The reader's account with the publication's online service: whether the app offers accounts,
/// who is signed in, and the password-reset e-mail. One shared instance; it stores nothing about
/// the user and asks the remote database afresh on every call. Main thread only.
class UserAccount {
public:
    /// The signed-in user's display name and e-mail address, both "" when nobody is signed in.
    struct UserInfo {
        common::String name{u""};
        common::String email{u""};
    };

    static UserAccount& sharedInstance();

    /// True for the scripture edition with the feature "user-accounts" on while the online
    /// database is in use (always, outside a container app); false without a loaded context.
    bool hasUserAccount() const;

    /// The signed-in user's name and e-mail from the current-user JSON; ("", "") when nobody is
    /// signed in, the text is not a JSON object, or a member is missing or not a text.
    UserInfo getUserInfo() const;
    /// The same, asking the given remote database.
    static UserInfo getUserInfo(RemoteDBDelegate& remote);
    /// True while an e-mail account is signed in (an anonymous session, or a named one whose
    /// display name failed to be stored, is told apart by its address).
    static bool hasSignedInAccount(RemoteDBDelegate& remote) { return !getUserInfo(remote).email.isEmpty(); }

    /// Asks the service to mail a reset link. An empty address sends nothing. `done` runs on the
    /// main queue once the service has answered, with the DBErrors code (0 when it accepted).
    void sendPasswordResetEmail(const common::String& emailAddress, std::function<void(std::int64_t code)> done) const;
    /// The same, through the given remote database.
    static void sendPasswordResetEmail(RemoteDBDelegate& remote, const common::String& emailAddress,
                                       std::function<void(std::int64_t code)> done);

private:
    static RemoteDBDelegate* contextRemote();
};

}  // namespace app
