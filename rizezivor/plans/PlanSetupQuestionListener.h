#pragma once

namespace rizezivor {

class Plan;

/// The show rule of a setup question: whether it is asked for the plan, judged from the plan and
/// the current marks of the plan's setup questions.
class PlanSetupQuestionListener {
public:
    virtual ~PlanSetupQuestionListener() = default;
    virtual bool isQuestionShown(Plan& plan) const = 0;
};

} // namespace rizezivor
