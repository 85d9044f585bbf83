// The plan: defaults, images, dates, setup answers turned into features, the next reminder, the
// last uncompleted item, and a calendar that follows the plan's state.

#include "PlanTestSupport.h"

#include "common/config/CommonStringId.h"
#include "common/media/Image.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/PlanCalendar.h"
#include "rizezivor/plans/PlanSetupQuestions.h"
#include "rizezivor/plans/Plans.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <optional>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using plantest::at;
using plantest::local;
using Id = RizezivorStringId;

// Renders the features as "name=value" in the order the plan holds them, so comparing two of these
// lists checks names, values and order together. A feature that is present but empty shows as
// "start-date=", while an absent one has no entry.
std::vector<std::string> features(const Plan& plan) {
    std::vector<std::string> out;
    for (const auto& feature : plan.getFeatures()) out.push_back(feature->getName().toUtf8() + "=" + feature->getValue().toUtf8());
    return out;
}

// The guard is a member of the base fixture, so the zone is in force before the members of derived
// fixtures are built and until the test has ended. Both at() and local() depend on it: moments are
// made and printed in New York time on every machine.
struct PlanTest : ::testing::Test {
    plantest::ZoneGuard zone{"America/New_York"};
};

TEST_F(PlanTest, NewPlanHasDefaultsAndOneEmptyImage) {
    Plan plan;
    EXPECT_EQ(plan.getState(), PlanState::AVAILABLE);
    EXPECT_FALSE(plan.getStateDate().has_value());
    // The list is exact, so it also shows that a new plan has no reminder time features, only the
    // two switches.
    EXPECT_EQ(features(plan), (std::vector<std::string>{"assign-dates=true", "days-of-week=1234567", "start-date=",
                                                        "reminder-1=true", "reminder-2=false"}));
    // The list already holds one entry, but it has no file name, and so the plan counts as having
    // no image and getImage() gives null.
    ASSERT_EQ(plan.getImages().size(), 1);
    EXPECT_FALSE(plan.hasImage());
    EXPECT_EQ(plan.getImage(), nullptr);
    EXPECT_FALSE(plan.hasId());

    // The count set here is a declared one, apart from the days really held. Until the plan is
    // marked as loaded, getDayCount() answers with the declared 30, even with six days added;
    // afterwards it counts the days, 6.
    plan.setDayCount(30);
    EXPECT_EQ(plan.getDayCount(), 30);
    // Days number themselves from 1 in the order they are added: this one is 1, the loop adds 2 to
    // 5, and the next is 6.
    EXPECT_EQ(plan.addDay()->getDay(), 1);
    for (int i = 0; i < 4; ++i) plan.addDay();
    EXPECT_EQ(plan.addDay()->getDay(), 6);
    EXPECT_EQ(plan.getDayCount(), 30);  // not loaded yet
    plan.setLoaded(true);
    EXPECT_EQ(plan.getDayCount(), 6);
    // getDay() takes the day number, not an index. With six days 1 to 6 are valid, and the numbers
    // just outside that range give null instead of failing.
    EXPECT_EQ(plan.getDay(0), nullptr);
    EXPECT_EQ(plan.getDay(7), nullptr);
    EXPECT_EQ(plan.getDay(6)->getDay(), 6);
}

TEST_F(PlanTest, ImagesByLanguageFallBackToTheFirst) {
    Plan plan;
    // This becomes the second entry, since a new plan already holds a nameless one. Naming it is
    // enough to make hasImage() true, yet getImage() without a language still hands back entry 0,
    // not the entry that has the file.
    auto french = plan.getImages().add();
    french->setLanguage(u"fr");
    french->setFilename(u"fr.png");
    EXPECT_TRUE(plan.hasImage());
    EXPECT_EQ(plan.getImage(), plan.getImages().get(0));
    EXPECT_EQ(plan.getImageOrDefault(u"fr"), french);
    EXPECT_EQ(plan.getImageOrDefault(u"de"), plan.getImages().get(0));
    // The lookup without a default matches the language code by exact case and does not fall back,
    // so "FR" misses the "fr" entry.
    EXPECT_EQ(plan.getImage(u"FR"), nullptr);
}

