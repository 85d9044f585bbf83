// The plan chooser page the factory writes for each tab of the chooser.

#include "FactoryTestSupport.h"

#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanState.h"
#include "rizezivor/plans/Plans.h"

#include <stdexcept>

using namespace factorytest;
using rizezivor::PlanState;

namespace {

/// The plan ids the page links to ("P-" + id), in page order.
std::vector<std::string> linkedPlans(const String& page) {
    std::vector<std::string> ids;
    const std::string html = page.toUtf8();
    const std::string marker = "href=\"P-";
    // Walks through the links one by one: each search starts one character past the last match,
    // and the loop ends when no marker is left.
    for (auto at = html.find(marker); at != std::string::npos; at = html.find(marker, at + 1)) {
        const auto start = at + marker.size();
        // The id runs from the end of the marker to the closing quote, so href="P-done" gives
        // "done".
        ids.push_back(html.substr(start, html.find('"', start) - start));
    }
    return ids;
}

class FactoryPlanChooserTest : public FactoryTest {
protected:
    // The id doubles as the default title. Plans are listed in the order they are added, which the
    // expected lists rely on.
    void addPlan(const char16_t* id, PlanState state) {
        auto plan = mLibrary->getPlans().add(String(id));
        plan->getTitle().addOrModifyDefault(String(id));
        plan->setState(state);
    }
};

TEST_F(FactoryPlanChooserTest, TabNameChoosesPlanStates) {
    addPlan(u"avail", PlanState::AVAILABLE);
    addPlan(u"started", PlanState::STARTED);
    addPlan(u"done", PlanState::COMPLETED);
    addPlan(u"stopped", PlanState::STOPPED);
    addPlan(u"avail2", PlanState::AVAILABLE);
    struct Case {
        const char16_t* tab;
        std::vector<std::string> ids;
    };
    // "available" is wider than the fallback: it also lists completed and stopped plans, leaving
    // out only the started one. The fallback shows plans in the AVAILABLE state alone, so the two
    // can't be merged.
    const Case cases[] = {
        {u"active", {"started"}},
        {u"available", {"avail", "done", "stopped", "avail2"}},
        {u"completed", {"done"}},
        // Any other name, a state's own text and other letter cases included, shows available plans.
        {u"started", {"avail", "avail2"}},
        {u"Active", {"avail", "avail2"}},
        {u"", {"avail", "avail2"}},
        {nullptr, {"avail", "avail2"}},
    };
    for (const Case& c : cases) {
        // A null tab becomes a default-constructed String, so that case is tried apart from the
        // empty text before it.
        const String tab = c.tab ? String(c.tab) : String();
        const String page = mFactory->getHtmlForPlanChooserPage(tab);
        EXPECT_EQ(linkedPlans(page), c.ids) << (c.tab ? tab.toUtf8() : std::string("<none>"));
        EXPECT_NE(page.indexOf(u"<body class=\"plan-chooser\">"), -1);
    }
}

TEST_F(FactoryPlanChooserTest, FactoryWithoutLibraryGivesClearError) {
    // Built directly and never given a library, unlike the fixture's mFactory.
    ios::RizezivorFactoryIOS unwired;
    try {
        unwired.getHtmlForPlanChooserPage(String(u"active"));
        FAIL() << "expected an error";
    } catch (const std::logic_error& error) {
        // The message has to name the method called, so that the failed set-up can be traced.
        EXPECT_NE(std::string(error.what()).find("getHtmlForPlanChooserPage"), std::string::npos) << error.what();
    }
}

} // namespace
