#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/plans/PlanSetupQuestion.h"
#include "rizezivor/plans/PlanSetupType.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace rizezivor {

/// A plan's series of setup questions in the order asked, the cursor of the question being asked
/// and the flow the series was built for. The setup screen skips the questions whose show rule
/// says no; once the cursor has passed the last question the series is done.
class PlanSetupQuestions : public common::ObjectList<PlanSetupQuestion> {
public:
    using common::ObjectList<PlanSetupQuestion>::add;

    /// Appends a new question without id or show rule and returns it.
    std::shared_ptr<PlanSetupQuestion> add();
    /// Removes every question and moves the cursor back to 0; the setup type stays.
    void clear() override;

    /// The first question whose id equals the given id ignoring case; null when none.
    std::shared_ptr<PlanSetupQuestion> getQuestion(const common::String& question) const;
    /// The question at the cursor; null once the cursor has passed the last.
    std::shared_ptr<PlanSetupQuestion> getCurrentQuestion() const;
    std::int32_t getCurrentQuestionIndex() const noexcept { return mCurrentQuestionIndex; }
    /// Sets the cursor; a negative index counts as 0.
    void setCurrentQuestionIndex(std::int32_t index) noexcept { mCurrentQuestionIndex = index < 0 ? 0 : index; }
    /// Moves the cursor one question on (it stops at the largest index rather than overflow).
    void moveToNextQuestion() noexcept;

    const std::optional<PlanSetupType>& getSetupType() const noexcept { return mSetupType; }
    void setSetupType(const std::optional<PlanSetupType>& type) noexcept { mSetupType = type; }

    /// True for the flows START and REMINDERS.
    bool hasPlanReminderQuestions() const noexcept;
    /// True when the flow has reminder questions and the first marked answer of the reminder
    /// question is not exactly "Button_No".
    bool isPlanReminderEnabled() const;
    /// Leaves "Button_No" the only marked answer of the reminder question, when there is one.
    void disablePlanReminders();

private:
    std::int32_t mCurrentQuestionIndex = 0;
    std::optional<PlanSetupType> mSetupType;
};

} // namespace rizezivor
