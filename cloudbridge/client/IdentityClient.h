#pragma once

#include "cloudbridge/client/CloudSession.h"
#include "platform/core/PluginInterfaces.h"

#include <optional>
#include <string>
#include <variant>

namespace cloudbridge {

/// The accounts service's REST calls (sign-up, sign-in, account changes, reset mail, token
/// refresh and revocation), made blocking on the caller's thread. Errors are of the accounts domain, with the
/// code of the answer's error name.
class IdentityClient {
public:
    using Result = std::variant<CloudUser, platform::PluginError>;

    explicit IdentityClient(CloudSession& session) : mSession(session) {}

    Result signUp(const std::string* email, const std::string* password);
    Result signIn(const std::string& email, const std::string& password);
    /// One of the account's fields changed ("displayName" or "password"). A password's answer
    /// carries the tokens of a new session (the change ends this one); a name's keeps this session's.
    Result update(const CloudUser& user, const std::string& field, const std::string& value);
    /// A link mailed to the new address, which becomes the account's once the link is used.
    platform::OptionalError sendChangeLink(const CloudUser& user, const std::string& newEmail);
    platform::OptionalError remove(const CloudUser& user);
    platform::OptionalError sendPasswordReset(const std::string& email);
    /// A fresh token for a user whose token has run out (or always, when forced), else the
    /// user as is. A refusal that ends the session (ErrorTable::endsSession) signs it out.
    Result fresh(const CloudUser& user, bool force = false);
    /// The user with tokens of a token refresh, the session left as it is.
    Result renewed(const CloudUser& user);
    /// Revokes the session's refresh token on the service (accounts:revokeToken), renewing it
    /// first when its ID token has run out or is refused (`user` then holds the renewed tokens,
    /// the old refresh token being spent); the signed-in session is left as it is.
    platform::OptionalError revoke(CloudUser& user);

    /// The user an answer of sign-up/sign-in/update gives; an error for an error answer.
    static Result readAnswer(const HttpResponse& response, const CloudUser* before);
    static platform::PluginError readError(const HttpResponse& response);
    /// None for a 200 answer with a JSON object; else the error.
    static platform::OptionalError readDone(const HttpResponse& response);

private:
    /// accounts:revokeToken of the user's refresh token, named by its ID token.
    platform::OptionalError revokeWith(const CloudUser& user);
    /// A call of the accounts API's `version` ("v1", "v2").
    HttpResponse post(const std::string& call, const std::string& body, const char* version = "v1");

    CloudSession& mSession;
};

}  // namespace cloudbridge
