#pragma once

#include "cloudbridge/service/database/Connection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cloudbridge::service {

/// The service's account tables over one connection: accounts, refresh tokens and mailed codes
/// (kept as digests), the identity pool's identities and forwarded events.
class Store {
public:
    struct Account {
        std::string uid;
        std::string email;
        std::string passwordHash;
        std::string displayName;
        bool disabled = false;
        std::int64_t generation = 0;  // moves on with each password change, reset, address change or disabling
        std::int64_t createdMs = 0;   // milliseconds since 1970
        bool emailVerified = false;   // a link mailed to the address was used
    };
    /// What a mailed code is for, by the request type that asked for it.
    static constexpr const char* PasswordReset = "PASSWORD_RESET";
    static constexpr const char* ChangeEmail = "VERIFY_AND_CHANGE_EMAIL";
    /// An unexpired mailed code: the account, its address and the new address it would take.
    struct MailedCode {
        std::string uid;
        std::string email;
        std::string newEmail;
    };
    /// What a refresh token was made for, and whether its renewal stored the next token.
    struct RefreshGrant {
        std::string uid;
        std::int64_t generation = 0;
        std::int64_t authTime = 0;  // the session's sign-in, seconds since 1970
        std::string session;
        bool renewed = false;
    };
    enum class Outcome { Done, EmailTaken, Missing };

    explicit Store(Connection& connection) : mConnection(connection) {}

    Outcome createAccount(const std::string& uid, const std::string& email, const std::string& passwordHash);
    std::optional<Account> accountByEmail(const std::string& email);
    std::optional<Account> accountByUid(const std::string& uid);
    Outcome setDisplayName(const std::string& uid, const std::string& name);
    /// The new hash, and the account's sessions end: its generation moves on and its mailed codes go.
    Outcome setPassword(const std::string& uid, const std::string& passwordHash);
    /// The account, its records (cascading from it) and its mailed codes, in one statement.
    void deleteAccount(const std::string& uid);

    /// A refresh token of the session (a sign-in's, which every token given within it carries),
    /// the session made when new; false (nothing stored) when it has ended or is another account's.
    bool storeRefreshToken(const std::string& digest, const Account& account, std::int64_t authTime,
                           int lifetimeSeconds, const std::string& session);
    /// What an unexpired refresh token was made for, used up by this call, and in the same
    /// statement the next token of its session stored under `renewedDigest` when the session
    /// holds (not ended, its account of the token's generation and enabled): the session's row
    /// is locked as a revocation's is, so that no renewal stored after a revocation lives.
    /// None when the token is unknown or expired; not renewed, too, when its session is not
    /// `session` (the one the next token names).
    std::optional<RefreshGrant> renewRefreshToken(const std::string& digest, const std::string& renewedDigest,
                                                  const std::string& session, int lifetimeSeconds);
    /// The session the stored refresh token of that digest names.
    std::optional<std::string> sessionOf(const std::string& digest);
    /// Whether a token of the account's `session` ("" in a token made before tokens named their
    /// session), made at that generation, still holds (session_holder: the account there, of
    /// that generation, not disabled, and the session not ended).
    bool sessionHolds(const std::string& uid, std::int64_t generation, const std::string& session);
    /// The session ends, every token of it, when it is one of the account's (any other is left as
    /// it is): the session named (by a token of it, live or spent), or else that of the live
    /// refresh token of that digest (one made before tokens named their session).
    void endSession(const std::string& session, const std::string& digest, const std::string& uid);
    /// A code mailed for `purpose` (PasswordReset, or ChangeEmail to `newEmail`), which ends the
    /// account's codes mailed before for that purpose.
    void storeCode(const std::string& digest, const std::string& uid, const char* purpose, const std::string& newEmail,
                   int lifetimeSeconds);
    /// The unexpired code of that purpose, left as it is.
    std::optional<MailedCode> peekCode(const std::string& digest, const char* purpose);
    /// In one statement: the unexpired reset code used up, the new hash set, the address proven
    /// (the code came through it) and the sessions and the other codes ended. None when no such code.
    std::optional<MailedCode> resetWithCode(const std::string& digest, const std::string& passwordHash);
    /// In one statement: the unexpired address-change code used up, the account given its new
    /// address, proven, and its sessions and other codes ended. EmailTaken (the code kept) when
    /// another account holds the address by now; Missing when no such code.
    Outcome changeEmailWithCode(const std::string& digest, MailedCode& changed);

    /// An identity the identity pool gave out, and whether it did.
    void addPoolIdentity(const std::string& identityId);
    bool poolIdentityKnown(const std::string& identityId);
    /// How storing an event went: stored, or refused as its address or account sent their most
    /// in the window, or as the events of one of its senders (its address or account), of its
    /// address block, or of all senders would then hold more than their bound.
    enum class EventOutcome { Stored, TooMany, SenderFull, BlockFull, TableFull };
    /// An event and its senders: `address`, the client's address as its share is counted,
    /// `block`, that address's block ("" when the address counts for its block already), and
    /// `uid`, "" without a token.
    struct Event {
        std::string uid;
        std::string address;
        std::string block;
        std::string name;
        std::string propertiesJson;
    };
    /// What a sender may send in a window, and what one sender's events, one block's and all of
    /// them may hold.
    struct EventBounds {
        long long perWindow;
        double windowSeconds;
        std::size_t senderBytes;
        std::size_t blockBytes;
        std::size_t tableBytes;
    };
    /// Counts the event for its address, block and account and stores it, in one statement.
    EventOutcome addEvent(const Event& event, const EventBounds& bounds);
    /// Removes the events received more than `retentionSeconds` ago, oldest first, in batches of
    /// statements of their own, at most MaxEventsSwept a call (the rest at the next).
    void forgetOldEvents(double retentionSeconds);
    static constexpr int EventsSweptAtOnce = 1000;
    static constexpr int MaxEventsSwept = 100 * EventsSweptAtOnce;
    /// Drops what has expired: refresh tokens and mailed codes past their time, and the brakes'
    /// failures and counts older than their windows (the longest given).
    void forgetExpired(double signInWindowSeconds, double longestWindowSeconds);

private:
    static std::optional<Account> account(pg_result* result);

    Connection& mConnection;
};

}  // namespace cloudbridge::service
