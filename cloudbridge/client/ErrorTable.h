#pragma once

#include "platform/core/PluginInterfaces.h"

#include <cstdint>
#include <string_view>

namespace cloudbridge {

/// The accounts service's error names (as its REST answers give them) as the numeric codes of
/// the accounts error domain, and those as the app's codes.
class ErrorTable {
public:
    static constexpr std::int64_t NetworkError = 17020;
    static constexpr std::int64_t InternalError = 17999;

    /// The code of an answer's "message" ("WEAK_PASSWORD : ..." counts by its first word).
    static std::int64_t authCode(std::string_view message);
    /// 0 for none; the table for the accounts domain; 255 for any other domain or code.
    static std::int32_t translate(const platform::OptionalError& error);
    /// Whether a token renewal refused with this code means that the session is over (the
    /// account was deleted or disabled, its password changed, its sign-in withdrawn): the
    /// client then signs out, as the accounts service's own clients do.
    static bool endsSession(std::int64_t code);
};

}  // namespace cloudbridge
