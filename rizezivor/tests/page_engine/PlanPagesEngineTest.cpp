// The plan pages in the real web engine: their scripts run without errors, and each tap sends its
// link code once, with a hostile plan title that must not run; every control is a keyboard stop
// that Return and Space act on as a tap does, the row of days one stop the arrows move along.

#include "common/tests/writer/engine/EngineTestBase.h"
#include "common/utils/StringManager.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanCalendar.h"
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

/// A script that gives `selector` the keyboard and presses `key` on it, as the page's own listener hears it.
std::string press(const std::string& selector, const std::string& key) {
    return "(function () { var e = document.querySelector('" + selector + "'); e.focus();"
           " e.dispatchEvent(new KeyboardEvent('keydown', { key: '" + key + "', bubbles: true, cancelable: true }));"
           " return document.activeElement.id || (document.activeElement.closest('[id]') || {}).id; })()";
}

/// The page's keyboard stops in their order: each one's id (or its nearest id) and role.
const char* const kStops =
    "Array.prototype.map.call(document.querySelectorAll('[tabindex=\"0\"], a[href]'), function (e) {"
    " return (e.id || e.closest('[id]').id) + ' ' + e.getAttribute('role'); }).join(',')";

TEST_F(PlanPagesEngineTest, EveryControlIsAKeyboardStopThatReturnAndSpaceActOn) {
    pagetest::PageFixture fixture = pagetest::PageFixture::make();
    common::StringManager::INSTANCE.setMappingsCopy(fixture.library->getConfig().getTranslationMappings());
    auto plan = fixture.library->getPlans().add(u"p1");
    for (int i = 0; i < 3; ++i) {
        auto day = plan->addDay();
        day->addHeadingItem()->setTitle(u"Law");
        day->addReferenceItem(String(u"JHN.3"));
        day->addNotesItem()->setTitle(u"Think");
    }
    plan->getDay(1)->getItems().get(1)->setCompleted(true);
    plan->setLoaded(true);
    plan->setState(PlanState::STARTED);
    fixture.library->getPlans().initPlanSetupQuestions(*plan, icu::Locale::getUS(), PlanSetupType::START);
    PlanDisplayWriter writer(fixture.library);

    PageProbe probe;
    int day = probe.load(writer.getHtmlForPlanDayPage(*plan, 1));
    int stops = probe.eval(kStops);
    int checked = probe.eval("document.getElementById('C-1').getAttribute('aria-checked') + ' ' +"
                             " document.getElementById('C-1').getAttribute('aria-label')");
    int right = probe.eval(press("#D-1", "ArrowRight"));
    int roving = probe.eval("['D-1', 'D-2', 'D-3'].map(function (id) { return document.getElementById(id).tabIndex; }).join(',')");
    int end = probe.eval(press("#D-2", "End"));
    int pastEnd = probe.eval(press("#D-3", "ArrowRight"));
    probe.eval(press("#D-2", "Enter"));
    probe.eval(press("#C-2", " "));
    probe.eval(press("#R-1 .plan-item-title", "Enter"));
    probe.eval(press("#R-1 .plan-item-title", "a"));  // no key of a stop
    probe.waitForNavigations(3);
    // A day's readings put in place of the others' take the keyboard too.
    int replaced = probe.eval("replaceHtmlInsideContainer(" + common::PageEscapes::jsStringLiteral(writer.getHtmlForPlanItems(
                                  plan->getPlanCalendar().getFromIndex(2).get())).toUtf8() + "); " + kStops);
    int radio = probe.load(writer.getHtmlForPlanSetupQuestion(*plan, *plan->getPlanSetupQuestions().get(1)));
    int answers = probe.eval(kStops);
    probe.eval(press("#R-2", " "));
    probe.waitForNavigations(1);
    int picked = probe.eval("['R-0', 'R-1', 'R-2'].map(function (id) { return document.getElementById(id).getAttribute('aria-checked'); }).join(',')");
    int details = probe.load(writer.getHtmlForPlanDetails(*plan));
    int button = probe.eval(kStops + std::string(" + ' ' + document.getElementById('PLAN-continue').textContent"));
    probe.eval(press("#PLAN-continue", "Enter"));
    probe.waitForNavigations(1);
    PageProbeRun run = probe.run();
    common::StringManager::INSTANCE.setMappings(nullptr);

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    // The row of days at the day shown, then each reading's check box and title (the heading is none).
    EXPECT_EQ(run.getValue(stops), "D-1 tab,C-1 checkbox,R-1 button,C-2 checkbox,R-2 button") << run.describe();
    EXPECT_EQ(run.getValue(checked), "true JHN 3") << run.describe();
    EXPECT_EQ(run.getValue(right), "D-2");
    EXPECT_EQ(run.getValue(roving), "-1,0,-1") << "Tab comes back to the row at the day the keyboard left";
    EXPECT_EQ(run.getValue(end), "D-3");
    EXPECT_EQ(run.getValue(pastEnd), "D-3") << "the row ends at its last day";
    EXPECT_THAT(run.getCodesOfPage(day), ElementsAre("D-2", "C-2", "R-1")) << run.describe();
    EXPECT_EQ(run.getValue(replaced), "D-2 tab,C-1 checkbox,R-1 button,C-2 checkbox,R-2 button") << run.describe();
    EXPECT_EQ(run.getValue(answers), "R-0 radio,R-1 radio,R-2 radio,PLAN-next button") << run.describe();
    EXPECT_THAT(run.getCodesOfPage(radio), ElementsAre("R-2")) << run.describe();
    EXPECT_EQ(run.getValue(picked), "false,false,true") << "the state read out follows the picture";
    EXPECT_EQ(run.getValue(button), "PLAN-continue button Continue") << run.describe();
    EXPECT_THAT(run.getCodesOfPage(details), ElementsAre("PLAN-continue")) << run.describe();
}

} // namespace
} // namespace rizezivor
