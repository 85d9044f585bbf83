// The platform page scripts run in node (where it is installed) against a stand-in window
// and document: the tap handler's script messages and the position functions.

#include "ios/DisplayWriterIOS.h"
#include "rizezivor/tests/page_styles/NodeRunner.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using common::String;
using ios::DisplayWriterIOS;
using rizezivor::pagetest::PageFixture;
using rizezivor::pagetest::runNode;

/// A stand-in window whose script-message handlers record what they are sent.
const std::string kStandIn = R"JS(
var posted = [];
var window = globalThis;
window.location = 'page.html';
function handler(name) { return { postMessage: function(v) { posted.push(name + ':' + v); } }; }
window.webkit = { messageHandlers: { addSelectedText: handler('add'), removeSelectedText: handler('remove'),
                                     returnElementBottom: handler('bottom') } };
var document = { getElementsByTagName: function() { return []; }, addEventListener: function() {} };
)JS";

// The fixture holds no book, as the tap script is written without one. The text is returned as a
// copy, so the writer and the fixture may end with the call.
std::string tapScripts() {
    auto fixture = PageFixture::make();
    DisplayWriterIOS writer(fixture.library, common::ExportType::APP);
    String sb;
    writer.writeJavaScriptToAddClickTextListeners(sb);
    return sb.toUtf8();
}

std::string scrollingScript() {
    auto fixture = PageFixture::make();
    DisplayWriterIOS writer(fixture.library, common::ExportType::APP);
    String sb;
    writer.writeJavaScriptForScrolling(sb);
    return sb.toUtf8();
}

TEST(DisplayWriterIOSScriptsTest, ScriptsAreValidJavaScript) {
    for (const std::string& script : {tapScripts(), scrollingScript()}) {
        auto result = runNode(script, true);
        // No result means that node could not be started. The skip leaves the whole test, so the
        // second script is not tried either.
        if (!result) GTEST_SKIP() << "node is not installed";
        EXPECT_EQ(result->exitCode, 0) << result->output;
    }
}

TEST(DisplayWriterIOSScriptsTest, TapOnSelectableTextPostsAddOrRemoveWithTheVerseId) {
    const std::string test = R"JS(
function node(tag, cls, id, parent) { return { tagName: tag, className: cls, id: id, parentNode: parent }; }
var verse = node('DIV', 'txs seltxt', '3+1', null);
var selected = node('DIV', 'txs seltxt selected hlp2', '4a', null);
var unselected = node('DIV', 'txs seltxt unselectedish', '5', null);
onClickText({ target: node('SPAN', 'w', '', verse) });      // climbs to the verse
onClickText({ target: selected });
onClickText({ target: unselected });                        // "selected" must be a whole class
onClickText({ target: node('A', '', '', verse) });         // a link inside: nothing
onClickText({ target: node('DIV', 'p', 'x', null) });      // not selectable text: nothing
console.log(JSON.stringify(posted) + ' ' + window.location);
)JS";
    auto result = runNode(kStandIn + tapScripts() + test);
    if (!result) GTEST_SKIP() << "node is not installed";
    ASSERT_EQ(result->exitCode, 0) << result->output;
    EXPECT_EQ(result->output, "[\"add:3\",\"remove:4\",\"add:5\"] page.html\n");
}

