// The plan chooser, plan page and setup questions without a window, over a fake web view and a
// recording database: their link codes (strict numbers), values reaching the page only as
// function arguments (titles with apostrophes), a setup left unstored changing nothing, the
// continue button storing it, a stop whose write fails said, the chooser's tabs following the
// plans' states, and with notifications denied the alert whose OK opens the desktop's settings.

#include "../support/NullDatabase.h"
#include "../support/WiredContext.h"

#include "planscreens/PlanDisplayViewController.h"
#include "planscreens/PlanSelectionViewController.h"
#include "planscreens/PlanSetupViewController.h"
#include "plans/PlansManager.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/config/menuitem/NavigationMenuItemType.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "rizezivor/config/Config.h"
#include "ApplicationCommon/System/ExternalOpener.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/FakeNotificationCenter.h"
#include "screenkit/HtmlContentView.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/FakeWebView.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/PlanSetupQuestions.h"
#include "rizezivor/plans/PlanSetupType.h"
#include "rizezivor/plans/Plans.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <string>
#include <vector>

namespace {

using common::String;
using rizezivor::PlanState;

TEST(PlanLinkCodes, OnlyKnownCodesWithStrictNumbersAreRead) {
    using Setup = app::PlanSetupViewController::SetupCode::Kind;
    const struct SetupCase {
        const char16_t* code;
        std::optional<Setup> kind;
        std::int32_t index;
    } setupCases[] = {
        {u"C-2", Setup::Checkbox, 2},       {u"R-%30", Setup::Radio, 0},       {u"plan-NEXT", Setup::Next, 0},
        {u"PLAN-continue", Setup::Continue, 0}, {u"PLAN-date", Setup::Date, 0}, {u"PLAN-time", Setup::Time, 0},
        {u"c-2", std::nullopt, 0},           {u"C-", std::nullopt, 0},          {u"R-1');alert(1)//", std::nullopt, 0},
        {u"R-2147483648", std::nullopt, 0},  {u"PLAN-nexts", std::nullopt, 0},   {u"", std::nullopt, 0},
    };
    for (const SetupCase& c : setupCases) {
        SCOPED_TRACE(String(c.code).toUtf8());
        const auto parsed = app::PlanSetupViewController::parseSetupCode(String(c.code));
        ASSERT_EQ(parsed.has_value(), c.kind.has_value());
        if (parsed) { EXPECT_EQ(parsed->kind, *c.kind); }
        if (parsed) { EXPECT_EQ(parsed->index, c.index); }
    }
    using Page = app::PlanDisplayViewController::PlanCode::Kind;
    const struct PageCase {
        const char16_t* code;
        std::optional<Page> kind;
        std::int32_t index;
    } pageCases[] = {
        {u"D-5", Page::Day, 5},          {u"R-1", Page::Reading, 1},   {u"C-1", Page::Check, 1},
        {u"PLAN-stop", Page::Stop, 0},   {u"PLAN-setup-dates", Page::Dates, 0}, {u"PLAN-start", Page::Start, 0},
        {u"D-x", std::nullopt, 0},       {u"D-1.5", std::nullopt, 0},  {u"plan-stop", std::nullopt, 0},
        {u"Q-1", std::nullopt, 0},
    };
    for (const PageCase& c : pageCases) {
        SCOPED_TRACE(String(c.code).toUtf8());
        const auto parsed = app::PlanDisplayViewController::parsePlanCode(String(c.code));
        ASSERT_EQ(parsed.has_value(), c.kind.has_value());
        if (parsed) { EXPECT_EQ(parsed->kind, *c.kind); }
        if (parsed) { EXPECT_EQ(parsed->index, c.index); }
    }
}

/// The plan tables as rows of text; writes succeed unless told otherwise.
class RecordingPlanTables : public testsupport::NullDatabase {
public:
    bool writePlanStateToLocalDatabase(rizezivor::Plan& plan) override { return record(plan, "state"); }
    bool writePlanSetupToLocalDatabase(rizezivor::Plan& plan) override { return record(plan, "setup"); }
    bool writePlanProgressToLocalDatabase(rizezivor::Plan& plan, rizezivor::PlanDay&, rizezivor::PlanItem&) override {
        return record(plan, "progress");
    }
    bool readPlansStateInfoFromLocalDatabase() override { return true; }
    bool readPlansSetupInfoFromLocalDatabase() override { return true; }
    bool readPlansProgressInfoFromLocalDatabase() override { return true; }
    bool record(rizezivor::Plan& plan, const char* what) {
        rows.push_back(plan.getId().toUtf8() + " " + what);
        return !fail;
    }
    std::vector<std::string> rows;
    bool fail = false;
};

class PlanScreensTest : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp());
        wireContext();
        app::PlansManager::sharedInstance().setTestDbManager(&tables);
        app::HtmlContentView::setWebViewFactory([] { return std::make_unique<platform::FakeWebView>(); });
        plan = library->getPlans().add(String(u"web365"));
        plan->setTitle(u"Lord's Prayer");
        for (int i = 0; i < 3; ++i) plan->addDay()->addReferenceItem(String(u"JHN.1"));
        plan->getDay(3)->getItems().get(0)->setTitle(u"l'\u00c9vangile </script>\"");
        plan->setLoaded(true);
        navigation = platform::NavigationController::create(std::make_shared<platform::Screen>());
    }
    void TearDown() override {
        navigation.reset();
        app::HtmlContentView::setWebViewFactory({});
        app::PlansManager::sharedInstance().setTestDbManager(nullptr);
        unwire();
    }
    static platform::FakeWebView* web(const app::HtmlContentView& content) {
        return static_cast<platform::FakeWebView*>(content.webView());
    }
    std::shared_ptr<app::PlanSetupViewController> openSetup(const rizezivor::PlanSetupType& type) {
        library->getPlans().initPlanSetupQuestions(*plan, icu::Locale::getUS(), type);
        auto setup = std::make_shared<app::PlanSetupViewController>();
        setup->planId = u"web365";
        navigation->pushViewController(setup, false);
        return setup;
    }
    /// Taps "PLAN-next" until the completion page.
    static void answerAll(app::PlanSetupViewController& setup) {
        for (int i = 0; i < 12 && setup.getCurrentQuestion(); ++i) setup.linkActivated(u"file:///assets/PLAN-next");
    }

    RecordingPlanTables tables;
    std::shared_ptr<rizezivor::Plan> plan;
    std::shared_ptr<platform::NavigationController> navigation;
};

