/*
 * Finds the setup question that holds a plan's reminder time, turns its stored answer into the
 * time first shown, and writes the picked time back as text. viewDidLoad builds the two bar
 * buttons, then resolves the plan from planId and after it the question from that plan, so planId
 * and timeIndex must be set before the view loads. The native widgets start from initialTime and
 * hand their values to okButtonPressed.
 */
#include "plans/PlanTimeViewController.h"

#include "context/Vedodurod.h"
#include "plans/PlansManager.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/ui/BarButtonItem.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanSetupAnswer.h"
#include "rizezivor/plans/PlanSetupAnswers.h"
#include "rizezivor/plans/PlanSetupQuestion.h"
#include "rizezivor/plans/PlanSetupQuestions.h"
#include "rizezivor/plans/Plans.h"

#include <algorithm>
#include <cstdio>

namespace app {

using common::String;
using Id = rizezivor::RizezivorStringId;

String PlanTimeViewController::formatTime(std::int32_t hour, std::int32_t minute) {
    char text[8];
    // The clamps also bound the text: five characters and the terminator fit the eight bytes. Hour
    // 24 and minute 75 give "23:59".
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(std::clamp(hour, 0, 23)),
                  static_cast<int>(std::clamp(minute, 0, 59)));
    return String::fromUtf8(text);
}

PlanTimeViewController::PlanTimeViewController() { accessibilityIdentifier = "PlanTime"; }

void PlanTimeViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    // Held weakly: the screen keeps the button, and a strong capture would keep the screen alive
    // through it.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mBackButton = setCustomBackButton([weak] {
        if (auto screen = std::static_pointer_cast<PlanTimeViewController>(weak.lock())) screen->backButtonPressedReturn();
    });
    mOkItem = std::make_shared<platform::BarButtonItem>();
    mOkItem->title = rizezivor ? rizezivor->getString(u"Button_OK") : String(u"OK");
    if (mOkItem->title.isNull() || mOkItem->title.isEmpty()) mOkItem->title = u"OK";
    mOkItem->accessibilityIdentifier = "PlanTimeOK";
    navigationItem().rightBarButtonItem = mOkItem;
    initPlanInfo();
    initPlanSetupQuestion();
}

void PlanTimeViewController::initPlanInfo() {
    rizezivor::Plans* plans = PlansManager::sharedInstance().getPlans();
    plan = plans ? plans->getPlan(planId) : nullptr;
    if (!plan || plan->isLoaded()) return;
    if (rizezivor && rizezivor->getFactory()) rizezivor->getFactory()->loadPlan(plan);
}

void PlanTimeViewController::initPlanSetupQuestion() {
    timeQuestion = nullptr;
    if (!plan) return;
    auto& questions = plan->getPlanSetupQuestions();
    if (timeIndex == 2) {
        timeQuestion = questions.getQuestion(Id::PLANS_SETUP_QUESTION_REMINDER_TIME_2);
        return;
    }
    timeQuestion = questions.getQuestion(Id::PLANS_SETUP_QUESTION_REMINDER_TIME);
    auto reminder = questions.getQuestion(Id::PLANS_SETUP_QUESTION_REMINDER);
    if (!reminder) return;
    auto twice = reminder->getAnswers().getAnswer(Id::PLANS_SETUP_QUESTION_REMINDER_YES_TWICE);
    // The single-time question found above stays unless the twice answer is selected; the first of
    // the two numbered questions then replaces it.
    if (twice && twice->isSelected()) timeQuestion = questions.getQuestion(Id::PLANS_SETUP_QUESTION_REMINDER_TIME_1);
}

common::TimeOfDay PlanTimeViewController::initialTime() const {
    String text = timeQuestion ? timeQuestion->getAnswers().getAnswerText() : String(u"");
    // Null and empty text are both replaced before TimeOfDay parses it.
    if (text.isNull() || text.isEmpty()) text = u"07:30";
    return common::TimeOfDay(text);
}

void PlanTimeViewController::okButtonPressed(std::int32_t hour, std::int32_t minute) {
    // Without a question nothing is stored, yet the screen still goes back.
    if (timeQuestion) timeQuestion->getAnswers().setAnswerText(formatTime(hour, minute));
    backButtonPressedReturn();
}

}  // namespace app
