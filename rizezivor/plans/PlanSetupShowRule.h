#pragma once

#include "rizezivor/plans/PlanSetupQuestionListener.h"

namespace rizezivor {

class PlanSetupQuestions;

/// The show rules of the built-in setup questions. Each reads the current marks of the plan's own
/// setup questions, so that an answer on one page decides which later questions appear.
class PlanSetupShowRule : public PlanSetupQuestionListener {
public:
    enum class Kind {
        START_DATE,   ///< the plan has not started and dates are assigned
        SPECIFY_DATE, ///< dates are assigned and the plan has started, or "another day" is chosen
        DAYS,         ///< dates are assigned
        ONCE_A_DAY,   ///< the reminder question is missing or "once a day" is chosen
        TWICE_A_DAY,  ///< the reminder question is missing or "twice a day" is chosen
    };

    explicit PlanSetupShowRule(Kind kind) noexcept : mKind(kind) {}

    bool isQuestionShown(Plan& plan) const override;
    Kind getKind() const noexcept { return mKind; }

    /// True without an assign-dates question, or when its "no" answer exists and is not marked.
    static bool isDatesAssigned(const PlanSetupQuestions& questions);

private:
    Kind mKind;
};

} // namespace rizezivor