TEST_F(PlanScreensTest, ASetupLeftBeforeContinueChangesNothingAndContinueStoresIt) {
    const String before = plan->getFeatures().getValue(u"assign-dates");
    auto setup = openSetup(rizezivor::PlanSetupType::START);
    ASSERT_TRUE(setup->getCurrentQuestion());
    ASSERT_NE(web(setup->content()), nullptr);
    EXPECT_EQ(setup->getCurrentQuestion()->getQuestionStringId().toUtf8(), "Plans_Setup_Question_Assign_Dates");
    // "No" to dates, then every later question: the completion page, answers in the plan.
    setup->linkActivated(u"file:///assets/R-1");
    answerAll(*setup);
    ASSERT_FALSE(setup->getCurrentQuestion());
    EXPECT_EQ(plan->getFeatures().getValue(u"assign-dates").toUtf8(), "false");
    navigation->popViewController(false);
    EXPECT_EQ(plan->getFeatures().getValue(u"assign-dates"), before) << "a setup left unstored changed the plan";
    EXPECT_FALSE(plan->isStarted());
    EXPECT_TRUE(tables.rows.empty());

    // The same answers and the continue button: started, stored and kept after leaving.
    setup = openSetup(rizezivor::PlanSetupType::START);
    setup->linkActivated(u"file:///assets/R-1");
    answerAll(*setup);
    setup->linkActivated(u"file:///assets/PLAN-continue");
    EXPECT_TRUE(setup->stored());
    EXPECT_TRUE(plan->isStarted());
    EXPECT_EQ(tables.rows, (std::vector<std::string>{"web365 state", "web365 setup"}));
    navigation->popViewController(false);
    EXPECT_EQ(plan->getFeatures().getValue(u"assign-dates").toUtf8(), "false");
}

