// The position scripts run in the real web engine: what they post, in which order, and what the
// book makes of it.

#include "BookTestSupport.h"

#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/tests/writer/engine/PageProbe.h"
#include "rizezivor/misc/ElementPositions.h"
#include "rizezivor/misc/ScrollPosition.h"
#include "webpanes/PositionMessageHandler.h"

#include <gmock/gmock.h>

using namespace booktest;
using common::testing::PageProbe;
using common::testing::PageProbeRun;
using ::testing::ElementsAre;

namespace {

// Fixed heights, no margins: every top is known. The page is scrolled before measuring, so
// the positions show that they are page coordinates. "s3" is missing, so "s4" is never asked.
constexpr const char* kPage = R"HTML(<html><head><style>
body { margin: 0; } div { margin: 0; padding: 0; }
</style></head><body>
<div id="c1" style="height:50px">Chapter 1</div>
<div id="s1" style="height:30px">A heading</div>
<div id="1" style="height:100px">Verse one.</div>
<div style="height:20px">No id.</div>
<div id="2" style="height:100px"><div id="2a" style="height:40px">Verse two, first part.</div></div>
<div id="s2" style="height:30px">Another heading</div>
<div id="s4" style="height:30px">A heading out of sequence</div>
<div id="3" style="height:100px">Verse three.</div>
<div style="height:2000px"></div>
</body></html>)HTML";

// Runs the book's two position scripts in a real page engine, on a page whose block heights are
// fixed, and compares the posted tops with sums worked out by hand. The engine only records the
// messages; the test then replays them in recorded order into a PositionMessageHandler, which
// files them in the book. The last step asks the book for a scroll position based on those
// entries.
class PositionScriptEngineTest : public BookFixture {
protected:
    void SetUp() override {
        // The skip returns before the base fixture is set up, so no context exists when the engine
        // is unavailable.
        if (std::string reason = PageProbe::unavailableReason(); !reason.empty()) {
            GTEST_SKIP() << "page engine tests skipped: " << reason;
        }
        BookFixture::SetUp();
    }
    // GoogleTest calls TearDown even after a skip in SetUp. The context is then null and the base
    // class has nothing to undo.
    void TearDown() override {
        if (context) BookFixture::TearDown();
    }
};

/// "id:yTop" of every message of the handler, checking that each has exactly the three keys.
std::vector<std::string> idsAndTops(const PageProbeRun& run, const std::string& handler) {
    std::vector<std::string> out;
    for (const std::string& json : run.getMessages(handler)) {
        common::JsonParser parser;
        auto body = parser.parse(String::fromUtf8(json));
        EXPECT_NE(body, nullptr) << json;
        // The failure is already reported above; going on would dereference a null body.
        if (!body) continue;
        // Checked separately because readPosition accepts a body without yBottom and would not
        // reveal that the script left it out.
        EXPECT_FALSE(body->getValueAsString(u"yBottom").isNull()) << json;
        auto position = app::PositionMessageHandler::readPosition(String::fromUtf8(json));
        EXPECT_TRUE(position.has_value()) << json;
        if (position) out.push_back(position->id.toUtf8() + ":" + std::to_string(position->yTop));
    }
    return out;
}

TEST_F(PositionScriptEngineTest, ScriptsPostPagePositionsInDocumentOrderThenFinish) {
    auto book = loadBook("GEN", sfm("GEN", {1}));
    book->setCurrentChapterNumber(1);
    // Besides returning the script, this call opens the measurement that the replay below fills
    // and finishes.
    const String verseScript = book->updateVersePositions_isPageLoaded(true);
    const String headingScript = book->updateSectionHeadingPositions();

    PageProbe probe;
    // Registers each name the pane listens to before the page loads, so the scripts have somewhere
    // to post.
    for (const auto& name : app::PositionMessageHandler::messageNames()) probe.addMessageHandler(name.toUtf8());
    probe.load(std::string(kPage));
    // The number eval returns is the key for asking the finished run about this step. The value
    // 100 confirms that the page really scrolled, which the tall last block makes possible.
    const int scrolled = probe.eval("window.scrollTo(0, 100); window.pageYOffset");
    const int verses = probe.eval(verseScript.toUtf8());
    const int headings = probe.eval(headingScript.toUtf8());
    PageProbeRun run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(scrolled), "100");
    EXPECT_EQ(run.getScriptError(verses), "");
    EXPECT_EQ(run.getScriptError(headings), "");
    EXPECT_TRUE(run.getPageErrors().empty()) << run.describe();

    // The tops add up from the heights: c1 takes 0 to 50, s1 ends at 80, and verse 1 ends at 180.
    // The block without an id adds 20, so verse 2 starts at 200, and 2a shares that top as its
    // first child. Then come s2 at 300, s4 at 330 and verse 3 at 360. Tops relative to the
    // scrolled window would all be 100 smaller.
    EXPECT_THAT(idsAndTops(run, "addVersePosition"),
                ElementsAre("c1:0", "s1:50", "1:80", "2:200", "2a:200", "s2:300", "s4:330", "3:360"));
    EXPECT_THAT(run.getMessages("finishedUpdatingVersePositions"), ElementsAre("\"Finished\""));
    EXPECT_THAT(idsAndTops(run, "addSectionHeadingPosition"), ElementsAre("s1:50", "s2:300"));

    // Every verse message comes before the finished message; the pane files them in that order.
    app::PositionMessageHandler handler([&book] { return book; });
    bool finished = false;
    for (const auto& event : run.getEvents()) {
        // The run records other kinds of events too; only messages are replayed.
        if (event.event != "message") continue;
        const std::string name = event.get("handler");
        if (name == "addVersePosition") {
            EXPECT_FALSE(finished) << "a verse position after the finished message";
        }
        if (name == "finishedUpdatingVersePositions") finished = true;
        handler.receive(String::fromUtf8(name), String::fromUtf8(event.get("json")));
    }
    // Without a finished message in the replay, the checks below would look at an open
    // measurement.
    ASSERT_TRUE(finished);
    EXPECT_FALSE(book->mUpdatingVersePositions);
    std::vector<std::string> filed;
    for (const auto& e : *book->getVersePositions()) {
        filed.push_back(e->getId().toUtf8() + ":" + std::to_string(e->getPos()));
    }
    // Eight verse messages were posted but seven entries are filed: 2a is left out and 2 stands
    // for the verse.
    EXPECT_THAT(filed, ElementsAre("c1:0", "s1:50", "1:80", "2:200", "s2:300", "s4:330", "3:360"));
    EXPECT_EQ(book->getSectionHeadingPositions()->size(), 2);

    // Asked only after the replay, because the answer names filed entries: verse 3 and s4, the
    // entry directly before it.
    auto position = book->getCurrentScrollPosition_yPosition(210);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->getFirstVisiblElementId(), String(u"3"));
    EXPECT_EQ(position->getPrevElementId(), String(u"s4"));
    EXPECT_EQ(position->getPrevShowingPercent(), 500);
}

}  // namespace
