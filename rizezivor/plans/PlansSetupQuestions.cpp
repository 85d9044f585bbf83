// The plan list's builders of a plan's setup questions, filled from the plan's features.

#include "rizezivor/plans/Plans.h"

#include "common/config/CommonStringId.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/PlanSetupQuestions.h"
#include "rizezivor/plans/PlanSetupShowRule.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using ShowRule = PlanSetupShowRule::Kind;

namespace {

// Appends straight to the plan's own series, so the order of the calls is the order in which
// questions are asked. Without a rule no listener is set and the question is always shown.
std::shared_ptr<PlanSetupQuestion> addPlanSetupQuestion(Plan& plan, const String& id, PlanSetupAnswerType type,
                                                        std::optional<ShowRule> rule) {
    auto question = plan.getPlanSetupQuestions().add();
    question->setQuestion(id);
    question->getAnswers().setAnswerType(type);
    if (rule) question->setListener(std::make_shared<PlanSetupShowRule>(*rule));
    return question;
}

} // namespace

void Plans::initPlanSetupQuestions(Plan& plan, const icu::Locale& locale, PlanSetupType type) {
    PlanSetupQuestions& questions = plan.getPlanSetupQuestions();
    // Without clearing first, a second call would append the same questions again, and lookups by
    // id would keep finding the old ones. The cursor also returns to the first question.
    questions.clear();
    questions.setSetupType(type);
    // START passes both tests, so it gets the date questions and then the reminder questions;
    // DATES and REMINDERS get one group each.
    if (type == PlanSetupType::START || type == PlanSetupType::DATES) addDateQuestions(plan, locale);
    if (type == PlanSetupType::START || type == PlanSetupType::REMINDERS) addReminderQuestions(plan);
}

void Plans::addDateQuestions(Plan& plan, const icu::Locale& locale) {
    const common::Features& features = plan.getFeatures();
    // The plan's stored choice marks exactly one of the two answers below: yes when true, no when
    // false.
    const bool assign = features.getBooleanValue(Plan::PLAN_FEATURE_ASSIGN_DATES);

    auto assignDates = addPlanSetupQuestion(plan, RizezivorStringId::PLANS_SETUP_QUESTION_ASSIGN_DATES,
                                            PlanSetupAnswerType::RADIO_BUTTONS, std::nullopt);
    // The yes answer carries its text, already formatted with the day count.
    assignDates->getAnswers().add(
        getStringFormat(RizezivorStringId::PLANS_SETUP_QUESTION_ASSIGN_DATES_YES, {plan.getDayCount()}), assign);
    // This answer must be added under its plain id, since isDatesAssigned finds it by that id.
    // Marking it hides the three date questions that follow.
    assignDates->getAnswers().add(RizezivorStringId::PLANS_SETUP_QUESTION_ASSIGN_DATES_NO, !assign);

    auto start = addPlanSetupQuestion(plan, RizezivorStringId::PLANS_SETUP_QUESTION_START_DATE,
                                      PlanSetupAnswerType::RADIO_BUTTONS, ShowRule::START_DATE);
    // Today is marked on every rebuild. For a plan not yet started, the date field therefore stays
    // hidden until the "other" answer is marked instead.
    start->getAnswers().add(RizezivorStringId::PLANS_SETUP_QUESTION_START_DATE_TODAY, true);
    start->getAnswers().add(RizezivorStringId::PLANS_SETUP_QUESTION_START_DATE_TOMORROW, false);
    // The show rule of the date field looks for this id among the answers.
    start->getAnswers().add(RizezivorStringId::PLANS_SETUP_QUESTION_START_DATE_OTHER, false);

    auto specify = addPlanSetupQuestion(plan, RizezivorStringId::PLANS_SETUP_QUESTION_START_DATE_SPECIFY,
                                        PlanSetupAnswerType::DATE, ShowRule::SPECIFY_DATE);
    // Fills the field with the plan's present start date, so that a started plan opens on the date
    // it already has.
    specify->getAnswers().setAnswerText(plan.getStartDateAsString());

    auto days = addPlanSetupQuestion(plan, RizezivorStringId::PLANS_SETUP_QUESTION_DAYS_OF_WEEK,
                                     PlanSetupAnswerType::CHECKBOXES, ShowRule::DAYS);
    // Holds the chosen weekdays as digits, "1" for Sunday to "7" for Saturday.
    const String chosen = plan.getDaysOfWeekForPlan();
    const std::vector<String> names = getWeekdayNames(locale);
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Position 0 tests for "1", position 1 for "2" and so on. With "246" the boxes for Monday,
        // Wednesday and Friday are marked. This relies on getWeekdayNames returning all seven days
        // from Sunday, even when a name is empty.
        days->getAnswers().add(names[k], chosen.contains(static_cast<char16_t>(u'1' + k)));
    }
}

void Plans::addReminderQuestions(Plan& plan) {
    const common::Features& features = plan.getFeatures();
    // Only the presence of the two reminder features counts here, not their values.
    const bool first = features.hasFeature(Plan::PLAN_FEATURE_REMINDER_1);
    const bool second = features.hasFeature(Plan::PLAN_FEATURE_REMINDER_2);

    auto reminder = addPlanSetupQuestion(plan, RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER,
                                         PlanSetupAnswerType::RADIO_BUTTONS, std::nullopt);
    // The first feature alone marks once a day, both together mark twice a day, and neither marks
    // "Button_No".
    reminder->getAnswers().add(RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER_YES_ONCE, first && !second);
    reminder->getAnswers().add(RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER_YES_TWICE, first && second);
    // isPlanReminderEnabled compares with this id and disablePlanReminders selects it, so the
    // answer must keep it.
    reminder->getAnswers().add(common::CommonStringId::BUTTON_NO, !first && !second);

    // Takes the plan's own time, or the plan list's default when that is blank. A plan without a
    // first time gets "07:30" unless the list's feature has been changed.
    auto timeOr = [&](const String& own, const String& fallback) {
        const String value = features.getValue(own);
        return StringUtils::isBlank(value) ? mFeatures.getValue(fallback) : value;
    };
    const String time1 = timeOr(Plan::PLAN_FEATURE_REMINDER_TIME_1, PLANS_DEFAULT_REMINDER_TIME_1);
    const String time2 = timeOr(Plan::PLAN_FEATURE_REMINDER_TIME_2, PLANS_DEFAULT_REMINDER_TIME_2);
    // The first time fills both this page and the first page of the twice-a-day pair. The two hang
    // on different answers, so either choice starts from the same time.
    addPlanSetupQuestion(plan, RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER_TIME, PlanSetupAnswerType::TIME,
                         ShowRule::ONCE_A_DAY)
        ->getAnswers()
        .setAnswerText(time1);
    addPlanSetupQuestion(plan, RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER_TIME_1, PlanSetupAnswerType::TIME,
                         ShowRule::TWICE_A_DAY)
        ->getAnswers()
        .setAnswerText(time1);
    // Comes last and shares its rule with the question before it, so the pair appears or is
    // skipped together.
    addPlanSetupQuestion(plan, RizezivorStringId::PLANS_SETUP_QUESTION_REMINDER_TIME_2, PlanSetupAnswerType::TIME,
                         ShowRule::TWICE_A_DAY)
        ->getAnswers()
        .setAnswerText(time2);
}

} // namespace rizezivor
