#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// How a reader gets into an app.
class SecurityMode : public TextEnum<SecurityMode> {
    KAV_TEXT_ENUM(SecurityMode)
    static constexpr EnumEntry kEntries[] = {
        {"ANY_DEVICE", u"any"},
        {"CALCULATOR", u"calc"},
        {"FALLING_BLOCKS", u"falling-blocks"},
        {"SNAKE", u"snake"},
        {"REGISTER", u"register"},
    };
    /// No access step.
    static const SecurityMode ANY_DEVICE;
    /// Behind a calculator; the code is the feature "calc-code".
    static const SecurityMode CALCULATOR;
    /// Behind a falling-blocks game and its access sequence.
    static const SecurityMode FALLING_BLOCKS;
    /// Behind a snake game and its access sequence.
    static const SecurityMode SNAKE;
    /// Through a registration form.
    static const SecurityMode REGISTER;
};

inline constexpr SecurityMode SecurityMode::ANY_DEVICE{0};
inline constexpr SecurityMode SecurityMode::CALCULATOR{1};
inline constexpr SecurityMode SecurityMode::FALLING_BLOCKS{2};
inline constexpr SecurityMode SecurityMode::SNAKE{3};
inline constexpr SecurityMode SecurityMode::REGISTER{4};

} // namespace common
