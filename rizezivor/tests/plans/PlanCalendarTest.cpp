// Laying a plan's days onto dates: chosen weekdays, rest days, lookups, the cases where no date
// or no weekday is given, and daylight-saving changes.

#include "PlanTestSupport.h"
#include "WebReadingPlan.h"

#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/plans/PlanCalendar.h"
#include "rizezivor/parser/plans/PlanParser.h"
#include "common/lang/Create.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using plantest::at;
using plantest::local;

/// "03-06:1" for a calendar day with a plan day, "03-09:-" for a rest day, "-:1" without a date.
std::vector<std::string> describeCalendar(const PlanCalendar& calendar) {
    std::vector<std::string> out;
    int expectedIndex = 1;
    for (const auto& day : calendar.getCalendarDays()) {
        // A failure here is reported in whichever test called the helper: indexes must run from 1
        // without a gap, rest days counted too.
        EXPECT_EQ(day->getIndex(), expectedIndex++);
        // The local text starts with the full date, so five characters from position 5 turn
        // "2024-03-06" into "03-06".
        const std::string date = day->hasDate() ? local(*day->getDate()).substr(5, 5) : "-";
        out.push_back(date + ":" + (day->hasPlanDay() ? std::to_string(day->getPlanDay()->getDay()) : "-"));
    }
    return out;
}

// Each day holds exactly one reading, so marking item 0 completes the whole day, which the lookup
// test relies on.
Plan planOfDays(int count) {
    Plan plan;
    for (int i = 0; i < count; ++i) plan.addDay()->addReferenceItem(String(u"GEN.1"));
    plan.setLoaded(true);
    return plan;
}

// The zone is in force from before the test body until after it, so the dates made by at() and the
// texts from local() agree on where midnight falls. The daylight-saving test stands outside this
// fixture because each of its cases sets its own zone.
struct PlanCalendarTest : ::testing::Test {
    plantest::ZoneGuard zone{"Europe/Berlin"};
};

// Digits name weekdays with 1 for Sunday and 7 for Saturday, wherever they stand in the text. In
// the first case 6 March 2024 is a Wednesday, so days 1 to 3 fall on Wednesday to Friday, the 9th
// and 10th are rest days, and day 4 comes on Monday the 11th. Rest days may open a calendar but
// none follow the last plan day.
TEST_F(PlanCalendarTest, DaysFallOnChosenWeekdaysWithRestDaysBetween) {
    struct Case {
        const char* name;
        int days;
        bool dates;
        std::optional<common::Date> start;
        const char16_t* weekdays;
        std::vector<std::string> expected;
    } cases[] = {
        {"weekdays from a Wednesday", 5, true, at(2024, 3, 6), u"-23456-",
         {"03-06:1", "03-07:2", "03-08:3", "03-09:-", "03-10:-", "03-11:4", "03-12:5"}},
        {"a Saturday start opens with rest days", 2, true, at(2024, 3, 9), u"-23456-",
         {"03-09:-", "03-10:-", "03-11:1", "03-12:2"}},
        {"every day", 3, true, at(2024, 2, 28), u"1234567", {"02-28:1", "02-29:2", "03-01:3"}},
        {"digits anywhere, other characters ignored", 3, true, at(2024, 3, 3), u"x1-3-5-7",
         {"03-03:1", "03-04:-", "03-05:2", "03-06:-", "03-07:3"}},
        {"without dates", 3, false, at(2024, 3, 6), u"1", {"-:1", "-:2", "-:3"}},
        {"no plan days", 0, true, at(2024, 3, 6), u"1234567", {}},
        // What the setup stores when every weekday is deselected: laid as every weekday rather
        // than looping for ever.
        {"no weekday chosen", 2, true, at(2024, 3, 6), u"-------", {"03-06:1", "03-07:2"}},
        {"only digits that are no weekday", 2, true, at(2024, 3, 6), u"0890", {"03-06:1", "03-07:2"}},
        {"no start date", 2, true, std::nullopt, u"1234567", {"-:1", "-:2"}},
    };
    for (const Case& c : cases) {
        Plan plan = planOfDays(c.days);
        auto calendar = PlanCalendar::layDays(plan.getDays(), c.dates, c.start, String(c.weekdays));
        EXPECT_EQ(describeCalendar(*calendar), c.expected) << c.name;
    }
}

