#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// Where the reader stands with a plan; the text is the form kept in storage. A plan starts
/// AVAILABLE; the app's plans manager moves it between the states.
class PlanState : public common::TextEnum<PlanState> {
    KAV_TEXT_ENUM(PlanState)
    static constexpr common::EnumEntry kEntries[] = {
        {"AVAILABLE", u"available"},
        {"STARTED", u"started"},
        {"COMPLETED", u"completed"},
        {"STOPPED", u"stopped"},
    };
    static const PlanState AVAILABLE;
    static const PlanState STARTED;
    static const PlanState COMPLETED;
    static const PlanState STOPPED;

    /// Ordinal order, so that states can be kept in ordered sets.
    friend constexpr bool operator<(const PlanState& a, const PlanState& b) noexcept {
        return a.ordinal() < b.ordinal();
    }
};

inline constexpr PlanState PlanState::AVAILABLE{0};
inline constexpr PlanState PlanState::STARTED{1};
inline constexpr PlanState PlanState::COMPLETED{2};
inline constexpr PlanState PlanState::STOPPED{3};

} // namespace rizezivor
