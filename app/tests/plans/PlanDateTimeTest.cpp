// The start-date and reminder-time screens of plan setup without a window: which question each
// answers, what they show first, and the answer texts they write (Gregorian "yyyy-MM-dd" and
// 24-hour "HH:mm" in ASCII digits, whatever the device's locale) only on OK.

#include "../support/WiredContext.h"

#include "plans/PlanDateViewController.h"
#include "plans/PlanTimeViewController.h"
#include "plans/PlansManager.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanSetupAnswers.h"
#include "rizezivor/plans/PlanSetupQuestion.h"
#include "rizezivor/plans/PlanSetupQuestions.h"
#include "rizezivor/plans/Plans.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <string>

namespace {

using common::String;
using Id = rizezivor::RizezivorStringId;

// Both date directions and the time text are static functions, so this test needs no plan or
// screen. A day must exist (29 February reads in 2024 but not in 2023) and fill its places
// exactly: a one-digit month, Thai digits or a trailing blank give no day. The year 2567 is taken
// as Gregorian, not turned into 2024.
TEST(PlanDateText, OnlyARealDayInAsciiDigitsReads) {
    const struct Case {
        const char16_t* text;
        std::optional<app::CalendarDay> day;
    } cases[] = {
        {u"2024-02-29", app::CalendarDay{2024, 2, 29}}, {u"2023-02-29", std::nullopt},
        {u"2024-13-01", std::nullopt},                  {u"2024-1-01", std::nullopt},
        {u"\u0e52\u0e55\u0e56\u0e57-01-01", std::nullopt}, {u"2567-01-01", app::CalendarDay{2567, 1, 1}},
        {u"", std::nullopt},                            {u"2024-01-01 ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).toUtf8());
        EXPECT_EQ(app::PlanDateViewController::parseDay(String(c.text)), c.day);
    }
    // The year is padded to four places, so 987 gives "0987" and the text keeps its fixed width.
    EXPECT_EQ(app::PlanDateViewController::formatDay({987, 3, 4}).toUtf8(), "0987-03-04");
    EXPECT_EQ(app::PlanTimeViewController::formatTime(7, 5).toUtf8(), "07:05");
    // Hour and minute are each held to their own range, without carrying: 24 becomes 23 and -1
    // becomes 00.
    EXPECT_EQ(app::PlanTimeViewController::formatTime(24, -1).toUtf8(), "23:00");
}

// The screens find the plan in the library by its id, so they and the tests work on the same
// answers: a test sets one through answersOf, lets a screen act, and reads it back there.
class PlanDateTimeTest : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        // A fatal failure inside wireUp leaves only wireUp; this wrapper ends SetUp too, before
        // the library is used.
        ASSERT_NO_FATAL_FAILURE(wireUp());
        wireContext();
        plan = library->getPlans().add(String(u"web365"));
        plan->setLoaded(true);
        auto& questions = plan->getPlanSetupQuestions();
        // All three reminder time questions are present in every test, so a screen must choose
        // between them by its index and the reminder count.
        for (const String& id : {Id::PLANS_SETUP_QUESTION_START_DATE_SPECIFY, Id::PLANS_SETUP_QUESTION_REMINDER,
                                 Id::PLANS_SETUP_QUESTION_REMINDER_TIME, Id::PLANS_SETUP_QUESTION_REMINDER_TIME_1,
                                 Id::PLANS_SETUP_QUESTION_REMINDER_TIME_2}) {
            questions.add()->setQuestion(id);
        }
        auto& reminder = questions.getQuestion(Id::PLANS_SETUP_QUESTION_REMINDER)->getAnswers();
        reminder.add(Id::PLANS_SETUP_QUESTION_REMINDER_YES_ONCE, true);
        reminder.add(Id::PLANS_SETUP_QUESTION_REMINDER_YES_TWICE, false);
    }
    void TearDown() override { unwire(); }
    // The id must be one of those added in SetUp, since the question found is used without a
    // check.
    rizezivor::PlanSetupAnswers& answersOf(const String& id) { return plan->getPlanSetupQuestions().getQuestion(id)->getAnswers(); }
    /// The screen pushed over a root screen and loaded, as the setup screen pushes it.
    template <typename Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen) {
        // The root screen gives OK and Back something to return to. The member keeps the stack
        // alive after this returns, and a second call replaces it.
        navigation = platform::NavigationController::create(std::make_shared<platform::Screen>());
        navigation->pushViewController(screen, false);
        screen->loadViewIfNeeded();
        return screen;
    }

    std::shared_ptr<rizezivor::Plan> plan;
    std::shared_ptr<platform::NavigationController> navigation;
};

