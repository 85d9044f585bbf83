// The plan list: its defaults, lookups by id and state, and weekday and month names from the
// interface strings or the locale.

#include "PlanTestSupport.h"

#include "common/config/TranslationMappings.h"
#include "common/lang/Create.h"
#include "common/utils/StringManager.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/plans/Plans.h"

#include <gtest/gtest.h>

#include <unicode/calendar.h>
#include <unicode/locid.h>

#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

TEST(PlansListTest, DefaultsAndLookups) {
    Plans plans;
    EXPECT_EQ(plans.getFeatures().getValue(Plans::PLANS_DEFAULT_REMINDER_TIME_1), String(u"07:30"));
    EXPECT_EQ(plans.getFeatures().getValue(Plans::PLANS_DEFAULT_REMINDER_TIME_2), String(u"20:00"));
    EXPECT_TRUE(plans.isNeedToReadFromDatabase());
    // The list accepts the same id twice, and a lookup gives the plan added first.
    auto a = plans.add(u"a");
    auto twin = plans.add(u"a");
    auto c = plans.add(u"c");
    EXPECT_EQ(plans.getPlan(u"a"), a);
    EXPECT_NE(plans.getPlan(u"a"), twin);
    // Ids match by exact case. Empty, blank and null ids find nothing and are not an error.
    EXPECT_EQ(plans.getPlan(u"A"), nullptr);
    EXPECT_EQ(plans.getPlan(u""), nullptr);
    EXPECT_EQ(plans.getPlan(u"  "), nullptr);
    EXPECT_EQ(plans.getPlan(String()), nullptr);
    // New plans are not started, so there is no match until the state of one is changed.
    EXPECT_EQ(plans.getFirstStarted(), nullptr);
    c->setState(PlanState::STARTED);
    EXPECT_EQ(plans.getFirstStarted(), c);

    plans.getFeatures().setValue(Plans::PLANS_DEFAULT_REMINDER_TIME_1, String(u"06:00"));
    // Asking for no states gives an empty list. It carries the built-in defaults and not the
    // features of the list it came from: the reminder time is 07:30 although this list was just
    // set to 06:00.
    Plans none = plans.getPlansWithState({});
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.getFeatures().getValue(Plans::PLANS_DEFAULT_REMINDER_TIME_1), String(u"07:30"));
}

// The names come from two sources, the interface strings and an ICU locale. The library is here
// only to supply the translation mappings; each test gets a new one, so added texts do not pile
// up.
struct PlanNamesTest : ::testing::Test {
    std::shared_ptr<AppLibrary> library = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    Plans plans;
    plantest::ZoneGuard zone{"Europe/Paris"};

    /// Interface strings in a language without the built-in English texts, plus the given ones.
    void language(const char16_t* code, std::vector<std::pair<const char16_t*, const char16_t*>> texts) {
        // The texts must be added before the mappings are handed over, because the string manager
        // takes a copy.
        common::TranslationMappings& mappings = library->getConfig().getTranslationMappings();
        for (const auto& [id, text] : texts) mappings.addOrModifyTranslation(code, id, text);
        common::StringManager::INSTANCE.setMappingsCopy(mappings);
        common::StringManager::INSTANCE.setLanguage(code);
    }
    // The string manager is shared by the whole process, so the mappings of this test are taken
    // out again before another test runs.
    void TearDown() override { common::StringManager::INSTANCE.setMappings(nullptr); }

    // Noon keeps the moment far from either end of the day.
    std::unique_ptr<icu::Calendar> on(int year, int month, int day) {
        return common::DateUtils::dateToCalendar(plantest::at(year, month, day, 12));
    }
};

TEST_F(PlanNamesTest, TranslatedDaysWinDayByDay) {
    // Only Monday has a translation, so the other six names come from the French locale. The list
    // starts with Sunday, which puts Monday second.
    language(u"xx", {{u"Day_Monday", u"Lundi!"}});
    const auto names = plans.getWeekdayNames(icu::Locale::getFrench());
    EXPECT_EQ(names, (std::vector<String>{u"dimanche", u"Lundi!", u"mardi", u"mercredi", u"jeudi", u"vendredi", u"samedi"}));
}

TEST_F(PlanNamesTest, NamesForACalendarFallBackToTheLocale) {
    language(u"xx", {{u"Month_May_Short", u"mai."}, {u"Day_Sunday", u"Sonntag"}});
    // The German Sunday and the French locale differ on purpose: "Sonntag" can only have come from
    // the interface strings, where the locale would give "dimanche".
    const icu::Locale french = icu::Locale::getFrench();
    struct Case {
        // The names are worked out while the array is being filled, so language() has to be called
        // before it. A full stop is cut only from a short name of the locale ("févr." becomes
        // "févr"); a translated one is kept as written.
        const char* name;
        String got;
        const char16_t* expected;
    } cases[] = {
        {"translated short month keeps its stop", plans.getMonthShortName(&french, *on(2024, 5, 1)), u"mai."},
        {"locale short month loses its stop", plans.getMonthShortName(&french, *on(2024, 2, 1)), u"févr"},
        {"locale short weekday loses its stop", plans.getWeekdayShortName(&french, *on(2024, 3, 5)), u"mar"},
        {"Sunday id", plans.getWeekdayName(&french, *on(2024, 3, 3)), u"Sonntag"},
        {"December in the locale", plans.getMonthName(&french, *on(2024, 12, 3)), u"décembre"},
        {"no locale: US English", plans.getMonthName(nullptr, *on(2024, 12, 3)), u"December"},
        {"no locale: US English short", plans.getWeekdayShortName(nullptr, *on(2024, 3, 5)), u"Tue"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, String(c.expected)) << c.name;
    // Weekdays count from Sunday as 1 to Saturday as 7, here 3 and 9 March 2024. The digits in a
    // plan's days-of-week value follow the same count.
    EXPECT_EQ(Plans::getDayOfWeek(*on(2024, 3, 3)), 1);
    EXPECT_EQ(Plans::getDayOfWeek(*on(2024, 3, 9)), 7);
}

} // namespace
} // namespace rizezivor
