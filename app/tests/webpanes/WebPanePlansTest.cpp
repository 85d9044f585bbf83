// The plan buttons and the plan progress block of a pane's page over a fake web view: a button
// the reader taps completes the current plan item first, then continues it, closes the plan,
// moves to the day's next item or opens the plan; the block in view when the page comes to rest
// (a fling, keys, the wheel) marks the item read at its last chapter; buttons a page script
// presses count for nothing.
#include "WebPaneFixture.h"
#include "../support/LogLines.h"

#include "DB/DBManager.h"
#include "context/Constants.h"
#include "plans/PlansManager.h"
#include "platform/core/NotificationCenter.h"
#include "platform/web/ScrollBridge.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanInfo.h"
#include "rizezivor/plans/PlanItem.h"

#include <string>
#include <vector>

namespace {

using common::String;
using platform::NavigationDecision;
using platform::NavigationRequest;
using platform::NavigationType;

/// The plan tables as the plans manager writes them.
class PlanTablesRecord : public app::DBManager {
public:
    bool writePlanStateToLocalDatabase(rizezivor::Plan& plan) override {
        if (failWrites) return false;
        rows.push_back(plan.getState() == rizezivor::PlanState::COMPLETED ? "completed" : "started");
        return true;
    }
    bool writePlanSetupToLocalDatabase(rizezivor::Plan&) override {
        if (failWrites) return false;
        rows.push_back("setup");
        return true;
    }
    bool writePlanProgressToLocalDatabase(rizezivor::Plan&, rizezivor::PlanDay& day, rizezivor::PlanItem& item) override {
        if (failWrites) return false;
        int index = 0;
        while (index < day.getItems().size() && day.getItems().get(index).get() != &item) ++index;
        rows.push_back("progress " + std::to_string(day.getDay()) + "." + std::to_string(index));
        return true;
    }
    std::vector<std::string> rows;
    /// Every write fails (a full disk, a locked database).
    bool failWrites = false;
};

/// A reading screen that shows a chapter and writes down where plan buttons send it.
class PlanReader : public testsupport::ServerReader {
public:
    int getChapterNumber() const override { return chapter; }
    void setForceReload(bool force) override { calls.push_back(force ? "force reload" : "no reload"); }
    void gotoReference(const rizezivor::Reference& reference, bool highlight) override {
        calls.push_back("goto " + reference.getUsfmReferenceString().toUtf8() + (highlight ? " highlighted" : ""));
    }
    void planViewSelected(const rizezivor::PlanInfo&) override { calls.push_back("plan view"); }
    int chapter = 1;
};

class WebPanePlansTest : public testsupport::WebPaneFixture {
protected:
    void SetUp() override {
        WebPaneFixture::SetUp();
        if (!context()) return;
        planReader = std::make_shared<PlanReader>();
        pane->rizezivorPageDelegate = planReader;
        app::PlansManager::sharedInstance().setTestDbManager(&tables);
        loadPage();
        answerAll();
        queue().runPending();
        // Day 1: Ruth 1, Ruth 3 to 5, Ruth 2; day 2: Ruth 4.
        plan = std::make_shared<rizezivor::Plan>(u"p1");
        plan->setLoaded(true);
        day = plan->addDay();
        for (const char16_t* reading : {u"RUT.1", u"RUT.3-5", u"RUT.2"}) day->addReferenceItem(String(reading));
        plan->addDay()->addReferenceItem(String(u"RUT.4"));
        current(1);
    }
    void TearDown() override {
        if (context()) {
            library().getCurrentPlanInfo().clear();
            app::PlansManager::sharedInstance().setTestDbManager(nullptr);
        }
        WebPaneFixture::TearDown();
    }
    static ios::AppLibraryIOS& library() { return *context()->getLibrary(); }
    std::shared_ptr<rizezivor::PlanItem> item(int index) const { return day->getItems().get(index); }
    /// The day's item at the index becomes the reader's plan position.
    void current(int index) { library().getCurrentPlanInfo().setInfo(plan, day, item(index)); }
    std::size_t visibilityQueries() { return callsOf(u"kavPaneElementVisible").size(); }

