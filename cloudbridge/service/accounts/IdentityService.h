#pragma once

#include "cloudbridge/service/wire/Answer.h"
#include "cloudbridge/service/shares/Brakes.h"
#include "cloudbridge/service/accounts/MailQueue.h"
#include "cloudbridge/service/database/Store.h"
#include "cloudbridge/service/accounts/TokenSigner.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cloudbridge::service {

/// The accounts calls in the accounts service's REST form: signUp (anonymous or e-mail),
/// signInWithPassword, lookup, update (displayName, password; an address only through its link;
/// tokens of the caller's session only with returnSecureToken),
/// delete, sendOobCode (PASSWORD_RESET; VERIFY_AND_CHANGE_EMAIL with the idToken and newEmail),
/// resetPassword, the token refresh, and of the API's second version revokeToken (a session's
/// refresh token, live or spent by a renewal, and with it every token of that session, ended by
/// a current ID token of its account; no renewal stored after it lives). A sign-in begins a session; its renewals and the tokens an update gives within it
/// belong to it. Passwords are kept as Argon2id hashes; refresh tokens
/// and mailed codes only as digests, used once. A new address is taken only when the link mailed
/// to it is used, which proves it, as a reset through the mail proves the address it came
/// through; before, no account holds it. A password change or reset and an address change end
/// every earlier session (its ID and refresh tokens) and the codes mailed before, as a code
/// mailed ends the account's earlier ones of its purpose; a deletion removes the account with its
/// records. No call takes a token of a session that has ended (Store::sessionHolds), a revocation's
/// repeat by that session's own ID token aside. Sign-ins are braked per account and per client address
/// with growing delays, each attempt counted before its hashing; new accounts are counted by the
/// prefixes of the client's address and in all, mails per recipient and mail requests per client
/// address; all answer
/// TOO_MANY_ATTEMPTS_TRY_LATER past their limits. A mail request is answered before its code is
/// stored and its mail handed to the process's mail queue, so that its time tells nothing of the
/// address and no mail program holds its worker.
class IdentityService {
public:
    static constexpr int RefreshLifetimeSeconds = 30 * 24 * 3600;
    static constexpr int ResetLifetimeSeconds = 3600;  // of every mailed code
    static constexpr std::size_t MinPasswordLength = 6;
    /// Where a mailed link leads, below the service's link base (ActionPage).
    static constexpr const char* ActionPath = "/__/auth/action";

    /// `linkBase` is the address the mailed links start with (no "/" at its end).
    IdentityService(Store& store, Brakes& brakes, const ServiceLimits& limits, const TokenSigner& signer,
                    MailQueue& mail, std::string linkBase)
        : mStore(store), mBrakes(brakes), mLimits(limits), mSigner(signer), mMail(mail),
          mLinkBase(std::move(linkBase)) {}

    /// How the use of a mailed code ended.
    enum class CodeUse { Done, Invalid, WeakPassword, EmailTaken };
    /// The unexpired code of that purpose (Store::PasswordReset or Store::ChangeEmail), not used.
    std::optional<Store::MailedCode> pendingCode(const std::string& code, const char* purpose);
    /// The reset code sets the new password; `done` is its account.
    CodeUse resetWithCode(const std::string& code, const std::string& password, Store::MailedCode& done);
    /// The address-change code gives its account the new address; `done` is the account.
    CodeUse changeEmailWithCode(const std::string& code, Store::MailedCode& done);

    /// `client` is the sender's address, which the brakes count.
    Answer call(const std::string& name, const platform::ValueDictionary& body, const std::string& client);
    Answer refresh(const platform::ValueDictionary& body);
    /// The work of the last call that waits until its answer is out (a mailed code stored, its mail queued).
    void afterAnswer();

    /// An address the service accepts: one "@" with text on both sides, no blank or control
    /// character, no leading "-", at most 254 bytes. Compared in lower case.
    static bool plausibleEmail(const std::string& email);

private:
    Answer signUp(const platform::ValueDictionary& body, const std::string& client);
    /// A new account's part of the sign-ups allowed to the client's address, its /24, its /16 and
    /// its /8 (an IPv6 one's /64, /56, /48 and /32), and to the whole service.
    std::vector<Brakes::Quota> signUpQuotas(const std::string& client) const;
    Answer signIn(const platform::ValueDictionary& body, const std::string& client);
    Answer lookup(const platform::ValueDictionary& body);
    Answer update(const platform::ValueDictionary& body);
    Answer remove(const platform::ValueDictionary& body);
    Answer sendOobCode(const platform::ValueDictionary& body, const std::string& client);
    /// VERIFY_AND_CHANGE_EMAIL: a link to the new address, answered alike whether or not an
    /// account holds it (then no mail goes out).
    Answer sendChangeLink(const platform::ValueDictionary& body, const std::string& client);
    /// The mail brakes of a request to the address: per client and per recipient.
    bool mailAllowed(const std::string& address, const std::string& client);
    Answer resetPassword(const platform::ValueDictionary& body);
    /// v2 accounts:revokeToken: providerId "password", tokenType REFRESH_TOKEN, the token and the
    /// idToken of a current session of its account. Answered alike whether or not the token was
    /// one that lived (a token of another account is left as it is), so that a repeat is done.
    Answer revokeToken(const platform::ValueDictionary& body);
    /// accounts:update with an "oobCode": the address-change link applied.
    Answer applyChange(const std::string& code);
    /// The user answer with fresh tokens of the session (none: a new one).
    Answer signedIn(const Store::Account& account, const char* kind, std::string session = {});
    /// The account of the body's valid "idToken", made at its current generation, and its claims.
    struct Caller {
        Store::Account account;
        SessionClaims claims;
    };
    /// That caller, or the refusal to answer, whether or not the token's session holds.
    std::variant<Caller, Answer> caller(const platform::ValueDictionary& body);
    /// The refusal for a caller whose session has ended (its account disabled, or the session
    /// no longer holding: Store::sessionHolds); none while it holds.
    std::optional<Answer> ended(const Caller& current);
    /// The account whose current session the body's "idToken" is (one that holds: Store::sessionHolds),
    /// or the refusal to answer; `session`, given, takes that session's id (empty for a token made
    /// before they were named).
    std::variant<Store::Account, Answer> holder(const platform::ValueDictionary& body, std::string* session = nullptr);
    /// A mail that waits for its request's answer.
    struct PendingMail {
        const char* purpose = nullptr;  // Store::PasswordReset or Store::ChangeEmail; none waits
        std::string address;
        std::string uid;
        std::string client;  // who asked, whose share of the mail queue it takes
    };

    /// A reset link stored for the address and mailed to it, when it has an account.
    void mailResetCode(const PendingMail& mail);
    /// A link that gives the account the new address, mailed to it, unless an account holds it.
    void mailChangeLink(const PendingMail& mail);
    std::string link(const char* mode, const std::string& code) const;

    Store& mStore;
    Brakes& mBrakes;
    const ServiceLimits& mLimits;
    const TokenSigner& mSigner;
    MailQueue& mMail;
    std::string mLinkBase;
    PendingMail mPending;
};

}  // namespace cloudbridge::service