TEST_F(PlanTest, CopyTakesEverythingButSetupAndCalendar) {
    Plan plan(u"p1");
    plan.setTitle(u"Year");
    plan.getTitle().addOrModify(u"fr", u"Année");
    plan.setCategory(u"c");
    plan.setState(PlanState::STARTED);
    plan.setStateDate(at(2024, 3, 5, 10, 15));
    plan.getFeatures().setValue(Plan::PLAN_FEATURE_REMINDER_TIME_1, String(u"06:00"));
    // Item 0 is open and item 1 is completed, so the check on item 1 of the copy shows that
    // completion marks travel with the days.
    plantest::addPlanDay(plan, "rR");
    plan.setLoaded(true);
    plan.getImages().get(0)->setFilename(u"a.png");
    // Without a question in the source, the check for an empty list in the copy would prove
    // nothing.
    plan.getPlanSetupQuestions().add();

    Plan copy(plan);
    EXPECT_EQ(copy.getId(), String(u"p1"));
    EXPECT_EQ(copy.getTitle().getString(u"fr"), String(u"Année"));
    EXPECT_EQ(copy.getState(), PlanState::STARTED);
    EXPECT_EQ(copy.getStateDate(), plan.getStateDate());
    EXPECT_EQ(features(copy), features(plan));
    ASSERT_EQ(copy.getDays().size(), 1);
    // The copy must own day objects of its own; with shared ones, marking an item in one plan
    // would change the other.
    EXPECT_NE(copy.getDay(1).get(), plan.getDay(1).get());
    EXPECT_TRUE(copy.getDay(1)->getItems().get(1)->isCompleted());
    ASSERT_EQ(copy.getImages().size(), 1);  // no default image of its own
    EXPECT_EQ(copy.getImages().get(0)->getFilename(), String(u"a.png"));
    EXPECT_TRUE(copy.getPlanSetupQuestions().isEmpty());
}

TEST_F(PlanTest, DatesAreReadFromTheStartOfTheText) {
    struct Case {
        const char16_t* text;
        std::optional<std::string> expected;
    } cases[] = {
        {u"2024-03-05 07:30:00", "2024-03-05 07:30"},
        {u"2024-03-05", "2024-03-05 00:00"},
        {u"2024-03-05T07:30", "2024-03-05 00:00"},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"05/03/2024", std::nullopt},
        {u"soon", std::nullopt},
    };
    // A time counts only when a space parts it from the date. In "2024-03-05T07:30" the date at
    // the front is still read and the rest is ignored, which gives midnight. Text that does not
    // begin with a year-first date gives no value.
    for (const Case& c : cases) {
        auto date = Plan::dateFromString(String(c.text));
        EXPECT_EQ(date ? std::optional<std::string>(local(*date)) : std::nullopt, c.expected) << String(c.text).toUtf8();
    }
    Plan plan;
    plan.setStateDate(String(u"2024-03-05 10:15:00"));
    EXPECT_EQ(local(*plan.getStateDate()), "2024-03-05 10:15");
    // Text that cannot be read leaves the earlier date standing; it does not clear it.
    plan.setStateDate(String(u"not a date"));
    EXPECT_EQ(local(*plan.getStateDate()), "2024-03-05 10:15");
}

TEST_F(PlanTest, StartDateAndWeekdaysFallBack) {
    Plan plan;
    // The current moment is passed in, so the result does not hang on the clock of the machine.
    // The steps below go from the weakest source to the strongest: now for a plan not started,
    // then the state date once started, then the start-date feature.
    const auto now = at(2024, 6, 1, 12);
    EXPECT_EQ(plan.getStartDateAsString(now), String(u"2024-06-01"));
    plan.setState(PlanState::STARTED);
    plan.setStateDate(at(2024, 3, 5, 10, 15));
    EXPECT_EQ(plan.getStartDateAsString(now), String(u"2024-03-05"));
    plan.getFeatures().setValue(Plan::PLAN_FEATURE_START_DATE, String(u"2024-04-01"));
    EXPECT_EQ(plan.getStartDateAsString(now), String(u"2024-04-01"));
    // An empty weekday value means all seven days, not none. A choice of no days therefore needs a
    // different text, which is the seven dashes that saving the answers writes.
    plan.getFeatures().setValue(Plan::PLAN_FEATURE_DAYS_OF_WEEK, String(u""));
    EXPECT_EQ(plan.getDaysOfWeekForPlan(), String(u"1234567"));
}