TEST(DisplayWriterIOSScriptsTest, VisibilityLeavesOutTheLastTenthAndReportsTheBottomFirst) {
    // Window 1000 high (visible 900), scrolled to 100: visible strictly between 100 and 1000.
    const std::string test = R"JS(
window.innerWidth = 400; window.innerHeight = 1000; window.pageYOffset = 100;
var body = { tagName: 'BODY', offsetTop: 7777, offsetParent: null };
var section = { tagName: 'SECTION', offsetTop: 40, offsetParent: body };
function at(top, height) { return { tagName: 'DIV', offsetTop: top - 40, offsetHeight: height, offsetParent: section }; }
var out = [];
// [top, height]: bottom inside, bottom in the last tenth, bottom at the scroll position, above.
[[500, 20], [960, 50], [80, 20], [10, 20]].forEach(function(c) {
    var e = at(c[0], c[1]);
    out.push(posYTop(e) + '/' + posYBottom(e) + '=' + checkvisible(e) + ',' + topcheckvisible(e));
});
console.log(out.join(' '));
console.log(posted.join(' ') + ' vpHst=' + vpHst);
)JS";
    auto result = runNode(kStandIn + scrollingScript() + test);
    if (!result) GTEST_SKIP() << "node is not installed";
    ASSERT_EQ(result->exitCode, 0) << result->output;
    // The tops are sums along the offset parents: 460 plus the section's 40 gives 500, and the
    // body's 7777 is left out. checkvisible goes by the bottom edge and topcheckvisible by the
    // top, so 960/1010 gives false,true. A bottom at exactly 100 does not count as visible. vpHst
    // is the lower limit, 100 scrolled plus 900 visible.
    EXPECT_EQ(result->output,
              "500/520=true,true 960/1010=false,true 80/100=false,false 10/30=false,false\n"
              "bottom:520 bottom:1010 bottom:100 bottom:30 vpHst=1000\n");
}

TEST(DisplayWriterIOSScriptsTest, WindowMeasuresFallBackToTheDocument) {
    const std::string test = R"JS(
var out = [];
window.innerWidth = 0;
document.documentElement = { clientHeight: 500, scrollTop: 30, scrollHeight: 2400, offsetHeight: 2300 };
document.body = { scrollTop: 70, scrollHeight: 2500, offsetHeight: 2000 };
window.pageYOffset = 0;
out.push(viewPortHeight(), calcScrollY(), calcScrollHeight());
document.documentElement = { clientHeight: undefined };
out.push(viewPortHeight());
window.innerWidth = 300; window.innerHeight = 600; window.pageYOffset = 12;
out.push(viewPortHeight(), calcScrollY());
console.log(out.join(' '));
)JS";
    auto result = runNode(kStandIn + scrollingScript() + test);
    if (!result) GTEST_SKIP() << "node is not installed";
    ASSERT_EQ(result->exitCode, 0) << result->output;
    // With innerWidth 0 the height comes from the document, 500 less a tenth, which is 450. The
    // scroll position 70 is the body's, and 2500 is the largest of the four heights. An undefined
    // clientHeight must give 0 and not NaN. Once the window has its own measures they win: 600
    // gives 540, and the offset is 12.
    EXPECT_EQ(result->output, "450 70 2500 0 540 12\n");
}

TEST(DisplayWriterIOSScriptsTest, AnimatedScrollEndsOnTheTargetAndStopsItsTimer) {
    // Times of 0 and below end at once instead of leaving the timer running.
    const std::string test = R"JS(
var runs = [];
function run(time, done) {
    var calls = [];
    window.scrollY = 200;
    window.scrollTo = function(x, y) { calls.push(Math.round(y)); };
    animateScroll(600, time);
    setTimeout(function() {
        var settled = calls.length;
        setTimeout(function() {
            runs.push(time + ':' + calls[0] + '..' + calls[calls.length - 1] + ',' + (calls.length === settled));
            done();
        }, 100);
    }, time > 0 ? time + 150 : 100);
}
run(100, function() { run(0, function() { run(-5, function() {
    console.log(runs.join(' '));
    process.exit(0);
}); }); });
)JS";
    // The three runs are nested in callbacks because they share window.scrollY and
    // window.scrollTo; side by side they would record each other's calls. The explicit exit ends
    // node even if a timer is still running, so that such a timer shows as "false" in the output
    // and does not keep the process alive.
    auto result = runNode(kStandIn + scrollingScript() + test);
    if (!result) GTEST_SKIP() << "node is not installed";
    ASSERT_EQ(result->exitCode, 0) << result->output;
    // Each entry holds the first and the last position scrolled to, both one above the numbers put
    // in: 200 gives 201 and 600 gives 601. The final "true" means that the number of calls did not
    // grow during a further 100 ms.
    EXPECT_EQ(result->output, "100:201..601,true 0:201..601,true -5:201..601,true\n");
}

} // namespace
