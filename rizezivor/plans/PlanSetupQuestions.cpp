/*
 * Keeps the position in a plan's series of setup questions and looks questions up by id. Both
 * reminder methods go through getQuestion, so they read and change the marks on the question
 * itself rather than a separate flag.
 */
#include "rizezivor/plans/PlanSetupQuestions.h"

#include "common/config/CommonStringId.h"
#include "rizezivor/config/RizezivorStringId.h"

#include <limits>

namespace rizezivor {

std::shared_ptr<PlanSetupQuestion> PlanSetupQuestions::add() {
    auto question = std::make_shared<PlanSetupQuestion>();
    // Picks the inherited overload, which the using declaration in the class keeps visible beside
    // this one.
    add(question);
    return question;
}

void PlanSetupQuestions::clear() {
    common::ObjectList<PlanSetupQuestion>::clear();
    // A cursor left over from the earlier series would start the next one in the middle.
    mCurrentQuestionIndex = 0;
}

std::shared_ptr<PlanSetupQuestion> PlanSetupQuestions::getQuestion(const common::String& question) const {
    if (question.isNull()) return nullptr;
    for (const auto& candidate : *this) {
        const common::String& id = candidate->getQuestionStringId();
        // A question fresh from add() has no id until setQuestion is called, so it is passed over
        // here.
        if (!id.isNull() && id.equalsIgnoreCase(question)) return candidate;
    }
    return nullptr;
}

std::shared_ptr<PlanSetupQuestion> PlanSetupQuestions::getCurrentQuestion() const {
    // The setter puts no upper limit on the cursor, so the range is checked here: with 3
    // questions, index 3 gives null.
    if (mCurrentQuestionIndex < 0 || mCurrentQuestionIndex >= size()) return nullptr;
    return get(mCurrentQuestionIndex);
}

void PlanSetupQuestions::moveToNextQuestion() noexcept {
    if (mCurrentQuestionIndex < std::numeric_limits<std::int32_t>::max()) ++mCurrentQuestionIndex;
}

bool PlanSetupQuestions::hasPlanReminderQuestions() const noexcept {
    // An unset setup type equals neither value and gives false.
    return mSetupType == PlanSetupType::START || mSetupType == PlanSetupType::REMINDERS;
}

bool PlanSetupQuestions::isPlanReminderEnabled() const {
    if (!hasPlanReminderQuestions()) return false;
    auto question = getQuestion(RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER);
    if (!question) return false;
    auto answer = question->getSelectedAnswer();
    return answer && answer->getAnswerStringId() != common::String(common::CommonStringId::BUTTON_NO);
}

void PlanSetupQuestions::disablePlanReminders() {
    if (auto question = getQuestion(RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER)) {
        question->getAnswers().selectAnswer(common::CommonStringId::BUTTON_NO);
    }
}

} // namespace rizezivor