    PlanTablesRecord tables;
    std::shared_ptr<PlanReader> planReader;
    std::shared_ptr<rizezivor::Plan> plan;
    std::shared_ptr<rizezivor::PlanDay> day;
};

TEST_F(WebPanePlansTest, AButtonCompletesTheItemAndThenActsByItsType) {
    struct Case {
        const char* code;
        const char* logged;
        std::vector<std::string> reader;
    };
    // Reading Ruth 3 to 5 at chapter 3: "continue" goes on at chapter 4, the page written again.
    const Case cases[] = {
        {"PLAN-view", "plan view pressed", {"plan view"}},
        {"PLAN-foo", "unknown plan button pressed", {}},
        {"PLAN-continue", "plan continue pressed", {"force reload", "goto RUT.4-5"}},
    };
    planReader->chapter = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        item(1)->setCompleted(false);
        current(1);
        tables.rows.clear();
        planReader->calls.clear();
        page->selectedTextItems->add(u"4");
        LogLines log;
        EXPECT_EQ(tap(String::fromUtf8(std::string("http://127.0.0.1:8123/") + c.code)), NavigationDecision::Cancel);
        EXPECT_TRUE(log.anyContains(std::string("PLAN RECEIVED ") + c.code));
        EXPECT_TRUE(log.anyContains(c.logged));
        EXPECT_TRUE(page->selectedTextItems->isEmpty());
        EXPECT_TRUE(item(1)->isCompleted());
        EXPECT_EQ(tables.rows, (std::vector<std::string>{"started", "setup", "progress 1.1"}));
        EXPECT_EQ(planReader->calls, c.reader);
        plan->setState(rizezivor::PlanState::AVAILABLE);
    }
    EXPECT_EQ(item(1)->getReference()->getChapterNumber(), 3) << "the planned reading keeps its first chapter";

    // Without a plan item a button only empties the selection.
    library().getCurrentPlanInfo().clear();
    page->selectedTextItems->add(u"4");
    tables.rows.clear();
    tap(u"http://127.0.0.1:8123/PLAN-view");
    EXPECT_TRUE(page->selectedTextItems->isEmpty());
    EXPECT_TRUE(tables.rows.empty());
}

TEST_F(WebPanePlansTest, NextGoesToTheDaysFirstUncompletedItemAfterItAndCloseEndsThePlan) {
    // On the day's last item with the first still unread: the first is next.
    item(1)->setCompleted(true);
    current(2);
    tap(u"http://127.0.0.1:8123/PLAN-next");
    EXPECT_TRUE(item(2)->isCompleted());
    EXPECT_EQ(library().getCurrentPlanInfo().getPlanItem(), item(0));
    EXPECT_EQ(planReader->calls, (std::vector<std::string>{"force reload", "goto RUT.1"}));

    // The only unread item: completed, and nothing more.
    planReader->calls.clear();
    tap(u"http://127.0.0.1:8123/PLAN-next");
    EXPECT_TRUE(item(0)->isCompleted());
    EXPECT_EQ(library().getCurrentPlanInfo().getPlanItem(), item(0));
    EXPECT_TRUE(planReader->calls.empty());

    tap(u"http://127.0.0.1:8123/PLAN-close");
    EXPECT_EQ(view().scripts().back(), String(u"hidePlanProgressBlock();"));
    EXPECT_FALSE(library().isInPlan());
    EXPECT_FALSE(library().getCurrentPlanInfo().getPlan()) << "plan, day and item are forgotten";
    LogLines log;
    pane->detectPlanProgressVisibility();
    EXPECT_FALSE(log.anyContains("IN PLAN SCROLL"));
}

// Ruth 3 to 5 is read once the block is in view at chapter 5; at 3 and 4 nothing is asked.
TEST_F(WebPanePlansTest, TheBlockInViewCompletesAnItemAtItsLastChapterOnce) {
    for (int chapter : {3, 4}) {
        planReader->chapter = chapter;
        pane->detectPlanProgressVisibility();
    }
    EXPECT_EQ(visibilityQueries(), 0u);

    planReader->chapter = 5;
    pane->detectPlanProgressVisibility();
    ASSERT_EQ(callsOf(u"kavPaneElementVisible"), (std::vector<std::string>{"[\"plan-progress\"]"}));
    view().answerNextScript({String(u"0"), std::nullopt});
    EXPECT_FALSE(item(1)->isCompleted()) << "not in view";
    pane->detectPlanProgressVisibility();
    LogLines log;
    view().answerNextScript({String(u"1"), std::nullopt});
    EXPECT_TRUE(item(1)->isCompleted());
    EXPECT_TRUE(log.anyContains("PLAN PROGRESS VISIBLE"));
    EXPECT_EQ(tables.rows, (std::vector<std::string>{"started", "setup", "progress 1.1"}));
    pane->detectPlanProgressVisibility();
    EXPECT_EQ(visibilityQueries(), 2u) << "a completed item is not asked about again";

    // A neighbour page's block is off screen: it is asked about once the page comes into view.
    current(0);
    pane->deferredLoad = true;
    pane->detectPlanProgressVisibility();
    EXPECT_EQ(visibilityQueries(), 2u);
    pane->pageCameIntoView();
    EXPECT_EQ(visibilityQueries(), 3u);
}

