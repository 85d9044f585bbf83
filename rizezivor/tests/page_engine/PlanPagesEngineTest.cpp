// The plan pages in the real web engine: their scripts run without errors, and each tap sends its
// link code once, with a hostile plan title that must not run.

#include "common/tests/writer/engine/EngineTestBase.h"
#include "common/utils/StringManager.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/PlanSetupQuestions.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"
#include "rizezivor/writer/PlanDisplayWriter.h"

#include <gmock/gmock.h>

#include <unicode/locid.h>

namespace rizezivor {
namespace {

using common::String;
using common::testing::PageProbe;
using common::testing::PageProbeRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PlanPagesEngineTest : public common::testing::EngineTestBase {};

TEST_F(PlanPagesEngineTest, EachTapSendsItsCodeOnce) {
    pagetest::PageFixture fixture = pagetest::PageFixture::make();
    common::StringManager::INSTANCE.setMappingsCopy(fixture.library->getConfig().getTranslationMappings());
    auto plan = fixture.library->getPlans().add(u"p1");
    plan->setTitle(u"<img src=x onerror=\"window.kavPwned=1\">");
    for (int i = 0; i < 4; ++i) {
        auto day = plan->addDay();
        day->addHeadingItem()->setTitle(u"<script>window.kavPwned=1</script>");
        day->addReferenceItem(String(u"JHN.3"));
        day->addNotesItem()->setTitle(u"\"><img src=x onerror=\"window.kavPwned=1\">");
    }
    plan->setLoaded(true);
    plan->setState(PlanState::STARTED);
    fixture.library->getPlans().initPlanSetupQuestions(*plan, icu::Locale::getUS(), PlanSetupType::START);
    PlanDisplayWriter writer(fixture.library);

    PageProbe probe;
    int day = probe.load(writer.getHtmlForPlanDayPage(*plan, 1));
    probe.tap("#D-3 .plan-day-box-number");
    probe.tap("#C-2");
    probe.tap(".plan-item-heading");  // no code: no item there
    probe.waitForNavigations(2);
    int dayState = probe.eval("document.getElementById('D-3').className + '|' + document.getElementById('D-1').className"
                              " + '|' + typeof window.kavPwned");
    int weekdays = probe.load(writer.getHtmlForPlanSetupQuestion(*plan, *plan->getPlanSetupQuestions().get(3)));
    probe.tap("#C-3 .plan-setup-answer-name");
    probe.waitForNavigations(1);
    int radio = probe.load(writer.getHtmlForPlanSetupQuestion(*plan, *plan->getPlanSetupQuestions().get(1)));
    probe.tap("#R-2 img");
    probe.waitForNavigations(1);
    int images = probe.eval("[0,1,2].map(function (i) { return document.getElementById('I-' + i).src.split('/').pop(); }).join(',')");
    int details = probe.load(writer.getHtmlForPlanDetails(*plan));
    probe.tap("#PLAN-continue");
    probe.waitForNavigations(1);
    int pwned = probe.eval("typeof window.kavPwned");
    PageProbeRun run = probe.run();
    common::StringManager::INSTANCE.setMappings(nullptr);

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(day), ElementsAre("D-3", "C-2")) << run.describe();
    EXPECT_EQ(run.getValue(dayState),
              "plan-day-box plan-day-box-uncompleted selected plan-day-box-selected|"
              "plan-day-box plan-day-box-uncompleted plan-day-box-unselected|undefined")
        << run.describe();
    EXPECT_THAT(run.getCodesOfPage(weekdays), ElementsAre("C-3")) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(radio), ElementsAre("R-2")) << run.describe();
    EXPECT_EQ(run.getValue(images), "ic_radio_button_unchecked_24_black.png,ic_radio_button_unchecked_24_black.png,"
                                    "ic_radio_button_checked_24_black.png");
    EXPECT_THAT(run.getCodesOfPage(details), ElementsAre("PLAN-continue")) << run.describe();
    EXPECT_EQ(run.getValue(pwned), "undefined");
}

// A day whose reading is ticked shows a done mark on its tab; a day still to read shows none.
TEST_F(PlanPagesEngineTest, ADayWhoseReadingsAreTickedShowsADoneMark) {
    pagetest::PageFixture fixture = pagetest::PageFixture::make();
    auto plan = fixture.library->getPlans().add(u"p1");
    for (int i = 0; i < 2; ++i) plan->addDay()->addReferenceItem(String(u"JHN.3"));
    plan->getDay(1)->getItems().get(0)->setCompleted(true);
    plan->setLoaded(true);
    plan->setState(PlanState::STARTED);
    PlanDisplayWriter writer(fixture.library);

    PageProbe probe;
    probe.load(writer.getHtmlForPlanDayPage(*plan, 2));
    const int marks = probe.eval("['D-1', 'D-2'].map(function (id) { var mark = getComputedStyle(document.getElementById(id), "
                                 "'::after'); return mark.content + ' ' + mark.display; }).join('|')");
    PageProbeRun run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(marks), "\"\u2713\" block|none inline") << run.describe();
}

} // namespace
} // namespace rizezivor
