#pragma once

#include "cloudbridge/client/SessionStore.h"

#include <chrono>
#include <string>

namespace cloudbridge {

/// The session kept in the desktop's keyring through the Secret Service (libsecret): one item
/// of the default collection per accounts service and project, its secret the account's id,
/// names and refresh token as JSON. Never a plain file, never the log.
///
/// Nothing is ever prompted for: a keyring that is locked, or a desktop without a default one,
/// keeps nothing (the reader then signs in at each start); nor is a keyring made. Every call to
/// the Secret Service ends within `deadline`, whatever the service does.
class SecretSessionStore : public SessionStore {
public:
    static constexpr std::chrono::seconds Deadline{5};

    SecretSessionStore(std::string accountsService, std::string project,
                       std::chrono::milliseconds deadline = Deadline);

    std::optional<CloudUser> load() override;
    bool save(const std::optional<CloudUser>& user) override;

    /// The secret's text for the user, and the user of a secret's text (none for any other text).
    static std::string secretOf(const CloudUser& user);
    static std::optional<CloudUser> userOf(const std::string& secret);

private:
    std::string mAccountsService;
    std::string mProject;
    std::chrono::milliseconds mDeadline;
};

}  // namespace cloudbridge
