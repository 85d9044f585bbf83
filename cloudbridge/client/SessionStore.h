#pragma once

#include "cloudbridge/client/CloudSession.h"

#include <optional>
#include <vector>

namespace cloudbridge {

/// Where the signed-in session is kept between runs of the program, so that a restart finds the
/// reader signed in. Only what renews the session is kept (the account's names and its refresh
/// token), never a password.
class SessionStore {
public:
    /// What a start finds: the session kept, or why one kept could not be read (None when nothing
    /// is kept, or none may be used).
    struct Loaded {
        std::optional<CloudUser> user;
        KeyringProblem unread = KeyringProblem::None;
        /// Ended sessions whose refresh tokens the service has not been told to revoke: those
        /// kept by keepRevocation, and those of sessions a sign-out could not remove (kept so by
        /// now, or still kept as the session where they could not be).
        std::vector<CloudUser> revocations;
    };

    virtual ~SessionStore() = default;
    virtual Loaded load() = 0;
    /// Keeps the session; None when it is kept, else why not.
    virtual KeyringProblem save(const CloudUser& user) = 0;
    /// Forgets the kept session; None when it is gone, else why it could not be removed: the
    /// store then keeps it from being used again all the same (Unmarked: it could not note that
    /// either, so that a later start may use it).
    virtual KeyringProblem forget() = 0;
    /// Keeps an ended session's refresh token (with its account's id) until dropRevocation, for
    /// later runs to revoke; None when it is kept, else why not. Never a plain file.
    virtual KeyringProblem keepRevocation(const CloudUser& ended) = 0;
    /// The token is revoked (or no longer lives): kept no more.
    virtual void dropRevocation(const CloudUser& ended) = 0;
};

}  // namespace cloudbridge
