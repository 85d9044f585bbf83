// The pages of the hostile corpus in the real web engine: no payload runs, none navigates, and
// the pages' own scripts run without errors.

#include "common/tests/writer/engine/EngineTestBase.h"
#include "rizezivor/tests/pagesupport/HostileCorpus.h"

#include <gmock/gmock.h>

namespace rizezivor {
namespace {

using common::testing::PageProbe;
using common::testing::PageProbeRun;
using ::testing::IsEmpty;

/// Exported HTML pages run inside a site that supplies jQuery, its plug-ins and the site's note,
/// timing and menu functions; this stand-in gives them what their own scripts call.
constexpr const char* SITE_STAND_IN = "<script>window.$ = window.jQuery = function () {"
                                      " var o = { ready: function (f) { f(); return o; }, on: function () { return o; },"
                                      " click: function () { return o; }, tooltipster: function () { return o; } };"
                                      " return o; };"
                                      " window.initFootnotes = window.initAudioTimings = window.toggleBookMenu ="
                                      " window.toggleChapterMenu = function () {};</script>";

std::string withSiteStandIn(std::string html) {
    auto head = html.find("<head>");
    if (head != std::string::npos) html.insert(head + 6, SITE_STAND_IN);
    return html;
}

/// A frame without an address (publication markup may hold one) loads its blank document; that
/// is not a navigation of the page.
std::vector<std::string> pageNavigations(const PageProbeRun& run, int step) {
    std::vector<std::string> codes;
    for (const auto& code : run.getCodesOfPage(step)) {
        if (code != "about:blank") codes.push_back(code);
    }
    return codes;
}

class HostilePagesEngineTest : public common::testing::EngineTestBase,
                               public ::testing::WithParamInterface<common::ExportType> {};

TEST_P(HostilePagesEngineTest, NoPayloadRuns) {
    // Every payload's pages in one engine run: starting the engine costs more than a page.
    struct Check {
        std::size_t payload;
        std::string page;
        int load;
        int pwned;
    };
    PageProbe probe;
    std::vector<Check> checks;
    for (std::size_t i = 1; i < pagetest::payloads().size(); ++i) {
        const auto pages = pagetest::writeCorpusPages(pagetest::payloads()[i], GetParam());
        ASSERT_FALSE(pages.empty());
        for (const auto& page : pages) {
            bool exported = GetParam() == common::ExportType::HTML;
            int load = probe.load(exported ? withSiteStandIn(page.html) : page.html);
            // Hover and tap what a reader would, so that handlers a payload could have added fire.
            probe.eval("document.querySelectorAll('*').forEach(function (e) {"
                       " ['mouseover', 'focus', 'load', 'error'].forEach(function (t) {"
                       " try { e.dispatchEvent(new Event(t)); } catch (x) {} }); }); true");
            probe.idle(50);
            checks.push_back({i, page.name, load, probe.eval("typeof window.kavPwned")});
        }
    }
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    for (const Check& check : checks) {
        EXPECT_EQ(run.getValue(check.pwned), "undefined") << "payload " << check.payload << " ran on the page " << check.page;
        EXPECT_THAT(pageNavigations(run, check.load), IsEmpty())
            << "payload " << check.payload << " navigated from " << check.page;
    }
}

INSTANTIATE_TEST_SUITE_P(ExportTypes, HostilePagesEngineTest,
                         ::testing::Values(common::ExportType::APP, common::ExportType::HTML),
                         [](const auto& info) { return std::string(info.param.name()); });

} // namespace
} // namespace rizezivor
