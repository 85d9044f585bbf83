#pragma once

#include "cloudbridge/client/CloudSession.h"
#include "platform/core/PluginInterfaces.h"

#include <functional>
#include <string>

namespace cloudbridge {

/// A database call made with the signed-in user's token, renewed first when it has run out.
/// A token the database refuses (401) is renewed once and the call made again: a password
/// changed or an account deleted elsewhere ends the token early, and the renewal's refusal
/// then signs the session out and is the call's error (code and domain of the accounts
/// service). Any other failure of the renewal leaves the database's refusal as the error.
class AuthorizedCall {
public:
    using Call = std::function<platform::OptionalError(const std::string& idToken)>;

    static platform::OptionalError run(CloudSession& session, const Call& call);
};

}  // namespace cloudbridge
