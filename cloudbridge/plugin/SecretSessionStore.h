#pragma once

#include "cloudbridge/client/SessionStore.h"
#include "cloudbridge/plugin/KeptSessionMark.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace cloudbridge {

/// The session kept in the desktop's keyring through the Secret Service (libsecret): one item
/// of the default collection per accounts service and project, its secret the account's id,
/// names and refresh token as JSON. Never a plain file, never the log; beside it, one word in a
/// file of its own (KeptSessionMark) says whether a session is kept there, or that the one kept
/// there must not be used.
///
/// A session is read and kept only in an unlocked keyring: a start with the keyring locked, or
/// with none answering while one was kept, reads nothing and says why; nor is a keyring made.
/// Forgetting the session removes its item whatever the keyring's state: a locked item is
/// deleted as it is where the keyring allows that, else the keyring is asked to unlock it (its
/// own prompt, the only one); an item that stays (or a keyring that does not answer) is marked
/// so that no later start uses it, and is removed by the first start that can (which hands its
/// token on to be revoked, kept as a revocation before the session goes). Beside it, the refresh
/// tokens of ended sessions that the service has not been told to revoke yet, each an item of its
/// own. Every call to the Secret Service ends within `deadline` (an unlock's prompt within
/// UnlockDeadline), whatever the service does.
class SecretSessionStore : public SessionStore {
public:
    static constexpr std::chrono::seconds Deadline{5};
    /// The reader's answer to the keyring's prompt to unlock, at a sign-out.
    static constexpr std::chrono::seconds UnlockDeadline{60};

    /// `markFile` empty: KeptSessionMark::fileFor the service and project.
    SecretSessionStore(std::string accountsService, std::string project,
                       std::chrono::milliseconds deadline = Deadline, std::filesystem::path markFile = {});

    Loaded load() override;
    KeyringProblem save(const CloudUser& user) override;
    KeyringProblem forget() override;
    /// An item of its own per token, its secret the token and its account's id, named by a
    /// digest of the token; kept only in an unlocked keyring.
    KeyringProblem keepRevocation(const CloudUser& ended) override;
    void dropRevocation(const CloudUser& ended) override;

    /// The secret's text for the user, and the user of a secret's text (none for any other text).
    static std::string secretOf(const CloudUser& user);
    static std::optional<CloudUser> userOf(const std::string& secret);

private:
    std::string mAccountsService;
    std::string mProject;
    std::chrono::milliseconds mDeadline;
    KeptSessionMark mMark;
};

}  // namespace cloudbridge