// The reminder count matters only for index 1: TIME with one reminder, TIME_1 with two. Index 2
// gives TIME_2 either way, and index 0 is treated like 1 when there is one reminder.
TEST_F(PlanDateTimeTest, TheTimeScreenAnswersTheQuestionOfItsIndexAndTheReminderCount) {
    const struct Case {
        bool twice;
        int index;
        String question;
    } cases[] = {
        {false, 1, Id::PLANS_SETUP_QUESTION_REMINDER_TIME},   {false, 0, Id::PLANS_SETUP_QUESTION_REMINDER_TIME},
        {false, 2, Id::PLANS_SETUP_QUESTION_REMINDER_TIME_2}, {true, 1, Id::PLANS_SETUP_QUESTION_REMINDER_TIME_1},
        {true, 2, Id::PLANS_SETUP_QUESTION_REMINDER_TIME_2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question.toUtf8() + " " + std::to_string(c.index));
        auto& reminder = answersOf(Id::PLANS_SETUP_QUESTION_REMINDER);
        // Set before the screen opens, because its question is already chosen when open returns.
        reminder.getAnswer(Id::PLANS_SETUP_QUESTION_REMINDER_YES_TWICE)->setSelected(c.twice);
        auto screen = std::make_shared<app::PlanTimeViewController>();
        screen->planId = u"web365";
        screen->timeIndex = c.index;
        open(screen);
        ASSERT_TRUE(screen->timeQuestion);
        EXPECT_EQ(screen->timeQuestion->getQuestionStringId(), c.question);
        // No answer yet: half past seven.
        EXPECT_EQ(screen->initialTime().getHour(), 7);
        EXPECT_EQ(screen->initialTime().getMinute(), 30);
        screen->okButtonPressed(21, 5);
        EXPECT_EQ(answersOf(c.question).getAnswerText().toUtf8(), "21:05");
        // Top and bottom of the stack are the same screen only once the pushed one is gone.
        EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front()) << "OK goes back";
        // The cases share one plan, and the first two share a question: without this the second
        // would start at 21:05 instead of 07:30.
        answersOf(c.question).setAnswerText(String(u""));
    }
}

TEST_F(PlanDateTimeTest, TheDateScreenShowsItsAnswerAndWritesAGregorianDayOnlyOnOk) {
    // A locale whose calendar is Buddhist and whose digits are Thai: the answer stays Gregorian ASCII.
    const icu::Locale saved = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    // ICU's default locale belongs to the whole process, so it is put back at the end. The checks
    // in between are EXPECT, which do not leave the test early and skip that.
    icu::Locale::setDefault(icu::Locale("th_TH@calendar=buddhist;numbers=thai"), status);
    auto& answers = answersOf(Id::PLANS_SETUP_QUESTION_START_DATE_SPECIFY);
    answers.setAnswerText(u"2025-10-26");
    auto screen = open(std::make_shared<app::PlanDateViewController>());
    // The id is given after loading here, so the plan and then its question are looked up by hand.
    screen->planId = u"web365";
    screen->initPlanInfo();
    screen->initPlanSetupQuestion();
    // In the Buddhist calendar this year would be 2568; the day read must still say 2025.
    EXPECT_EQ(screen->initialDay(), (app::CalendarDay{2025, 10, 26}));
    screen->backButtonPressedReturn();
    EXPECT_EQ(answers.getAnswerText().toUtf8(), "2025-10-26") << "Back writes nothing";
    screen = open(std::make_shared<app::PlanDateViewController>());
    screen->planId = u"web365";
    screen->initPlanInfo();
    screen->initPlanSetupQuestion();
    screen->okButtonPressed({2026, 3, 29});
    EXPECT_EQ(answers.getAnswerText().toUtf8(), "2026-03-29");
    // An answer that does not read shows today.
    answers.setAnswerText(u"tomorrow");
    // The same screen showed no stale day: initialDay reads the answer anew at each call, not the
    // 2026-03-29 it wrote.
    EXPECT_EQ(screen->initialDay(), app::PlanDateViewController::today());
    icu::Locale::setDefault(saved, status);
}

}  // namespace
