/*
 * Decides from the marks on earlier setup questions whether a later one is asked. Questions and
 * answers are found by their string ids, so a rule works only while the builder adds them under
 * those same ids. The marks are read afresh on every call, which lets a changed answer take effect
 * at once.
 */
#include "rizezivor/plans/PlanSetupShowRule.h"

#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanSetupQuestions.h"

namespace rizezivor {

namespace {

/// Whether the question is missing (first) or its answer exists and is marked (second).
std::pair<bool, bool> planSetupMark(const PlanSetupQuestions& questions, const common::String& question,
                                    const common::String& answer) {
    auto found = questions.getQuestion(question);
    if (!found) return {true, false};
    auto marked = found->getAnswers().getAnswer(answer);
    return {false, marked && marked->isSelected()};
}

bool planSetupMissingOrMarked(const PlanSetupQuestions& questions, const common::String& question,
                              const common::String& answer) {
    // A missing question counts as consent: the rule then has nothing to hide the page for. If the
    // question exists but lacks the answer, the result is false.
    const auto [missing, marked] = planSetupMark(questions, question, answer);
    return missing || marked;
}

} // namespace

bool PlanSetupShowRule::isDatesAssigned(const PlanSetupQuestions& questions) {
    auto question = questions.getQuestion(RizezivorStringId::PLANS_SETUP_QUESTION_ASSIGN_DATES);
    // The REMINDERS flow adds no date questions, so there dates count as assigned.
    if (!question) return true;
    auto no = question->getAnswers().getAnswer(RizezivorStringId::PLANS_SETUP_QUESTION_ASSIGN_DATES_NO);
    return no && !no->isSelected();
}

bool PlanSetupShowRule::isQuestionShown(Plan& plan) const {
    const PlanSetupQuestions& questions = plan.getPlanSetupQuestions();
    switch (mKind) {
    case Kind::START_DATE:
        return !plan.isStarted() && isDatesAssigned(questions);
    case Kind::SPECIFY_DATE:
        // For a started plan the start-date question is hidden, so its marks are not consulted and
        // the date field follows directly. Otherwise the field waits for the "other" answer.
        return isDatesAssigned(questions) &&
               (plan.isStarted() || planSetupMissingOrMarked(questions, RizezivorStringId::PLANS_SETUP_QUESTION_START_DATE,
                                                             RizezivorStringId::PLANS_SETUP_QUESTION_START_DATE_OTHER));
    case Kind::DAYS:
        return isDatesAssigned(questions);
    // The two reminder rules look at different answers of one question. With "Button_No" as its
    // only mark both are false, and no time page appears.
    case Kind::ONCE_A_DAY:
        return planSetupMissingOrMarked(questions, RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER,
                                        RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER_YES_ONCE);
    case Kind::TWICE_A_DAY:
        return planSetupMissingOrMarked(questions, RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER,
                                        RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER_YES_TWICE);
    }
    return true;
}

} // namespace rizezivor
