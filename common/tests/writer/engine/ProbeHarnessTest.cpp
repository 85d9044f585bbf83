// The page probe itself, on hand-written pages: what the engine tests of the page writers rely on.

#include "common/tests/writer/engine/EngineTestBase.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace common::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ProbeHarnessTest : public EngineTestBase {};

constexpr const char* LINK_PAGE = R"HTML(<html><head><style>
div.block { background-color: #336699; padding: 20px; }
#cover { position: absolute; left: 0; top: 0; width: 100%; height: 200px; }
</style></head><body>
<div class="block" id="block">Block<span id="inner">inner</span></div>
<a id="anchor" href="A-file.mp3">audio</a>
<script>
var stays = 'page kept';
document.getElementById('block').addEventListener('click', function () { window.location.href = 'button-ok'; });
function later() { setTimeout(function () { window.location = 'VIDEO-2'; }, 100); }
</script></body></html>)HTML";

TEST_F(ProbeHarnessTest, RecordsLinkCodesInOrderAndKeepsThePage) {
    PageProbe probe;
    int page = probe.load(std::string(LINK_PAGE));
    probe.click("#block");
    probe.click("#anchor");
    probe.eval("later()");
    probe.waitForNavigations(3);
    int stays = probe.eval("stays + ' ' + document.getElementById('block').id");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(page), ElementsAre("button-ok", "A-file.mp3", "VIDEO-2")) << run.describe();
    // Every navigation was cancelled: the page and its script state are still there.
    EXPECT_EQ(run.getValue(stays), "page kept block");
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

TEST_F(ProbeHarnessTest, RepeatedNavigationsFromSeparateTasksAreAllRecorded) {
    // Two listeners that each navigate from a timer due at the same moment: the engine alone
    // would merge the two navigations, the probe spaces the timers so that both are seen.
    // (Two navigations started within one task stay merged: only the last reaches the host.)
    PageProbe probe;
    int page = probe.load(std::string(R"HTML(<html><body><div id="outer"><div id="inner">x</div></div><script>
function later(code) { setTimeout(function () { window.location.href = code; }, 50); }
document.getElementById('outer').addEventListener('click', function () { later('L-1'); });
document.getElementById('inner').addEventListener('click', function () { later('L-1'); });
</script></body></html>)HTML"));
    probe.click("#inner");
    probe.waitForNavigations(2);
    probe.idle(200);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(page), ElementsAre("L-1", "L-1"));
}

TEST_F(ProbeHarnessTest, TapsReachTheElementOnTopAndCodesBelongToTheirPage) {
    PageProbe probe;
    int first = probe.load(std::string(LINK_PAGE));
    int tapped = probe.tap("#block");
    probe.waitForNavigations(1);
    int second = probe.load(std::string(LINK_PAGE) + "<div id=\"cover\"></div>");
    int covered = probe.tap("#block");
    probe.idle(200);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getValue(tapped), ::testing::AnyOf("#block", "#inner"));
    EXPECT_THAT(run.getCodesOfPage(first), ElementsAre("button-ok"));
    // A covering element takes the tap, so the block underneath never sees it.
    EXPECT_EQ(run.getValue(covered), "#cover");
    EXPECT_THAT(run.getCodesOfPage(second), IsEmpty());
}

TEST_F(ProbeHarnessTest, ReportsScriptErrorsConsoleErrorsMessagesAndHover) {
    PageProbe probe;
    probe.addMessageHandler("host");
    probe.load(std::string(R"HTML(<html><body><div id="d" style="background-color: rgb(10, 20, 30)">d</div><script>
console.error('broken', 1);
window.webkit.messageHandlers.host.postMessage({kind: 'ready', count: 2});
document.getElementById('d').addEventListener('mouseenter', function (e) { e.target.style.backgroundColor = '#ffffff'; });
missingFunction();
</script></body></html>)HTML"));
    int thrown = probe.eval("undefinedName.property");
    int hovered = probe.hover("#d");
    int missing = probe.click("#absent");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getScriptError(thrown), HasSubstr("undefinedName"));
    EXPECT_EQ(run.getValue(hovered), "rgb(255, 255, 255)");
    EXPECT_THAT(run.getScriptError(missing), HasSubstr("no element matches #absent"));
    EXPECT_THAT(run.getMessages("host"), ElementsAre(R"({"kind":"ready","count":2})"));
    auto errors = run.getPageErrors();
    ASSERT_EQ(errors.size(), 2u) << run.describe();
    EXPECT_EQ(errors[0], "broken 1");
    EXPECT_THAT(errors[1], HasSubstr("missingFunction"));
}

TEST_F(ProbeHarnessTest, AConditionThatNeverHoldsEndsTheRunWithAClearError) {
    PageProbe probe;
    probe.setWaitTimeoutMs(300);
    probe.load(std::string("<html><body>x</body></html>"));
    int waiting = probe.waitFor("window.neverSet === true");
    int after = probe.eval("1");
    PageProbeRun run = probe.run();

    EXPECT_EQ(run.getExitCode(), 2) << run.describe();
    EXPECT_FALSE(run.isDone());
    ASSERT_FALSE(run.getEvents().empty());
    const auto& last = run.getEvents().back();
    EXPECT_EQ(last.event, "error");
    EXPECT_EQ(last.step, waiting);
    EXPECT_THAT(last.get("message"), HasSubstr("timed out waiting for window.neverSet === true"));
    EXPECT_EQ(run.getValue(after), "");
}

TEST_F(ProbeHarnessTest, SnapshotSavesTheVisiblePageAsPng) {
    PageProbe probe;
    probe.setSize(120, 80);
    probe.load(std::string("<html><body style='background:#ff0000'>x</body></html>"));
    std::string file = (std::filesystem::temp_directory_path() / "kav-probe-snapshot-test.png").string();
    std::filesystem::remove(file);
    probe.snapshot(file);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    std::filesystem::remove(file);
}

} // namespace
} // namespace common::testing
