// The calendar and day page of the sample's 365-day reading plan: laying its days on chosen
// weekdays, and writing the day page with one box per calendar day (names from the locale).

#include "common/lang/Create.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/parser/plans/PlanParser.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanCalendar.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/tests/plans/WebReadingPlan.h"
#include "rizezivor/writer/PlanDisplayWriter.h"

#include <benchmark/benchmark.h>

namespace {

// Times two uses of one year-long reading plan: laying its days on a calendar, and writing the
// HTML of a day page. Both benchmarks start from yearPlanLibrary, which returns a new library with
// the plan loaded, started and dated, so settings changed by one do not reach the other. Each runs
// with two weekday patterns, picked by the benchmark's argument.
std::shared_ptr<rizezivor::AppLibrary> yearPlanLibrary() {
    auto library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    if (library->getConfig().getMarkers().size() == 0) library->getConfig().getMarkers().addDefaultUsfmMarkers();
    auto plan = library->getPlans().add(u"web-year");
    // The parser fills the plan in place, after the plan was added to the library that the parser
    // also gets.
    rizezivor::PlanParser(library).loadPlanFromStringList(*plan, plantest::webReadingPlanLines());
    plan->setState(rizezivor::PlanState::STARTED);
    plan->getFeatures().setValue(rizezivor::Plan::PLAN_FEATURE_START_DATE, common::String(u"2024-03-01"));
    return library;
}

void BM_PlanCalendarYearPlan(benchmark::State& state) {
    auto library = yearPlanLibrary();
    // A reference into the library: the local shared pointer must stay alive as long as the plan
    // is used. Index 0 expects the plan added above to be the first one.
    auto& plan = *library->getPlans().get(0);
    // Argument 7 sets all seven places of the pattern; any other value, here 1, leaves only the
    // second place set and dashes in the other six.
    const common::String weekdays = state.range(0) == 7 ? common::String(u"1234567") : common::String(u"-2-----");
    const auto start = rizezivor::Plan::dateFromString(u"2024-03-01");
    for (auto _ : state) {
        // Start date and weekdays are passed in directly here, so the date must be kept equal to
        // the one stored in yearPlanLibrary if both benchmarks are to describe the same plan.
        auto calendar = rizezivor::PlanCalendar::layDays(plan.getDays(), true, start, weekdays);
        benchmark::DoNotOptimize(calendar->getCalendarDays().size());
    }
}
BENCHMARK(BM_PlanCalendarYearPlan)->Arg(7)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlanDayPageYearPlan(benchmark::State& state) {
    auto library = yearPlanLibrary();
    auto& plan = *library->getPlans().get(0);
    // The page writer is given no weekdays of its own, so the pattern is stored in the plan's
    // features, before the writer is made and the timing starts.
    plan.getFeatures().setValue(rizezivor::Plan::PLAN_FEATURE_DAYS_OF_WEEK,
                                state.range(0) == 7 ? common::String(u"1234567") : common::String(u"-2-----"));
    rizezivor::PlanDisplayWriter writer(library);
    for (auto _ : state) benchmark::DoNotOptimize(writer.getHtmlForPlanDayPage(plan, 1).length());
}
BENCHMARK(BM_PlanDayPageYearPlan)->Arg(7)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
