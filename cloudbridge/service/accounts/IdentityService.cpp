#include "cloudbridge/service/accounts/IdentityService.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/accounts/AccountInfo.h"
#include "cloudbridge/service/accounts/PasswordHasher.h"
#include "cloudbridge/service/shares/ClientKeys.h"

#include <algorithm>
#include <utility>

namespace cloudbridge::service {

namespace {

std::optional<std::string> text(const platform::ValueDictionary& body, const char16_t* key) {
    auto found = body.find(key);
    if (found == body.end()) return std::nullopt;
    if (auto value = found->second.text()) return value->toUtf8();
    return std::nullopt;
}

/// A boolean member; false when missing or of another type.
bool flag(const platform::ValueDictionary& body, const char16_t* key) {
    auto found = body.find(key);
    return found != body.end() && found->second.boolean().value_or(false);
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return text;
}

std::string quoted(const std::string& text) {
    std::string out;
    JsonDocument::appendQuoted(out, text);
    return out;
}

std::string newUid() {
    std::string uid = TokenSigner::randomText(21);  // 28 characters
    std::replace(uid.begin(), uid.end(), '-', 'A');
    std::replace(uid.begin(), uid.end(), '_', 'z');
    return uid;
}

Answer weakPassword() { return Answer::authError("WEAK_PASSWORD : Password should be at least 6 characters"); }

/// A token of a session that has ended (a revocation ended it, or the account is disabled).
Answer revokedSession() { return Answer::authError("TOKEN_EXPIRED"); }

Answer tooManyAttempts() {
    return Answer::authError("TOO_MANY_ATTEMPTS_TRY_LATER : Too many attempts from this account or address; try again later");
}

}  // namespace

bool IdentityService::plausibleEmail(const std::string& email) {
    if (email.size() > 254) return false;
    std::size_t at = email.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= email.size() || email.find('@', at + 1) != std::string::npos)
        return false;
    // A leading "-" would read as an option to the mail program.
    if (email[0] == '-') return false;
    return std::none_of(email.begin(), email.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

Answer IdentityService::call(const std::string& name, const platform::ValueDictionary& body, const std::string& client) {
    if (name == "signUp") return signUp(body, client);
    if (name == "signInWithPassword") return signIn(body, client);
    if (name == "update") return update(body);
    if (name == "delete") return remove(body);
    if (name == "sendOobCode") return sendOobCode(body, client);
    if (name == "resetPassword") return resetPassword(body);
    if (name == "lookup") return lookup(body);
    if (name == "v2:revokeToken") return revokeToken(body);
    return Answer::authError("OPERATION_NOT_ALLOWED", 400);
}

Answer IdentityService::lookup(const platform::ValueDictionary& body) {
    auto found = holder(body);
    if (auto* refusal = std::get_if<Answer>(&found)) return *refusal;
    return Answer{200, "{\"kind\":\"identitytoolkit#GetAccountInfoResponse\",\"users\":[" +
                           AccountInfo::json(std::get<Store::Account>(found)) + "]}"};
}

Answer IdentityService::signedIn(const Store::Account& account, const char* kind, std::string session) {
    const auto now = std::chrono::system_clock::now();
    if (session.empty()) session = TokenSigner::randomText(16);
    std::string refreshToken = mSigner.refreshToken(session);
    if (!mStore.storeRefreshToken(TokenSigner::digest(refreshToken), account,
                                  std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count(),
                                  RefreshLifetimeSeconds, session))
        return revokedSession();
    std::string idToken =
        mSigner.issue({account.uid, account.generation, account.email, now, account.emailVerified, session}, now);
    return Answer{200, std::string("{\"kind\":\"") + kind + "\",\"localId\":" + quoted(account.uid) +
                           ",\"email\":" + quoted(account.email) + ",\"displayName\":" + quoted(account.displayName) +
                           ",\"idToken\":" + quoted(idToken) + ",\"refreshToken\":" + quoted(refreshToken) +
                           ",\"expiresIn\":\"" + std::to_string(TokenSigner::Lifetime.count()) + "\",\"registered\":" +
                           (account.email.empty() ? "false" : "true") + "}"};
}

std::variant<IdentityService::Caller, Answer> IdentityService::caller(const platform::ValueDictionary& body) {
    auto token = text(body, u"idToken");
    auto claims = token ? mSigner.verify(*token, std::chrono::system_clock::now()) : std::nullopt;
    if (!claims) return Answer::authError("INVALID_ID_TOKEN");
    auto account = mStore.accountByUid(claims->uid);
    if (!account) return Answer::authError("USER_NOT_FOUND");
    if (account->generation != claims->generation) return Answer::authError("TOKEN_EXPIRED");
    return Caller{std::move(*account), std::move(*claims)};
}

std::optional<Answer> IdentityService::ended(const Caller& current) {
    if (current.account.disabled) return Answer::authError("USER_DISABLED");
    if (!mStore.sessionHolds(current.claims.uid, current.claims.generation, current.claims.session))
        return revokedSession();
    return std::nullopt;
}

std::variant<Store::Account, Answer> IdentityService::holder(const platform::ValueDictionary& body,
                                                             std::string* sessionId) {
    auto found = caller(body);
    if (auto* refusal = std::get_if<Answer>(&found)) return *refusal;
    Caller& current = std::get<Caller>(found);
    if (auto refusal = ended(current)) return *refusal;
    if (sessionId) *sessionId = current.claims.session;
    return std::move(current.account);
}

std::vector<Brakes::Quota> IdentityService::signUpQuotas(const std::string& client) const {
    const ClientKeys::Prefixes prefixes = ClientKeys::prefixesOf(client);
    std::vector<Brakes::Quota> quotas;
    static const std::string All = "all";
    for (const auto& [prefix, limit] : {std::pair{&prefixes[3], mLimits.signUpsPerClient},
                                        std::pair{&prefixes[2], mLimits.signUpsPerBlock},
                                        std::pair{&prefixes[1], mLimits.signUpsPerNetwork},
                                        std::pair{&prefixes[0], mLimits.signUpsPerWideNetwork},
                                        std::pair{&All, mLimits.signUpsPerService}}) {
        const std::string subject = "sign-up:" + *prefix;
        // An address that is not IP is its own text at every prefix: counted once.
        if (quotas.empty() || quotas.back().subject != subject) quotas.push_back({subject, 1, limit});
    }
    return quotas;
}

Answer IdentityService::signUp(const platform::ValueDictionary& body, const std::string& client) {
    auto email = text(body, u"email");
    auto password = text(body, u"password");
    Store::Account account{newUid(), "", "", "", false};
    // Counted before any hashing, anonymous accounts and refused ones too, by the prefixes of the
    // client's address and in all: many addresses of one network, or many networks, make no more
    // accounts than they may.
    if (!mBrakes.take(signUpQuotas(client), mLimits.signUpWindow)) return tooManyAttempts();
    if (email || password) {
        if (!email || !plausibleEmail(*email)) return Answer::authError("INVALID_EMAIL");
        if (!password || password->empty()) return Answer::authError("MISSING_PASSWORD");
        if (password->size() < MinPasswordLength) return weakPassword();
        account.email = lower(*email);
        account.passwordHash = PasswordHasher::hash(*password);
    }
    if (mStore.createAccount(account.uid, account.email, account.passwordHash) != Store::Outcome::Done)
        return Answer::authError("EMAIL_EXISTS");
    return signedIn(account, "identitytoolkit#SignupNewUserResponse");
}

Answer IdentityService::signIn(const platform::ValueDictionary& body, const std::string& client) {
    auto email = text(body, u"email");
    auto password = text(body, u"password");
    if (!email || !plausibleEmail(*email)) return Answer::authError("INVALID_EMAIL");
    if (!password || password->empty()) return Answer::authError("MISSING_PASSWORD");
    const std::string address = lower(*email);
    // Keyed by the address as typed, so that unknown addresses are braked alike; its free failures
    // are shared by the requesters' prefixes, so that guesses from elsewhere leave the owner's
    // network its share, and bounded in all, so that guesses from many networks stay few.
    const Brakes::Subject accountSubject{"sign-in:" + address, mLimits.signInFreeFailures, client,
                                         mLimits.signInFailuresPerAccount},
        clientSubject{"sign-in-client:" + client, mLimits.signInFreeFailuresPerClient};
    // The attempt is counted as a failure before the hashing, so that attempts sent together
    // cannot all be hashed; a right password takes it back.
    if (!mBrakes.reserve({accountSubject, clientSubject}, mLimits)) return tooManyAttempts();
    auto account = mStore.accountByEmail(address);
    // An unknown address costs the same hashing as a known one and gets the same answer.
    const bool known = account && !account->passwordHash.empty();
    const bool matches = PasswordHasher::matches(known ? account->passwordHash : PasswordHasher::standIn(), *password);
    if (!known || !matches) return Answer::authError("INVALID_LOGIN_CREDENTIALS");
    mBrakes.forgive(accountSubject);
    mBrakes.release(clientSubject);
    if (account->disabled) return Answer::authError("USER_DISABLED");
    return signedIn(*account, "identitytoolkit#VerifyPasswordResponse");
}

Answer IdentityService::update(const platform::ValueDictionary& body) {
    if (auto code = text(body, u"oobCode")) return applyChange(*code);
    std::string session;
    auto found = holder(body, &session);
    if (auto* refusal = std::get_if<Answer>(&found)) return *refusal;
    // An address is taken only through the link mailed to it (sendOobCode VERIFY_AND_CHANGE_EMAIL).
    if (text(body, u"email")) return Answer::authError("OPERATION_NOT_ALLOWED : Please verify the new email before changing email.");
    const std::string uid = std::get<Store::Account>(found).uid;
    if (auto name = text(body, u"displayName")) {
        if (name->size() > 1024) return Answer::authError("INVALID_DISPLAY_NAME");
        mStore.setDisplayName(uid, *name);
    }
    if (auto password = text(body, u"password")) {
        if (password->size() < MinPasswordLength) return weakPassword();
        mStore.setPassword(uid, PasswordHasher::hash(*password));
    }
    auto account = mStore.accountByUid(uid);
    if (!account) return Answer::authError("USER_NOT_FOUND");
    // Tokens only when asked for, and of the caller's own session (that of its ID token), so that
    // a revocation of any of them ends them all; a name change asked without them makes none.
    // After a password change they are of the account's new generation (the caller's earlier
    // tokens ended). An ID token made before sessions were named begins a session of its own.
    if (flag(body, u"returnSecureToken")) return signedIn(*account, "identitytoolkit#SetAccountInfoResponse", session);
    return Answer{200, "{\"kind\":\"identitytoolkit#SetAccountInfoResponse\",\"localId\":" + quoted(account->uid) +
                           ",\"email\":" + quoted(account->email) + ",\"displayName\":" + quoted(account->displayName) + "}"};
}

Answer IdentityService::applyChange(const std::string& code) {
    Store::MailedCode done;
    switch (changeEmailWithCode(code, done)) {
    case CodeUse::Done: break;
    case CodeUse::EmailTaken: return Answer::authError("EMAIL_EXISTS");
    default: return Answer::authError("INVALID_OOB_CODE");
    }
    return Answer{200, "{\"kind\":\"identitytoolkit#SetAccountInfoResponse\",\"localId\":" + quoted(done.uid) +
                           ",\"email\":" + quoted(done.email) + ",\"emailVerified\":true}"};
}

Answer IdentityService::remove(const platform::ValueDictionary& body) {
    auto found = holder(body);
    if (auto* refusal = std::get_if<Answer>(&found)) return *refusal;
    mStore.deleteAccount(std::get<Store::Account>(found).uid);
    return Answer{200, "{\"kind\":\"identitytoolkit#DeleteAccountResponse\"}"};
}

bool IdentityService::mailAllowed(const std::string& address, const std::string& client) {
    // Two takes: a request refused for its recipient still counts as its client's. The
    // recipient's mails are shared by the requesters' prefixes, so that requests from elsewhere
    // leave the owner's network its share, and bounded in all, so that requests from many
    // networks stay few.
    return mBrakes.take({{"mail-client:" + client, 1, mLimits.mailRequestsPerClient}}, mLimits.mailWindow) &&
           mBrakes.take({{"mail:" + address, 1, mLimits.mailsPerRecipient, client, mLimits.mailsPerRecipientInAll}},
                        mLimits.mailWindow);
}

Answer IdentityService::sendOobCode(const platform::ValueDictionary& body, const std::string& client) {
    const std::string type = text(body, u"requestType").value_or("");
    if (type == Store::ChangeEmail) return sendChangeLink(body, client);
    if (type != Store::PasswordReset) return Answer::authError("OPERATION_NOT_ALLOWED");
    auto email = text(body, u"email");
    if (!email || !plausibleEmail(*email)) return Answer::authError("INVALID_EMAIL");
    const std::string address = lower(*email);
    // Counted whether or not the address has an account, so that the limit tells nothing either.
    if (!mailAllowed(address, client)) return tooManyAttempts();
    // The same answer whether or not the address has an account, given before anything depends
    // on it; a code and a mail only when it has.
    mPending = {Store::PasswordReset, address, "", client};
    return Answer{200, "{\"kind\":\"identitytoolkit#GetOobConfirmationCodeResponse\",\"email\":" + quoted(address) + "}"};
}

Answer IdentityService::sendChangeLink(const platform::ValueDictionary& body, const std::string& client) {
    auto found = holder(body);
    if (auto* refusal = std::get_if<Answer>(&found)) return *refusal;
    auto email = text(body, u"newEmail");
    if (!email) return Answer::authError("MISSING_NEW_EMAIL");
    if (!plausibleEmail(*email)) return Answer::authError("INVALID_NEW_EMAIL");
    const std::string address = lower(*email);
    if (!mailAllowed(address, client)) return tooManyAttempts();
    // Answered alike whether or not another account holds the address; nothing is taken yet.
    mPending = {Store::ChangeEmail, address, std::get<Store::Account>(found).uid, client};
    return Answer{200, "{\"kind\":\"identitytoolkit#GetOobConfirmationCodeResponse\",\"email\":" + quoted(address) + "}"};
}

void IdentityService::afterAnswer() {
    if (!mPending.purpose) return;
    const PendingMail mail = std::exchange(mPending, PendingMail());
    if (std::string_view(mail.purpose) == Store::ChangeEmail) mailChangeLink(mail);
    else mailResetCode(mail);
}

std::string IdentityService::link(const char* mode, const std::string& code) const {
    // The code is base64url: nothing in it needs escaping in a query.
    return mLinkBase + ActionPath + "?mode=" + mode + "&oobCode=" + code;
}

void IdentityService::mailResetCode(const PendingMail& mail) {
    auto account = mStore.accountByEmail(mail.address);
    if (!account) return;
    std::string code = TokenSigner::randomText(24);
    mStore.storeCode(TokenSigner::digest(code), account->uid, Store::PasswordReset, "", ResetLifetimeSeconds);
    std::string message = "To: " + account->email + "\nSubject: Reset your password\n\n"
                          "Follow this link to choose a new password within an hour:\n\n" + link("resetPassword", code) +
                          "\n\nIf you did not ask to reset your password, you can ignore this mail.\n";
    mMail.post(ClientKeys::of(mail.client, ""), account->email, std::move(message), "a reset mail");
}

void IdentityService::mailChangeLink(const PendingMail& mail) {
    const std::string& uid = mail.uid;
    const std::string& address = mail.address;
    // An address that an account holds already is never offered to another (nor mailed again).
    if (mStore.accountByEmail(address) || !mStore.accountByUid(uid)) return;
    std::string code = TokenSigner::randomText(24);
    mStore.storeCode(TokenSigner::digest(code), uid, Store::ChangeEmail, address, ResetLifetimeSeconds);
    std::string message = "To: " + address + "\nSubject: Confirm your new address\n\n"
                          "Follow this link within an hour to make this the address of your account:\n\n" +
                          link("verifyAndChangeEmail", code) +
                          "\n\nIf you did not ask for this, you can ignore this mail: nothing changes.\n";
    mMail.post(ClientKeys::of(mail.client, uid), address, std::move(message), "an address mail");
}

std::optional<Store::MailedCode> IdentityService::pendingCode(const std::string& code, const char* purpose) {
    if (code.empty() || code.size() > 256) return std::nullopt;
    return mStore.peekCode(TokenSigner::digest(code), purpose);
}

IdentityService::CodeUse IdentityService::resetWithCode(const std::string& code, const std::string& password,
                                                        Store::MailedCode& done) {
    // The code is looked at before the hashing, so that a wrong one costs none.
    if (!pendingCode(code, Store::PasswordReset)) return CodeUse::Invalid;
    if (password.size() < MinPasswordLength) return CodeUse::WeakPassword;
    auto changed = mStore.resetWithCode(TokenSigner::digest(code), PasswordHasher::hash(password));
    if (!changed) return CodeUse::Invalid;  // used meanwhile
    done = *changed;
    return CodeUse::Done;
}

IdentityService::CodeUse IdentityService::changeEmailWithCode(const std::string& code, Store::MailedCode& done) {
    if (code.empty() || code.size() > 256) return CodeUse::Invalid;
    switch (mStore.changeEmailWithCode(TokenSigner::digest(code), done)) {
    case Store::Outcome::Done: return CodeUse::Done;
    case Store::Outcome::EmailTaken: return CodeUse::EmailTaken;
    case Store::Outcome::Missing: break;
    }
    return CodeUse::Invalid;
}

Answer IdentityService::resetPassword(const platform::ValueDictionary& body) {
    auto code = text(body, u"oobCode");
    auto password = text(body, u"newPassword");
    if (!code) return Answer::authError("INVALID_OOB_CODE");
    if (!password || password->size() < MinPasswordLength) return weakPassword();
    Store::MailedCode done;
    if (resetWithCode(*code, *password, done) != CodeUse::Done) return Answer::authError("INVALID_OOB_CODE");
    return Answer{200, "{\"kind\":\"identitytoolkit#ResetPasswordResponse\",\"email\":" + quoted(done.email) +
                           ",\"requestType\":\"PASSWORD_RESET\"}"};
}

Answer IdentityService::revokeToken(const platform::ValueDictionary& body) {
    // The provider of this service's own sessions (lookup's providerUserInfo names it so).
    if (text(body, u"providerId").value_or("") != "password") {
        return Answer::authError("INVALID_PROVIDER_ID : only the password provider's tokens are revoked here");
    }
    if (text(body, u"tokenType").value_or("") != "REFRESH_TOKEN") {
        return Answer::authError("INVALID_ARGUMENT : only a REFRESH_TOKEN is revoked here: ID tokens end by themselves");
    }
    auto token = text(body, u"token");
    if (!token || token->empty()) return Answer::authError("INVALID_ARGUMENT : the token is missing");
    const std::string named = mSigner.refreshSession(*token).value_or("");
    auto found = caller(body);
    if (auto* refusal = std::get_if<Answer>(&found)) return *refusal;
    const Caller& current = std::get<Caller>(found);
    // An ID token whose session has ended ends nothing but that session again (a repeat of its
    // own revocation, done alike), never another of the account's.
    const bool own = !named.empty() && named == current.claims.session;
    if (!own) {
        if (auto refusal = ended(current)) return *refusal;
    }
    // The session that the token names, spent or live, or the one its row names.
    mStore.endSession(named, TokenSigner::digest(*token), current.account.uid);
    return Answer{200, "{}"};
}

Answer IdentityService::refresh(const platform::ValueDictionary& body) {
    if (text(body, u"grant_type").value_or("") != "refresh_token") return Answer::authError("INVALID_GRANT_TYPE");
    auto token = text(body, u"refresh_token");
    if (!token) return Answer::authError("MISSING_REFRESH_TOKEN");
    const std::string digest = TokenSigner::digest(*token);
    // The next token names the session as this one does (one made before tokens named it: its row).
    auto session = mSigner.refreshSession(*token);
    if (!session) session = mStore.sessionOf(digest);
    if (!session) return Answer::authError("INVALID_REFRESH_TOKEN");
    std::string renewed = mSigner.refreshToken(*session);
    auto grant = mStore.renewRefreshToken(digest, TokenSigner::digest(renewed), *session, RefreshLifetimeSeconds);
    if (!grant) return Answer::authError("INVALID_REFRESH_TOKEN");
    auto account = mStore.accountByUid(grant->uid);
    if (!account) return Answer::authError("USER_NOT_FOUND");
    if (account->generation != grant->generation) return Answer::authError("TOKEN_EXPIRED");
    if (account->disabled) return Answer::authError("USER_DISABLED");
    if (!grant->renewed) return Answer::authError("INVALID_REFRESH_TOKEN");  // its session has ended
    const auto signedInAt = std::chrono::system_clock::time_point(std::chrono::seconds(grant->authTime));
    std::string idToken = mSigner.issue(
        {account->uid, account->generation, account->email, signedInAt, account->emailVerified, grant->session},
        std::chrono::system_clock::now());
    std::string expires = std::to_string(TokenSigner::Lifetime.count());
    return Answer{200, "{\"access_token\":" + quoted(idToken) + ",\"expires_in\":\"" + expires +
                           "\",\"token_type\":\"Bearer\",\"refresh_token\":" + quoted(renewed) + ",\"id_token\":" +
                           quoted(idToken) + ",\"user_id\":" + quoted(account->uid) + "}"};
}

}  // namespace cloudbridge::service