TEST_F(PlanScreensTest, ACheckboxTapReachesThePageAsArgumentsAndAFailedStoreIsSaid) {
    auto setup = openSetup(rizezivor::PlanSetupType::START);
    // The weekday question comes after "yes" to dates and "today".
    for (int i = 0; i < 6 && setup->getCurrentQuestion() &&
                    setup->getCurrentQuestion()->getQuestionStringId() != u"Plans_Setup_Question_Days_of_Week";
         ++i) {
        setup->linkActivated(u"file:///assets/PLAN-next");
    }
    ASSERT_TRUE(setup->getCurrentQuestion());
    ASSERT_EQ(setup->getCurrentQuestion()->getQuestionStringId().toUtf8(), "Plans_Setup_Question_Days_of_Week");
    const bool was = setup->getCurrentQuestion()->getAnswers().get(2)->isSelected();
    setup->linkActivated(u"file:///assets/C-2");
    setup->linkActivated(u"file:///assets/C-2");
    EXPECT_EQ(setup->getCurrentQuestion()->getAnswers().get(2)->isSelected(), was);
    const auto& calls = web(setup->content())->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].functionName.toUtf8(), "changeCheckbox");
    EXPECT_EQ(calls[0].jsonArguments.toUtf8(), was ? "[2,false]" : "[2,true]");
    EXPECT_EQ(calls[1].jsonArguments.toUtf8(), was ? "[2,true]" : "[2,false]");
    setup->linkActivated(u"file:///assets/C-9");
    EXPECT_EQ(calls.size(), 2u) << "an answer that is not there runs nothing";

    tables.fail = true;
    answerAll(*setup);
    setup->linkActivated(u"file:///assets/PLAN-continue");
    EXPECT_FALSE(setup->stored());
    EXPECT_FALSE(setup->failureMessage().isEmpty());
    navigation->popViewController(false);
}

TEST_F(PlanScreensTest, ThePlanPageShowsItsTabsAndDaysWithTitlesAsArguments) {
    auto page = std::make_shared<app::PlanDisplayViewController>();
    page->planId = u"web365";
    navigation->pushViewController(page, false);
    ASSERT_EQ(page->tabs().size(), 2u) << "a plan not started has no settings tab";
    EXPECT_EQ(page->selectedSegment(), std::optional<std::size_t>(0));
    ASSERT_NE(web(page->content()), nullptr);
    EXPECT_NE(web(page->content())->loads().back().content.toUtf8().find("Lord"), std::string::npos);

    plan->setState(PlanState::STARTED);
    navigation->popViewController(false);
    navigation->pushViewController(page, false);
    ASSERT_EQ(page->tabs().size(), 3u);
    EXPECT_EQ(page->selectedSegment(), std::optional<std::size_t>(1));
    page->stepTab(1);
    EXPECT_EQ(page->selectedSegment(), std::optional<std::size_t>(2));
    page->stepTab(1);
    EXPECT_EQ(page->selectedSegment(), std::optional<std::size_t>(0));
    page->selectSegment(1);

    // Day 5 of a 3-day calendar: day 3, whose item title reaches the page as one argument.
    page->linkActivated(u"file:///assets/D-5");
    EXPECT_EQ(page->calendarDayIndex, 3);
    const auto& calls = web(page->content())->calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().functionName.toUtf8(), "replaceHtmlInsideContainer");
    const std::string arguments = calls.back().jsonArguments.toUtf8();
    EXPECT_EQ(arguments.find("</script>"), std::string::npos) << arguments;
    EXPECT_EQ(arguments.rfind("[\"", 0), 0u) << arguments;
    page->linkActivated(u"file:///assets/D-x");
    EXPECT_EQ(page->calendarDayIndex, 3) << "a code that is no number changes nothing";

    // Stopped (the alert's Yes): the settings tab goes and the details show; a failed write is said.
    tables.fail = true;
    page->stopPlan();
    EXPECT_FALSE(page->failureMessage().isEmpty());
    tables.fail = false;
    page->stopPlan();
    EXPECT_TRUE(page->failureMessage().isEmpty());
    EXPECT_EQ(plan->getState(), PlanState::STOPPED);
    EXPECT_EQ(page->tabs().size(), 2u);
    EXPECT_EQ(page->selectedSegment(), std::optional<std::size_t>(0));
    EXPECT_EQ(tables.rows, (std::vector<std::string>{"web365 state", "web365 state"}));
}