/// A plan with the setup questions of the flow built by the plan list, English names.
struct PlanSetupSaveTest : PlanTest {
    Plans plans;
    Plan plan;
    // The list fills the plan with the questions of one flow. This has to run before answers() is
    // used.
    void build(PlanSetupType type) { plans.initPlanSetupQuestions(plan, icu::Locale::getUS(), type); }
    // The question is used without a null check, so it must belong to the flow that was built. The
    // reference leads into the plan's own questions, so selections made through it are what
    // savePlanSetupAnswers() reads.
    PlanSetupAnswers& answers(const String& question) {
        return plan.getPlanSetupQuestions().getQuestion(question)->getAnswers();
    }
};

TEST_F(PlanSetupSaveTest, WeekdayAnswersBecomeSevenCharacters) {
    build(PlanSetupType::DATES);
    PlanSetupAnswers& days = answers(Id::PLANS_SETUP_QUESTION_DAYS_OF_WEEK);
    // Saved untouched, the weekday question gives all seven days, so each day starts out selected.
    plan.savePlanSetupAnswers(at(2024, 3, 6, 9));
    EXPECT_EQ(plan.getFeatures().getValue(Plan::PLAN_FEATURE_DAYS_OF_WEEK), String(u"1234567"));
    days.deselectAll();
    plan.savePlanSetupAnswers(at(2024, 3, 6, 9));
    EXPECT_EQ(plan.getFeatures().getValue(Plan::PLAN_FEATURE_DAYS_OF_WEEK), String(u"-------"));
    // Answers are counted from 0 but the digits from 1: answer 1 writes "2" in the second place
    // and answer 5 writes "6" in the sixth, with a dash in each place left out.
    days.get(1)->setSelected(true);
    days.get(5)->setSelected(true);
    plan.savePlanSetupAnswers(at(2024, 3, 6, 9));
    EXPECT_EQ(plan.getFeatures().getValue(Plan::PLAN_FEATURE_DAYS_OF_WEEK), String(u"-2---6-"));
    // The reminder features are not touched by a dates flow.
    EXPECT_EQ(plan.getFeatures().getValue(Plan::PLAN_FEATURE_REMINDER_1), String(u"true"));
    // Saving this flow must not create a reminder time either; a new plan has none.
    EXPECT_FALSE(plan.getFeatures().featureExists(Plan::PLAN_FEATURE_REMINDER_TIME_1));
}

TEST_F(PlanSetupSaveTest, StartDateComesFromTheChoiceOrTheDateField) {
    const auto now = at(2024, 12, 31, 23, 30);
    struct Case {
        const char* name;
        const String* answer;  // marked answer of the start question
        bool assign;
        const char* expected;
    };
    // The cases hold pointers to these strings, so they are named locals that outlive the loop.
    const String today = Id::PLANS_SETUP_QUESTION_START_DATE_TODAY;
    const String tomorrow = Id::PLANS_SETUP_QUESTION_START_DATE_TOMORROW;
    const String other = Id::PLANS_SETUP_QUESTION_START_DATE_OTHER;
    const Case cases[] = {
        {"today", &today, true, "2024-12-31"},
        {"tomorrow crosses the year", &tomorrow, true, "2025-01-01"},
        {"another day takes the field", &other, true, "2025-02-03"},
        {"no dates: field hidden, today chosen", &other, false, ""},
    };
    // Each case gets a new plan, so neither answers nor saved features carry over from the one
    // before.
    for (const Case& c : cases) {
        Plan fresh;
        plans.initPlanSetupQuestions(fresh, icu::Locale::getUS(), PlanSetupType::START);
        auto& q = fresh.getPlanSetupQuestions();
        q.getQuestion(Id::PLANS_SETUP_QUESTION_START_DATE)->getAnswers().selectAnswer(*c.answer);
        // The date field is filled in for every case, so "today" and "tomorrow" must win over a
        // date that is present. Only the choice of another day may use it.
        q.getQuestion(Id::PLANS_SETUP_QUESTION_START_DATE_SPECIFY)->getAnswers().setAnswerText(u"2025-02-03");
        // Refusing dates comes after the other day has been chosen and its field filled in. Both
        // are then disregarded: the start date stays empty and assign-dates becomes false.
        if (!c.assign) q.getQuestion(Id::PLANS_SETUP_QUESTION_ASSIGN_DATES)->getAnswers().selectAnswer(Id::PLANS_SETUP_QUESTION_ASSIGN_DATES_NO);
        fresh.savePlanSetupAnswers(now);
        EXPECT_EQ(fresh.getFeatures().getValue(Plan::PLAN_FEATURE_START_DATE).toUtf8(), c.expected) << c.name;
        EXPECT_EQ(fresh.getFeatures().getBooleanValue(Plan::PLAN_FEATURE_ASSIGN_DATES), c.assign) << c.name;
    }
}

