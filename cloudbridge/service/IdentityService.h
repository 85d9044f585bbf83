#pragma once

#include "cloudbridge/service/Answer.h"
#include "cloudbridge/service/Brakes.h"
#include "cloudbridge/service/Mailer.h"
#include "cloudbridge/service/Store.h"
#include "cloudbridge/service/TokenSigner.h"
#include "platform/core/Value.h"

#include <string>
#include <variant>

namespace cloudbridge::service {

/// The accounts calls in the accounts service's REST form: signUp (anonymous or e-mail),
/// signInWithPassword, lookup, update (displayName, email, password), delete, sendOobCode
/// (PASSWORD_RESET), resetPassword, and the token refresh. Passwords are kept as Argon2id
/// hashes; refresh tokens and reset codes only as digests, used once. A password change or reset
/// and an address change end every earlier session (its ID and refresh tokens) and the reset
/// codes sent before; a deletion removes the account with its records. Sign-ins are braked per
/// account and per client address with growing delays, each attempt counted before its hashing;
/// new accounts, reset mails per recipient and reset requests are counted per client address;
/// all answer TOO_MANY_ATTEMPTS_TRY_LATER past their limits. A reset request is answered before
/// its code is stored and its mail sent, so that its time tells nothing of the address.
class IdentityService {
public:
    static constexpr int RefreshLifetimeSeconds = 30 * 24 * 3600;
    static constexpr int ResetLifetimeSeconds = 3600;
    static constexpr std::size_t MinPasswordLength = 6;

    IdentityService(Store& store, Brakes& brakes, const ServiceLimits& limits, const TokenSigner& signer,
                    const Mailer& mailer)
        : mStore(store), mBrakes(brakes), mLimits(limits), mSigner(signer), mMailer(mailer) {}

    /// `client` is the sender's address, which the brakes count.
    Answer call(const std::string& name, const platform::ValueDictionary& body, const std::string& client);
    Answer refresh(const platform::ValueDictionary& body);
    /// The work of the last call that waits until its answer is out (a reset code and its mail).
    void afterAnswer();

    /// An address the service accepts: one "@" with text on both sides, no blank or control
    /// character, no leading "-", at most 254 bytes. Compared in lower case.
    static bool plausibleEmail(const std::string& email);

private:
    Answer signUp(const platform::ValueDictionary& body, const std::string& client);
    Answer signIn(const platform::ValueDictionary& body, const std::string& client);
    Answer lookup(const platform::ValueDictionary& body);
    Answer update(const platform::ValueDictionary& body);
    Answer remove(const platform::ValueDictionary& body);
    Answer sendOobCode(const platform::ValueDictionary& body, const std::string& client);
    Answer resetPassword(const platform::ValueDictionary& body);
    /// The user answer with fresh tokens.
    Answer signedIn(const Store::Account& account, const char* kind);
    /// The account whose current session the body's "idToken" is, or the refusal to answer.
    std::variant<Store::Account, Answer> holder(const platform::ValueDictionary& body);
    /// A reset code stored for the address and mailed to it, when it has an account.
    void mailResetCode(const std::string& address);

    Store& mStore;
    Brakes& mBrakes;
    const ServiceLimits& mLimits;
    const TokenSigner& mSigner;
    const Mailer& mMailer;
    std::string mResetFor;  // the address whose reset mail waits for the answer
};

}  // namespace cloudbridge::service
