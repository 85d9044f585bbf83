#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// How a provider's requests get their credentials: the configured key, or an access token
/// obtained first with the client id and secret.
class AuthenticationMethod : public TextEnum<AuthenticationMethod> {
    KAV_TEXT_ENUM(AuthenticationMethod)
    static constexpr EnumEntry kEntries[] = {
        {"API_KEY", u"api-key"},
        {"OAUTH_CLIENT_CREDENTIALS", u"oauth-client-credentials"},
    };
    static const AuthenticationMethod API_KEY;
    static const AuthenticationMethod OAUTH_CLIENT_CREDENTIALS;
};

inline constexpr AuthenticationMethod AuthenticationMethod::API_KEY{0};
inline constexpr AuthenticationMethod AuthenticationMethod::OAUTH_CLIENT_CREDENTIALS{1};

} // namespace common