// A reading's check box ticks: the reading is stored as read and the day is shown again with the
// box filled; a ticked box stays as it is; the last reading completes the plan, whose settings
// tab goes; a write that fails is said.
TEST_F(PlanScreensTest, AReadingsCheckBoxTicksAndTheLastOneCompletesThePlan) {
    plan->setState(PlanState::STARTED);
    auto page = std::make_shared<app::PlanDisplayViewController>();
    page->planId = u"web365";
    navigation->pushViewController(page, false);
    ASSERT_EQ(page->tabs().size(), 3u);
    ASSERT_NE(web(page->content()), nullptr);
    auto item = [this](int day) { return plan->getDay(day)->getItems().get(0); };
    const auto loads = web(page->content())->loads().size();
    page->linkActivated(u"file:///assets/C-0");
    EXPECT_TRUE(item(1)->isCompleted());
    EXPECT_EQ(tables.rows, (std::vector<std::string>{"web365 progress"}));
    ASSERT_EQ(web(page->content())->loads().size(), loads + 1) << "the day is shown again";
    EXPECT_NE(web(page->content())->loads().back().content.toUtf8().find("plan-item-completed"), std::string::npos);
    EXPECT_EQ(navigation->topViewController(), page) << "the box opens no reading";
    page->linkActivated(u"file:///assets/C-0");
    page->linkActivated(u"file:///assets/C-7");
    EXPECT_EQ(tables.rows.size(), 1u) << "a ticked box and one that is not there change nothing";
    EXPECT_EQ(web(page->content())->loads().size(), loads + 1);

    tables.fail = true;
    page->calendarDayIndex = 2;
    page->linkActivated(u"file:///assets/C-0");
    EXPECT_FALSE(page->failureMessage().isEmpty());
    tables.fail = false;
    page->calendarDayIndex = 3;
    page->linkActivated(u"file:///assets/C-0");
    EXPECT_TRUE(page->failureMessage().isEmpty());
    EXPECT_EQ(plan->getState(), PlanState::COMPLETED);
    EXPECT_EQ(page->tabs().size(), 2u) << "a completed plan has no settings";
    navigation->popViewController(false);
}

TEST_F(PlanScreensTest, TheChooserOffersTheTabsOfThePlansStates) {
    auto other = library->getPlans().add(String(u"gospels"));
    other->setLoaded(true);
    const struct Case {
        PlanState first, second;
        std::vector<std::string> tabs;
    } cases[] = {
        {PlanState::AVAILABLE, PlanState::AVAILABLE, {"available"}},
        {PlanState::STARTED, PlanState::STARTED, {"active"}},
        {PlanState::COMPLETED, PlanState::COMPLETED, {"available", "completed"}},
        {PlanState::STARTED, PlanState::STOPPED, {"active", "available"}},
    };
    for (const Case& c : cases) {
        plan->setState(c.first);
        other->setState(c.second);
        auto chooser = std::make_shared<app::PlanSelectionViewController>();
        navigation->pushViewController(chooser, false);
        std::vector<std::string> tabs;
        for (auto tab : chooser->tabSettings) tabs.push_back(app::PlanSelectionViewController::tabName(tab).toUtf8());
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(chooser->selectedSegment, 0u);
        navigation->popViewController(false);
    }
}

