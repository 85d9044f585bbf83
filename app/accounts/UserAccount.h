#pragma once

namespace app {

/// The reader's account with the publication's online service, in its least form: whether the
/// app offers accounts at all. One shared instance. Main thread only.
class UserAccount {
public:
    static UserAccount& sharedInstance();

    /// True for the scripture edition with the feature "user-accounts" on while the online
    /// database is in use (always, outside a container app); false without a loaded context.
    bool hasUserAccount() const;
};

}  // namespace app
