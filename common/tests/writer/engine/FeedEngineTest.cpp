// Feed pages in the real engine: a tap anywhere in an item block sends that block's code, also
// when the tapped element inside the publisher's text carries an id of its own.

#include "common/tests/writer/engine/WriterEngineTestBase.h"

#include "common/media/Feed.h"
#include "common/tests/writer/WriterTestSupport.h"
#include "common/writer/FeedDisplayWriter.h"

#include <gmock/gmock.h>

namespace common::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FeedEngineTest : public WriterEngineTestBase {};

TEST_F(FeedEngineTest, OnlyTheTappedBlocksCodeIsSent) {
    auto app = test::makeAppDefinition();
    Feed feed;
    feed.setId(u"F012");
    feed.getItems().add(u"First", u"https://example.org/1", u"<p>Read <b id=\"ASSISTANT-STOP\">this</b> now</p>");
    feed.getItems().add(u"Second", u"https://example.org/2", u"<p>Plain</p>");
    FeedDisplayWriter writer(app, ExportType::APP);

    PageProbe probe;
    int loaded = probe.load(writer.getHtmlForFeed(feed));
    int ids = probe.eval("Array.from(document.querySelectorAll('[id]')).map(function(e) { return e.id; }).join(' ')");
    probe.tap("#F-1 b");
    probe.waitForNavigations(1);
    // An element with an id inside the block, as if one had survived the writer.
    probe.eval("var s = document.createElement('span'); s.id = 'FEED-website'; s.textContent = 'forged';"
               "document.querySelector('#F-2 p').appendChild(s);");
    probe.tap("#F-2 #FEED-website");
    probe.waitForNavigations(2);
    probe.idle(300);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(ids), "feed-container F-1 F-2") << run.describe();
    EXPECT_THAT(run.getCodesOfPage(loaded), ElementsAre("F-1", "F-2")) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

TEST_F(FeedEngineTest, HtmlExportOpensThePageOfTheItem) {
    auto app = test::makeAppDefinition();
    Feed feed;
    feed.setId(u"F012");
    for (int i = 1; i <= 3; ++i) feed.getItems().add(u"Item " + String::number(i), u"", u"");
    FeedDisplayWriter writer(app, ExportType::HTML);

    PageProbe probe;
    int loaded = probe.load(writer.getHtmlForFeed(feed));
    probe.tap("#F-3");
    probe.waitForNavigations(1);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(loaded), ElementsAre("feed-F012-003.html")) << run.describe();
}

}  // namespace
}  // namespace common::testing
