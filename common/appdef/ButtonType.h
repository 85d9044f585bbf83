#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The buttons a message box can show; a button's HTML id is its type's text.
class ButtonType : public TextEnum<ButtonType> {
    KAV_TEXT_ENUM(ButtonType)
    static constexpr EnumEntry kEntries[] = {
        {"OK", u"ok"},
        {"CANCEL", u"cancel"},
        {"YES", u"yes"},
        {"NO", u"no"},
        {"NO_THANKS", u"no-thanks"},
        {"CLOSE", u"close"},
        {"DELETE", u"delete"},
        {"SIGN_OUT", u"sign-out"},
    };
    static const ButtonType OK;
    static const ButtonType CANCEL;
    static const ButtonType YES;
    static const ButtonType NO;
    static const ButtonType NO_THANKS;
    static const ButtonType CLOSE;
    static const ButtonType DELETE;
    static const ButtonType SIGN_OUT;
};

inline constexpr ButtonType ButtonType::OK{0};
inline constexpr ButtonType ButtonType::CANCEL{1};
inline constexpr ButtonType ButtonType::YES{2};
inline constexpr ButtonType ButtonType::NO{3};
inline constexpr ButtonType ButtonType::NO_THANKS{4};
inline constexpr ButtonType ButtonType::CLOSE{5};
inline constexpr ButtonType ButtonType::DELETE{6};
inline constexpr ButtonType ButtonType::SIGN_OUT{7};

} // namespace common
