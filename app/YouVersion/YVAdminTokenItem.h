#pragma once

#include "common/text/String.h"

#include <nlohmann/json_fwd.hpp>

namespace app {

/// The answer of the admin token request (OAuth 2.0 client credentials). Never logged.
struct YVAdminTokenItem {
    common::String accessToken;
    common::String tokenType;
    /// The lifetime as sent: a JSON number (as the OAuth answer has it) or a text, kept as text.
    common::String expiresIn;
    common::String scope;
    common::String message;

    static YVAdminTokenItem fromJson(const nlohmann::json& object);
};

}  // namespace app