TEST_F(PlanSetupSaveTest, ReminderAnswersSetTheReminderFeatures) {
    struct Case {
        String answer;
        const char* first;
        const char* second;
        const char* time1;
        const char* time2;
    };
    // One reminder takes its time from the single time question (06:15) and leaves the second time
    // at its preset 21:00. Two reminders take theirs from the numbered questions, 06:45 and 22:10.
    // "No" turns both switches off.
    const Case cases[] = {
        {Id::PLANS_SETUP_QUESTION_REMINDER_YES_ONCE, "true", "false", "06:15", "21:00"},
        {Id::PLANS_SETUP_QUESTION_REMINDER_YES_TWICE, "true", "true", "06:45", "22:10"},
        {common::CommonStringId::BUTTON_NO, "false", "false", "08:00", "21:00"},  // times stay
    };
    for (const Case& c : cases) {
        Plan fresh;
        // The presets differ from every time typed in below, so a time that was kept can be told
        // from one that was written.
        fresh.getFeatures().setValue(Plan::PLAN_FEATURE_REMINDER_TIME_1, String(u"08:00"));
        fresh.getFeatures().setValue(Plan::PLAN_FEATURE_REMINDER_TIME_2, String(u"21:00"));
        plans.initPlanSetupQuestions(fresh, icu::Locale::getUS(), PlanSetupType::REMINDERS);
        auto& q = fresh.getPlanSetupQuestions();
        q.getQuestion(Id::PLANS_SETUP_QUESTION_REMINDER)->getAnswers().selectAnswer(c.answer);
        // All three time fields are filled in whatever the answer, so the result shows which of
        // them each answer reads.
        q.getQuestion(Id::PLANS_SETUP_QUESTION_REMINDER_TIME)->getAnswers().setAnswerText(u"06:15");
        q.getQuestion(Id::PLANS_SETUP_QUESTION_REMINDER_TIME_1)->getAnswers().setAnswerText(u"06:45");
        q.getQuestion(Id::PLANS_SETUP_QUESTION_REMINDER_TIME_2)->getAnswers().setAnswerText(u"22:10");
        fresh.savePlanSetupAnswers(at(2024, 3, 6));
        const auto& f = fresh.getFeatures();
        EXPECT_EQ(f.getValue(Plan::PLAN_FEATURE_REMINDER_1).toUtf8(), c.first) << c.answer.toUtf8();
        EXPECT_EQ(f.getValue(Plan::PLAN_FEATURE_REMINDER_2).toUtf8(), c.second) << c.answer.toUtf8();
        EXPECT_EQ(f.getValue(Plan::PLAN_FEATURE_REMINDER_TIME_1).toUtf8(), c.time1) << c.answer.toUtf8();
        EXPECT_EQ(f.getValue(Plan::PLAN_FEATURE_REMINDER_TIME_2).toUtf8(), c.time2) << c.answer.toUtf8();
        EXPECT_EQ(f.getValue(Plan::PLAN_FEATURE_START_DATE), String(u""));  // no date questions
    }
}

