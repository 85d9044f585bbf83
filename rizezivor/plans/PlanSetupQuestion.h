#pragma once

#include "common/text/String.h"
#include "rizezivor/plans/PlanSetupAnswers.h"
#include "rizezivor/plans/PlanSetupQuestionListener.h"

#include <memory>

namespace rizezivor {

class Plan;

/// One setup question: its interface-string id, its answers and its show rule (none: always shown).
class PlanSetupQuestion {
public:
    const common::String& getQuestionStringId() const noexcept { return mQuestion; }
    void setQuestion(const common::String& question) { mQuestion = question; }

    PlanSetupAnswers& getAnswers() noexcept { return mAnswers; }
    const PlanSetupAnswers& getAnswers() const noexcept { return mAnswers; }

    const std::shared_ptr<PlanSetupQuestionListener>& getListener() const noexcept { return mListener; }
    void setListener(std::shared_ptr<PlanSetupQuestionListener> listener) noexcept { mListener = std::move(listener); }
    bool hasListener() const noexcept { return mListener != nullptr; }

    /// True without a show rule; otherwise the rule's answer for the plan.
    bool isQuestionShown(Plan& plan) const { return !mListener || mListener->isQuestionShown(plan); }
    /// The first marked answer; null when none is marked.
    std::shared_ptr<PlanSetupAnswer> getSelectedAnswer() const;

private:
    common::String mQuestion;
    PlanSetupAnswers mAnswers;
    std::shared_ptr<PlanSetupQuestionListener> mListener;
};

} // namespace rizezivor