// A reading read to its end comes to rest by keys, the wheel or a fling: each asks whether the
// block is in view, and the block in view completes the item.
TEST_F(WebPanePlansTest, APageThatComesToRestByKeysWheelOrFlingAsksForTheBlock) {
    planReader->chapter = 5;
    auto scrolled = [this](int y) {
        view().postMessage(app::WebPaneViewController::ScrollMessageName,
                           String::fromUtf8("{\"phase\":\"scroll\",\"y\":" + std::to_string(y) +
                                            ",\"contentHeight\":5000,\"viewportHeight\":800}"));
    };
    const struct Case {
        const char* how;
        std::vector<platform::ScrollInput> before, after;
    } cases[] = {
        {"keys", {platform::ScrollInput::Nudge}, {}},
        {"wheel", {platform::ScrollInput::HoldBegan}, {platform::ScrollInput::HoldEnded}},
        {"fling", {platform::ScrollInput::HoldBegan}, {platform::ScrollInput::FlingEnded}},
    };
    int y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const auto asked = visibilityQueries();
        for (auto input : c.before) view().scrollInput(input);
        scrolled(y += 400);
        for (auto input : c.after) view().scrollInput(input);
        scrolled(y += 400);
        queue().advance(platform::ScrollBridge::QuietTime);
        EXPECT_EQ(visibilityQueries(), asked + 1);
        view().answerNextScript({String(c.how == std::string("fling") ? u"1" : u"0"), std::nullopt});
    }
    EXPECT_TRUE(item(1)->isCompleted());
    EXPECT_EQ(tables.rows, (std::vector<std::string>{"started", "setup", "progress 1.1"}));
}

// The plan's last unread reading completes the plan: its state is stored, no progress row.
TEST_F(WebPanePlansTest, TheLastReadingCompletesThePlan) {
    for (int index : {0, 2}) item(index)->setCompleted(true);
    plan->getDay(2)->getItems().get(0)->setCompleted(true);
    tap(u"http://127.0.0.1:8123/PLAN-foo");
    EXPECT_EQ(tables.rows, (std::vector<std::string>{"started", "setup", "completed"}));
    EXPECT_EQ(plan->getState(), rizezivor::PlanState::COMPLETED);
    ASSERT_TRUE(plan->getStateDate());
    tables.rows.clear();
    tap(u"http://127.0.0.1:8123/PLAN-foo");
    EXPECT_TRUE(tables.rows.empty()) << "a completed item is not written again";
}

TEST_F(WebPanePlansTest, OnlyTheReadersOwnTapPressesAPlanButton) {
    const NavigationRequest pressed[] = {
        {u"http://127.0.0.1:8123/PLAN-view", true, false, NavigationType::Other},
        {u"http://127.0.0.1:8123/PLAN-view", true, false, NavigationType::LinkActivated},
        {u"PLAN-view", true, true, NavigationType::LinkActivated},
    };
    for (const NavigationRequest& request : pressed) {
        SCOPED_TRACE(request.url.toUtf8());
        LogLines log;
        EXPECT_EQ(view().navigate(request), NavigationDecision::Cancel);
        EXPECT_FALSE(log.anyContains("PLAN RECEIVED"));
    }
    EXPECT_FALSE(item(1)->isCompleted());
    EXPECT_TRUE(planReader->calls.empty());
    EXPECT_TRUE(tables.rows.empty());
}

// A reading that could not be recorded is told to the reader in the reading screen's banner,
// not only logged; a recorded one shows nothing.
TEST_F(WebPanePlansTest, AReadingThatCouldNotBeRecordedIsShownInTheErrorBanner) {
    std::vector<std::string> banners;
    const auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        app::Constants::ErrorBannerNotification, [&](const platform::Notification& notification) {
            auto text = notification.userInfo.find(app::Constants::ErrorBannerTextKey);
            banners.push_back(text != notification.userInfo.end() ? text->second.text().value_or(u"").toUtf8() : "");
        });
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failing" : "writing");
        item(1)->setCompleted(false);
        plan->setState(rizezivor::PlanState::AVAILABLE);
        current(1);
        tables.failWrites = fail;
        banners.clear();
        tap(u"http://127.0.0.1:8123/PLAN-view");
        queue().runPending();
        if (fail) {
            ASSERT_EQ(banners.size(), 1u);
            EXPECT_EQ(banners[0], app::WebPaneViewController::PlanWriteFailedMessage.toUtf8());
        } else {
            EXPECT_TRUE(banners.empty());
        }
    }
    platform::NotificationCenter::defaultCenter().removeObserver(observer);
}

}  // namespace
