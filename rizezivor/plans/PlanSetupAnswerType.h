#pragma once

#include "common/text/Exceptions.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rizezivor {

/// The kind of input of a setup question: one answer of several, any number of answers, a date
/// or a time of day (both held in the question's answer text). It has no text of its own.
class PlanSetupAnswerType {
public:
    static const PlanSetupAnswerType RADIO_BUTTONS;
    static const PlanSetupAnswerType CHECKBOXES;
    static const PlanSetupAnswerType DATE;
    static const PlanSetupAnswerType TIME;

    constexpr int ordinal() const noexcept { return mOrdinal; }
    std::string_view name() const noexcept { return kNames[static_cast<std::size_t>(mOrdinal)]; }

    static const std::vector<PlanSetupAnswerType>& values() {
        static const std::vector<PlanSetupAnswerType> all{PlanSetupAnswerType(0), PlanSetupAnswerType(1),
                                                          PlanSetupAnswerType(2), PlanSetupAnswerType(3)};
        return all;
    }
    /// The constant of the name; an invalid-argument error for any other name.
    static PlanSetupAnswerType valueOf(std::string_view constantName) {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (kNames[i] == constantName) return PlanSetupAnswerType(static_cast<int>(i));
        }
        throw common::InvalidArgumentException(std::string(constantName));
    }

    friend constexpr bool operator==(const PlanSetupAnswerType& a, const PlanSetupAnswerType& b) noexcept {
        return a.mOrdinal == b.mOrdinal;
    }

private:
    static constexpr std::array<std::string_view, 4> kNames{"RADIO_BUTTONS", "CHECKBOXES", "DATE", "TIME"};
    constexpr explicit PlanSetupAnswerType(int ordinal) noexcept : mOrdinal(ordinal) {}
    int mOrdinal;
};

inline constexpr PlanSetupAnswerType PlanSetupAnswerType::RADIO_BUTTONS{0};
inline constexpr PlanSetupAnswerType PlanSetupAnswerType::CHECKBOXES{1};
inline constexpr PlanSetupAnswerType PlanSetupAnswerType::DATE{2};
inline constexpr PlanSetupAnswerType PlanSetupAnswerType::TIME{3};

} // namespace rizezivor