/// Counts the openings of the desktop's notification settings.
class SettingsOpener : public app::ExternalOpener {
public:
    int settingsOpened = 0;

protected:
    bool launch(const common::String&) override { return true; }
    bool launchNotificationSettings() override {
        ++settingsOpened;
        return true;
    }
};

TEST_F(PlanScreensTest, WithNotificationsDeniedOkOpensTheDesktopsSettingsAndBothButtonsGoBackToThePlan) {
    SettingsOpener opener;
    app::ExternalOpener::setShared(&opener);
    platform::FakeNotificationCenter centre;
    centre.setStatus(platform::NotificationAuthorizationStatus::Denied);
    for (const std::size_t button : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(button == 0 ? "OK" : "Cancel");
        opener.settingsOpened = 0;
        auto setup = openSetup(rizezivor::PlanSetupType::START);
        setup->systemNotificationCenter = &centre;
        answerAll(*setup);
        setup->linkActivated(u"file:///assets/PLAN-continue");
        ASSERT_TRUE(setup->stored());
        // The centre answers on a queue of its own; the alert follows a tenth of a second later.
        ASSERT_TRUE(queue.waitAndRun(std::chrono::seconds(10)));
        queue.advance(std::chrono::milliseconds(100));
        auto alert = std::dynamic_pointer_cast<platform::AlertController>(setup->presentedScreen());
        ASSERT_NE(alert, nullptr) << "no alert offers the settings";
        ASSERT_EQ(alert->actions.size(), 2u);
        alert->choose(button);
        queue.runPending();
        EXPECT_NE(navigation->topViewController(), setup) << "the setup screen stays";
        EXPECT_EQ(opener.settingsOpened, 0) << "the settings open only half a second later";
        queue.advance(std::chrono::milliseconds(500));
        EXPECT_EQ(opener.settingsOpened, button == 0 ? 1 : 0);
        plan->setState(PlanState::AVAILABLE);
    }
    app::ExternalOpener::setShared(nullptr);
}

TEST_F(PlanScreensTest, TheChoosersBottomBarMarksThePlansAndItsOtherButtonsLeaveWithTheirItem) {
    const auto item = [this](const char16_t* type, const char16_t* title) {
        auto made = std::make_shared<common::NavigationMenuItem>();
        made->setType(common::NavigationMenuItemType::fromString(type));
        made->getTitle().add(u"default", title);
        context->getConfig().getBottomNavigationItems().add(made);
        return made;
    };
    const auto book = item(u"book", u"Bible");
    item(u"plans", u"Plans");
    const auto search = item(u"search", u"Search");
    auto chooser = std::make_shared<app::PlanSelectionViewController>();
    std::vector<std::shared_ptr<common::NavigationMenuItem>> left;
    chooser->bottomBarPressedInPlans = [&left](app::PlanSelectionViewController& from) { left.push_back(from.navItemPressed); };
    navigation->pushViewController(chooser, false);
    const auto& buttons = chooser->bottomNavBarSupport.bottomNavBarButtons;
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_GT(chooser->bottomNavBarToolBar.heightConstraint, 0);
    EXPECT_FALSE(buttons[0].selected);
    EXPECT_TRUE(buttons[1].selected) << "the plans button is the chooser's own";

    // The plans button keeps the reader here; the others leave with their item, the book's
    // clearing the way back to the plan first.
    buttons[1].handler->tap();
    EXPECT_TRUE(left.empty());
    buttons[2].handler->tap();
    app::PlansManager::sharedInstance().setShowBackButton(true);
    buttons[0].handler->tap();
    EXPECT_EQ(left, (std::vector<std::shared_ptr<common::NavigationMenuItem>>{search, book}));
    EXPECT_FALSE(app::PlansManager::sharedInstance().backButtonOn());
    navigation->popViewController(false);
}

}  // namespace