// A started plan of two days with one open item each and both reminders on. Dates are off, so by
// default only the time of day decides the next reminder; the tests change one setting at a time
// from here.
struct PlanReminderTest : PlanTest {
    Plan plan;
    void SetUp() override {
        plantest::addPlanDay(plan, "r");
        plantest::addPlanDay(plan, "r");
        plan.setLoaded(true);
        plan.setState(PlanState::STARTED);
        plan.setStateDate(at(2024, 3, 1, 8));
        plan.getFeatures().setValue(Plan::PLAN_FEATURE_REMINDER_TIME_1, String(u"07:30"));
        plan.getFeatures().setValue(Plan::PLAN_FEATURE_REMINDER_TIME_2, String(u"20:00"));
        plan.getFeatures().setBooleanValue(Plan::PLAN_FEATURE_REMINDER_2, true);
        plan.getFeatures().setBooleanValue(Plan::PLAN_FEATURE_ASSIGN_DATES, false);
    }
    // Turns the result into text, with "none" for no reminder, so that a missing moment fails a
    // comparison instead of being dereferenced.
    std::string next(common::Date now) {
        auto moment = plan.getNextReminderDateTime(now);
        return moment ? local(*moment) : "none";
    }
};

// A reminder due at this very minute counts as past: at 07:30 the answer is 20:00, and at 20:00 it
// is 07:30 on the next day. The midnight case also checks that times are set on the clock and not
// added as elapsed time: seven and a half hours after 00:00 on that day the clock shows 08:30, not
// 07:30.
TEST_F(PlanReminderTest, TheNearerOfTwoTimesFromOneMinuteAhead) {
    struct Case {
        int hour, minute;
        const char* expected;
    } cases[] = {
        {7, 29, "2024-03-10 07:30"}, {7, 30, "2024-03-10 20:00"}, {19, 59, "2024-03-10 20:00"},
        {20, 0, "2024-03-11 07:30"}, {23, 59, "2024-03-11 07:30"}, {0, 0, "2024-03-10 07:30"},
    };
    // 10 March 2024 is the day New York moves its clocks forward.
    for (const Case& c : cases) EXPECT_EQ(next(at(2024, 3, 10, c.hour, c.minute)), c.expected) << c.hour << ":" << c.minute;
}

TEST_F(PlanReminderTest, NoReminderWithoutStartOrFirstTime) {
    plan.getFeatures().setBooleanValue(Plan::PLAN_FEATURE_REMINDER_1, false);
    EXPECT_EQ(next(at(2024, 3, 6, 9)), "none");  // the second only accompanies the first
    plan.getFeatures().setBooleanValue(Plan::PLAN_FEATURE_REMINDER_1, true);
    // A time of only a space counts as no time. The second reminder is still on with 20:00 set,
    // but it cannot stand in for the first.
    plan.getFeatures().setValue(Plan::PLAN_FEATURE_REMINDER_TIME_1, String(u" "));
    EXPECT_EQ(next(at(2024, 3, 6, 9)), "none");
    // The valid time is put back first, so that the completed state alone accounts for the last
    // "none".
    plan.getFeatures().setValue(Plan::PLAN_FEATURE_REMINDER_TIME_1, String(u"07:30"));
    plan.setState(PlanState::COMPLETED);
    EXPECT_EQ(next(at(2024, 3, 6, 9)), "none");
}

