#pragma once

#include "cloudbridge/service/Connection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cloudbridge::service {

/// The service's account tables over one connection: accounts, refresh tokens and reset codes
/// (kept as digests), the identity pool's identities and forwarded events.
class Store {
public:
    struct Account {
        std::string uid;
        std::string email;
        std::string passwordHash;
        std::string displayName;
        bool disabled = false;
        std::int64_t generation = 0;  // moves on with each password change, reset or address change
        std::int64_t createdMs = 0;   // milliseconds since 1970
    };
    /// What a refresh token was made for.
    struct RefreshGrant {
        std::string uid;
        std::int64_t generation = 0;
        std::int64_t authTime = 0;  // the session's sign-in, seconds since 1970
    };
    enum class Outcome { Done, EmailTaken, Missing };

    explicit Store(Connection& connection) : mConnection(connection) {}

    Outcome createAccount(const std::string& uid, const std::string& email, const std::string& passwordHash);
    std::optional<Account> accountByEmail(const std::string& email);
    std::optional<Account> accountByUid(const std::string& uid);
    /// `column` is "email" or "display_name" (never outside text). Another address moves the
    /// account's generation on (its sessions end) and drops its reset codes.
    Outcome updateAccount(const std::string& uid, const std::string& column, const std::string& value);
    /// The new hash, and the account's sessions end: its generation moves on and its reset codes go.
    Outcome setPassword(const std::string& uid, const std::string& passwordHash);
    /// The account, its records (cascading from it) and its reset codes, in one statement.
    void deleteAccount(const std::string& uid);

    void storeRefreshToken(const std::string& digest, const Account& account, std::int64_t authTime,
                           int lifetimeSeconds);
    /// What an unexpired refresh token was made for, used up by this call; none when unknown or expired.
    std::optional<RefreshGrant> takeRefreshToken(const std::string& digest);
    void storeResetCode(const std::string& digest, const std::string& uid, int lifetimeSeconds);
    /// The uid an unexpired reset code belongs to, used up by this call.
    std::optional<std::string> takeResetCode(const std::string& digest);

    /// An identity the identity pool gave out, and whether it did.
    void addPoolIdentity(const std::string& identityId);
    bool poolIdentityKnown(const std::string& identityId);
    /// Stores an event unless the events would then hold more than `tableBytes` in all (then false).
    bool addEvent(const std::string& uid, const std::string& name, const std::string& propertiesJson,
                  std::size_t tableBytes);
    /// Drops what has expired: refresh tokens and reset codes past their time, and the brakes'
    /// failures and counts older than their windows (the longest given).
    void forgetExpired(double signInWindowSeconds, double longestWindowSeconds);

private:
    static std::optional<Account> account(pg_result* result);

    Connection& mConnection;
};

}  // namespace cloudbridge::service
