#include "cloudbridge/client/ErrorTable.h"

#include <array>
#include <utility>

namespace cloudbridge {

std::int64_t ErrorTable::authCode(std::string_view message) {
    static constexpr std::array<std::pair<std::string_view, std::int64_t>, 16> names{{
        {"INVALID_ID_TOKEN", 17017}, {"INVALID_REFRESH_TOKEN", 17017}, {"USER_NOT_FOUND", 17011},
        {"EMAIL_NOT_FOUND", 17011}, {"USER_DISABLED", 17005}, {"INVALID_PASSWORD", 17009},
        {"INVALID_EMAIL", 17008}, {"INVALID_NEW_EMAIL", 17008}, {"EMAIL_EXISTS", 17007}, {"WEAK_PASSWORD", 17026},
        {"OPERATION_NOT_ALLOWED", 17006}, {"TOO_MANY_ATTEMPTS_TRY_LATER", 17010}, {"TOKEN_EXPIRED", 17021},
        {"CREDENTIAL_TOO_OLD_LOGIN_AGAIN", 17014}, {"MISSING_PASSWORD", 17035},
        // One answer for an unknown address and a wrong password (so that addresses cannot be
        // tried out): to the app it is a wrong password, whose message names both.
        {"INVALID_LOGIN_CREDENTIALS", 17009},
    }};
    std::string_view word = message.substr(0, message.find_first_of(" :"));
    for (const auto& [name, code] : names)
        if (name == word) return code;
    return InternalError;
}

bool ErrorTable::endsSession(std::int64_t code) {
    return code == 17011 || code == 17005 || code == 17021 || code == 17017;
}

std::int32_t ErrorTable::translate(const platform::OptionalError& error) {
    if (!error) return 0;
    if (error->domain != platform::AuthErrorDomain) return 255;
    switch (error->code) {
    case 17017: return 1;
    case 17011: return 2;
    case 17005: return 3;
    case 17009: return 4;
    case 17008: return 5;
    case 17007: return 6;
    case 17026: return 7;
    case 17006: return 8;
    default: return 255;
    }
}

}  // namespace cloudbridge
