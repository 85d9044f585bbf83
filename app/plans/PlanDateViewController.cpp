/*
 * Turns a plan's start-date answer into a day for the calendar and the picked day back into text.
 * Loading the screen makes the OK item, then finds the plan by its id and after that the question
 * in the plan. initialDay reads the answer through parseDay, and okButtonPressed writes it through
 * formatDay, so both sides share one text form.
 */
#include "plans/PlanDateViewController.h"

#include "context/Vedodurod.h"
#include "plans/PlansManager.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/ui/BarButtonItem.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanSetupAnswers.h"
#include "rizezivor/plans/PlanSetupQuestion.h"
#include "rizezivor/plans/PlanSetupQuestions.h"
#include "rizezivor/plans/Plans.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace app {

using common::String;

namespace {

// Reads count characters as a number, "2024" growing through 2, 20 and 202 to 2024. A sign, a
// space or a digit of another script gives none. The caller must make sure the range lies within
// the text.
std::optional<std::int32_t> digits(const String& text, int from, int count) {
    std::int32_t value = 0;
    for (int i = from; i < from + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

}  // namespace

std::optional<CalendarDay> PlanDateViewController::parseDay(const String& text) {
    // The length is tested before any character is read, so positions 4 and 7 and the three digit
    // ranges exist.
    if (text.isNull() || text.size() != 10 || text[4] != u'-' || text[7] != u'-') return std::nullopt;
    auto year = digits(text, 0, 4);
    auto month = digits(text, 5, 2);
    auto day = digits(text, 8, 2);
    if (!year || !month || !day) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // The digits alone do not make a day: 2023-02-29 and month 00 are refused here, while
    // 2024-02-29 passes.
    if (!date.ok()) return std::nullopt;
    return CalendarDay{*year, *month, *day};
}

String PlanDateViewController::formatDay(const CalendarDay& day) {
    char text[16];
    // Padding with zeros keeps the form parseDay needs: 2024, 3 and 7 become "2024-03-07".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(day.year), static_cast<int>(day.month),
                  static_cast<int>(day.day));
    return String::fromUtf8(text);
}

CalendarDay PlanDateViewController::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 124 and 2 stand for March 2024.
    return CalendarDay{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

PlanDateViewController::PlanDateViewController() { accessibilityIdentifier = "PlanDate"; }

void PlanDateViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mBackButton = setCustomBackButton([weak] {
        if (auto screen = std::static_pointer_cast<PlanDateViewController>(weak.lock())) screen->backButtonPressedReturn();
    });
    mOkItem = std::make_shared<platform::BarButtonItem>();
    mOkItem->title = rizezivor ? rizezivor->getString(u"Button_OK") : String(u"OK");
    // A missing or empty translation would leave the button without a title.
    if (mOkItem->title.isNull() || mOkItem->title.isEmpty()) mOkItem->title = u"OK";
    mOkItem->accessibilityIdentifier = "PlanDateOK";
    navigationItem().rightBarButtonItem = mOkItem;
    // The plan has to come first, because the question is looked up in it.
    initPlanInfo();
    initPlanSetupQuestion();
}

void PlanDateViewController::initPlanInfo() {
    rizezivor::Plans* plans = PlansManager::sharedInstance().getPlans();
    plan = plans ? plans->getPlan(planId) : nullptr;
    // A plan that is already loaded is not loaded a second time.
    if (!plan || plan->isLoaded()) return;
    if (rizezivor && rizezivor->getFactory()) rizezivor->getFactory()->loadPlan(plan);
}

void PlanDateViewController::initPlanSetupQuestion() {
    dateQuestion = plan ? plan->getPlanSetupQuestions().getQuestion(rizezivor::RizezivorStringId::PLANS_SETUP_QUESTION_START_DATE_SPECIFY)
                        : nullptr;
}

CalendarDay PlanDateViewController::initialDay() const {
    if (dateQuestion) {
        if (auto day = parseDay(dateQuestion->getAnswers().getAnswerText())) return *day;
    }
    return today();
}

void PlanDateViewController::okButtonPressed(const CalendarDay& picked) {
    // Without a question there is nowhere to write the day, but the screen still goes back.
    if (dateQuestion) dateQuestion->getAnswers().setAnswerText(formatDay(picked));
    backButtonPressedReturn();
}

}  // namespace app
