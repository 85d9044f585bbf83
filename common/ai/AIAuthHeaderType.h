#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The request header that carries a provider's key (or token).
class AIAuthHeaderType : public TextEnum<AIAuthHeaderType> {
    KAV_TEXT_ENUM(AIAuthHeaderType)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"AUTHORIZATION_BEARER", u"authorization-bearer"},
        {"API_KEY", u"api-key"},
        {"X_API_KEY", u"x-api-key"},
    };
    static const AIAuthHeaderType NONE;
    static const AIAuthHeaderType AUTHORIZATION_BEARER;
    static const AIAuthHeaderType API_KEY;
    static const AIAuthHeaderType X_API_KEY;
};

inline constexpr AIAuthHeaderType AIAuthHeaderType::NONE{0};
inline constexpr AIAuthHeaderType AIAuthHeaderType::AUTHORIZATION_BEARER{1};
inline constexpr AIAuthHeaderType AIAuthHeaderType::API_KEY{2};
inline constexpr AIAuthHeaderType AIAuthHeaderType::X_API_KEY{3};

} // namespace common