TEST_F(PlanReminderTest, DatedPlansRemindOnTheNextOpenDay) {
    plan.getFeatures().setBooleanValue(Plan::PLAN_FEATURE_ASSIGN_DATES, true);
    plan.getFeatures().setBooleanValue(Plan::PLAN_FEATURE_REMINDER_2, false);
    // This overrides the state date of 1 March from the fixture. With every weekday in use, day 1
    // falls on 7 March and day 2 on 8 March.
    plan.getFeatures().setValue(Plan::PLAN_FEATURE_START_DATE, String(u"2024-03-07"));
    // Starts tomorrow: tomorrow's time, whatever the time now.
    EXPECT_EQ(next(at(2024, 3, 6, 21)), "2024-03-07 07:30");
    // A missed day reminds today, or tomorrow once today's time has passed.
    EXPECT_EQ(next(at(2024, 3, 9, 6)), "2024-03-09 07:30");
    // Both days are overdue by now, and 07:30 has passed at 08:00, so the reminder moves on to the
    // next morning.
    EXPECT_EQ(next(at(2024, 3, 9, 8)), "2024-03-10 07:30");
    // Day 1 done: day 2 falls on 8 March.
    plan.getDay(1)->getItems().get(0)->setCompleted(true);
    EXPECT_EQ(next(at(2024, 3, 6, 21)), "2024-03-08 07:30");
    plan.getDay(2)->getItems().get(0)->setCompleted(true);
    // With no open item left there is nothing to remind of, although the plan is still in the
    // started state.
    EXPECT_EQ(next(at(2024, 3, 6, 21)), "none");
}

// The calendar of a plan asked for before it was started had no dates; once the plan is
// started (also by completing an item, with no setup run) it must show dates.
TEST_F(PlanReminderTest, CalendarFollowsStateAndFeatureChanges) {
    // The fixture leaves the plan started, so it is set back first. Asking for the calendar in
    // this state matters: it gives the plan an undated calendar that must not be handed out again
    // after the start.
    plan.setState(PlanState::AVAILABLE);
    plan.getFeatures().setBooleanValue(Plan::PLAN_FEATURE_ASSIGN_DATES, true);
    EXPECT_FALSE(plan.getPlanCalendar().getCalendarDays().get(0)->hasDate());
    plan.setState(PlanState::STARTED);
    ASSERT_TRUE(plan.getPlanCalendar().getCalendarDays().get(0)->hasDate());
    // No start date is set, so the calendar begins on the state date, 1 March at 08:00, with the
    // time of day dropped.
    EXPECT_EQ(local(*plan.getPlanCalendar().getCalendarDays().get(0)->getDate()), "2024-03-01 00:00");
    // Only Tuesdays are left, so the two plan days fall on 5 and 12 March. The calendar also has
    // entries for the days between, from the start date to the last plan day, which makes 12.
    plan.getFeatures().setValue(Plan::PLAN_FEATURE_DAYS_OF_WEEK, String(u"--3----"));
    EXPECT_EQ(plan.getPlanCalendar().getCalendarDays().size(), 12);  // Friday 1 to Tuesday 12 March
    // The pointer serves only to compare identity and is not read through. The plan is saved after
    // this, and the calendar is then fetched anew.
    PlanCalendar* held = &plan.getPlanCalendar();
    EXPECT_EQ(&plan.getPlanCalendar(), held);  // nothing changed: the same calendar
    plan.savePlanSetupAnswers();
    EXPECT_NE(plan.getPlanCalendar().getCalendarDays().size(), 0);
}

// The question is whether all the other items are done, so an item gets the same answer before and
// after it is marked.
TEST_F(PlanTest, LastUncompletedItemIgnoresTheItemsOwnMark) {
    Plan plan;
    // Headings do not count as open: with "Rh" and "hRr" the only open item is the last one of the
    // second day.
    auto first = plantest::addPlanDay(plan, "Rh");
    auto second = plantest::addPlanDay(plan, "hRr");
    const auto& last = second->getItems().get(2);
    EXPECT_TRUE(plan.isLastUncompletedItem(last.get()));
    last->setCompleted(true);
    EXPECT_TRUE(plan.isLastUncompletedItem(last.get()));
    // An open item on an earlier day is enough to make the answer false, and that day becomes the
    // next uncompleted one.
    first->getItems().get(0)->setCompleted(false);
    EXPECT_FALSE(plan.isLastUncompletedItem(last.get()));
    EXPECT_EQ(plan.getNextUncompletedPlanDay(), first);
    plan.clearCompletedItems();
    // Clearing resets the reference items, but a heading still counts as completed, so the count
    // is 1 and not 0.
    EXPECT_EQ(second->getCompletedItemCount(), 1);  // the heading
}

} // namespace
} // namespace rizezivor
