#pragma once

#include <optional>

namespace cloudbridge {

struct CloudUser;

/// Where the signed-in session is kept between runs of the program, so that a restart finds the
/// reader signed in. Only what renews the session is kept (the account's names and its refresh
/// token), never a password.
class SessionStore {
public:
    virtual ~SessionStore() = default;
    /// The session kept; none when nothing is kept or the store cannot be read.
    virtual std::optional<CloudUser> load() = 0;
    /// Keeps the session, or forgets the kept one for none; false when the store could not.
    virtual bool save(const std::optional<CloudUser>& user) = 0;
};

}  // namespace cloudbridge