TEST_F(PlanCalendarTest, LookupsByIndexPlanDayDateAndCompletion) {
    Plan plan = planOfDays(5);
    auto calendar = PlanCalendar::layDays(plan.getDays(), true, at(2024, 3, 6), String(u"-23456-"));
    // The calendar runs 6 to 12 March as 1, 2, 3, rest, rest, 4, 5, so plan day 4 has index 6 and
    // index 4 is a rest day.
    EXPECT_EQ(calendar->getFromPlanDay(plan.getDay(4).get())->getIndex(), 6);
    EXPECT_FALSE(calendar->getFromIndex(4)->hasPlanDay());
    // Indexes start at 1 and this calendar has seven days, so 0 and 8 both lie just outside it.
    EXPECT_EQ(calendar->getFromIndex(0), nullptr);
    EXPECT_EQ(calendar->getFromIndex(8), nullptr);
    EXPECT_EQ(calendar->getFromPlanDay(nullptr), nullptr);
    // The other plan's day is also numbered 1, yet it is not found: the lookup goes by the day
    // object, not by its number.
    Plan other = planOfDays(1);
    EXPECT_EQ(calendar->getFromPlanDay(other.getDay(1).get()), nullptr);
    // Any moment of a date finds that date's calendar day, a rest day included.
    EXPECT_EQ(calendar->getFromDate(at(2024, 3, 10, 23, 59))->getIndex(), 5);
    // The last calendar day is the 12th, so the 13th is the first date past the end.
    EXPECT_EQ(calendar->getFromDate(at(2024, 3, 13)), nullptr);

    // Marks set after the calendar was laid show up in its answers, because it refers to the
    // plan's own days and not to copies of them.
    plan.getDay(1)->getItems().get(0)->setCompleted(true);
    plan.getDay(2)->getItems().get(0)->setCompleted(true);
    EXPECT_EQ(calendar->getNextUncompletedPlanDay()->getPlanDay(), plan.getDay(3));
    plan.getDay(3)->getItems().get(0)->setCompleted(true);
    EXPECT_EQ(calendar->getNextUncompletedPlanDay()->getIndex(), 6);  // passes the rest days

    // Without dates no calendar day can match a date, though the plan days are still laid out.
    auto undated = PlanCalendar::layDays(plan.getDays(), false, std::nullopt, String(u"1"));
    EXPECT_EQ(undated->getFromDate(at(2024, 3, 6)), nullptr);
    // A calendar that was never laid answers lookups with null.
    PlanCalendar empty;
    EXPECT_EQ(empty.getNextUncompletedPlanDay(), nullptr);
    EXPECT_EQ(empty.getFromIndex(1), nullptr);
}

// The sample's year plan laid across a daylight-saving change in two zones: every calendar day is
// the next date at midnight, none repeated or skipped.
TEST(PlanCalendarZoneTest, YearPlanOfTheSampleCrossesDaylightSavingChanges) {
    const auto lines = plantest::webReadingPlanLines();
    if (lines.size() < 400) GTEST_SKIP() << "samples/web not found";
    auto library = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    if (library->getConfig().getMarkers().size() == 0) library->getConfig().getMarkers().addDefaultUsfmMarkers();
    Plan plan;
    PlanParser(library).loadPlanFromStringList(plan, lines);
    ASSERT_EQ(plan.getDayCount(), 365);

    struct Case {
        const char* zone;
        int year, month, day;  // start, a few days before a change
    } cases[] = {
        {"America/New_York", 2024, 3, 8},
        {"America/New_York", 2024, 11, 1},
        {"Australia/Lord_Howe", 2024, 4, 5},  // a half-hour change
        {"America/Sao_Paulo", 2018, 11, 2},   // the change skipped local midnight
    };
    for (const Case& c : cases) {
        plantest::ZoneGuard zone(c.zone);
        // Sunday, Tuesday, Thursday and Saturday give four plan days a week, so 365 of them
        // stretch over about 91 weeks and cross several clock changes, not just the one near the
        // start.
        auto calendar = PlanCalendar::layDays(plan.getDays(), true, at(c.year, c.month, c.day), String(u"1-3-5-7"));
        const auto& days = calendar->getCalendarDays();
        // Rest days come on top of the 365 plan days, so the calendar must be longer than the
        // plan.
        ASSERT_GT(days.size(), 365) << c.zone;
        std::set<std::string> dates;
        // Starts at the second day, as each day is checked against the one before it.
        for (int i = 1; i < days.size(); ++i) {
            const auto previous = *days.get(i - 1)->getDate();
            const auto current = *days.get(i)->getDate();
            auto next = common::DateUtils::dateToCalendar(previous);
            UErrorCode status = U_ZERO_ERROR;
            // Adds a calendar date and not 24 hours, because a day with a clock change is shorter
            // or longer than that and a fixed step could land on the wrong date.
            next->add(UCAL_DATE, 1, status);
            EXPECT_TRUE(common::DateUtils::isSameDay(current, common::Date(std::chrono::milliseconds(
                                                                  static_cast<std::int64_t>(next->getTime(status))))))
                << c.zone << " " << local(previous) << " -> " << local(current);
            // The year is kept in the text, since the calendar lasts more than a year and month
            // and day alone would repeat.
            dates.insert(local(current).substr(0, 10));
        }
        // The first day never enters the set, hence one less than the size; a repeated date would
        // make the set smaller still.
        EXPECT_EQ(static_cast<int>(dates.size()), days.size() - 1) << c.zone;
        // The calendar ends on the last plan day, with no rest days after it.
        EXPECT_EQ(days.get(days.size() - 1)->getPlanDay(), plan.getDay(365)) << c.zone;
    }
}

} // namespace
} // namespace rizezivor
